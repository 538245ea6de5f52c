#include "Network/Comment/MsgGameBbs.h"

CMsgGameBbs::CMsgGameBbs() { m_head.usType = 5300; }

CMsgGameBbs::~CMsgGameBbs() = default;
