#pragma once
#include "Network/NetMsg.h"

// 5052: customer feedback.
class CMsgGameTickling : public CNetMsg {
public:
    CMsgGameTickling();
    ~CMsgGameTickling() override;
};
