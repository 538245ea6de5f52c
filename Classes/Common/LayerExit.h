#pragma once
#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Touch;
}

// The quit confirmation: "LayerExit.csb" with the panel "LayoutTouch" and its buttons
// "ImageViewOk" (ends the game) and "ImageViewCancel". A tap outside the panel closes it too.
class LayerExit : public LayerTouchPriorityBase {
public:
    // Callers may also build it by plain allocation and init(); create() autoreleases it.
    LayerExit() = default;
    static LayerExit* create();
    bool init() override;

    virtual void clickOK();
    virtual void clickCancel();

    static constexpr int kZOrder = 9998;

private:
    bool onTouchBegan(engine::Touch* pTouch);
    void onTouchEnded(engine::Touch* pTouch);
    bool m_bTouchBeganOutside = false;
};
