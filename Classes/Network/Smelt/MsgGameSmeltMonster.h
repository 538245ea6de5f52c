/*
 * Declares the server's furnace monster message: an action, a count and packed records laid over
 * the packet buffer. The array's length is what the buffer can hold, so sCount tells how many
 * records were sent.
 */
#pragma once
#include <cstdint>

#include "Mgr/SmeltMgr.h"
#include "Network/NetMsg.h"

enum MSG_SMELT_MONSTER_ACTION {
    MSG_SMELT_MONSTER_ACTION_appear = 1,
    MSG_SMELT_MONSTER_ACTION_update = 2,
    MSG_SMELT_MONSTER_ACTION_remove = 3,
    MSG_SMELT_MONSTER_ACTION_refresh = 4,
};

// 5009: the furnace's monsters (server to client).
class CMsgGameSmeltMonster : public CNetMsg {
public:
    CMsgGameSmeltMonster();
    ~CMsgGameSmeltMonster() override;
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sCount;
        SMELT_MONSTER_INFO stInfo[(MAX_NETPACKSIZE - 4) / sizeof(SMELT_MONSTER_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
