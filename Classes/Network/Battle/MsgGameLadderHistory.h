#pragma once
#include "Network/NetMsg.h"

// 5303: ladder log.
class CMsgGameLadderHistory : public CNetMsg {
public:
    CMsgGameLadderHistory();
    ~CMsgGameLadderHistory() override;
};
