#pragma once
#include "Network/NetMsg.h"

// 5204: fight groups.
class CMsgGamePokerFightGroup : public CNetMsg {
public:
    CMsgGamePokerFightGroup();
    ~CMsgGamePokerFightGroup() override;
};
