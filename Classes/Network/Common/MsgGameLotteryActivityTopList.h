#pragma once
#include "Network/NetMsg.h"

// 5206: ranking of the lottery activity.
class CMsgGameLotteryActivityTopList : public CNetMsg {
public:
    CMsgGameLotteryActivityTopList();
    ~CMsgGameLotteryActivityTopList() override;
};
