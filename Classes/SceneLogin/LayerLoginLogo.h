#pragma once
#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Touch;
}

// The splash of the first login scene of the process ("LayerLoginLogo.csb"), over everything
// while the start-up configuration runs; "TextResWait" shows while the packaged archives are
// being installed. playLogo() fades it out and hands over to the login background.
class LayerLoginLogo : public LayerTouchPriorityBase {
public:
    static LayerLoginLogo* create();
    bool init() override;
    void playLogo();
    void update(float dt) override;
    // The plain removal: the splash has no closing animation of its own.
    void removeFromParent() override;

    static constexpr int kZOrder = 700;

protected:
    LayerLoginLogo() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    bool onTouchBegan(engine::Touch* pTouch);
};
