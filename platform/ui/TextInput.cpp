/*
 * Moves the keyboard focus between targets by reading and writing the one pointer kept in the
 * event dispatcher; without a dispatcher, taking the focus fails and giving it up does nothing.
 */
#include "ui/TextInput.h"

#include "app/Director.h"
#include "input/EventDispatcher.h"

namespace engine {
namespace ui {

namespace {
// The dispatcher that holds the focus; null while no director (or no dispatcher) exists.
EventDispatcher* focusOwner() {
    Director* director = Director::peekInstance();
    return director ? director->getEventDispatcher() : nullptr;
}
}  // namespace

TextInputTarget::~TextInputTarget() { resignCurrent(); }

TextInputTarget* TextInputTarget::getCurrent() {
    EventDispatcher* owner = focusOwner();
    return owner ? owner->getTextFocus() : nullptr;
}

bool TextInputTarget::becomeCurrent() {
    EventDispatcher* owner = focusOwner();
    if (!owner || owner->getTextFocus() == this) return false;
    TextInputTarget* previous = owner->getTextFocus();
    owner->setTextFocus(this);
    // Told only after the focus has moved, so the previous target no longer counts as current and
    // cannot clear the new focus by resigning.
    if (previous) previous->onKeyboardTaken();
    return true;
}

void TextInputTarget::resignCurrent() {
    EventDispatcher* owner = focusOwner();
    if (owner && owner->getTextFocus() == this) owner->setTextFocus(nullptr);
}

}  // namespace ui
}  // namespace engine
