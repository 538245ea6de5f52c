#pragma once
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class RequestHold;

// The summon shop (node "LayerShopCall", layout "LayerShopCall.csb"): twelve cards for card chips
// while the shop is in its buying window, with the countdown to its next offer and an early
// refresh for a ticket (LayerShopCallRefresh). The card manager tells it when the shop's data
// arrives. A purchase or a refresh is one request at a time, held until the server answers.
class LayerShopCall : public LayerTouchPriorityBase {
public:
    LayerShopCall() = default;
    ~LayerShopCall() override;
    static LayerShopCall* create();

    bool init() override;
    void update(float fDelta) override;
    // The header, the refresh button's look and the list, from the card manager.
    bool updateHolyInfo();
    bool loadGoods();
    void clickCall(engine::Ref* pSender);
    void clickRefresh(engine::Ref* pSender);

    // The shop's request hold: a purchase or a refresh is out. It outlives the page.
    static RequestHold& getHold();
    // The server answered a shop request (any 5203 answer): the hold is freed.
    static void onHolyAnswer();
    // The shop is in its buying window (can-buy time below the refresh time).
    static bool isInBuyWindow();
    // A refresh can be asked for now: in the buying window with a ticket.
    static bool canRefresh();

    static constexpr unsigned kRefreshItem = 10039;

private:
    void updateTime();
};
