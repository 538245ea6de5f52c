#pragma once
#include "Network/NetMsg.h"

// 5300: the player message wall.
class CMsgGameBbs : public CNetMsg {
public:
    CMsgGameBbs();
    ~CMsgGameBbs() override;
};
