#pragma once
#include <cstdint>

#include "Mgr/GiftMgr.h"
#include "Network/NetMsg.h"

enum MSG_GIFT_ACTION {
    MSG_GIFT_ACTION_list = 1,     // the gift list
    MSG_GIFT_ACTION_new = 2,      // a new gift arrived
    MSG_GIFT_ACTION_getgift = 3,  // take a gift / it was taken
};

// 5007: gifts of the mailbox (both directions).
class CMsgGameGift : public CNetMsg {
public:
    CMsgGameGift();
    ~CMsgGameGift() override;

    bool CreateGiftBase(MSG_GIFT_ACTION eAction);
    // At most 8 records in one message.
    bool AppendGiftInfo(const GIFT_INFO& info);
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_GIFT_ACTION
        int16_t sCount;
        int16_t sClear;
        int16_t sReserved;
        GIFT_INFO stInfo[(MAX_NETPACKSIZE - 8) / sizeof(GIFT_INFO)];
    };
#pragma pack(pop)

private:
    MSG_Info* m_pInfo;
};
