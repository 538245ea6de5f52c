#pragma once
#include "Network/NetMsg.h"

// 5050: comment operations.
class CMsgCommentOpt : public CNetMsg {
public:
    CMsgCommentOpt();
    ~CMsgCommentOpt() override;
};
