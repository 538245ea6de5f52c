#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

enum MSG_NEW_CARD_ACTION {
    MSG_NEW_CARD_ACTION_use = 1,  // redeem a gift code
};

// 5015: gift codes (both directions, 68 bytes).
class CMsgGameNewCard : public CNetMsg {
public:
    CMsgGameNewCard();
    ~CMsgGameNewCard() override;

    // Type 5015, body 68, the code cut to 63 characters. False for a null code.
    bool CreateUseMsg(short sAction, const char* pszCard);
    // The reply to a redeemed code shows the text of its result.
    void Process() override;

    // The config text shown for a redeem result.
    static int GetResultTextId(uint16_t usResult);

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // MSG_NEW_CARD_ACTION
        int16_t sResult;
        char szCard[64];
    };
#pragma pack(pop)

protected:
    MSG_Info* m_pInfo;
};
