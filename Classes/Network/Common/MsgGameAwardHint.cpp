#include "Network/Common/MsgGameAwardHint.h"

CMsgGameAwardHint::CMsgGameAwardHint() { m_head.usType = 5116; }

CMsgGameAwardHint::~CMsgGameAwardHint() = default;
