/*
 * Turns raw touches into highlight changes, callbacks and clicks, applies content sizes, and makes
 * deep copies of node trees. A touch that passes isTouchable() marks the widget active; from then
 * on the highlight records whether lifting the finger would click. The touch handlers pass each
 * phase to the widget ancestors, then to the widget's own callback and last to the observer,
 * holding a reference meanwhile because such code may release the widget. Copying runs from
 * clone() through copyProperties() to the children, and cloneNode() and clone() call each other
 * down the tree.
 */
#include "ui/Widget.h"

#include <typeinfo>

#include "base/FrameDirty.h"
#include "app/Director.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/Layout.h"
#include "ui/ListView.h"

namespace engine {
namespace ui {

Widget::Widget() = default;

Widget::~Widget() {
    // The node's destructor unhooks every listener of this node from the dispatcher.
    safeRelease(m_pTouchListener);
}

Widget* Widget::create() {
    auto* w = new Widget();
    if (w->init()) {
        w->autorelease();
        return w;
    }
    delete w;
    return nullptr;
}

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With both cascades on, tinting or fading a widget carries its children along.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// --- touch ----------------------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_bTouchEnabled) return;
    m_bTouchEnabled = enabled;
    updateListener();
}

// Brings the listener in line with m_bTouchEnabled, which the caller sets first. Only that flag
// matters here: a widget turned off with setEnabled() keeps its listener and is refused later in
// isTouchable().
void Widget::updateListener() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!m_bTouchEnabled) {
        if (m_pTouchListener) {
            dispatcher->removeEventListener(m_pTouchListener);
            safeRelease(m_pTouchListener);
        }
        return;
    }
    if (m_pTouchListener) return;
    m_pTouchListener = EventListenerTouchOneByOne::create();
    // The widget's own reference, given back when touch is turned off or in the destructor.
    m_pTouchListener->retain();
    m_pTouchListener->setSwallowTouches(m_bSwallowTouches);
    // The lambdas call the virtual handlers, so overrides in subclasses run. They hold a plain
    // pointer and do not keep the widget alive.
    m_pTouchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_pTouchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_pTouchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_pTouchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_pTouchListener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    m_bSwallowTouches = swallow;
    if (m_pTouchListener) m_pTouchListener->setSwallowTouches(swallow);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == m_bEnabled) return;
    m_bEnabled = enabled;
    // Cleared directly instead of through setHighlighted(), so the change runs one press hook and
    // not two.
    m_bHighlighted = false;
    pressStateChanged(enabled ? PressState::NORMAL : PressState::DISABLED);
}

void Widget::pressStateChanged(PressState state) {
    markFrameDirty();
    // A hook or the observer may drop the last outside reference, and the members are still read
    // after the hook.
    retain();
    switch (state) {
        case PressState::NORMAL:
            onPressStateChangedToNormal();
            break;
        case PressState::PRESSED:
            onPressStateChangedToPressed();
            break;
        case PressState::DISABLED:
            onPressStateChangedToDisabled();
            break;
    }
    if (m_pressObserver) m_pressObserver(this, state);
    release();
}

void Widget::notifyTouchObserver(TouchEventType type, Touch* touch) {
    if (m_touchObserver) m_touchObserver(this, type, touch);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_bHighlighted) return;
    m_bHighlighted = highlighted;
    // A disabled widget runs its disabled hook whatever the highlight, so it does not take on the
    // pressed look.
    pressStateChanged(!m_bEnabled ? PressState::DISABLED : highlighted ? PressState::PRESSED : PressState::NORMAL);
}

// Moving the point into node space lets a plain rectangle test cope with scale and rotation. For a
// widget 100 wide and scaled by 2, a point 150 to the right of its left edge in the world becomes
// 75 and lies inside.
bool Widget::hitTest(const Vec2& worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    // Starts at the parent, because a widget's own clipping does not limit where it can be hit
    // itself.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(n)) {
            if (layout->isClippingChildren() && !layout->getClippingRect().containsPoint(worldPoint)) return false;
        } else if (const auto* clip = dynamic_cast<const ClippingNode*>(n)) {
            if (!clip->containsWorldPoint(worldPoint)) return false;
        }
    }
    return true;
}

bool Widget::isAncestorsVisible() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Looks at the ancestors only; isTouchable() tests the widget's own flag. Plain nodes in between
// are skipped.
bool Widget::isAncestorsEnabled() const {
    for (Widget* w = getWidgetParent(); w; w = w->getWidgetParent())
        if (!w->isEnabled()) return false;
    return true;
}

bool Widget::isTouchable(const Vec2& worldPoint) const {
    return m_bTouchEnabled && m_bEnabled && isAncestorsVisible() && isAncestorsEnabled() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n)) return w;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused until the first touch has ended, been cancelled or been dropped
    // by onExit().
    if (m_bTouchActive) return false;  // one finger at a time
    m_touchBeganPosition = touch->getLocation();
    if (!isTouchable(m_touchBeganPosition)) return false;
    retain();
    // Must be set before the ancestors hear of the touch, because cancelPendingClick() does
    // nothing without an active one.
    m_bTouchActive = true;
    m_bClickCancelled = false;
    // Gives getTouchMovePosition() a value of this touch before the first move arrives.
    m_touchMovePosition = m_touchBeganPosition;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    notifyTouchObserver(TouchEventType::BEGAN, touch);
    release();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (!m_bTouchActive) return;
    retain();
    m_touchMovePosition = touch->getLocation();
    // A cancelled click must not get its highlight back when the finger returns. Otherwise the
    // highlight follows the finger: on a widget 100 wide, moving from 50 to 150 turns it off,
    // going back to 60 turns it on, and lifting there is a click.
    if (!m_bClickCancelled)
        setHighlighted(hitTest(m_touchMovePosition) && isClippingParentContainsPoint(m_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
    notifyTouchObserver(TouchEventType::MOVED, touch);
    release();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (!m_bTouchActive) return;
    retain();
    m_touchEndPosition = touch->getLocation();
    // Comes before the click is decided, so an ancestor can still cancel it.
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read before setHighlighted(false) wipes it. The last highlight decides, and the end position
    // is not tested again.
    bool click = m_bHighlighted && !m_bClickCancelled;
    // Closed before the callbacks run, so a click listener that takes the widget out of the scene
    // does not make onExit() handle the same touch.
    m_bTouchActive = false;
    setHighlighted(false);
    if (click)
        releaseUpEvent();
    else
        cancelUpEvent();
    m_bClickCancelled = false;
    notifyTouchObserver(TouchEventType::ENDED, touch);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (!m_bTouchActive) return;
    retain();
    m_touchEndPosition = touch->getLocation();
    // Here the press ends before the ancestors are told, as no click is left for them to cancel.
    m_bTouchActive = false;
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    cancelUpEvent();
    m_bClickCancelled = false;
    notifyTouchObserver(TouchEventType::CANCELED, touch);
    release();
}

// Leaves the touch active, so moves still reach the ancestors, which is what lets a scroll view
// follow the drag. The mark lasts until this touch ends.
void Widget::cancelPendingClick() {
    if (!m_bTouchActive) return;
    m_bClickCancelled = true;
    setHighlighted(false);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    // The sender stays the widget that was touched, however far up the call goes. An override that
    // does not call the base ends the chain there.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    // Only the touched widget's flag counts; the ancestors on the way up pass the event on without
    // checking their own.
    if (!m_bPropagateTouchEvents) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::pushDownEvent() {
    if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::BEGAN);
}

void Widget::moveEvent() {
    if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::MOVED);
}

void Widget::releaseUpEvent() {
    // Either callback may drop the last outside reference; the caller holds one.
    if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::ENDED);
    if (m_clickEventCallback) m_clickEventCallback(this);
}

void Widget::cancelUpEvent() {
    if (m_touchEventCallback) m_touchEventCallback(this, TouchEventType::CANCELED);
}

void Widget::onExit() {
    // A widget that leaves the scene mid-touch forgets the touch (no click later).
    if (m_bTouchActive) {
        // Cleared first, so later move, end or cancel calls for this touch return at once. The
        // look is reset through setHighlighted(), but the touch callback gets no CANCELED.
        m_bTouchActive = false;
        m_bClickCancelled = false;
        setHighlighted(false);
    }
    Node::onExit();
}

// --- size -----------------------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    m_customSize = size;
    m_bIgnoreSize = false;
    applyContentSize(size);
}

void Widget::applyContentSize(const Size& size) {
    // Compared before Node::setContentSize() overwrites the old size. That call is qualified
    // because the widget's own override would turn off adapting to the content.
    bool changed = size != m_contentSize;
    Node::setContentSize(size);
    if (!changed) return;
    // A list lays its items out again when one of them changes size.
    if (auto* inner = dynamic_cast<ScrollInnerContainer*>(getParent()))
        if (auto* list = dynamic_cast<ListView*>(inner->getOwner())) list->onItemSizeChanged(this);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { assignMarking(m_bIgnoreSize, ignore); }

// --- copy -----------------------------------------------------------------------------------

Widget* Widget::createCloneInstance() const { return Widget::create(); }

Widget* Widget::clone() const {
    // The virtual call picks the concrete type; the steps after it are the same for every widget.
    Widget* copy = createCloneInstance();
    if (!copy) {
        ENGINE_CHECK_LOG("CHECKF", copy);
        return nullptr;
    }
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

// Copies settings but not the state of a touch, so a copy made in mid-press starts unpressed.
void Widget::copyProperties(const Widget* model) {
    copyNodeProperties(this, model);
    // Both size fields must be in place before copySpecialProperties(), since a subclass may lay
    // itself out there, as TextField does.
    m_bIgnoreSize = model->m_bIgnoreSize;
    m_customSize = model->m_customSize;
    // Going through the setter gives the copy a listener of its own.
    setTouchEnabled(model->m_bTouchEnabled);
    setSwallowTouches(model->m_bSwallowTouches);
    m_bPropagateTouchEvents = model->m_bPropagateTouchEvents;
    m_bEnabled = model->m_bEnabled;
    // A copied callback gets the copy as its sender, but anything it captured by pointer is shared
    // with the model.
    m_touchEventCallback = model->m_touchEventCallback;
    m_clickEventCallback = model->m_clickEventCallback;
    m_touchObserver = model->m_touchObserver;
    m_pressObserver = model->m_pressObserver;
    copySpecialProperties(model);
    // The special properties may have adapted the size; the model's size wins.
    Node::setContentSize(model->getContentSize());
}

void Widget::copyClonedWidgetChildren(const Widget* model) {
    // The qualified calls work on the node's direct children even where a subclass overrides child
    // access. A child that cannot be copied is left out and the rest still follow.
    for (Node* child : model->Node::getChildren()) {
        Node* copy = cloneNode(child);
        if (copy) Node::addChild(copy, child->getLocalZOrder(), child->getName());
    }
}

void copyNodeProperties(Node* target, const Node* model) {
    target->setName(model->getName());
    target->setTag(model->getTag());
    target->setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    target->setAnchorPoint(model->getAnchorPoint());
    target->setPosition(model->getPosition());
    target->setScaleX(model->getScaleX());
    target->setScaleY(model->getScaleY());
    target->setRotation(model->getRotation());
    target->setVisible(model->isVisible());
    target->setLocalZOrder(model->getLocalZOrder());
    target->setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    target->setCascadeColorEnabled(model->isCascadeColorEnabled());
    target->setOpacity(model->getOpacity());
    target->setColor(model->getColor());
    // Copies the pointer, not what it points to, so model and copy share the user data.
    target->setUserData(model->getUserData());
    target->setUserObject(model->getUserObject());
    // Qualified so that a widget target keeps its adapt flag and custom size.
    target->Node::setContentSize(model->getContentSize());
}

namespace {
void cloneChildren(Node* target, const Node* model) {
    for (Node* child : model->getChildren()) {
        Node* copy = cloneNode(child);
        if (copy) target->addChild(copy, child->getLocalZOrder(), child->getName());
    }
}

Sprite* cloneSprite(const Sprite* model) {
    Sprite* copy = nullptr;
    // The sprite frame comes before the bare texture; a sprite with neither gives an empty one.
    if (model->getSpriteFrame())
        copy = Sprite::createWithSpriteFrame(model->getSpriteFrame());
    else if (model->getTexture())
        copy = Sprite::createWithTexture(model->getTexture());
    else
        copy = Sprite::create();
    if (!copy) return nullptr;
    // Set after creation, so a rectangle changed on the model since it was made carries over.
    copy->setTextureRect(model->getTextureRect());
    copy->setFlippedX(model->isFlippedX());
    copy->setFlippedY(model->isFlippedY());
    copy->setColorEffect(model->getColorEffect());
    return copy;
}

Label* cloneLabel(const Label* model) {
    Label* copy = Label::createWithSystemFont(model->getString(), model->getSystemFontName(),
                                              model->getSystemFontSize());
    if (!copy) return nullptr;
    // The text colour is separate from the node colour, which cloneNode() copies afterwards.
    copy->setTextColor(model->getTextColor());
    return copy;
}
}  // namespace

Node* cloneNode(const Node* node) {
    if (!node) return nullptr;
    // Has to come first and return: clone() copies properties and children itself, and going on
    // would add the children twice.
    if (const auto* widget = dynamic_cast<const Widget*>(node)) return widget->clone();
    Node* copy = nullptr;
    if (const auto* clip = dynamic_cast<const ClippingNode*>(node)) {
        // The stencil is not among the children copied below, so it gets its own deep copy here.
        ClippingNode* c = ClippingNode::create(cloneNode(clip->getStencil()));
        if (c) {
            c->setAlphaThreshold(clip->getAlphaThreshold());
            c->setInverted(clip->isInverted());
        }
        copy = c;
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(node)) {
        copy = cloneSprite(sprite);
    } else if (const auto* label = dynamic_cast<const Label*>(node)) {
        copy = cloneLabel(label);
    } else {
        // Compares the exact type, so a subclass without a branch above is reported. It still
        // becomes a plain node with the common properties and children, but without the state of
        // its own class.
        if (typeid(*node) != typeid(Node)) ENGINE_CHECK_LOG("CHECK", typeid(*node) == typeid(Node));
        copy = Node::create();
    }
    if (!copy) {
        ENGINE_CHECK_LOG("CHECKF", copy);
        return nullptr;
    }
    Size size = node->getContentSize();
    copyNodeProperties(copy, node);
    // Sets the size again through the virtual call, so an override in the copy's class can react
    // to it.
    copy->setContentSize(size);
    cloneChildren(copy, node);
    return copy;
}

}  // namespace ui
}  // namespace engine
