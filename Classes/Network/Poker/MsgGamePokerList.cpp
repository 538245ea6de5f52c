#include "Network/Poker/MsgGamePokerList.h"

CMsgGamePokerList::CMsgGamePokerList() { m_head.usType = 5200; }

CMsgGamePokerList::~CMsgGamePokerList() = default;
