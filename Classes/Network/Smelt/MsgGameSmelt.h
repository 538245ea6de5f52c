#pragma once
#include "Network/NetMsg.h"

// 5008: smelting.
class CMsgGameSmelt : public CNetMsg {
public:
    CMsgGameSmelt();
    ~CMsgGameSmelt() override;
};
