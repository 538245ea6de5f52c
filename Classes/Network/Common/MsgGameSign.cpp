#include "Network/Common/MsgGameSign.h"

CMsgGameSign::CMsgGameSign() { m_head.usType = 5014; }

CMsgGameSign::~CMsgGameSign() = default;
