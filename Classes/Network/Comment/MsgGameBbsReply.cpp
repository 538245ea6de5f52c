#include "Network/Comment/MsgGameBbsReply.h"

CMsgGameBbsReply::CMsgGameBbsReply() { m_head.usType = 5301; }

CMsgGameBbsReply::~CMsgGameBbsReply() = default;
