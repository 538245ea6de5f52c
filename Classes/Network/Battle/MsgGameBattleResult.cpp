#include "Network/Battle/MsgGameBattleResult.h"

#include "Global/Check.h"
#include "Network/Common/MsgListCount.h"

static_assert(offsetof(CMsgGameBattleResult::MSG_Info, stRound) == 8, "5112 records start at 8");
static_assert(sizeof(CMsgGameBattleResult::MSG_Info) <= MAX_NETPACKSIZE, "5112 fits the buffer");

CMsgGameBattleResult::CMsgGameBattleResult() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5112;
    m_head.usSize = 8;
}

CMsgGameBattleResult::~CMsgGameBattleResult() = default;

void CMsgGameBattleResult::Process() {
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    // Rounds without an open battle have nothing to be played with.
    if (pBattle->getBattleType() == E_BATTLE_TYPE_NONE) return;
    if (static_cast<uint32_t>(m_pInfo->sBattleType) != static_cast<uint32_t>(pBattle->getBattleType())) return;
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stRound), sizeof(BATTLE_ROUND_INFO), m_pInfo->nCount);
    switch (m_pInfo->sAction) {
        case MSG_BATTLE_RESULT_ACTION_ROUND:
            for (unsigned i = 0; i < nCount; ++i) {
                const BATTLE_ROUND_INFO stRound = m_pInfo->stRound[i];
                pBattle->pushRoundResult(stRound);
            }
            break;
        case MSG_BATTLE_RESULT_ACTION_END: {
            // Without its record the winner is unknown: nothing is played.
            CHECK(nCount >= 1);
            const BATTLE_ROUND_INFO stLast = m_pInfo->stRound[0];
            pBattle->endBattle(stLast);
            break;
        }
        default:
            break;
    }
}
