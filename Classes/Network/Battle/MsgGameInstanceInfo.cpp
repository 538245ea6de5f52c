#include "Network/Battle/MsgGameInstanceInfo.h"

CMsgGameInstanceInfo::CMsgGameInstanceInfo() { m_head.usType = 5115; }

CMsgGameInstanceInfo::~CMsgGameInstanceInfo() = default;
