#include "Network/Money/MsgGameVasInfo.h"

CMsgGameVasInfo::CMsgGameVasInfo() { m_head.usType = 5106; }

CMsgGameVasInfo::~CMsgGameVasInfo() = default;
