#pragma once
#include "Network/NetMsg.h"

// 5114: dungeon list.
class CMsgGameInstanceList : public CNetMsg {
public:
    CMsgGameInstanceList();
    ~CMsgGameInstanceList() override;
};
