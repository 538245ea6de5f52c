#pragma once
#include "Network/NetMsg.h"

// 5119: leaderboards.
class CMsgGameToplist : public CNetMsg {
public:
    CMsgGameToplist();
    ~CMsgGameToplist() override;
};
