#pragma once
#include <cstdint>

#include "Mgr/InstanceMgr.h"
#include "Network/NetMsg.h"

// What an instance info request asks for; the answer carries the same action.
enum EMSGINSTANCEACTION {
    EMSGINSTANCEA_INFO = 1,            // server only: the explored instance's state
    EMSGINSTANCEA_SHOW = 2,            // the instance's boss fight
    EMSGINSTANCEA_SEARCHING = 3,       // start exploring the instance
    EMSGINSTANCEA_SEARCHING_AWARD = 4, // collect the exploration awards
    EMSGINSTANCEA_BUY_SEARCHING = 5,   // buy exploration slots (id: how many)
};

enum EMSGINSTANCERESULT {
    EMSGINSTANCER_SUC = 0,
};

// 5115: the state of the instance being explored (both directions, 36 bytes).
class CMsgGameInstanceInfo : public CNetMsg {
public:
    CMsgGameInstanceInfo();
    ~CMsgGameInstanceInfo() override;

    // A request: only the record's first field, the instance id (or the count bought), is set.
    bool CreateMsg(short sAction, short sResult, int nInstanceId);
    // Passes the answer to the dungeon state; actions outside 1..5 are ignored.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;
        int16_t sResult;
        ST_INSTANCE_INFO stInfo;
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
