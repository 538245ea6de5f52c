#pragma once
#include "Network/NetMsg.h"

// 5013: activities and their awards.
class CMsgGameActivities : public CNetMsg {
public:
    CMsgGameActivities();
    ~CMsgGameActivities() override;
};
