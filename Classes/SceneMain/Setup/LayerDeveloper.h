#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The credits (node "LayerDeveloper", layout "LayerDeveloper.csb"): the list "ListViewDeveloper"
// of the layout's own texts, opened from the settings. It slides in from the left over a dark
// backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerDeveloper : public LayerTouchPriorityBase {
public:
    LayerDeveloper() = default;
    // Null when the close button or the list is missing.
    static LayerDeveloper* create();
    bool init() override;
};
