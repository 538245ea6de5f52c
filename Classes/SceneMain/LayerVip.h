#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The VIP privileges pop-up (node "LayerVip", layout "LayerVip.csb"), built by create(). It slides
// in from the left over a dark backdrop and closes through "ImageViewClose" or a tap outside
// "LayoutTouch".
class LayerVip : public LayerTouchPriorityBase {
public:
    LayerVip() = default;
    // Null when the layout cannot be set up.
    static LayerVip* create();
    bool init() override;
};
