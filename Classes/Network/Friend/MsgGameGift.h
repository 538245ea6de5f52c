#pragma once
#include "Network/NetMsg.h"

// 5007: gifts.
class CMsgGameGift : public CNetMsg {
public:
    CMsgGameGift();
    ~CMsgGameGift() override;
};
