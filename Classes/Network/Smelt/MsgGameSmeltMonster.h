#pragma once
#include "Network/NetMsg.h"

// 5009: smelting monsters.
class CMsgGameSmeltMonster : public CNetMsg {
public:
    CMsgGameSmeltMonster();
    ~CMsgGameSmeltMonster() override;
};
