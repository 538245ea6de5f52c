#pragma once
#include "Network/NetMsg.h"

// 5020: smelting boss kills.
class CMsgGameSmeltBossKill : public CNetMsg {
public:
    CMsgGameSmeltBossKill();
    ~CMsgGameSmeltBossKill() override;
};
