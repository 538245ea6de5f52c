#include "Network/Common/MsgGameAlterName.h"

CMsgGameAlterName::CMsgGameAlterName() { m_head.usType = 5122; }

CMsgGameAlterName::~CMsgGameAlterName() = default;
