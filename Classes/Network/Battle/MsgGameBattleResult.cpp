/*
 * Handles the message that carries battle rounds and the battle's end. Process takes the usable
 * record count from GetListCount, then hands either the whole run of rounds or the single closing
 * record to BattleDataMgr, along with the battle type.
 */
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
    // The 16-bit type is sign-extended before it becomes unsigned, so -1 turns into 4294967295
    // rather than 65535.
    const uint32_t unType = static_cast<uint32_t>(m_pInfo->sBattleType);
    const unsigned nCount =
        GetListCount(*this, offsetof(MSG_Info, stRound), sizeof(BATTLE_ROUND_INFO), m_pInfo->nCount);
    switch (m_pInfo->sAction) {
        case MSG_BATTLE_RESULT_ACTION_ROUND:
            // Rounds of no open battle, or of another kind, are dropped there.
            pBattle->receiveRounds(unType, m_pInfo->stRound, nCount);
            break;
        case MSG_BATTLE_RESULT_ACTION_END: {
            // Without its record the winner is unknown: nothing is played.
            CHECK(nCount >= 1);
            // Only the first record is used, however many came, and it is copied out of the packed
            // buffer into an aligned local.
            const BATTLE_ROUND_INFO stLast = m_pInfo->stRound[0];
            pBattle->receiveBattleEnd(unType, stLast);
            break;
        }
        default:
            break;
    }
}
