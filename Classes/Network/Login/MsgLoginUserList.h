#pragma once
#include <cstdint>

#include "Mgr/LogicDataMgr.h"
#include "Network/NetMsg.h"

// 1003: the roles of the account on the chosen server (server to client).
class CMsgLoginUserList : public CNetMsg {
public:
    CMsgLoginUserList();
    ~CMsgLoginUserList() override;

    // Replaces the role list of the logic data and hands over to the login sequence. A list of
    // more than three roles, or one whose roles are not all in the body, is ignored whole.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int32_t nReserved;
        uint32_t nCount;
        USER_LOGIN_SNAP stSnap[(MAX_NETPACKSIZE - 8) / sizeof(USER_LOGIN_SNAP)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
