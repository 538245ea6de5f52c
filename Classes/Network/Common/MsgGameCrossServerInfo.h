#pragma once
#include "Network/NetMsg.h"

// 5011: cross-server information.
class CMsgGameCrossServerInfo : public CNetMsg {
public:
    CMsgGameCrossServerInfo();
    ~CMsgGameCrossServerInfo() override;
};
