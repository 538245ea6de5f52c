#pragma once
#include "Network/NetMsg.h"

// 5102: the player's currencies and counters.
class CMsgGameUserMoney : public CNetMsg {
public:
    CMsgGameUserMoney();
    ~CMsgGameUserMoney() override;
};
