#pragma once
// The quick growth pop-up of one card (node "LayerPokerHeadInfo", layout "LayerPokerHeadInfo.csb"):
// its level, stars and strengthen level with level up (also by holding), star up and strengthen.
// It goes at once, without a closing animation.
#include <cstdint>

#include "Global/LayerTouchPriorityBase.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

class LayerPokerHeadInfo : public LayerTouchPriorityBase {
public:
    // Null for card 0 or a layout without its buttons.
    static LayerPokerHeadInfo* createWithPokerID(int64_t idPoker);

    // Redraws the numbers when it is this pop-up's card.
    void updateShow(int64_t idPoker);
    void clickUpLev();
    void longPressedUpLev(engine::ui::Widget* pSender, int nMs);
    void clickUpStar();
    void clickStrengthen();
    void removeFromParent() override;

    int64_t getPokerID() const { return m_idPoker; }

protected:
    LayerPokerHeadInfo() = default;
    bool initWithPoker(int64_t idPoker);

private:
    int64_t m_idPoker = 0;
};
