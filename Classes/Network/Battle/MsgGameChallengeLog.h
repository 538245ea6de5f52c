#pragma once
#include "Network/NetMsg.h"

// 5118: world challenge log and ranking.
class CMsgGameChallengeLog : public CNetMsg {
public:
    CMsgGameChallengeLog();
    ~CMsgGameChallengeLog() override;
};
