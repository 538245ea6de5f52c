#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The mailbox (node "LayerMail", layout "LayerMail.csb"), built by create(). It slides in from the
// left over a dark backdrop and closes through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerMail : public LayerTouchPriorityBase {
public:
    LayerMail() = default;
    // Null when the layout cannot be set up.
    static LayerMail* create();
    bool init() override;
};
