#pragma once
// The quick growth pop-up of one card (node "LayerPokerHeadInfo", layout "LayerPokerHeadInfo.csb"). For now the pop-up itself with the card it
// was opened for; it closes through "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class LayerPokerHeadInfo : public LayerTouchPriorityBase {
public:
    // Null for card 0 or a card not held.
    static LayerPokerHeadInfo* createWithPokerID(int64_t idPoker);

    int64_t getPokerID() const { return m_idPoker; }

protected:
    LayerPokerHeadInfo() = default;
    bool initWithPoker(int64_t idPoker);

private:
    int64_t m_idPoker = 0;
};
