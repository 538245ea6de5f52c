#pragma once
#include "Network/NetMsg.h"

// 5115: dungeon state and exploration.
class CMsgGameInstanceInfo : public CNetMsg {
public:
    CMsgGameInstanceInfo();
    ~CMsgGameInstanceInfo() override;
};
