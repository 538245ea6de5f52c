#include "Network/Battle/MsgGameLadder.h"

CMsgGameLadder::CMsgGameLadder() { m_head.usType = 5302; }

CMsgGameLadder::~CMsgGameLadder() = default;
