#pragma once
// The two orders of the level-up list (node "LayerPopPokerUpLevSort", layout
// "LayerPopPokerUpLevSort.csb"): colour or fight order. A choice goes to the open list and the
// pop-up goes at once.
#include "Global/LayerTouchPriorityBase.h"
#include "Mgr/PokerMgr.h"

class LayerPopPokerUpLevSort : public LayerTouchPriorityBase {
public:
    // Null when a button is missing.
    static LayerPopPokerUpLevSort* createWithType(POKER_SORT_TYPE eCurrent);

    void clickSort(POKER_SORT_TYPE eSort);
    // Removed at once, without the closing animation.
    void removeFromParent() override;

protected:
    LayerPopPokerUpLevSort() = default;
    bool initWithType(POKER_SORT_TYPE eCurrent);
};
