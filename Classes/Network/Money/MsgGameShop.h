#pragma once
#include <cstdint>

#include "Network/NetMsg.h"

// What a shop request asks for; the reply carries the same action.
enum EMSHOPACTION {
    EMSHOPA_BUY = 1,             // goods id, count
    EMSHOPA_BLACK_QUERY = 2,     // 0, 0: open the black market
    EMSHOPA_BLACK_EXCHANGE = 3,  // black-market row id, offer index (SHOP_BLACK_AWARD_TYPE)
    EMSHOPA_BLACK_RESET = 4,     // 0, 0
};

// 5110: shop lists and purchases (both directions).
class CMsgGameShop : public CNetMsg {
public:
    CMsgGameShop();
    ~CMsgGameShop() override;

    // Both give type 5110, body 12: the action, result 0, a and b.
    bool CreateShopGoodsMsg(short sAction, int nData1, int nData2 = 1);
    bool CreateBlackInfoMsg(short sAction, int nData1, int nData2);
    // Every answer frees the hold of its request, and a refusal shows its hint. Black-market
    // answers go to the shop manager; bought goods arrive as money, item and card messages.
    void Process() override;

#pragma pack(push, 1)
    struct MSG_Info {
        int16_t sAction;  // EMSHOPACTION
        int16_t sResult;  // 0 success
        int32_t nData1;
        int32_t nData2;
    };
#pragma pack(pop)

protected:
    bool fillBody(short sAction, int nData1, int nData2);

    MSG_Info* m_pInfo;
};
