#include "Network/Battle/MsgGameLadderHistory.h"

CMsgGameLadderHistory::CMsgGameLadderHistory() { m_head.usType = 5303; }

CMsgGameLadderHistory::~CMsgGameLadderHistory() = default;
