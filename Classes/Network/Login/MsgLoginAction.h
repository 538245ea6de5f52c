#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// Actions of 1002.
enum {
    MSG_LOGIN_ACTION_CHOOSE_USER = 1,
};

// 1002: role choice (client to server).
class CMsgLoginAction : public CNetMsg {
public:
    CMsgLoginAction();
    ~CMsgLoginAction() override;

    // Chooses the role to play; false (logged) for role id 0.
    bool CreateChooseUser(unsigned idUser);
    // A received 1002 does nothing.
    void Process() override;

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
