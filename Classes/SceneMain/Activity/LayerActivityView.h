#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The events pop-up (node "LayerActivityView", layout "LayerActivityView.csb"), built by create().
// It slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap
// outside "LayoutTouch".
class LayerActivityView : public LayerTouchPriorityBase {
public:
    LayerActivityView() = default;
    // Null when the layout cannot be set up.
    static LayerActivityView* create();
    bool init() override;
};
