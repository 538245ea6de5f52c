#pragma once
#include <cstdint>

#include "Mgr/PokerMgr.h"
#include "Network/NetMsg.h"

enum MSG_POKER_HOLY_ACTION {
    MSG_POKER_HOLY_ACTION_query = 1,    // the shop as it is
    MSG_POKER_HOLY_ACTION_buy = 2,      // index: the slot bought
    MSG_POKER_HOLY_ACTION_refresh = 3,  // index 0
};

// 5203: the summoning shop of holy cards (both directions, 108 bytes).
class CMsgGamePokerHoly : public CNetMsg {
public:
    CMsgGamePokerHoly();
    ~CMsgGamePokerHoly() override;

    // Type 5203, body 108: the action with the index at 4.
    bool CreateHolyMsg(MSG_POKER_HOLY_ACTION eAction, int nIndex);
    // Replies 1 and 2 store the shop in the card manager.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_POKER_HOLY_ACTION
        int16_t sResult;
        union {
            int32_t nIndex;         // request
            uint32_t unCanBuyTime;  // reply: UTC seconds of the next purchase
        };
        uint32_t unRefreshTime;  // UTC seconds
        uint32_t unPokerType[POKER_HOLY_COUNT];
        uint32_t unPrice[POKER_HOLY_COUNT];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
