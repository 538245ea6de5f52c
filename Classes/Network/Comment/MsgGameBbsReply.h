#pragma once
#include "Network/NetMsg.h"

// 5301: replies on the message wall.
class CMsgGameBbsReply : public CNetMsg {
public:
    CMsgGameBbsReply();
    ~CMsgGameBbsReply() override;
};
