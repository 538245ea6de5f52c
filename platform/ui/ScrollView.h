#pragma once
#include "base/FrameDirty.h"
#include <functional>
#include <vector>

#include "ui/Layout.h"

namespace engine {
namespace ui {

class ScrollView;

// The inner container of a scroll view: a plain panel that knows its scroll view.
class ScrollInnerContainer : public Layout {
public:
    static ScrollInnerContainer* create(ScrollView* owner);
    // Null once the scroll view is gone.
    ScrollView* getOwner() const { return m_pOwner; }
    void forgetOwner() { m_pOwner = nullptr; }
    // Moves a child to `index` in the order of children (clamped to the end).
    void moveChildTo(Node* child, size_t index);

protected:
    ScrollInnerContainer() = default;
    // The view's clip, not the container's own (larger) box.
    bool getChildCullRect(const AffineTransform& transform, Rect* worldRect) const override;
    ScrollView* m_pOwner = nullptr;
};

// A view onto a larger inner container that the finger drags.
//
// Children added to the scroll view go into its inner container (getChildren, getChildByName and
// the removal calls of this class look there too). The inner container is at least as large as
// the view; its position is its bottom-left corner in the view's space, so the top of the content
// shows when y = view height - inner height.
//
// Percent: vertical 0 = top, 100 = bottom; horizontal 0 = left, 100 = right; always clamped to
// 0..100. A finger that moves farther than getDragThreshold() from where it went down starts a
// drag: the content follows it and the pending click of the child it went down on is cancelled.
// Children cannot be hit outside the view.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        CONTAINER_MOVED,
        SCROLLING_BEGAN,
        SCROLLING_ENDED,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    virtual void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }

    // --- inner container --------------------------------------------------------------------
    Layout* getInnerContainer() const { return m_pInner; }
    // Never smaller than the view; keeps the top (and left) edge in place.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Clamped so the container always covers the view.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    // --- moving -----------------------------------------------------------------------------
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Moves over `seconds` of frames (at once when 0 or less). `attenuated` eases out.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated);
    void scrollToRight(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void stopAutoScroll();
    bool isAutoScrolling() const { return m_bAutoScrolling; }
    // Where the content is, as the percent the jump calls take.
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // A drag is under way.
    bool isScrolling() const { return m_bDragging; }

    void addEventListener(const ccScrollViewCallback& callback) { m_scrollCallback = callback; }

    // Kept for the callers that set them; the content stops at its edges and at the finger's
    // release whatever they say.
    void setBounceEnabled(bool enabled) { m_bBounceEnabled = enabled; }
    bool isBounceEnabled() const { return m_bBounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { m_bInertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return m_bInertiaEnabled; }

    // --- scroll bar -------------------------------------------------------------------------
    void setScrollBarEnabled(bool enabled) { assignMarking(m_bScrollBarEnabled, enabled); }
    bool isScrollBarEnabled() const { return m_bScrollBarEnabled; }
    void setScrollBarPositionFromCorner(const Vec2& position);
    void setScrollBarPositionFromCornerForVertical(const Vec2& position) { assignMarking(m_scrollBarCornerV, position); }
    const Vec2& getScrollBarPositionFromCornerForVertical() const { return m_scrollBarCornerV; }
    void setScrollBarPositionFromCornerForHorizontal(const Vec2& position) { assignMarking(m_scrollBarCornerH, position); }
    const Vec2& getScrollBarPositionFromCornerForHorizontal() const { return m_scrollBarCornerH; }
    void setScrollBarWidth(float width) { assignMarking(m_fScrollBarWidth, width); }
    float getScrollBarWidth() const { return m_fScrollBarWidth; }
    void setScrollBarColor(const Color3B& color) { assignMarking(m_scrollBarColor, color); }
    const Color3B& getScrollBarColor() const { return m_scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity) { assignMarking(m_scrollBarOpacity, opacity); }
    uint8_t getScrollBarOpacity() const { return m_scrollBarOpacity; }
    void setScrollBarAutoHideEnabled(bool enabled) { assignMarking(m_bScrollBarAutoHide, enabled); }
    bool isScrollBarAutoHideEnabled() const { return m_bScrollBarAutoHide; }

    // Distance (design units) a finger must move before a drag starts.
    static float getDragThreshold();

    // --- children (in the inner container) --------------------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByName(const std::string& name) const override;
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    void setContentSize(const Size& size) override;
    // The view rectangle.
    Rect getClippingRect() const override;
    bool isClippingChildren() const override { return true; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    void update(float dt) override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ScrollView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void copyClonedWidgetChildren(const Widget* model) override;

    // Called after the content moved (subclasses follow it, e.g. page views).
    virtual void onContainerMoved() {}
    // Called when a drag ends (after SCROLLING_ENDED).
    virtual void onDragEnded() {}
    void dispatchEvent(EventType type);
    // Moves the content by a finger delta (clamped to the edges); fires the scroll events.
    void moveInnerBy(const Vec2& delta);
    void startAutoScrollTo(const Vec2& target, float seconds, bool attenuated);
    Vec2 clampInner(const Vec2& position) const;
    float minInnerX() const;
    float minInnerY() const;
    bool canScrollVertical() const;
    bool canScrollHorizontal() const;

    // Touch tracking (the scroll view's own touch or one intercepted from a child).
    void trackBegan(Touch* touch);
    void trackMoved(Touch* touch, Widget* child);
    void trackEnded(Touch* touch);

    ScrollInnerContainer* m_pInner = nullptr;
    Direction m_direction = Direction::VERTICAL;
    ccScrollViewCallback m_scrollCallback;
    bool m_bBounceEnabled = false;
    bool m_bInertiaEnabled = true;

    bool m_bScrollBarEnabled = true;
    Vec2 m_scrollBarCornerV{20, 20};
    Vec2 m_scrollBarCornerH{20, 20};
    float m_fScrollBarWidth = 4;
    Color3B m_scrollBarColor{52, 65, 87};
    uint8_t m_scrollBarOpacity = 100;
    bool m_bScrollBarAutoHide = true;

    int m_nTrackedTouch = -1;  // id of the touch being followed, -1 when none
    Vec2 m_trackStart;
    Vec2 m_trackLast;
    bool m_bDragging = false;

    bool m_bAutoScrolling = false;
    Vec2 m_autoStart;
    Vec2 m_autoTarget;
    float m_fAutoDuration = 0;
    float m_fAutoElapsed = 0;
    bool m_bAutoAttenuated = false;
};

}  // namespace ui
}  // namespace engine
