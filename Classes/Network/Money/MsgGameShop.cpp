#include "Network/Money/MsgGameShop.h"

CMsgGameShop::CMsgGameShop() { m_head.usType = 5110; }

CMsgGameShop::~CMsgGameShop() = default;
