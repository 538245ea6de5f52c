#include "Network/Poker/MsgGamePokerHeart.h"

CMsgGamePokerHeart::CMsgGamePokerHeart() { m_head.usType = 5205; }

CMsgGamePokerHeart::~CMsgGamePokerHeart() = default;
