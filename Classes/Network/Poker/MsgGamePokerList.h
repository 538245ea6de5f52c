#pragma once
#include <cstdint>

#include "Mgr/Poker.h"
#include "Network/NetMsg.h"

enum MSG_POKER_LIST_ACTION {
    MSG_POKER_LIST_ACTION_all = 1,     // the whole roster
    MSG_POKER_LIST_ACTION_update = 2,  // cards that changed
    MSG_POKER_LIST_ACTION_new = 3,     // cards just obtained
    MSG_POKER_LIST_ACTION_delete = 4,  // cards gone
};

// 5200: card records (server to client).
class CMsgGamePokerList : public CNetMsg {
public:
    CMsgGamePokerList();
    ~CMsgGamePokerList() override;
    // Stores (1, 2, 3) or removes (4) each record in the card manager, then tells the open card
    // screens; new cards are also shown in an award screen.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_POKER_LIST_ACTION
        int16_t sCount;
        MSG_POKER_INFO stPoker[(MAX_NETPACKSIZE - 4) / sizeof(MSG_POKER_INFO)];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
