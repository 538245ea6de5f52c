#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The premium-currency shop (node "LayerShopVas", layout "LayerShopVas.csb"), built by the pop-up
// base (CreateAutoreleased). It slides in from the left over a dark backdrop and closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
class LayerShopVas : public LayerTouchPriorityBase {
public:
    LayerShopVas() = default;
    bool init() override;
};
