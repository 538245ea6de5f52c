#pragma once
#include "Network/NetMsg.h"

// 5201: card operations.
class CMsgGamePokerOpt : public CNetMsg {
public:
    CMsgGamePokerOpt();
    ~CMsgGamePokerOpt() override;
};
