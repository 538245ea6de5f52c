/*
 * Holds the data that travels from the dispatcher to the listeners: touches with their positions,
 * and events that carry them or a key. The same event object visits one listener after another, so
 * its stop flag and current target are shared by all of them.
 */
#pragma once
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace engine {

class Node;

// One finger (or the mouse), in design coordinates with y up from the bottom.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getId() const { return m_nId; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    // Covers the last step only: a move from (10, 10) to (13, 14) gives (3, 4), wherever the touch
    // began.
    Vec2 getDelta() const { return m_location - m_previous; }
    void setTouchInfo(int id, const Vec2& location);
    void moveTo(const Vec2& location);

private:
    int m_nId = 0;
    Vec2 m_location, m_previous, m_start;
};

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };
    Type getType() const { return m_type; }
    void stopPropagation() { m_bStopped = true; }
    bool isStopped() const { return m_bStopped; }
    Node* getCurrentTarget() const { return m_pCurrentTarget; }
    // Set by the dispatcher before it calls a listener; null for a fixed-priority one, which has
    // no node.
    void setCurrentTarget(Node* target) { m_pCurrentTarget = target; }

protected:
    explicit Event(Type type) : m_type(type) {}
    Type m_type;
    bool m_bStopped = false;
    Node* m_pCurrentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}
    EventCode getEventCode() const { return m_code; }
    void setEventCode(EventCode code) { m_code = code; }
    const std::vector<Touch*>& getTouches() const { return m_touches; }
    // Copies the pointers without retaining the touches, so the caller must keep them alive while
    // the event is in use.
    void setTouches(const std::vector<Touch*>& touches) { m_touches = touches; }

private:
    EventCode m_code = EventCode::BEGAN;
    std::vector<Touch*> m_touches;
};

class EventKeyboard : public Event {
public:
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_ESCAPE, KEY_BACKSPACE, KEY_RETURN, KEY_ENTER, KEY_MENU, KEY_OTHER };
    EventKeyboard(KeyCode code, bool pressed) : Event(Type::KEYBOARD), m_code(code), m_bPressed(pressed) {}
    KeyCode getKeyCode() const { return m_code; }
    bool isPressed() const { return m_bPressed; }

private:
    KeyCode m_code;
    bool m_bPressed;
};

}  // namespace engine
