#pragma once
#include "Network/NetMsg.h"

// 5120: scrolling player messages.
class CMsgGameBarrage : public CNetMsg {
public:
    CMsgGameBarrage();
    ~CMsgGameBarrage() override;
};
