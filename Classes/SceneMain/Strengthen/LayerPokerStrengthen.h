#pragma once
// The strengthen pop-up of one card (node "LayerPokerStrengthen", layout "LayerPokerStrengthen.csb"), opened on one of its
// tabs. For now the pop-up itself with the card it was opened for; it closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

enum POKER_STRENGTHEN_TAB : int {
    POKER_STRENGTHEN_TAB_strengthen = 0,
    POKER_STRENGTHEN_TAB_strengthen_complete = 1,
    POKER_STRENGTHEN_TAB_make_weapon = 2,
};

class LayerPokerStrengthen : public LayerTouchPriorityBase {
public:
    // Null for card 0 or a card not held.
    static LayerPokerStrengthen* createWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab);

    int64_t getPokerID() const { return m_idPoker; }
    POKER_STRENGTHEN_TAB getTab() const { return m_eTab; }

protected:
    LayerPokerStrengthen() = default;
    bool initWithPoker(int64_t idPoker, POKER_STRENGTHEN_TAB eTab);

private:
    int64_t m_idPoker = 0;
    POKER_STRENGTHEN_TAB m_eTab = static_cast<POKER_STRENGTHEN_TAB>(0);
};
