#pragma once
#include "Global/LayerTouchPriorityBase.h"

// The month-card pop-up (node "LayerMonthCardDetail", layout "LayerMonthCardDetail.csb"), built by
// the pop-up base (CreateAutoreleased). It slides in from the left over a dark backdrop and closes
// through "ImageViewClose" or a tap outside "LayoutTouch".
class LayerMonthCardDetail : public LayerTouchPriorityBase {
public:
    LayerMonthCardDetail() = default;
    bool init() override;
    // A claim was answered: the claim buttons follow what is left to take.
    virtual void checkGotState() {}
};
