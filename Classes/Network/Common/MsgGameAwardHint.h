#pragma once
#include "Network/NetMsg.h"

// 5116: awards to show.
class CMsgGameAwardHint : public CNetMsg {
public:
    CMsgGameAwardHint();
    ~CMsgGameAwardHint() override;
};
