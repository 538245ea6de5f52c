#pragma once
// The card detail page of one card type (node "LayerPokerBook", layout "LayerPokerBook.csb"):
// for now the page itself with the type's name and slogan; it closes through "ImageViewClose"
// or a tap outside "LayoutTouch".
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

class LayerPokerBook : public LayerTouchPriorityBase {
public:
    // Null for a type the card table lacks. bRecall false hides the recall entry.
    static LayerPokerBook* createWithPokerType(uint32_t idPokerType, bool bRecall);

    uint32_t getPokerType() const { return m_idPokerType; }
    // The leader card's page shows the player's name (after a rename).
    virtual void updateName();

protected:
    LayerPokerBook() = default;
    bool initWithPokerType(uint32_t idPokerType, bool bRecall);

private:
    uint32_t m_idPokerType = 0;
};
