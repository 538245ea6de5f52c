#pragma once
#include <functional>
#include <string>

#include "Global/TouchPriority.h"
#include "base/Types.h"
#include "scene/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
}

// Base of every pop-up screen. It loads nothing itself: the subclass loads its layout into
// m_pCsbWidget, takes its priority, adds its touch listener and then opens with a pop mode.
// The layout's panel "LayoutTouch" is what the opening and closing animations move and what
// isInTouchRect tests.
//
// The usual set-up: name the node after the class; load "<Class>.csb" into m_pCsbWidget and add
// it; initTouchPriority(class name, this); setTouchListener(a swallowing listener); wire the
// buttons; setPopLayoutMode(...). Every ordinary close goes through removeFromParent(), which
// plays the closing animation first; the destructor gives the priority back.
class LayerTouchPriorityBase : public engine::Layer {
public:
    ~LayerTouchPriorityBase() override;

    // Takes the priority of `pNode` from the shared stack; true (the priority is negative).
    bool initTouchPriority(const std::string& strName, engine::Node* pNode);
    // Stores the mode and plays the opening on "LayoutTouch".
    void setPopLayoutMode(TOUCH_LAYER_POP_MODE eMode);
    // The named image view of the layout becomes the close button.
    void setCloseImageView(const std::string& strImageViewName);
    // The point (in the layout's space, which is the screen's) lies in "LayoutTouch".
    bool isInTouchRect(const engine::Vec2& point) const;
    // The animated close: the closing of the stored mode on "LayoutTouch", then the removal.
    void removeFromParent() override;
    virtual engine::Node* getCsbWidget() const { return m_pCsbWidget; }

    int getTouchPriority() const { return m_nTouchPriority; }
    TOUCH_LAYER_POP_MODE getPopLayoutMode() const { return m_ePopMode; }
    // A close has started; the layer goes when its animation ends.
    bool isClosing() const { return m_bClosing; }

    // The link came back after a break and the login chain has brought the player's state
    // again. What a screen held for a request that was out is free by now (RequestHold); a
    // screen that shows such a hold, or figures that the lost answer would have changed, redraws
    // here from the managers. Nothing is sent again on the player's behalf.
    virtual void onReconnected() {}
    // Tells every pop-up and view under `pRoot`, parents before children.
    static void notifyReconnected(engine::Node* pRoot);

    // Tags of the opening and closing actions run on "LayoutTouch".
    static constexpr int kPopOpenActionTag = 0x506f70;
    static constexpr int kPopCloseActionTag = 0x506f71;

protected:
    LayerTouchPriorityBase() = default;
    // The usual set-up of a pop-up, written once: the layer's own init, node name `strName`,
    // cascading opacity, the layout "<strName>.csb" in m_pCsbWidget, the touch priority under
    // `strName`, a swallowing listener that claims a touch beginning outside "LayoutTouch" and
    // closes the pop-up when it also ends outside, "ImageViewClose" as the close button, the pop
    // mode and the dark backdrop. False (logged) when the layout, its "LayoutTouch" or its close
    // button is missing.
    bool initPopupLayout(const std::string& strName, TOUCH_LAYER_POP_MODE eMode);
    // The set-up of a main view: the layer's own init, node name `strName`, cascading opacity, the
    // layout "<strName>.csb" in m_pCsbWidget, and the touch priority under `strName` with a
    // listener that claims no touch (the widgets and the views below get every touch). False
    // (logged) when the layout is missing.
    bool initMainViewLayout(const std::string& strName);
    // Registers the screen's own listener at this layer's scene-graph priority; it is kept until
    // the layer dies. A second call replaces the first listener.
    void setTouchListener(engine::EventListenerTouchOneByOne* pListener);
    // Plays the animation (by default "animation") of the layout `strFile`'s timeline once on this
    // layer while every touch of the client is blocked; touches come back 0.5 s later.
    void playOpeningBlockingTouch(const std::string& strFile, const std::string& strAnimation = "animation");
    // The usual listener: swallowing, claiming a touch that begins outside "LayoutTouch" and
    // closing the pop-up when it also ends outside (or running `fnOutside` instead, when given).
    void setCloseOutsideListener(const std::function<void()>& fnOutside = nullptr);
    engine::EventListenerTouchOneByOne* getTouchListener() const { return m_pTouchListener; }
    // The "LayoutTouch" panel of the layout (depth search), or null.
    engine::Node* getTouchNode() const;

    // The layer's own init, node name `strName`, cascading opacity and the layout "<strName>.csb"
    // in m_pCsbWidget.
    bool loadNamedLayout(const std::string& strName);

    engine::Node* m_pCsbWidget = nullptr;

private:

    int m_nTouchPriority = 0;
    engine::EventListenerTouchOneByOne* m_pTouchListener = nullptr;
    bool m_bPopNameAdded = false;
    TOUCH_LAYER_POP_MODE m_ePopMode = TOUCH_LAYER_POP_MODE_NONE;
    bool m_bClosing = false;
};
