#pragma once
#include "Network/NetMsg.h"

// 5124: level and experience of the player.
class CMsgGameUserLevel : public CNetMsg {
public:
    CMsgGameUserLevel();
    ~CMsgGameUserLevel() override;
};
