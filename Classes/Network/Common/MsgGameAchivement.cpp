#include "Network/Common/MsgGameAchivement.h"

CMsgGameAchivement::CMsgGameAchivement() { m_head.usType = 5117; }

CMsgGameAchivement::~CMsgGameAchivement() = default;
