#pragma once
#include "Network/NetMsg.h"

// 5051: comment lists.
class CMsgCommentList : public CNetMsg {
public:
    CMsgCommentList();
    ~CMsgCommentList() override;
};
