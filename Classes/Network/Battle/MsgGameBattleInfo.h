#pragma once
#include "Network/NetMsg.h"

// 5111: the rounds of a battle.
class CMsgGameBattleInfo : public CNetMsg {
public:
    CMsgGameBattleInfo();
    ~CMsgGameBattleInfo() override;
};
