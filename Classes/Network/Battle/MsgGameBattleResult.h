#pragma once
#include "Network/NetMsg.h"

// 5112: the outcome of a battle.
class CMsgGameBattleResult : public CNetMsg {
public:
    CMsgGameBattleResult();
    ~CMsgGameBattleResult() override;
};
