#pragma once
#include <cstdint>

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

    // An award was claimed: its row gives way to the next achievement of its chain.
    void updateAchivementAward(uint32_t idAchivement);
};
