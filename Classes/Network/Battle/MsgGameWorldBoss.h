#pragma once
#include "Network/NetMsg.h"

// 5123: the world boss.
class CMsgGameWorldBoss : public CNetMsg {
public:
    CMsgGameWorldBoss();
    ~CMsgGameWorldBoss() override;
};
