#include "Network/Common/MsgGameToplist.h"

CMsgGameToplist::CMsgGameToplist() { m_head.usType = 5119; }

CMsgGameToplist::~CMsgGameToplist() = default;
