#pragma once
#include "Global/LayerTouchPriorityBase.h"

namespace engine {
class Ref;
class Touch;
}  // namespace engine

// The login-method chooser ("LayerLoginCtrl.csb"), opened by the enter button: own account,
// channel SDK or guest, as the channel's switches offer them, with the short notice beneath. It
// rises from below; a touch that begins and ends outside its panel closes it.
class LayerLoginCtrl : public LayerTouchPriorityBase {
public:
    static LayerLoginCtrl* create();
    bool init() override;

    void clickLoginCps(engine::Ref* sender);
    void clickLoginSDK(engine::Ref* sender);
    void clickLoginVisitor(engine::Ref* sender);
    // Shows the saved short notice in "TextShortNotify" (nothing for an empty one).
    void updateShortNotify();

protected:
    LayerLoginCtrl() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    bool onTouchBegan(engine::Touch* pTouch);
    void onTouchEnded(engine::Touch* pTouch);
    bool m_bTouchBeganOutside = false;
};
