/*
 * Shows a window onto a larger inner container and moves that container by jumps, timed scrolls
 * and finger drags. Children added to the view go into the container, which is at least as large
 * as the view and is kept covering it. Jumps, timed scrolls and drags all end in
 * setInnerContainerPosition, which clamps the position and reports the move; scrolls and drags
 * pass through moveInnerBy first, which adds the scrolling and edge events. Positions run from a
 * negative minimum up to 0: y at its minimum shows the top of the content and y at 0 the bottom,
 * while x at 0 shows the left. Listeners run in the middle of these steps, so the view retains
 * itself around them.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "input/Touch.h"
#include "render/Renderer.h"

namespace engine {
namespace ui {

namespace {
constexpr float kDragThreshold = 15.0f;

float clampPercent(float percent) {
    // Not a number counts as 0 percent, which is the top or the left.
    if (std::isnan(percent)) return 0;
    return std::min(100.0f, std::max(0.0f, percent));
}
}  // namespace

// --- inner container ------------------------------------------------------------------------

ScrollInnerContainer* ScrollInnerContainer::create(ScrollView* owner) {
    auto* c = new ScrollInnerContainer();
    if (c->init()) {
        c->m_pOwner = owner;
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

// Gives the view's box in world space. Returns false and leaves worldRect untouched when the owner
// is gone or the container has been put under another parent.
bool ScrollInnerContainer::getChildCullRect(const AffineTransform& transform, Rect* worldRect) const {
    if (!m_pOwner || getParent() != m_pOwner) return false;
    // The view's own box, reached back through this container's place in it.
    const Size& view = m_pOwner->getContentSize();
    *worldRect = transform.concat(getParentToNodeTransform()).apply(Rect(0, 0, view.width, view.height));
    return true;
}

void ScrollInnerContainer::moveChildTo(Node* child, size_t index) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    // The index counts in the list without the child. Moving A to 2 in A, B, C gives B, C, A; an
    // index past the end also puts it last.
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
}

// --- scroll view ----------------------------------------------------------------------------

ScrollView* ScrollView::create() {
    auto* v = new ScrollView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    m_pInner = ScrollInnerContainer::create(this);
    if (!m_pInner) return false;
    // Held by this view too: code that empties the view as a plain node cannot free it.
    m_pInner->retain();
    // The base version is called by name because this class's own addChild hands children to
    // m_pInner, which would add the container to itself.
    Layout::addChild(m_pInner, 1, std::string());
    m_bClippingEnabled = true;
    setTouchEnabled(true);
    return true;
}

// m_pInner is null when init failed before making it.
ScrollView::~ScrollView() {
    if (!m_pInner) return;
    // The container may outlive the view if someone else holds it, and getChildCullRect reads the
    // owner, so the link is cut before the release.
    m_pInner->forgetOwner();
    m_pInner->release();
}

float ScrollView::getDragThreshold() { return kDragThreshold; }

void ScrollView::setDirection(Direction direction) { assignMarking(m_direction, direction); }

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    // The size can be set before init has made the container.
    if (!m_pInner) return;
    // The container keeps its top edge where it was and still covers the view.
    const Size& inner = m_pInner->getContentSize();
    // Worked out before the container is resized, while its old height is still known.
    float top = m_pInner->getPositionY() + inner.height;
    // The container grows with the view here but does not shrink. Example: a container 300 high at
    // y -200 in a view now 200 high asks for y -200 again and is clamped to -100, which puts its
    // top on the view's top.
    Size grown(std::max(inner.width, size.width), std::max(inner.height, size.height));
    m_pInner->setContentSize(grown);
    setInnerContainerPosition(Vec2(m_pInner->getPositionX(), top - grown.height));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size& old = m_pInner->getContentSize();
    float top = m_pInner->getPositionY() + old.height;
    // The size asked for can shrink the container, though not below the view. Example: view and
    // container both 100 high at y 0, new height 300: the top edge was at 100, so y becomes -200
    // and the content still shows its top.
    Size grown(std::max(size.width, view.width), std::max(size.height, view.height));
    m_pInner->setContentSize(grown);
    setInnerContainerPosition(Vec2(m_pInner->getPositionX(), top - grown.height));
}

const Size& ScrollView::getInnerContainerSize() const { return m_pInner->getContentSize(); }

// Moves the container to the nearest allowed position. If that is where it already is, neither
// onContainerMoved nor the event follows.
void ScrollView::setInnerContainerPosition(const Vec2& position) {
    Vec2 clamped = clampInner(position);
    if (clamped == m_pInner->getPosition()) return;
    m_pInner->setPosition(clamped);
    // A listener may drop the last outside reference to the view; this one keeps it alive until
    // the event has been sent.
    retain();
    onContainerMoved();
    dispatchEvent(EventType::CONTAINER_MOVED);
    release();
}

const Vec2& ScrollView::getInnerContainerPosition() const { return m_pInner->getPosition(); }

// The leftmost position: a view 100 wide with a container 300 wide gives -200, and content that
// fits gives 0.
float ScrollView::minInnerX() const {
    return std::min(0.0f, getContentSize().width - m_pInner->getContentSize().width);
}

float ScrollView::minInnerY() const {
    return std::min(0.0f, getContentSize().height - m_pInner->getContentSize().height);
}

// Keeps the position between the minimum and 0 on both axes, so no gap opens beside the content.
// Not a number becomes 0, the left edge or the bottom.
Vec2 ScrollView::clampInner(const Vec2& position) const {
    float x = std::isnan(position.x) ? 0 : position.x;
    float y = std::isnan(position.y) ? 0 : position.y;
    return Vec2(std::min(0.0f, std::max(minInnerX(), x)), std::min(0.0f, std::max(minInnerY(), y)));
}

bool ScrollView::canScrollVertical() const {
    return m_direction == Direction::VERTICAL || m_direction == Direction::BOTH;
}

bool ScrollView::canScrollHorizontal() const {
    return m_direction == Direction::HORIZONTAL || m_direction == Direction::BOTH;
}

// --- jumps and scrolls ----------------------------------------------------------------------

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }
void ScrollView::jumpToTopLeft() { jumpToPercentBothDirection(Vec2(0, 0)); }
void ScrollView::jumpToBottomRight() { jumpToPercentBothDirection(Vec2(100, 100)); }

// Percent counts down from the top, while y is lowest at the top, hence the 1 - percent. With a
// minimum of -200, 0 percent gives -200, 25 gives -150 and 100 gives 0.
void ScrollView::jumpToPercentVertical(float percent) {
    // A timed scroll still running would pull the container back to its own path at the next
    // update.
    stopAutoScroll();
    setInnerContainerPosition(Vec2(m_pInner->getPositionX(), minInnerY() * (1 - clampPercent(percent) / 100)));
}

// No flip is needed here, since x is 0 at the left: with a minimum of -200, 25 percent gives -50.
void ScrollView::jumpToPercentHorizontal(float percent) {
    stopAutoScroll();
    setInnerContainerPosition(Vec2(minInnerX() * clampPercent(percent) / 100, m_pInner->getPositionY()));
}

// Jumps skip moveInnerBy, so they send CONTAINER_MOVED but no SCROLLING or edge events.
void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    stopAutoScroll();
    setInnerContainerPosition(
        Vec2(minInnerX() * clampPercent(percent.x) / 100, minInnerY() * (1 - clampPercent(percent.y) / 100)));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
void ScrollView::scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
void ScrollView::scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
void ScrollView::scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScrollTo(Vec2(m_pInner->getPositionX(), minInnerY() * (1 - clampPercent(percent) / 100)), seconds,
                      attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    startAutoScrollTo(Vec2(minInnerX() * clampPercent(percent) / 100, m_pInner->getPositionY()), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    startAutoScrollTo(
        Vec2(minInnerX() * clampPercent(percent.x) / 100, minInnerY() * (1 - clampPercent(percent.y) / 100)), seconds,
        attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    float minY = minInnerY();
    // Content that fits has nothing to scroll and reports 0; this also keeps the division below
    // away from zero.
    if (minY >= 0) return 0;
    // The reverse of jumpToPercentVertical: y -150 with a minimum of -200 gives 25.
    return clampPercent((1 - m_pInner->getPositionY() / minY) * 100);
}

float ScrollView::getScrolledPercentHorizontal() const {
    float minX = minInnerX();
    if (minX >= 0) return 0;
    return clampPercent(m_pInner->getPositionX() / minX * 100);
}

// Replaces any running scroll, which ends without an AUTOSCROLL_ENDED. The direction setting is
// not consulted, so code can scroll along an axis that a finger cannot.
void ScrollView::startAutoScrollTo(const Vec2& target, float seconds, bool attenuated) {
    stopAutoScroll();
    // Clamped first, so the motion is spread over the distance that can really be covered.
    Vec2 goal = clampInner(target);
    // Written this way round to catch not-a-number as well as zero and below; the move then
    // happens at once, and update can rely on a duration above zero.
    if (!(seconds > 0)) {
        moveInnerBy(goal - m_pInner->getPosition());
        retain();
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        release();
        return;
    }
    m_bAutoScrolling = true;
    m_autoStart = m_pInner->getPosition();
    m_autoTarget = goal;
    m_fAutoDuration = seconds;
    m_fAutoElapsed = 0;
    m_bAutoAttenuated = attenuated;
    scheduleUpdate();
}

void ScrollView::stopAutoScroll() {
    if (!m_bAutoScrolling) return;
    m_bAutoScrolling = false;
    unscheduleUpdate();
}

void ScrollView::update(float dt) {
    if (!m_bAutoScrolling) return;
    m_fAutoElapsed += dt;
    float t = std::min(1.0f, m_fAutoElapsed / m_fAutoDuration);
    // Starts fast and slows toward the end: half the time covers 1 - 0.5 * 0.5 * 0.5 = 0.875 of
    // the way.
    if (m_bAutoAttenuated) t = 1 - (1 - t) * (1 - t) * (1 - t);
    Vec2 next = t >= 1 ? m_autoTarget : m_autoStart + (m_autoTarget - m_autoStart) * t;
    retain();
    moveInnerBy(next - m_pInner->getPosition());
    // Listeners called by moveInnerBy may have changed the scroll. If they stopped it, the flag is
    // false; if they started a new one, the elapsed time is back at 0. Either way the new state is
    // left alone.
    if (m_fAutoElapsed >= m_fAutoDuration && m_bAutoScrolling) {
        // Stopped before the event goes out, so a listener can start the next scroll from it
        // without having it cancelled here.
        stopAutoScroll();
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
    release();
}

// Moves by an offset and sends CONTAINER_MOVED, then SCROLLING, then the edge events.
void ScrollView::moveInnerBy(const Vec2& delta) {
    Vec2 before = m_pInner->getPosition();
    Vec2 after = clampInner(before + delta);
    // At an edge, pushing further changes nothing, so the edge event comes on arrival and is not
    // repeated while the finger keeps pulling.
    if (after == before) return;
    retain();
    setInnerContainerPosition(after);
    dispatchEvent(EventType::SCROLLING);
    const float minX = minInnerX(), minY = minInnerY();
    // An axis with nothing to scroll has no edges to report, and neither has an axis that did not
    // move in this step.
    if (minY < 0 && after.y != before.y) {
        if (after.y == minY) dispatchEvent(EventType::SCROLL_TO_TOP);
        if (after.y == 0) dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    }
    if (minX < 0 && after.x != before.x) {
        if (after.x == 0) dispatchEvent(EventType::SCROLL_TO_LEFT);
        if (after.x == minX) dispatchEvent(EventType::SCROLL_TO_RIGHT);
    }
    release();
}

void ScrollView::dispatchEvent(EventType type) {
    if (m_scrollCallback) m_scrollCallback(this, type);
}

// --- touch ----------------------------------------------------------------------------------

void ScrollView::trackBegan(Touch* touch) {
    if (m_nTrackedTouch != -1) return;  // one finger drives the view
    m_nTrackedTouch = touch->getId();
    m_trackStart = touch->getLocation();
    // The start point stays fixed to measure the threshold, while the last point follows the
    // finger once the drag is on.
    m_trackLast = m_trackStart;
    m_bDragging = false;
}

void ScrollView::trackMoved(Touch* touch, Widget* child) {
    // Other fingers are ignored until the tracked one lifts, and a view with direction NONE does
    // not drag.
    if (touch->getId() != m_nTrackedTouch || m_direction == Direction::NONE) return;
    Vec2 now = touch->getLocation();
    if (!m_bDragging) {
        Vec2 d = now - m_trackStart;
        // Movement counts along the scroll axis, or as a straight distance for BOTH. A finger
        // moved by 12, 12 has gone about 17 and starts a drag there, but a vertical view sees 12,
        // which is under the threshold of 15.
        float distance = m_direction == Direction::VERTICAL     ? std::fabs(d.y)
                         : m_direction == Direction::HORIZONTAL ? std::fabs(d.x)
                                                                : d.length();
        if (!(distance > kDragThreshold)) return;
        m_bDragging = true;
        // The drag takes over from a timed scroll here, not when the finger first goes down.
        stopAutoScroll();
        dispatchEvent(EventType::SCROLLING_BEGAN);
    }
    // A drag takes the touch from the child it went down on.
    if (child) child->cancelPendingClick();
    // m_trackLast is still the point of touch when the drag starts, so the first step includes the
    // distance spent on the threshold and the content catches up with the finger.
    Vec2 delta = now - m_trackLast;
    m_trackLast = now;
    if (!canScrollHorizontal()) delta.x = 0;
    if (!canScrollVertical()) delta.y = 0;
    moveInnerBy(delta);
}

void ScrollView::trackEnded(Touch* touch) {
    if (touch->getId() != m_nTrackedTouch) return;
    // Freed before the events below, so listeners find the view ready for another touch.
    m_nTrackedTouch = -1;
    // A tap that stayed within the threshold had no SCROLLING_BEGAN and gets no SCROLLING_ENDED.
    if (!m_bDragging) return;
    m_bDragging = false;
    dispatchEvent(EventType::SCROLLING_ENDED);
    // Comes after SCROLLING_ENDED; PageView overrides it to settle on a page.
    onDragEnded();
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    trackBegan(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    retain();
    Layout::onTouchMoved(touch, event);
    // The view passes itself as the touched widget, so a drag on its own background cancels its
    // own pending click.
    trackMoved(touch, this);
    release();
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    retain();
    trackEnded(touch);
    Layout::onTouchEnded(touch, event);
    release();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    trackEnded(touch);
    Layout::onTouchCancelled(touch, event);
    release();
}

// Feeds touches that a child widget received into the same tracking as the view's own, so a drag
// can begin on a button inside the view. The sender is handed on so that its click can be
// cancelled once the drag starts.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!touch) return;
    retain();
    switch (type) {
        case TouchEventType::BEGAN:
            trackBegan(touch);
            break;
        case TouchEventType::MOVED:
            trackMoved(touch, sender);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            trackEnded(touch);
            break;
    }
    release();
}

// --- children -------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { m_pInner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { m_pInner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { m_pInner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    m_pInner->addChild(child, localZOrder, name);
}
Node* ScrollView::getChildByName(const std::string& name) const { return m_pInner->getChildByName(name); }
Node* ScrollView::getChildByTag(int tag) const { return m_pInner->getChildByTag(tag); }
// Lists the content's children; the container itself does not appear among them.
const std::vector<Node*>& ScrollView::getChildren() const { return m_pInner->getChildren(); }
size_t ScrollView::getChildrenCount() const { return m_pInner->getChildrenCount(); }
void ScrollView::removeChild(Node* child, bool cleanup) { m_pInner->removeChild(child, cleanup); }
void ScrollView::removeChildByTag(int tag, bool cleanup) { m_pInner->removeChildByTag(tag, cleanup); }
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
    m_pInner->removeChildByName(name, cleanup);
}
// Empties the container but leaves it in place, so the view can be filled again.
void ScrollView::removeAllChildren() { m_pInner->removeAllChildren(); }
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { m_pInner->removeAllChildrenWithCleanup(cleanup); }

Rect ScrollView::getClippingRect() const { return Layout::getClippingRect(); }

// --- drawing --------------------------------------------------------------------------------

void ScrollView::setScrollBarPositionFromCorner(const Vec2& position) {
    markFrameDirty();
    m_scrollBarCornerV = position;
    m_scrollBarCornerH = position;
}

void ScrollView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    Layout::visit(renderer, parentTransform);
    if (!renderer || !m_bScrollBarEnabled) return;
    // With auto-hide on, the bars appear just during a drag or a timed scroll.
    if (m_bScrollBarAutoHide && !m_bDragging && !m_bAutoScrolling) return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    const Size& view = getContentSize();
    const Size& inner = m_pInner->getContentSize();
    Color4B color(m_scrollBarColor, static_cast<uint8_t>(m_scrollBarOpacity * getDisplayedOpacity() / 255));
    if (canScrollVertical() && inner.height > view.height) {
        // The track leaves the corner inset free at both ends. Example: a view 100 high, an inset
        // of 10 and a container 200 high give a track of 80 and a bar of 40; the bar starts at y
        // 50 when scrolled to the top and at y 10 at the bottom.
        float track = view.height - 2 * m_scrollBarCornerV.y;
        float length = track * view.height / inner.height;
        float y = m_scrollBarCornerV.y + (track - length) * (1 - getScrolledPercentVertical() / 100);
        renderer->drawRect(transform, Rect(view.width - m_scrollBarCornerV.x - m_fScrollBarWidth / 2, y,
                                           m_fScrollBarWidth, length),
                           color);
    }
    if (canScrollHorizontal() && inner.width > view.width) {
        float track = view.width - 2 * m_scrollBarCornerH.x;
        float length = track * view.width / inner.width;
        // x grows with the percentage, so unlike the vertical bar this one needs no flip.
        float x = m_scrollBarCornerH.x + (track - length) * getScrolledPercentHorizontal() / 100;
        renderer->drawRect(transform, Rect(x, m_scrollBarCornerH.y - m_fScrollBarWidth / 2, length, m_fScrollBarWidth),
                           color);
    }
}

// --- copy -----------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    m_direction = v->m_direction;
    m_bBounceEnabled = v->m_bBounceEnabled;
    m_bInertiaEnabled = v->m_bInertiaEnabled;
    m_bScrollBarEnabled = v->m_bScrollBarEnabled;
    m_scrollBarCornerV = v->m_scrollBarCornerV;
    m_scrollBarCornerH = v->m_scrollBarCornerH;
    m_fScrollBarWidth = v->m_fScrollBarWidth;
    m_scrollBarColor = v->m_scrollBarColor;
    m_scrollBarOpacity = v->m_scrollBarOpacity;
    m_bScrollBarAutoHide = v->m_bScrollBarAutoHide;
    // The base version and direct setters copy the model's state as it is, without the clamping
    // and events of this class's own setters.
    Layout::setContentSize(v->getContentSize());
    m_pInner->setContentSize(v->m_pInner->getContentSize());
    m_pInner->setPosition(v->m_pInner->getPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget* model) {
    const auto* v = dynamic_cast<const ScrollView*>(model);
    if (!v) return;
    // Walks the model's container, whose children are the content; the clone already has a
    // container from its own init. A child that yields no copy is left out.
    for (Node* child : v->m_pInner->getChildren()) {
        Node* copy = cloneNode(child);
        if (copy) m_pInner->addChild(copy, child->getLocalZOrder(), child->getName());
    }
}

}  // namespace ui
}  // namespace engine
