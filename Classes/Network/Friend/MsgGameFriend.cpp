#include "Network/Friend/MsgGameFriend.h"

CMsgGameFriend::CMsgGameFriend() { m_head.usType = 5109; }

CMsgGameFriend::~CMsgGameFriend() = default;
