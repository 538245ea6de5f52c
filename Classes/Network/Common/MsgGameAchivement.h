#pragma once
#include "Network/NetMsg.h"

// 5117: achievements.
class CMsgGameAchivement : public CNetMsg {
public:
    CMsgGameAchivement();
    ~CMsgGameAchivement() override;
};
