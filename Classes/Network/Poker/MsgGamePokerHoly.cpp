#include "Network/Poker/MsgGamePokerHoly.h"

CMsgGamePokerHoly::CMsgGamePokerHoly() { m_head.usType = 5203; }

CMsgGamePokerHoly::~CMsgGamePokerHoly() = default;
