#pragma once
#include "Network/NetMsg.h"

// 5106: premium-currency purchases and month cards.
class CMsgGameVasInfo : public CNetMsg {
public:
    CMsgGameVasInfo();
    ~CMsgGameVasInfo() override;
};
