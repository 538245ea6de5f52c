#include "Network/Battle/MsgGameInstanceList.h"

CMsgGameInstanceList::CMsgGameInstanceList() { m_head.usType = 5114; }

CMsgGameInstanceList::~CMsgGameInstanceList() = default;
