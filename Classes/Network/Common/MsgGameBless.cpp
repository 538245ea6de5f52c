#include "Network/Common/MsgGameBless.h"

CMsgGameBless::CMsgGameBless() { m_head.usType = 5019; }

CMsgGameBless::~CMsgGameBless() = default;
