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
};
