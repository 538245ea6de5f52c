#pragma once
#include "Network/NetMsg.h"

// 5109: friends and friend requests.
class CMsgGameFriend : public CNetMsg {
public:
    CMsgGameFriend();
    ~CMsgGameFriend() override;
};
