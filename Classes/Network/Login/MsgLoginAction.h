#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 1002: role choice (client to server).
class CMsgLoginAction : public CNetMsg {
public:
    CMsgLoginAction();
    ~CMsgLoginAction() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // 1 choose role
        int16_t sResult;
        uint32_t nUserID;
        uint8_t reserved[4];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
