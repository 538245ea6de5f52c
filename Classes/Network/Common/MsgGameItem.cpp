#include "Network/Common/MsgGameItem.h"

CMsgGameItem::CMsgGameItem() { m_head.usType = 5108; }

CMsgGameItem::~CMsgGameItem() = default;
