#pragma once
#include "Network/NetMsg.h"

// 5205: the heart tower.
class CMsgGamePokerHeart : public CNetMsg {
public:
    CMsgGamePokerHeart();
    ~CMsgGamePokerHeart() override;
};
