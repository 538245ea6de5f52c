/*
 * Implements the scene tree: ownership, life cycle, inherited opacity and colour, transforms and
 * the drawing walk. A parent retains its children, and a child points back without retaining.
 * Entering and leaving a running scene passes down the tree and resumes or pauses each node's
 * timers, actions and listeners, which are kept in the director's managers under the node's
 * address. Displayed opacity and colour are stored and pushed down when they change, while world
 * transforms are computed afresh on each request.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>

#include "actions/Action.h"
#include "app/ActionManager.h"
#include "app/Director.h"
#include "base/FrameDirty.h"
#include "base/Log.h"
#include "input/EventDispatcher.h"
#include "scene/Scene.h"

namespace engine {
namespace {
// Shared by the whole program and only ever rising, so it orders siblings with equal z by when
// they were added.
uint64_t g_nextOrderOfArrival = 1;
constexpr float kPi = 3.14159265358979323846f;

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }
}  // namespace

Node::Node() = default;

Node* Node::create() {
    Node* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() { return true; }

// Timers, actions and listeners are registered under this node's address, so they have to go
// before its memory does.
Node::~Node() {
    // Children were retained by us; they lose their parent before the reference goes.
    for (Node* child : m_children) {
        child->m_pParent = nullptr;
        child->release();
    }
    m_children.clear();
    safeRelease(m_pUserObject);
    // A node that outlives the director has nothing left to unhook from.
    Director* director = Director::peekInstance();
    if (!director) return;
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::setPosition(const Vec2& position) { assignMarking(m_position, position); }

// The fraction is turned into points once: (0.5, 0.5) in a 960 by 640 parent stores (480, 320). A
// later resize of the parent does not move the node. Without a parent the values are stored as
// they are.
void Node::setNormalizedPosition(const Vec2& position) {
    if (!m_pParent) {
        setPosition(position);
        return;
    }
    const Size& s = m_pParent->getContentSize();
    setPosition(Vec2(s.width * position.x, s.height * position.y));
}

void Node::setAnchorPoint(const Vec2& anchor) { assignMarking(m_anchorPoint, anchor); }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) { assignMarking(m_bIgnoreAnchorPointForPosition, ignore); }

void Node::setContentSize(const Size& size) { assignMarking(m_contentSize, size); }

void Node::setScale(float scale) {
    assignMarking(m_fScaleX, scale);
    assignMarking(m_fScaleY, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { assignMarking(m_fScaleX, scaleX); }
void Node::setScaleY(float scaleY) { assignMarking(m_fScaleY, scaleY); }
void Node::setRotation(float degrees) { assignMarking(m_fRotation, degrees); }
void Node::setVisible(bool visible) { assignMarking(m_bVisible, visible); }

// The node's own opacity is kept apart from the displayed one, so the product can be worked out
// again whenever the parent's value changes.
void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    uint8_t parentOpacity = 255;
    if (m_pParent && m_pParent->isCascadeOpacityEnabled()) parentOpacity = m_pParent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer division rounds down: 128 under a parent of 128 gives 16384 / 255, which is 64.
    assignMarking(m_displayedOpacity, static_cast<uint8_t>(m_realOpacity * parentOpacity / 255));
    if (m_bCascadeOpacity)
        for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_bCascadeOpacity == enabled) return;
    m_bCascadeOpacity = enabled;
    // When cascading ends, the children are recomputed against 255, which takes this node's share
    // out of their displayed opacity.
    for (Node* child : m_children) child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (m_pParent && m_pParent->isCascadeColorEnabled()) parentColor = m_pParent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// Same scheme as for opacity, channel by channel; a white parent leaves the colour unchanged.
void Node::updateDisplayedColor(const Color3B& parent) {
    assignMarking(m_displayedColor, Color3B(static_cast<uint8_t>(m_realColor.r * parent.r / 255),
                                            static_cast<uint8_t>(m_realColor.g * parent.g / 255),
                                            static_cast<uint8_t>(m_realColor.b * parent.b / 255)));
    if (m_bCascadeColor)
        for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_bCascadeColor == enabled) return;
    m_bCascadeColor = enabled;
    for (Node* child : m_children) child->updateDisplayedColor(enabled ? m_displayedColor : Color3B::WHITE);
}

void Node::setUserObject(Ref* object) {
    // Retained before the old object is released, so setting the same object again cannot destroy
    // it.
    if (object) object->retain();
    safeRelease(m_pUserObject);
    m_pUserObject = object;
}

// --- tree ---------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_nLocalZOrder : 0); }

// The shorter overloads fill in what is missing from the child itself, so its earlier z order and
// name survive being added again.
void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->m_strName : std::string());
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        ENGINE_CHECK_LOG("CHECK", child);
        return;
    }
    child->setTag(tag);
    addChild(child, localZOrder, child->m_strName);
}

// The overload the others end in. A null child, one that already has a parent, or the node itself
// is logged and not added; to move a child, remove it from its old parent first.
void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        ENGINE_CHECK_LOG("CHECK", child);
        return;
    }
    if (child->m_pParent) {
        ENGINE_CHECK_LOG("CHECK", child->getParent() == nullptr);
        return;
    }
    if (child == this) {
        ENGINE_CHECK_LOG("CHECK", child != this);
        return;
    }
    // This is the parent's reference; detachChild() or the destructor gives it back.
    child->retain();
    m_children.push_back(child);
    child->m_nLocalZOrder = localZOrder;
    child->m_uOrderOfArrival = g_nextOrderOfArrival++;
    child->m_strName = name;
    child->m_pParent = this;
    markFrameDirty();
    // The child takes on the inherited values now, since they are otherwise pushed down only when
    // they change.
    if (m_bCascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
    if (m_bCascadeColor) child->updateDisplayedColor(m_displayedColor);
    onChildAdded(child);
    // The link and the inherited values are in place before the callbacks run. Under a parent that
    // is not running the child waits for the parent's onEnter().
    if (m_bRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByName(const std::string& name) const {
    // Nodes without a name would otherwise match an empty search.
    if (name.empty()) return nullptr;
    for (Node* child : m_children)
        if (child->m_strName == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_nTag == tag) return child;
    return nullptr;
}

// Returns a sorted copy, and m_children stays in insertion order. Children added with z 1, -1, 1
// come out as -1, then the two with 1 in the order they were added.
std::vector<Node*> Node::getSortedChildren() const {
    std::vector<Node*> sorted = m_children;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->m_nLocalZOrder != b->m_nLocalZOrder) return a->m_nLocalZOrder < b->m_nLocalZOrder;
        return a->m_uOrderOfArrival < b->m_uOrderOfArrival;
    });
    return sorted;
}

// Nothing is sorted here, because visit() asks for a freshly sorted list each time.
void Node::setLocalZOrder(int z) { assignMarking(m_nLocalZOrder, z); }

void Node::markDirty() { markFrameDirty(); }

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_pParent) m_pParent->detachChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // A node that belongs to another parent is left alone.
    if (!child || child->m_pParent != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detachChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    // Direct children only, whatever an override of getChildByName searches.
    if (name.empty()) return;
    for (Node* child : m_children) {
        if (child->m_strName == name) {
            detachChild(child, cleanup);
            // Detaching changes m_children, so the loop must not go on after it.
            return;
        }
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.back(), cleanup);
}

// The exit callbacks and the clean-up run while the child is still linked, so they can reach its
// parent and scene. Only then is it unlinked and the parent's reference released.
void Node::detachChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // Keep the child alive through its exit and clean-up.
    child->retain();
    if (m_bRunning) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // Looked up again because the callbacks may have changed m_children: the old iterator may be
    // invalid, or the child already detached by a nested call.
    it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_pParent = nullptr;
        markFrameDirty();
        child->release();
    }
    // Gives back the temporary reference. The child is destroyed here if nobody else holds it.
    child->release();
}

// --- life cycle ---------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are entered, so that a child added during the walk is entered at
    // once by addChild().
    m_bRunning = true;
    // Children added by an onEnter are entered by addChild itself.
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->retain();
        // An earlier callback may have moved this child away or entered it already; in both cases
        // it is skipped.
        if (child->m_pParent == this && !child->m_bRunning) child->onEnter();
        child->release();
    }
    // Resumed after the children have entered. Timers, actions and listeners set up while the node
    // was not running start from here.
    resume();
}

void Node::onEnterTransitionDidFinish() {
    // The walk uses a copy, since a callback may add or remove children and invalidate iterators
    // into m_children.
    std::vector<Node*> children = m_children;
    for (Node* child : children) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> children = m_children;
    for (Node* child : children) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Runs parent first: this node is paused and marked as not running before its children leave.
    pause();
    m_bRunning = false;
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->retain();
        if (child->m_bRunning) child->onExit();
        child->release();
    }
}

// Drops actions and timers for the whole subtree, but not event listeners, which go with the
// destructor. A node detached without clean-up keeps its actions and timers paused, and they go on
// once it enters again.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = m_children;
    for (Node* child : children) {
        child->retain();
        child->cleanup();
        child->release();
    }
}

// Climbs to the root of the tree. The result is null if that root is not a Scene, as in a subtree
// not yet added to one; a Scene finds itself.
Scene* Node::getScene() const {
    const Node* n = this;
    while (n->m_pParent) n = n->m_pParent;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- scheduling ---------------------------------------------------------------------------

void Node::schedule(const SchedulerFunc& callback, float interval, const std::string& key) {
    // Passing !m_bRunning registers the timer as paused until the node enters, when resume()
    // starts it. The other scheduling calls and runAction() do the same.
    scheduler()->schedule(callback, this, interval, kRepeatForever, 0.0f, !m_bRunning, key);
}

void Node::schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !m_bRunning, key);
}

void Node::scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call, made after the delay.
    scheduler()->schedule(callback, this, 0.0f, 0, delay, !m_bRunning, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The callback holds a bare pointer to this node; the destructor's unscheduling keeps it from
    // being called afterwards.
    scheduler()->scheduleUpdate(this, priority, !m_bRunning, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

// Reaches this node alone, not its children; these are paused by their own onExit().
void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_CHECK_LOG("CHECKF", action);
        return nullptr;
    }
    // The action starts paused if the node is not running yet, so it does not advance off screen.
    actionManager()->addAction(action, this, !m_bRunning);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- transforms ---------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Worked example: size 100 by 50, anchor (0.5, 0.5), position (200, 100), scale 2, no
    // rotation. The anchor is (50, 25) in points, tx is 200 - 2 * 50 = 100 and ty is 100 - 2 * 25
    // = 50, so the node covers (100, 50) to (300, 150) in its parent.
    Vec2 anchorInPoints = getAnchorPointInPoints();
    float x = m_position.x, y = m_position.y;
    // Here the position places the node's origin, as long as it is not scaled or rotated. The
    // anchor stays the pivot for both.
    if (m_bIgnoreAnchorPointForPosition) {
        x += anchorInPoints.x;
        y += anchorInPoints.y;
    }
    // Rotation is clockwise in degrees.
    float radians = -m_fRotation * kPi / 180.0f;
    float c = std::cos(radians), s = std::sin(radians);
    AffineTransform t;
    // (a, b) is where the node's x axis ends up and (c, d) its y axis, scaled first and then
    // turned. At 90 degrees c is 0 and s is -1, so the x axis points to (0, -1).
    t.a = c * m_fScaleX;
    t.b = s * m_fScaleX;
    t.c = -s * m_fScaleY;
    t.d = c * m_fScaleY;
    // Move so that the anchor point lands on the position.
    t.tx = x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = m_pParent; p; p = p->m_pParent) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }
Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getWorldToNodeTransform().apply(p); }
// The point is relative to the anchor: with size 100 by 50 and a centred anchor, (0, 0) stands for
// (50, 25) in node space.
Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const { return convertToWorldSpace(p + getAnchorPointInPoints()); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& p) const { return convertToNodeSpace(p) - getAnchorPointInPoints(); }

// The node's own rectangle in its parent's space; children that reach beyond it are not counted.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!m_bVisible) return;
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // The sorted copy also keeps the walk steady if drawing changes the child list.
    std::vector<Node*> sorted = getSortedChildren();
    Rect cull;
    // `cull` has a meaning only when this is true. It is compared with child rectangles under the
    // same accumulated transform, so it must be in that space too.
    const bool bCull = renderer && getChildCullRect(transform, &cull);
    auto visitChild = [&](Node* child) {
        // A child with a size that lies wholly outside the clip is not drawn, nor is its subtree.
        const Size& size = child->m_contentSize;
        // Only the child's own rectangle is tested. A child without size, such as a plain grouping
        // node, says nothing about where its subtree lies and is always visited.
        if (bCull && size.width > 0 && size.height > 0 && child->m_bVisible &&
            !transform.concat(child->getNodeToParentTransform()).apply(Rect(0, 0, size.width, size.height)).intersectsRect(cull))
            return;
        child->visit(renderer, transform);
    };
    size_t i = 0;
    // Children with negative z lie behind this node's own drawing and the rest in front: z of -1,
    // 0 and 2 gives -1, the node itself, 0, 2.
    for (; i < sorted.size() && sorted[i]->m_nLocalZOrder < 0; ++i) visitChild(sorted[i]);
    draw(renderer, transform);
    for (; i < sorted.size(); ++i) visitChild(sorted[i]);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace engine
