#pragma once
#include "Network/NetMsg.h"
#include "Sdk/SdkSupport.h"

// 5124: the role's level data, for the channel (server to client).
class CMsgGameUserLevel : public CNetMsg {
public:
    CMsgGameUserLevel();
    ~CMsgGameUserLevel() override;
    // Hands the whole record to the channel bridge.
    void Process() override;

    typedef ST_USER_LEVEL MSG_Info;

protected:
    MSG_Info* m_pInfo;
};
