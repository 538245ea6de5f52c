#include "Network/Common/MsgGameMask.h"

CMsgGameMask::CMsgGameMask() { m_head.usType = 5105; }

CMsgGameMask::~CMsgGameMask() = default;
