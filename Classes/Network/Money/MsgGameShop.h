#pragma once
#include "Network/NetMsg.h"

// 5110: shop lists and purchases.
class CMsgGameShop : public CNetMsg {
public:
    CMsgGameShop();
    ~CMsgGameShop() override;
};
