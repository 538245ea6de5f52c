#pragma once
#include "Network/NetMsg.h"

// 5003: small actions with a list of parameters.
class CMsgGameSmallAction : public CNetMsg {
public:
    CMsgGameSmallAction();
    ~CMsgGameSmallAction() override;
};
