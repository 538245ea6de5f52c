#include "Network/Friend/MsgGameGift.h"

CMsgGameGift::CMsgGameGift() { m_head.usType = 5007; }

CMsgGameGift::~CMsgGameGift() = default;
