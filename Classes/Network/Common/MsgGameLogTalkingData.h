#pragma once
#include "Network/NetMsg.h"

// 5017: analytics events reported by the server.
class CMsgGameLogTalkingData : public CNetMsg {
public:
    CMsgGameLogTalkingData();
    ~CMsgGameLogTalkingData() override;
};
