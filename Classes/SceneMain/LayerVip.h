#pragma once
#include <cstdint>
#include <string>

#include "Global/LayerTouchPriorityBase.h"

class RequestHold;

// The VIP privileges pop-up (node "LayerVip", layout "LayerVip.csb"), built by create(). Two tabs:
// "LayoutTq" with the card rewards of VIP 7 to 9 (once each) and "LayoutQd" with the daily awards
// of VIP 1 to 9. Claims go to the server (5003 actions 22 and 23); the server's masks mark them
// claimed. A reward above the player's VIP level is drawn grey, answers a tap with a hint and
// lights no red dot. It slides in from the left over a dark backdrop and closes through
// "ImageViewClose" or a tap outside "LayoutTouch".
class LayerVip : public LayerTouchPriorityBase {
public:
    LayerVip() = default;
    ~LayerVip() override;
    // Null when the layout cannot be set up.
    static LayerVip* create();
    bool init() override;
    // While shown, every frame: the red dots (at most once a second) and the claim buttons; while
    // hidden, at most every 3 s.
    void update(float dt) override;

    bool initTq();
    bool initQd();
    // "LayoutTq" or "LayoutQd" shown with its tab lit; any other name does nothing.
    void updateView(const std::string& strName);
    // In the named layout: "ImageViewEnable" shown when on, "ImageViewDisable" when off.
    bool updateButtonState(const std::string& strLayoutName, bool bOn);
    void updateTqButton();
    void updateQdButton();
    void updateGreenTips();
    // The claims of a level's card reward and daily award.
    void clickGetPoker(int nLevel);
    void clickQd(int nLevel);

    // The one VIP claim in flight (kept over closing and reopening the screen); the claim's
    // answer releases it.
    static RequestHold& claimHold();
    // Process-wide stamps: the last red-dot refresh (UTC second) and the last refresh while
    // hidden (ms).
    static unsigned s_unLastGreenTips;
    static int64_t s_i64LastHidden;
    static constexpr int64_t kHiddenRefreshMs = 2999;

private:
    // Sends the claim unless that reward is claimed, above the player's level or one is out.
    void claim(int nAction, int nLevel, bool bClaimed);
};
