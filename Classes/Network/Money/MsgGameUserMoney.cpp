#include "Network/Money/MsgGameUserMoney.h"

CMsgGameUserMoney::CMsgGameUserMoney() { m_head.usType = 5102; }

CMsgGameUserMoney::~CMsgGameUserMoney() = default;
