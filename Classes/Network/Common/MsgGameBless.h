#pragma once
#include "Network/NetMsg.h"

// 5019: blessing.
class CMsgGameBless : public CNetMsg {
public:
    CMsgGameBless();
    ~CMsgGameBless() override;
};
