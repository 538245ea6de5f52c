#include "Network/Money/MsgGameMoneyHint.h"

CMsgGameMoneyHint::CMsgGameMoneyHint() { m_head.usType = 5103; }

CMsgGameMoneyHint::~CMsgGameMoneyHint() = default;
