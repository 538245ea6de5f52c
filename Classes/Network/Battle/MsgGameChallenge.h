#pragma once
#include "Network/NetMsg.h"

// 5113: daily and world challenges.
class CMsgGameChallenge : public CNetMsg {
public:
    CMsgGameChallenge();
    ~CMsgGameChallenge() override;
};
