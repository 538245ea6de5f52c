#pragma once
#include "Network/NetMsg.h"

// 5103: a money change to show as a hint.
class CMsgGameMoneyHint : public CNetMsg {
public:
    CMsgGameMoneyHint();
    ~CMsgGameMoneyHint() override;
};
