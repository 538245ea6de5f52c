#include "Network/Common/MsgGameNotify.h"

CMsgGameNotify::CMsgGameNotify() { m_head.usType = 5018; }

CMsgGameNotify::~CMsgGameNotify() = default;
