/*
 * Creates touches and listeners as autoreleased objects, so a caller that wants to keep one must
 * retain it, and handles touch positions and listener copying.
 */
#include "input/Touch.h"

#include "input/EventListener.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    Touch* t = new Touch();
    t->setTouchInfo(id, location);
    t->autorelease();
    return t;
}

void Touch::setTouchInfo(int id, const Vec2& location) {
    m_nId = id;
    // All three positions start equal, so the delta of a new touch is zero.
    m_location = m_previous = m_start = location;
}

void Touch::moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

// Callbacks and the swallow setting are copied, but not claims, node or registration, so the copy
// can be registered on its own.
EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    auto* l = create();
    l->onTouchBegan = onTouchBegan;
    l->onTouchMoved = onTouchMoved;
    l->onTouchEnded = onTouchEnded;
    l->onTouchCancelled = onTouchCancelled;
    l->m_bSwallow = m_bSwallow;
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    auto* l = create();
    l->onKeyPressed = onKeyPressed;
    l->onKeyReleased = onKeyReleased;
    return l;
}

}  // namespace engine
