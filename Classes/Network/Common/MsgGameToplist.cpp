/*
 * Requests rankings and passes the answers to ToplistMgr. Process drops a message whose flag is
 * not 1, copies the records out of the packet buffer, and picks the manager's loader by the
 * action.
 */
#include "Network/Common/MsgGameToplist.h"

#include <cstddef>
#include <vector>

#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameToplist::MSG_Info, stInfo) == 16, "5119 records start at 16");

namespace {
constexpr unsigned short kType = 5119;
constexpr int16_t kFlagComplete = 1;
}  // namespace

CMsgGameToplist::CMsgGameToplist() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameToplist::~CMsgGameToplist() = default;

bool CMsgGameToplist::CreateBaseMsg(EMSGTOPLISTACTION eAction, TOP_LIST_TYPE eType, int nStartRank) {
    Init();
    m_head.usType = kType;
    // The head alone, 4 * 2 + 2 * 4 = 16 bytes; no records go with a request.
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    m_pInfo->nType = eType;
    m_pInfo->nStartRank = nStartRank;
    return true;
}

void CMsgGameToplist::Process() {
    if (m_pInfo->sFlag != kFlagComplete) return;
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_TOPLIST_INFO), m_pInfo->sCount);
    // Copied before the action is known; an empty list is still handed to the loader.
    std::vector<ST_TOPLIST_INFO> vecInfo(m_pInfo->stInfo, m_pInfo->stInfo + nCount);
    ToplistMgr* pMgr = ToplistMgr::getInstance();
    switch (m_pInfo->sAction) {
        case EMTOPLISTA_QUERY_LIST:
            // A page needs its list type and start rank to be placed; the two answers below pass
            // their records alone, and these fields go unread.
            pMgr->loadToplistData(m_pInfo->nType, m_pInfo->nStartRank, vecInfo);
            break;
        case EMTOPLISTA_QUERY_ALL_SELF_LIST:
            pMgr->loadToplistSelf(vecInfo);
            break;
        case EMTOPLISTA_QUERY_ALL_CROSS_LIST:
            pMgr->loadToplistCross(vecInfo);
            break;
        default:
            break;
    }
}
