#pragma once
#include "Global/LayerTouchPriorityBase.h"

// A short suggestion to buy a month card (node "LayerMonthCardTips", layout
// "LayerMonthCardTips.csb"), opened by the daily challenge list for a player without a card.
// "ImageViewOk" opens the month-card page in its place; "ImageViewClose", "ImageViewCancel" and
// a tap outside "LayoutTouch" close it.
class LayerMonthCardTips : public LayerTouchPriorityBase {
public:
    static LayerMonthCardTips* create();
    LayerMonthCardTips() = default;
    ~LayerMonthCardTips() override;
    bool init() override;
};
