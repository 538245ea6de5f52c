#pragma once
// The heart tower of one card (node "LayerPokerHeartFight", layout "LayerPokerHeartFight.csb"). For now the pop-up itself with the card it
// was opened for; it closes through "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class LayerPokerHeartFight : public LayerTouchPriorityBase {
public:
    // Null for card 0 or a card not held.
    static LayerPokerHeartFight* createWithPoker(int64_t idPoker);

    int64_t getPokerID() const { return m_idPoker; }

protected:
    LayerPokerHeartFight() = default;
    bool initWithPoker(int64_t idPoker);

private:
    int64_t m_idPoker = 0;
};
