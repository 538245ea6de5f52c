#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/ShopMgr.h"

// The black market (node "LayerShopBlack", layout "LayerShopBlack.csb"): the three exchanges and
// the extra award of the shop manager's current row. The shop manager opens it when the server's
// offer arrives.
class LayerShopBlack : public LayerTouchPriorityBase {
public:
    LayerShopBlack() = default;
    // Null when the layout cannot be set up.
    static LayerShopBlack* create();
    bool init() override;

    // Builds the offers of the shop manager's current row.
    void loadGoods();
    // That offer was exchanged: it greys, the others are refreshed.
    void updateAward(SHOP_BLACK_AWARD_TYPE eType);
};
