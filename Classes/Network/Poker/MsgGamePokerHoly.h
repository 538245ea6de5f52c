#pragma once
#include "Network/NetMsg.h"

// 5203: the leader card's weapons.
class CMsgGamePokerHoly : public CNetMsg {
public:
    CMsgGamePokerHoly();
    ~CMsgGamePokerHoly() override;
};
