#include "Network/Battle/MsgGameBattleInfo.h"

#include "Global/Check.h"

static_assert(sizeof(CMsgGameBattleInfo::MSG_Info) == 368, "5111 body");

CMsgGameBattleInfo::CMsgGameBattleInfo() : m_pInfo(reinterpret_cast<MSG_Info*>(GetBufferData())) {
    m_head.usType = 5111;
    m_head.usSize = sizeof(MSG_Info);
}

CMsgGameBattleInfo::~CMsgGameBattleInfo() = default;

void CMsgGameBattleInfo::Process() {
    // Fighters cut short would be played with made-up cards and life.
    CHECK(GetSize() >= sizeof(MSG_Info));
    // Aligned copies: the state keeps them.
    const BATTLE_FIGHTER_INFO stAttacker = m_pInfo->stAttacker;
    const BATTLE_FIGHTER_INFO stDefender = m_pInfo->stDefender;
    // While another battle is on screen this one waits its turn.
    BattleDataMgr::getInstance()->receiveBattleInfo(static_cast<E_BATTLE_TYPE>(m_pInfo->unBattleType), m_pInfo->nReplay,
                                                    stAttacker, stDefender);
}
