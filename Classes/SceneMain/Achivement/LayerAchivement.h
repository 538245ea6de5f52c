#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The achievement list (node "LayerAchivement", layout "LayerAchivement.csb"), built by create().
// It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap
// outside "LayoutTouch".
class LayerAchivement : public LayerTouchPriorityBase {
public:
    LayerAchivement() = default;
    // Null when the layout cannot be set up.
    static LayerAchivement* create();
    bool init() override;
};
