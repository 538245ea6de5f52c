#pragma once
#include <functional>
#include <string>

#include "Global/LayerTouchPriorityBase.h"

// The premium-currency shop (node "LayerShopVas", layout "LayerShopVas.csb"): the goods of shop
// type 0 with their icon, name, description and unit price; a row's Buy opens the quantity
// picker, which sends the purchase. The smelting items of that shop type are sold on the smelting
// screen and left out here. It slides in from the left over a dark backdrop and closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
class LayerShopVas : public LayerTouchPriorityBase {
public:
    LayerShopVas() = default;
    ~LayerShopVas() override;
    bool init() override;
    // Every frame: the prices coloured for what is held now (a purchase changes it).
    void update(float dt) override;

    // The rows, one per shop goods key of type 0 that is sold here and priced in a currency.
    bool loadGoods();
    // The sender's tag is the shop goods key: the quantity picker opens when one unit is
    // affordable, else the currency's not-enough text.
    void clickBuy(engine::Ref* pSender);
    // Makes the named image of the layout a button (highlight, press effect, touch on).
    bool initButtonListen(const std::string& strName, const std::function<void(engine::Ref*)>& fnClick,
                          bool bHighlight);
    // Colours every row's price for what is held now.
    void updatePriceColors();

    // Goods types sold on the smelting screen, not in this shop.
    static bool isSmeltGoods(int64_t i64GoodsType);
    // A price held too little of.
    static const engine::Color4B kPriceShortColor;
};
