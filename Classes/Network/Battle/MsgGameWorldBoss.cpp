#include "Network/Battle/MsgGameWorldBoss.h"

CMsgGameWorldBoss::CMsgGameWorldBoss() { m_head.usType = 5123; }

CMsgGameWorldBoss::~CMsgGameWorldBoss() = default;
