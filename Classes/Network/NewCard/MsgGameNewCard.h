#pragma once
#include "Network/NetMsg.h"

// 5015: a new card to show.
class CMsgGameNewCard : public CNetMsg {
public:
    CMsgGameNewCard();
    ~CMsgGameNewCard() override;
};
