#pragma once
#include <functional>

#include "base/Ref.h"
#include "input/Touch.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };
    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_bEnabled = enabled; }
    bool isEnabled() const { return m_bEnabled; }
    // Scene-graph listeners follow their node; fixed-priority ones have none.
    Node* getAssociatedNode() const { return m_pNode; }
    int getFixedPriority() const { return m_nFixedPriority; }
    bool isPaused() const { return m_bPaused; }
    bool isRegistered() const { return m_bRegistered; }
    virtual EventListener* clone() = 0;

protected:
    explicit EventListener(Type type) : m_type(type) {}
    friend class EventDispatcher;
    Type m_type;
    bool m_bEnabled = true;
    bool m_bPaused = false;
    bool m_bRegistered = false;
    Node* m_pNode = nullptr;
    int m_nFixedPriority = 0;
    unsigned long long m_uSeq = 0;
};

// Touches one at a time. A listener whose onTouchBegan returns true claims the touch: only it
// gets the moves, the end and the cancel. With swallowing it also hides the touch from the rest.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { m_bSwallow = swallow; }
    bool isSwallowTouches() const { return m_bSwallow; }
    EventListenerTouchOneByOne* clone() override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    friend class EventDispatcher;
    bool m_bSwallow = false;
    std::vector<int> m_claimed;  // ids of the touches it claimed
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    EventListenerKeyboard* clone() override;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};

}  // namespace engine
