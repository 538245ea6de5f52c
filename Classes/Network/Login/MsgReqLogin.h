#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 101: login request (both directions, 24 zero bytes); the login flow does not use it.
class CMsgReqLogin : public CNetMsg {
public:
    CMsgReqLogin();
    ~CMsgReqLogin() override;

    // Type 101 with its 24 zero bytes; true.
    bool CreateEmpty();
    // A received 101 does nothing.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        char reserved[24];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
