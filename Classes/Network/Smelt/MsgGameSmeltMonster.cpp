#include "Network/Smelt/MsgGameSmeltMonster.h"

CMsgGameSmeltMonster::CMsgGameSmeltMonster() { m_head.usType = 5009; }

CMsgGameSmeltMonster::~CMsgGameSmeltMonster() = default;
