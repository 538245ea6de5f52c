#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The friends pop-up (node "LayerFriendList", layout "LayerFriendList.csb"), built by create(). It
// slides in from the left over a dark backdrop and closes through "ImageViewClose" or a tap outside
// "LayoutTouch".
class LayerFriendList : public LayerTouchPriorityBase {
public:
    LayerFriendList() = default;
    // Null when the layout cannot be set up.
    static LayerFriendList* create();
    bool init() override;
};
