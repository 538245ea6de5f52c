#pragma once

#include "Global/LayerTouchPriorityBase.h"

// The confirmation of an early summon-shop refresh (node "LayerShopCallRefresh", layout
// "LayerShopCallRefresh.csb"): the ticket it costs and a confirm button, which sends the refresh
// under the shop's hold. The new offer reaches the shop page through the card manager.
class LayerShopCallRefresh : public LayerTouchPriorityBase {
public:
    LayerShopCallRefresh() = default;
    ~LayerShopCallRefresh() override;
    static LayerShopCallRefresh* create();

    bool init() override;
    void clickOk(engine::Ref* pSender);
};
