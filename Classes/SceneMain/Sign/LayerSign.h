#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The sign-in and blessing screen (node "LayerSign"). The sign-in and blessing managers refresh
// it while it is open; its rows come with the screen's own layout.
class LayerSign : public LayerTouchPriorityBase {
public:
    LayerSign() = default;
    // The sign-in prize rows of the sign-in manager.
    void loadSignInfo();
    // Marks the signed slots of today.
    void updateSign();
    // The blessing choices, their prizes and costs.
    void loadBlessInfo();
};
