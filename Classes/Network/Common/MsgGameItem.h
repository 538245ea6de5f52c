#pragma once
#include "Network/NetMsg.h"

// 5108: items of the package.
class CMsgGameItem : public CNetMsg {
public:
    CMsgGameItem();
    ~CMsgGameItem() override;
};
