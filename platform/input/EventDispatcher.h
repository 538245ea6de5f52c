#pragma once
#include <string>
#include <vector>

#include "input/EventListener.h"

namespace engine {

class Node;
namespace ui {
class TextInputTarget;
}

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

    // The keyboard focus: the one text field or edit box that takes typing, or null. Fields take
    // and give it through ui::TextInputTarget; a field that goes gives it back.
    ui::TextInputTarget* getTextFocus() const { return m_pTextFocus; }
    void setTextFocus(ui::TextInputTarget* target) { m_pTextFocus = target; }
    // Typing for the focused field: UTF-8 text, delete-backward, the return key ("\n"). False
    // (and nothing done) when no field holds the focus.
    bool dispatchText(const std::string& utf8);
    bool dispatchDeleteBackward();
    bool dispatchReturn();

private:
    std::vector<EventListener*> orderedListeners(EventListener::Type type) const;
    void dispatchTouchEvent(EventTouch* event);
    void dispatchKeyboardEvent(EventKeyboard* event);
    void addListener(EventListener* listener);

    std::vector<EventListener*> m_listeners;
    std::vector<Touch*> m_activeTouches;
    bool m_bEnabled = true;
    ui::TextInputTarget* m_pTextFocus = nullptr;
    int m_nDispatching = 0;
    unsigned long long m_uNextSeq = 1;
};

}  // namespace engine
