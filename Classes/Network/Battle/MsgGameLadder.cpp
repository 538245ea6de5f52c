/*
 * Builds ladder requests and spreads the answers over LadderMgr. Most successful answers also
 * carry the season values, which passSeasonValues forwards from the message head, while fighter
 * records follow the head and are copied out before the action is examined. Failed answers change
 * nothing in the manager, and only a failed enemy query shows a hint.
 */
#include "Network/Battle/MsgGameLadder.h"

#include <vector>

#include "Common/AddHint.h"
#include "Global/ConfigText.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameLadder::MSG_Info, nLadderGroup) == 16, "5302 ladder group at 16");
static_assert(offsetof(CMsgGameLadder::MSG_Info, idTarget) == 32, "5302 target at 32");
static_assert(offsetof(CMsgGameLadder::MSG_Info, stInfo) == 44, "5302 records start at 44");
static_assert(sizeof(CMsgGameLadder::MSG_Info) <= MAX_NETPACKSIZE, "5302 fits the buffer");

namespace {
// The head up to the records: two 16-bit fields and seven 32-bit ones make 32, then the target,
// the reserved bytes and the count add 4 each, giving 44.
constexpr unsigned short kHeadSize = 44;
constexpr int kTextNoEnemy = 216;
constexpr int kTextNoSeason = 217;
}  // namespace

CMsgGameLadder::CMsgGameLadder() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5302;
    m_head.usSize = kHeadSize;
}

CMsgGameLadder::~CMsgGameLadder() = default;

bool CMsgGameLadder::CreateMsg(MSG_LADDER_ACTION eAction, int nValue) {
    Init();
    m_head.usType = 5302;
    m_head.usSize = kHeadSize;
    m_pInfo->sAction = static_cast<int16_t>(eAction);
    // The value goes to a different field depending on the action: a group for the toplist, a user
    // id for a fight or a reveal. For the remaining actions it is not sent at all.
    if (eAction == MSG_LADDER_ACTION_QueryToplist) m_pInfo->nLadderGroup = nValue;
    if (eAction == MSG_LADDER_ACTION_Fight || eAction == MSG_LADDER_ACTION_EnemyShow)
        m_pInfo->idTarget = static_cast<uint32_t>(nValue);
    return true;
}

// Reads straight from the message buffer, so it is meaningful only while a received answer is
// being processed and after its result was found to be success.
void CMsgGameLadder::passSeasonValues() const {
    LadderMgr::getInstance()->queryInfo(static_cast<LADDER_STATUS>(m_pInfo->nStatus), m_pInfo->nStartUtc,
                                        m_pInfo->nEndUtc, m_pInfo->nLadderGroup, m_pInfo->nLadderScore,
                                        m_pInfo->nFightScore, m_pInfo->nUnlookHistory);
}

void CMsgGameLadder::Process() {
    LadderMgr* pMgr = LadderMgr::getInstance();
    const bool bOk = m_pInfo->sResult == MSG_LADDER_RESULT_SUC;
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stInfo), sizeof(ST_LADDER_FIGHTER_INFO), m_pInfo->nCount);
    // Built for every action, including those that ignore it; a count of 0 gives an empty vector,
    // so an empty list is still passed on.
    const std::vector<ST_LADDER_FIGHTER_INFO> vecInfo(m_pInfo->stInfo, m_pInfo->stInfo + nCount);
    switch (m_pInfo->sAction) {
        case MSG_LADDER_ACTION_QueryInfo:
        case MSG_LADDER_ACTION_Fight:
            if (bOk) passSeasonValues();
            break;
        case MSG_LADDER_ACTION_QueryEnemyList:
            if (bOk) {
                // The enemy list is handed over before the season values, so it is already
                // delivered when queryInfo runs.
                pMgr->queryEnemyList(vecInfo);
                passSeasonValues();
            } else if (m_pInfo->sResult == MSG_LADDER_RESULT_NO_ENEMY) {
                AddHint(ReadConfigText(kTextNoEnemy), nullptr, false);
            } else if (m_pInfo->sResult == MSG_LADDER_RESULT_NO_SEASON) {
                AddHint(ReadConfigText(kTextNoSeason), nullptr, false);
            }
            break;
        case MSG_LADDER_ACTION_QueryToplist:
            if (bOk) pMgr->queryToplistRank(vecInfo);
            break;
        case MSG_LADDER_ACTION_ChangeGroup:
            if (bOk) {
                // The group change is announced before queryInfo delivers the same group along
                // with the other season values.
                pMgr->notifyChangeGroup(m_pInfo->nLadderGroup);
                passSeasonValues();
            }
            break;
        case MSG_LADDER_ACTION_EnemyShow:
            // The one record, whatever the count says, when the body holds it.
            if (bOk && GetFitCount(offsetof(MSG_Info, stInfo), sizeof(ST_LADDER_FIGHTER_INFO), 1) == 1)
                pMgr->enemyShow(m_pInfo->stInfo[0]);
            break;
        default:
            break;
    }
}
