#pragma once
#include <cstdint>

#include "Mgr/BattleDataMgr.h"
#include "Network/NetMsg.h"

// 5111: a battle opens with both fighters (server to client).
class CMsgGameBattleInfo : public CNetMsg {
public:
    CMsgGameBattleInfo();
    ~CMsgGameBattleInfo() override;
    // The battle state takes the fighters; the rounds follow in 5112.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        uint32_t unBattleType;  // E_BATTLE_TYPE
        int32_t nReplay;        // nonzero: a stored battle shown again
        BATTLE_FIGHTER_INFO stAttacker;
        BATTLE_FIGHTER_INFO stDefender;
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
