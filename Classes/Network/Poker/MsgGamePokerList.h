#pragma once
#include "Network/NetMsg.h"

// 5200: card records.
class CMsgGamePokerList : public CNetMsg {
public:
    CMsgGamePokerList();
    ~CMsgGamePokerList() override;
};
