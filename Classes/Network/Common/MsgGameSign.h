#pragma once
#include "Network/NetMsg.h"

// 5014: daily sign-in.
class CMsgGameSign : public CNetMsg {
public:
    CMsgGameSign();
    ~CMsgGameSign() override;
};
