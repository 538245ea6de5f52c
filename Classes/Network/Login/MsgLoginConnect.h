#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// 1001: account connect, the first message on a new link (client to server).
class CMsgLoginConnect : public CNetMsg {
public:
    CMsgLoginConnect();
    ~CMsgLoginConnect() override;

    // The final account name and password (LoginMgr::getAccountFinalName / Password), each cut
    // to its field; a null text is sent empty. True.
    bool CreateAccountConnect(const char* pszAccount, const char* pszPassword);

#pragma pack(push, 1)
    struct MSG_Info {
        char szAccount[64];   // final account name
        char szPassword[128];  // final password
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
