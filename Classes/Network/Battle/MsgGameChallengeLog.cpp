/*
 * Requests and receives the challenge log. A log answer may start the list afresh or extend it,
 * depending on its flag, and a new entry goes through the same updateChallengeLog call as listed
 * ones.
 */
#include "Network/Battle/MsgGameChallengeLog.h"

#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameChallengeLog::MSG_Info, stInfo) == 8, "5118 records start at 8");
static_assert(sizeof(CMsgGameChallengeLog::MSG_Info) <= MAX_NETPACKSIZE, "5118 fits the buffer");

namespace {
// Four 16-bit fields, 4 * 2 = 8, with no records behind them.
constexpr unsigned short kRequestSize = 8;
constexpr int16_t kFlagFresh = 1;
}  // namespace

CMsgGameChallengeLog::CMsgGameChallengeLog() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5118;
    m_head.usSize = kRequestSize;
}

CMsgGameChallengeLog::~CMsgGameChallengeLog() = default;

bool CMsgGameChallengeLog::CreateMsg(short sAction) {
    Init();
    m_head.usType = 5118;
    m_head.usSize = kRequestSize;
    m_pInfo->sAction = sAction;
    return true;
}

void CMsgGameChallengeLog::Process() {
    ChallengeMgr* pMgr = ChallengeMgr::getInstance();
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(CHALLENGE_LOG_INFO), m_pInfo->sCount);
    switch (m_pInfo->sAction) {
        case EMCLA_LOG_LIST:
            // Clearing must precede the loop, or the entries just received would be lost. Without
            // the flag the records are passed on top of the log already held, so a long log can be
            // spread over several messages.
            if (m_pInfo->sFlag == kFlagFresh) pMgr->clearChallengeLog();
            for (unsigned i = 0; i < nCount; ++i) pMgr->updateChallengeLog(m_pInfo->stInfo[i]);
            break;
        case EMCLA_LOG_NEW:
            // The one record, whatever the count says, when the body holds it.
            if (GetFitCount(offsetof(MSG_Info, stInfo), sizeof(CHALLENGE_LOG_INFO), 1) == 1)
                pMgr->updateChallengeLog(m_pInfo->stInfo[0]);
            break;
        default:
            break;
    }
}
