#pragma once
#include "Network/NetMsg.h"

// 5105: user masks: flags and counters with an expiry.
class CMsgGameMask : public CNetMsg {
public:
    CMsgGameMask();
    ~CMsgGameMask() override;
};
