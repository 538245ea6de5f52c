#include "Network/Common/MsgGameSmallAction.h"

CMsgGameSmallAction::CMsgGameSmallAction() { m_head.usType = 5003; }

CMsgGameSmallAction::~CMsgGameSmallAction() = default;
