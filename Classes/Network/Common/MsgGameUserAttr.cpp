#include "Network/Common/MsgGameUserAttr.h"

CMsgGameUserAttr::CMsgGameUserAttr() { m_head.usType = 5101; }

CMsgGameUserAttr::~CMsgGameUserAttr() = default;
