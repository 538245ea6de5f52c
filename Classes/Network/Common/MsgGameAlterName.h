#pragma once
#include "Network/NetMsg.h"

// 5122: role rename.
class CMsgGameAlterName : public CNetMsg {
public:
    CMsgGameAlterName();
    ~CMsgGameAlterName() override;
};
