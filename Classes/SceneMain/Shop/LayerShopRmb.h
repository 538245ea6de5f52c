#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The real-money top-up shop (node "LayerShopRmb", layout "LayerShopRmb.csb"), built by create().
// It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap
// outside "LayoutTouch".
class LayerShopRmb : public LayerTouchPriorityBase {
public:
    LayerShopRmb() = default;
    // Null when the layout cannot be set up.
    static LayerShopRmb* create();
    bool init() override;
    // Refreshes the first-purchase and bonus marks of one pay item after its purchase; the
    // first form lists no pay items, so there is nothing to mark yet.
    virtual void updateGoodInfo(unsigned idPay);
};
