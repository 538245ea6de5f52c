#pragma once
#include <cstdint>

#include "Mgr/InstanceMgr.h"
#include "Network/NetMsg.h"

// 5114: the player's dungeon list (server to client).
class CMsgGameInstanceList : public CNetMsg {
public:
    CMsgGameInstanceList();
    ~CMsgGameInstanceList() override;
    // Stores every listed instance.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nCount;
        ST_INSTANCE_LIST_INFO stInfo[(MAX_NETPACKSIZE - 4) / sizeof(ST_INSTANCE_LIST_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
