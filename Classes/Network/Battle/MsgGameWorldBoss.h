#pragma once
#include <cstdint>

#include "Mgr/WorldBossMgr.h"
#include "Network/NetMsg.h"

enum EMSGWORLDBOSSACTION {
    EMWORLDBOSSA_QUERY_BOSS = 1,
    EMWORLDBOSSA_BUY_COUNT = 2,
    EMWORLDBOSSA_FIGHT = 3,
    EMWORLDBOSSA_QUERY_DAMAGE_LIST = 4,
};

enum EMSGWORLDBOSSRESULT {
    EMWORLDBOSSR_SUC = 0,
    EMWORLDBOSSR_NOT_REFRESH = 2,  // a fight: the boss is not there
    EMWORLDBOSSR_FIGHT_HINT = 3,   // a fight: shown with a hint, then fought
};

// 5123: the world boss (both directions, 196 bytes).
class CMsgGameWorldBoss : public CNetMsg {
public:
    CMsgGameWorldBoss();
    ~CMsgGameWorldBoss() override;

    // Body 196, zero but the action.
    bool CreateBaseMsg(EMSGWORLDBOSSACTION eAction);
    // A fight against that boss.
    bool CreateFightMsg(unsigned idBoss);
    void Process() override;

#pragma pack(push, 1)
    // A boss answer (and a fight request: the boss id is the fighter's first word).
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nRank;
        int64_t i64Damage;  // the two int32 at 8 and 12
        BATTLE_FIGHTER_INFO stBoss;
    };
    // A damage-list answer.
    struct MSG_DAMAGE_Info {
        int16_t sAction;
        int16_t sResult;
        int32_t nCount;
        ST_WORLDBOSS_DAMAGE stDamage[(MAX_NETPACKSIZE - 8) / sizeof(ST_WORLDBOSS_DAMAGE)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
