#pragma once
#include <cstdint>

#include "Mgr/SmeltMgr.h"
#include "Network/NetMsg.h"

enum MSG_SMELT_BOSS_KILL_ACTION {
    MSG_SMELT_BOSS_KILL_ACTION_list = 1,  // every kill, stored quietly
    MSG_SMELT_BOSS_KILL_ACTION_new = 2,   // one new kill to announce
};

// 5020: who killed the furnace's bosses (server to client).
class CMsgGameSmeltBossKill : public CNetMsg {
public:
    CMsgGameSmeltBossKill();
    ~CMsgGameSmeltBossKill() override;
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sCount;
        SMELT_BOSS_KILL_INFO stInfo[(MAX_NETPACKSIZE - 4) / sizeof(SMELT_BOSS_KILL_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
