#include "Network/Comment/MsgGameTickling.h"

CMsgGameTickling::CMsgGameTickling() { m_head.usType = 5052; }

CMsgGameTickling::~CMsgGameTickling() = default;
