#pragma once
#include "Network/NetMsg.h"

// 5101: user attributes.
class CMsgGameUserAttr : public CNetMsg {
public:
    CMsgGameUserAttr();
    ~CMsgGameUserAttr() override;
};
