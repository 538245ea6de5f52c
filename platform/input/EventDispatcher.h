#pragma once
#include <vector>

#include "input/EventListener.h"

namespace engine {

class Node;

// Delivers touches and keys to listeners.
//
// Order: fixed-priority listeners below zero (lower first), then scene-graph listeners from the
// topmost drawn node down, then fixed-priority listeners above zero. A scene-graph listener hears
// nothing while its node is not running.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 is reserved for scene-graph listeners.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Harmless for a listener that is not (or no longer) registered.
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }

    // Dispatches one touch event (every touch in it, one by one).
    void dispatchEvent(Event* event);
    // Convenience for synthetic input: a single touch with the given id and phase.
    void dispatchTouch(EventTouch::EventCode code, int id, const Vec2& location);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    size_t getListenerCount() const { return m_listeners.size(); }

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void addListener(EventListener* listener);

    std::vector<EventListener*> m_listeners;
    std::vector<Touch*> m_activeTouches;
    bool m_bEnabled = true;
    int m_nDispatching = 0;
    unsigned long long m_uNextSeq = 1;
};

}  // namespace engine
