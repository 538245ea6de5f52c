#include "Network/Poker/MsgGamePokerFightGroup.h"

CMsgGamePokerFightGroup::CMsgGamePokerFightGroup() { m_head.usType = 5204; }

CMsgGamePokerFightGroup::~CMsgGamePokerFightGroup() = default;
