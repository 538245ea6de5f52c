/*
 * Carries message board posts between the server and BbsMgr. To send, CreateBbsBase must come
 * first, and AppendBbsInfo then adds one record per call. On receipt, Process passes the records
 * to addBBS, whose flag tells a new post from a list.
 */
#include "Network/Comment/MsgGameBbs.h"

#include <cstddef>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameBbs::MSG_Info, stInfo) == 8, "5300 records start at 8");

namespace {
constexpr unsigned short kType = 5300;
}  // namespace

CMsgGameBbs::CMsgGameBbs() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameBbs::~CMsgGameBbs() = default;

bool CMsgGameBbs::CreateBbsBase(MSG_BBS_ACTION eAction) {
    Init();
    m_head.usType = kType;
    // The size begins as the bare 8-byte head, before any record is appended.
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

bool CMsgGameBbs::AppendBbsInfo(const BBS_INFO& info) {
    CHECKF(AppendBody(&info, sizeof(info)));
    // Counted only after the append succeeded, so a refused record leaves sCount as it was.
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameBbs::Process() {
    BbsMgr* pMgr = BbsMgr::getInstance();
    const unsigned nCount = GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(BBS_INFO), m_pInfo->sCount);
    if (m_pInfo->sAction == MSG_BBS_ACTION_LIST) {
        // With sClear set and no records, the board is cleared and nothing is added.
        if (m_pInfo->sClear) pMgr->clearBBS();
        for (unsigned i = 0; i < nCount; ++i) pMgr->addBBS(m_pInfo->stInfo[i], false);
    } else if (m_pInfo->sAction == MSG_BBS_ACTION_POST) {
        CHECK(nCount >= 1);
        pMgr->addBBS(m_pInfo->stInfo[0], true);
    }
}
