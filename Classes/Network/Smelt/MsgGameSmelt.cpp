#include "Network/Smelt/MsgGameSmelt.h"

CMsgGameSmelt::CMsgGameSmelt() { m_head.usType = 5008; }

CMsgGameSmelt::~CMsgGameSmelt() = default;
