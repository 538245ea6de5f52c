#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The leader card's weapon chooser (node "LayerBossWeapon", layout "LayerBossWeapon.csb"), built by
// create(). It slides in from the left over a dark backdrop and closes through "ImageViewClose" or
// a tap outside "LayoutTouch".
class LayerBossWeapon : public LayerTouchPriorityBase {
public:
    LayerBossWeapon() = default;
    // Null when the layout cannot be set up.
    static LayerBossWeapon* create();
    bool init() override;
};
