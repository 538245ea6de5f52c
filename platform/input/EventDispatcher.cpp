/*
 * Takes touches, keys and typed text and passes them to registered listeners or to the focused
 * text field. dispatchTouch and dispatchKey build an event and give it to dispatchEvent, which
 * chooses the touch or keyboard routine; both of those walk a sorted snapshot from
 * orderedListeners. The list owns a reference to each listener. While m_nDispatching is above
 * zero, removal leaves null gaps in the list, so code that can run inside a callback must allow
 * for them. Typed text skips the listeners altogether.
 */
#include "input/EventDispatcher.h"

#include <algorithm>
#include <map>

#include "app/Director.h"
#include "base/FrameDirty.h"
#include "base/Log.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "ui/TextInput.h"

namespace engine {
namespace {
// Position of every node of the running scene in drawing order.
void drawOrder(Node* node, std::map<const Node*, size_t>* order) {
    // Returning here leaves the whole subtree out of the map, so listeners on hidden nodes are not
    // called.
    if (!node->isVisible()) return;
    std::vector<Node*> children = node->getSortedChildren();
    size_t i = 0;
    // Children with a negative z order are drawn behind their parent and so come before it: with
    // children at -1 and 2, the order is the first child, the node, the second child.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawOrder(children[i], order);
    (*order)[node] = order->size();
    for (; i < children.size(); ++i) drawOrder(children[i], order);
}

// A node counts as being under itself.
bool isUnder(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == root) return true;
    return false;
}
}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : m_listeners) l->release();
    for (Touch* t : m_activeTouches) t->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    if (!listener) {
        ENGINE_CHECK_LOG("CHECK", listener);
        return;
    }
    // Node, priority and sequence number are stored in the listener itself, so it can hold only
    // one registration at a time.
    if (listener->m_bRegistered) {
        ENGINE_CHECK_LOG("CHECK", !listener->isRegistered());
        return;
    }
    listener->retain();
    listener->m_bRegistered = true;
    // The growing number settles ties in orderedListeners: of two equals, the one added first is
    // called first.
    listener->m_uSeq = m_uNextSeq++;
    m_listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        ENGINE_CHECK_LOG("CHECK", node);
        return;
    }
    // addListener logs and refuses both cases. Leaving before the fields are written keeps an
    // existing registration as it was.
    if (!listener || listener->m_bRegistered) {
        addListener(listener);
        return;
    }
    listener->m_pNode = node;
    listener->m_nFixedPriority = 0;
    // A listener added to a node that is not running yet starts paused and hears nothing until
    // resumeEventListenersForTarget clears the flag.
    listener->m_bPaused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        ENGINE_CHECK_LOG("CHECK", fixedPriority != 0);
        return;
    }
    if (!listener || listener->m_bRegistered) {
        addListener(listener);
        return;
    }
    listener->m_pNode = nullptr;
    listener->m_nFixedPriority = fixedPriority;
    listener->m_bPaused = false;
    addListener(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) return;
    // A dispatch under way may still have this listener in its snapshot; the cleared flag makes it
    // skip the listener.
    listener->m_bRegistered = false;
    listener->m_pNode = nullptr;
    if (m_nDispatching > 0) {
        *it = nullptr;  // compacted when the dispatch ends
    } else {
        m_listeners.erase(it);
    }
    // Comes last, because this may drop the final reference and destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    // Collected first, because removeEventListener may erase from m_listeners, which would
    // invalidate a loop running over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : m_listeners)
        if (l && l->m_pNode && (l->m_pNode == target || (recursive && isUnder(l->m_pNode, target))))
            doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> all;
    for (EventListener* l : m_listeners)
        if (l) all.push_back(l);
    for (EventListener* l : all) removeEventListener(l);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : m_listeners)
        if (l && l->m_pNode && (l->m_pNode == target || (recursive && isUnder(l->m_pNode, target))))
            l->m_bPaused = true;
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    for (EventListener* l : m_listeners)
        if (l && l->m_pNode && (l->m_pNode == target || (recursive && isUnder(l->m_pNode, target))))
            l->m_bPaused = false;
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<EventListener*> below, graph, above;
    std::map<const Node*, size_t> order;
    // Without a running scene the map stays empty, so only fixed-priority listeners are returned.
    if (Scene* scene = Director::getInstance()->getRunningScene()) drawOrder(scene, &order);
    for (EventListener* l : m_listeners) {
        if (!l || l->getType() != type) continue;
        if (l->m_pNode) {
            // Listeners whose node is not in the map are dropped, which also guarantees that the
            // at() calls in the sort below find their keys.
            if (order.count(l->m_pNode)) graph.push_back(l);
        } else if (l->m_nFixedPriority < 0) {
            below.push_back(l);
        } else {
            above.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->m_nFixedPriority != b->m_nFixedPriority) return a->m_nFixedPriority < b->m_nFixedPriority;
        return a->m_uSeq < b->m_uSeq;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);
    // Topmost drawn first.
    std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
        size_t oa = order.at(a->m_pNode), ob = order.at(b->m_pNode);
        if (oa != ob) return oa > ob;
        return a->m_uSeq < b->m_uSeq;
    });
    std::vector<EventListener*> all = below;
    all.insert(all.end(), graph.begin(), graph.end());
    all.insert(all.end(), above.begin(), above.end());
    return all;
}

// Handles touch and keyboard events; another type passes through without reaching a listener.
// While the dispatcher is disabled, events are dropped, not queued.
void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !m_bEnabled) return;
    ++m_nDispatching;
    if (event->getType() == Event::Type::TOUCH)
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    else if (event->getType() == Event::Type::KEYBOARD)
        dispatchKeyboardEvent(static_cast<EventKeyboard*>(event));
    // A callback may dispatch again, so only the outermost call removes the null gaps.
    if (--m_nDispatching == 0)
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), nullptr), m_listeners.end());
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TOUCH_ONE_BY_ONE);
    // The snapshot holds its own references, so a callback can remove a listener without
    // destroying it during the walk. One added by a callback waits for the next event.
    for (EventListener* l : listeners) l->retain();
    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        const int id = touch->getId();
        for (EventListener* base : listeners) {
            auto* l = static_cast<EventListenerTouchOneByOne*>(base);
            // Checked at each step, since an earlier callback may have removed, disabled or paused
            // this listener.
            if (!l->m_bRegistered || !l->m_bEnabled || l->m_bPaused) continue;
            event->setCurrentTarget(l->m_pNode);
            auto claimed = std::find(l->m_claimed.begin(), l->m_claimed.end(), id);
            bool stop = false;
            switch (event->getEventCode()) {
                case EventTouch::EventCode::BEGAN:
                    if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                        // The callback may have removed its own listener, which then must not
                        // claim the touch. The second test keeps an id from being stored twice.
                        if (l->m_bRegistered && claimed == l->m_claimed.end()) l->m_claimed.push_back(id);
                        stop = l->m_bSwallow;
                    }
                    break;
                case EventTouch::EventCode::MOVED:
                    // Only claimants hear moves. If a swallowing listener claims touch 3, those
                    // after it never see it begin, hold no claim and are passed over here.
                    if (claimed != l->m_claimed.end()) {
                        if (l->onTouchMoved) l->onTouchMoved(touch, event);
                        stop = l->m_bSwallow;
                    }
                    break;
                case EventTouch::EventCode::ENDED:
                case EventTouch::EventCode::CANCELLED:
                    if (claimed != l->m_claimed.end()) {
                        // The claim is given up before the callback runs, while the iterator is
                        // still valid, and even when no callback is set.
                        l->m_claimed.erase(claimed);
                        bool ended = event->getEventCode() == EventTouch::EventCode::ENDED;
                        if (ended && l->onTouchEnded) l->onTouchEnded(touch, event);
                        if (!ended && l->onTouchCancelled) l->onTouchCancelled(touch, event);
                        stop = l->m_bSwallow;
                    }
                    break;
            }
            // Ends the walk for this touch only; the outer loop goes on to the next one.
            if (stop || event->isStopped()) break;
        }
    }
    for (EventListener* l : listeners) l->release();
}

// Keys have no claims: each press or release goes down the order until a listener stops it.
void EventDispatcher::dispatchKeyboardEvent(EventKeyboard* event) {
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::KEYBOARD);
    for (EventListener* l : listeners) l->retain();
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerKeyboard*>(base);
        if (!l->m_bRegistered || !l->m_bEnabled || l->m_bPaused) continue;
        event->setCurrentTarget(l->m_pNode);
        if (event->isPressed() && l->onKeyPressed) l->onKeyPressed(event->getKeyCode(), event);
        if (!event->isPressed() && l->onKeyReleased) l->onKeyReleased(event->getKeyCode(), event);
        if (event->isStopped()) break;
    }
    for (EventListener* l : listeners) l->release();
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location) {
    // Input may change anything on the screen.
    markFrameDirty();
    auto it = std::find_if(m_activeTouches.begin(), m_activeTouches.end(), [&](Touch* t) { return t->getId() == id; });
    Touch* touch = nullptr;
    if (code == EventTouch::EventCode::BEGAN) {
        // A second begin with the same id replaces the old record, so an id appears at most once
        // in m_activeTouches.
        if (it != m_activeTouches.end()) {
            (*it)->release();
            m_activeTouches.erase(it);
        }
        touch = Touch::create(id, location);
        // create returns an autoreleased touch; this reference belongs to m_activeTouches and
        // keeps it alive between events.
        touch->retain();
        m_activeTouches.push_back(touch);
    } else {
        if (it == m_activeTouches.end()) return;  // no began for this finger
        touch = *it;
        touch->moveTo(location);
    }
    // A callback may dispatch the same id again and so release the stored touch; this extra
    // reference keeps it valid to the end of the function.
    touch->retain();
    EventTouch event;
    event.retain();  // lives on the stack; keep its count above zero
    event.setEventCode(code);
    event.setTouches({touch});
    dispatchEvent(&event);
    if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED) {
        // Searched again, because callbacks may have changed the vector and invalidated the
        // earlier iterator.
        auto at = std::find(m_activeTouches.begin(), m_activeTouches.end(), touch);
        if (at != m_activeTouches.end()) {
            m_activeTouches.erase(at);
            touch->release();
        }
    }
    touch->release();
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    // Input may change anything on the screen.
    markFrameDirty();
    EventKeyboard event(code, pressed);
    event.retain();
    dispatchEvent(&event);
}

bool EventDispatcher::dispatchText(const std::string& utf8) {
    if (!m_pTextFocus) return false;
    // Empty text inserts nothing but still returns true, since the result tells whether a field
    // has the focus.
    if (!utf8.empty()) m_pTextFocus->insertText(utf8);
    return true;
}

bool EventDispatcher::dispatchDeleteBackward() {
    if (!m_pTextFocus) return false;
    m_pTextFocus->deleteBackward();
    return true;
}

bool EventDispatcher::dispatchReturn() {
    if (!m_pTextFocus) return false;
    m_pTextFocus->insertText("\n");
    return true;
}

}  // namespace engine
