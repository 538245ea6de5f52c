#pragma once
#include "Network/NetMsg.h"

// 5302: the ranked ladder.
class CMsgGameLadder : public CNetMsg {
public:
    CMsgGameLadder();
    ~CMsgGameLadder() override;
};
