#pragma once
#include "Network/NetMsg.h"

// 5018: server notices.
class CMsgGameNotify : public CNetMsg {
public:
    CMsgGameNotify();
    ~CMsgGameNotify() override;
};
