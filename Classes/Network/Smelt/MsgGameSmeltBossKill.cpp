#include "Network/Smelt/MsgGameSmeltBossKill.h"

CMsgGameSmeltBossKill::CMsgGameSmeltBossKill() { m_head.usType = 5020; }

CMsgGameSmeltBossKill::~CMsgGameSmeltBossKill() = default;
