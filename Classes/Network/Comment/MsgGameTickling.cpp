/*
 * Carries feedback questions and their answers between the server and TicklingMgr. A message to
 * send starts with CreateBaseMsg and takes its record from AppendInfo. On receipt the two list
 * actions loop over the counted records, while the three others act on stInfo[0] alone.
 */
#include "Network/Comment/MsgGameTickling.h"

#include <cstddef>

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameTickling::MSG_Info, stInfo) == 8, "5052 records start at 8");

namespace {
constexpr unsigned short kType = 5052;
}  // namespace

CMsgGameTickling::CMsgGameTickling() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) { m_head.usType = kType; }

CMsgGameTickling::~CMsgGameTickling() = default;

bool CMsgGameTickling::CreateBaseMsg(EMSGTICKLINGACTION eAction) {
    Init();
    m_head.usType = kType;
    m_head.usSize = offsetof(MSG_Info, stInfo);
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    return true;
}

bool CMsgGameTickling::AppendInfo(const TICKLING_INFO& info) {
    CHECKF(AppendBody(&info, sizeof(info)));
    // A refused record returns before this, so sCount matches what was appended.
    m_pInfo->sCount = static_cast<int16_t>(m_pInfo->sCount + 1);
    return true;
}

void CMsgGameTickling::Process() {
    TicklingMgr* pMgr = TicklingMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(TICKLING_INFO), m_pInfo->sCount);
    switch (m_pInfo->sAction) {
        // sReset and sEnd play no part in this list; they are read for the game master's list
        // only.
        case EMTA_QUERY_LIST:
            for (unsigned i = 0; i < nCount; ++i) pMgr->addData(m_pInfo->stInfo[i], false);
            break;
        case EMTA_QUERY_LIST_GM:
            if (m_pInfo->sReset) pMgr->resetData();
            for (unsigned i = 0; i < nCount; ++i) pMgr->addData(m_pInfo->stInfo[i], false);
            // Runs after the loop so that the last part's records are in before the list is
            // closed.
            if (m_pInfo->sEnd) pMgr->endData();
            break;
        case EMTA_NEW:
        case EMTA_ASK:
        case EMTA_VIEW:
            // The one record these carry must be in the body.
            CHECK(GetFitCount(offsetof(MSG_Info, stInfo), sizeof(TICKLING_INFO), 1) == 1);
            // The check above does not look at sCount, so a record sent with a count of 0 is still
            // handled; sAction then picks the one call.
            if (m_pInfo->sAction == EMTA_NEW) pMgr->addData(m_pInfo->stInfo[0], true);
            if (m_pInfo->sAction == EMTA_ASK) pMgr->ask(m_pInfo->stInfo[0]);
            if (m_pInfo->sAction == EMTA_VIEW) pMgr->view(m_pInfo->stInfo[0]);
            break;
        default:
            break;
    }
}
