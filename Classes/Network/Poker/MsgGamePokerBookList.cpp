#include "Network/Poker/MsgGamePokerBookList.h"

CMsgGamePokerBookList::CMsgGamePokerBookList() { m_head.usType = 5202; }

CMsgGamePokerBookList::~CMsgGamePokerBookList() = default;
