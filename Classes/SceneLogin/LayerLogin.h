#pragma once
#include "Global/LayerTouchPriorityBase.h"
#include "input/Touch.h"

namespace engine {
class ActionTimeline;
class EventListenerKeyboard;
class Ref;
}  // namespace engine

// The server-and-enter screen of the login scene ("LayerLogin.csb"): the chosen server's name in
// the server box (which opens the server list) and the enter button (which opens the
// login-method chooser). Holding the box's backdrop for more than 5 s makes the next touch of
// the server box show the device code. The back key hands the exit to the channel. While it
// lives it refreshes the server list once a minute after the start-up configuration finished.
class LayerLogin : public LayerTouchPriorityBase {
public:
    static LayerLogin* create();
    ~LayerLogin() override;
    bool init() override;

    // The start-up configuration is done: preselects the newest server when none is chosen.
    void finishConfigNetworkData();
    // Shows the chosen server as "short name-name", or "?????" (and clears the choice) when it
    // is not in the server list.
    void updateLoginServerName();
    // Show "LayoutTouch" and play the timeline's "enter" once, or "idle" looping.
    void playEnter();
    void playIdle();
    void update(float dt) override;

    void clickChooseServer(engine::Ref* sender);
    void clickOpenCtrl(engine::Ref* sender);

    bool isConfigNetworkFinished() const { return m_bConfigNetworkFinished; }
    bool isDeviceCodeArmed() const { return m_bDeviceCode; }
    // The process-wide time of the last server-list refresh back to 0, as at process start.
    static void resetLastRefreshTime();

    // Holding the box's backdrop this long arms the device code.
    static constexpr int64_t kDeviceCodeHoldMs = 5000;

protected:
    LayerLogin() = default;
    template <typename T, typename... Args>
    friend T* CreateAutoreleased(Args&&... args);

private:
    bool onTouchBegan(engine::Touch* pTouch);
    void onKeyPressed(engine::EventKeyboard::KeyCode eKeyCode);
    bool isEnterShown() const;

    engine::ActionTimeline* m_pAction = nullptr;          // retained; runs on this layer
    engine::EventListenerKeyboard* m_pKeyListener = nullptr;  // retained
    bool m_bDeviceCode = false;
    bool m_bConfigNetworkFinished = false;
};
