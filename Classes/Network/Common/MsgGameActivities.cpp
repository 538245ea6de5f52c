#include "Network/Common/MsgGameActivities.h"

CMsgGameActivities::CMsgGameActivities() { m_head.usType = 5013; }

CMsgGameActivities::~CMsgGameActivities() = default;
