#pragma once
#include "Network/NetMsg.h"

// 5202: the card book.
class CMsgGamePokerBookList : public CNetMsg {
public:
    CMsgGamePokerBookList();
    ~CMsgGamePokerBookList() override;
};
