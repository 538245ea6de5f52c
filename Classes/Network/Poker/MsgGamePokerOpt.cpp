#include "Network/Poker/MsgGamePokerOpt.h"

CMsgGamePokerOpt::CMsgGamePokerOpt() { m_head.usType = 5201; }

CMsgGamePokerOpt::~CMsgGamePokerOpt() = default;
