#include "Network/Common/MsgGameCrossServerInfo.h"

CMsgGameCrossServerInfo::CMsgGameCrossServerInfo() { m_head.usType = 5011; }

CMsgGameCrossServerInfo::~CMsgGameCrossServerInfo() = default;
