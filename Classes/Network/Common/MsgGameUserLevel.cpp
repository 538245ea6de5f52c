#include "Network/Common/MsgGameUserLevel.h"

CMsgGameUserLevel::CMsgGameUserLevel() { m_head.usType = 5124; }

CMsgGameUserLevel::~CMsgGameUserLevel() = default;
