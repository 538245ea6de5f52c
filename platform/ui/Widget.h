#pragma once
#include <functional>
#include <string>

#include "scene/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Event;
class Touch;

namespace ui {

// Where a picture name is looked up: a file through the search paths, or a frame of the
// sprite-frame cache.
enum class TextureResType { LOCAL = 0, PLIST = 1 };

// Base of every widget.
//
// Touch: a widget with touch enabled registers a one-by-one listener at its scene-graph priority
// (swallowing by default). It is hit only when it and every ancestor are visible, it and every
// widget ancestor are enabled, the point is inside its world rectangle and inside every clipping
// ancestor (a Layout with clipping on, the view of a ScrollView / ListView / PageView, the stencil
// bounds of a ClippingNode). A touch that ends while the widget is still highlighted is a click.
//
// Touch events are also handed to the widget ancestors (interceptTouchEvent), which is how a
// scroll view sees drags that began on one of its children and cancels their pending click.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // --- touch ------------------------------------------------------------------------------
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_bTouchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_bSwallowTouches; }
    // When on (the default), touch events are handed to the widget ancestors as well.
    void setPropagateTouchEvents(bool propagate) { m_bPropagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_bPropagateTouchEvents; }

    // A disabled widget shows its disabled look and takes no touch (nor do its widget children).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }
    // Highlighted = pressed. Changing it runs the press hooks.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_bHighlighted; }

    void addTouchEventListener(const ccWidgetTouchCallback& callback) { m_touchEventCallback = callback; }
    void addClickEventListener(const ccWidgetClickCallback& callback) { m_clickEventCallback = callback; }

    // Observers for code that adds behaviour to widgets it did not create (a layout file made
    // them, so it cannot override the hooks): every touch phase the widget took (ENDED for any
    // touch end, click or not), and every press-state change, after the widget's own handling.
    // One of each; they do not replace the listeners above.
    enum class PressState { NORMAL, PRESSED, DISABLED };
    using ccWidgetTouchObserver = std::function<void(Widget* widget, TouchEventType type, Touch* touch)>;
    using ccWidgetPressObserver = std::function<void(Widget* widget, PressState state)>;
    void setTouchObserver(const ccWidgetTouchObserver& observer) { m_touchObserver = observer; }
    void setPressStateObserver(const ccWidgetPressObserver& observer) { m_pressObserver = observer; }

    // The point (world coordinates) is inside this widget's world rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // The point is inside every clipping ancestor.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The full test a touch-began goes through (see the class comment).
    bool isTouchable(const Vec2& worldPoint) const;
    bool isAncestorsVisible() const;
    bool isAncestorsEnabled() const;

    const Vec2& getTouchBeganPosition() const { return m_touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return m_touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return m_touchEndPosition; }

    // Listener entry points; subclasses extend them and call the base.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // Called by a descendant for each of its touch events. The base hands it on to the next
    // widget ancestor; scroll views and lists act on it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Drops the pending click of the current touch: the press ends, and the touch end reports
    // CANCELED instead of a click. Scroll views call it on a child when a drag starts.
    void cancelPendingClick();
    bool isClickCancelled() const { return m_bClickCancelled; }

    // --- size -------------------------------------------------------------------------------
    // A size set here is kept: the widget stops adapting its size to what it shows.
    void setContentSize(const Size& size) override;
    // True: the widget follows the size of what it shows (picture, text); false: the size set
    // with setContentSize is kept. Widgets that show nothing of their own ignore it. Pictures
    // and texts start adapting.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_bIgnoreSize; }
    // Size of what the widget shows (picture or text), whatever its content size.
    virtual Size getVirtualRendererSize() const { return m_contentSize; }

    // Nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;

    // --- copy -------------------------------------------------------------------------------
    // A new widget of the same kind with the same properties and a deep copy of the children
    // (names, tags, pictures, texts, list items). Callbacks are copied too. Autoreleased; null
    // when the copy cannot be made.
    Widget* clone() const;

    void onExit() override;

protected:
    Widget();

    // Press hooks: run when the highlighted or enabled state changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // Copy support. createCloneInstance makes an empty widget of the same kind; copyProperties
    // copies node and widget properties and then copySpecialProperties; children follow.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model) {}
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // The click fires only for a touch that ends highlighted (not cancelled).
    void pushDownEvent();
    void moveEvent();
    virtual void releaseUpEvent();
    void cancelUpEvent();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void notifyTouchObserver(TouchEventType type, Touch* touch);
    // Runs the press hook of the state and then the observer.
    void pressStateChanged(PressState state);

    // Sets the content size without touching the adapt flag (for widgets adapting to their
    // content); a list holding this widget lays itself out again.
    void applyContentSize(const Size& size);

    // The content size as last set by the caller (kept when the widget adapts to its content).
    Size m_customSize;
    bool m_bIgnoreSize = false;

private:
    void updateListener();

    bool m_bTouchEnabled = false;
    bool m_bSwallowTouches = true;
    bool m_bPropagateTouchEvents = true;
    bool m_bEnabled = true;
    bool m_bHighlighted = false;
    bool m_bClickCancelled = false;
    bool m_bTouchActive = false;
    EventListenerTouchOneByOne* m_pTouchListener = nullptr;
    ccWidgetTouchCallback m_touchEventCallback;
    ccWidgetClickCallback m_clickEventCallback;
    ccWidgetTouchObserver m_touchObserver;
    ccWidgetPressObserver m_pressObserver;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
};

// A copy of any node: widgets through clone(), sprites, labels, clipping nodes and plain nodes
// with their properties and children. Autoreleased; null for null.
Node* cloneNode(const Node* node);
// Copies the node properties (geometry, visibility, colour, opacity, name, tag, z order).
void copyNodeProperties(Node* target, const Node* model);

}  // namespace ui
}  // namespace engine
