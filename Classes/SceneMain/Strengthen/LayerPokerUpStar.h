#pragma once
// The star-up pop-up of one card (node "LayerPokerUpStar", layout "LayerPokerUpStar.csb"), opened on one of its
// tabs. For now the pop-up itself with the card it was opened for; it closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

enum POKER_UP_STAR_TAB : int {
    POKER_UP_STAR_TAB_up_star = 0,
    POKER_UP_STAR_TAB_breakthrough = 2,
    POKER_UP_STAR_TAB_grow_fruit = 4,
};

class LayerPokerUpStar : public LayerTouchPriorityBase {
public:
    // Null for card 0 or a card not held.
    static LayerPokerUpStar* createWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab);

    int64_t getPokerID() const { return m_idPoker; }
    POKER_UP_STAR_TAB getTab() const { return m_eTab; }

protected:
    LayerPokerUpStar() = default;
    bool initWithPoker(int64_t idPoker, POKER_UP_STAR_TAB eTab);

private:
    int64_t m_idPoker = 0;
    POKER_UP_STAR_TAB m_eTab = static_cast<POKER_UP_STAR_TAB>(0);
};
