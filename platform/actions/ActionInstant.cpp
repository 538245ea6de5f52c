/*
 * Applies a single change to the target the moment update runs: visibility, position, flip, a
 * function call or removal. Each update calls the base first and then acts, and the node changes
 * are skipped when there is no target. Clones are rebuilt from the stored parameter, and reverse
 * gives the opposite action where one exists, otherwise an equal one.
 */
#include "actions/ActionInstant.h"

#include "actions/ActionUtil.h"
#include "scene/Node.h"
#include "scene/Sprite.h"

namespace engine {

using action_detail::finish;

namespace {

// A null target gives null silently, while a node of another type is logged, so callers need just
// one test.
Sprite* spriteOf(Node* target) {
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (target && !sprite) ENGINE_CHECK_LOG("CHECKF", dynamic_cast<Sprite*>(target));
    return sprite;
}

}  // namespace

Show* Show::create() { return finish(new Show(), true); }
Show* Show::clone() const { return create(); }
// The opposite is fixed, not a restored state: a node that was visible before Show still ends up
// hidden.
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float t) {
    ActionInstant::update(t);
    if (m_pTarget) m_pTarget->setVisible(true);
}

Hide* Hide::create() { return finish(new Hide(), true); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float t) {
    ActionInstant::update(t);
    if (m_pTarget) m_pTarget->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return finish(new ToggleVisibility(), true); }
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

void ToggleVisibility::update(float t) {
    ActionInstant::update(t);
    // Reads the visibility at run time, so a second toggle undoes the first; that is why reverse
    // is simply another toggle.
    if (m_pTarget) m_pTarget->setVisible(!m_pTarget->isVisible());
}

Place* Place::create(const Vec2& position) {
    auto* a = new Place();
    a->m_position = position;
    return finish(a, true);
}

Place* Place::clone() const { return create(m_position); }

// The position before the move is not recorded, so there is nothing to go back to.
Place* Place::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", Place::reverse);
    return clone();
}

void Place::update(float t) {
    ActionInstant::update(t);
    if (m_pTarget) m_pTarget->setPosition(m_position);
}

FlipX* FlipX::create(bool flipped) {
    auto* a = new FlipX();
    a->m_bFlipped = flipped;
    return finish(a, true);
}

FlipX* FlipX::clone() const { return create(m_bFlipped); }
// Sets the opposite flag instead of toggling, so the sprite's earlier flip is not restored if it
// already matched.
FlipX* FlipX::reverse() const { return create(!m_bFlipped); }

void FlipX::update(float t) {
    ActionInstant::update(t);
    if (Sprite* sprite = spriteOf(m_pTarget)) sprite->setFlippedX(m_bFlipped);
}

FlipY* FlipY::create(bool flipped) {
    auto* a = new FlipY();
    a->m_bFlipped = flipped;
    return finish(a, true);
}

FlipY* FlipY::clone() const { return create(m_bFlipped); }
FlipY* FlipY::reverse() const { return create(!m_bFlipped); }

void FlipY::update(float t) {
    ActionInstant::update(t);
    if (Sprite* sprite = spriteOf(m_pTarget)) sprite->setFlippedY(m_bFlipped);
}

CallFunc* CallFunc::create(const std::function<void()>& func) {
    auto* a = new CallFunc();
    a->m_function = func;
    if (!func) ENGINE_CHECK_LOG("CHECKF", func);
    return finish(a, static_cast<bool>(func));
}

CallFunc* CallFunc::clone() const { return create(m_function); }
CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float t) {
    ActionInstant::update(t);
    // Virtual, so CallFuncN shares this update. Keep it last: the function may remove the target,
    // and no member is used afterwards.
    execute();
}

void CallFunc::execute() {
    if (m_function) m_function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    auto* a = new CallFuncN();
    // The inherited m_function stays empty, so CallFuncN has to override execute for anything to
    // be called.
    a->m_functionN = func;
    if (!func) ENGINE_CHECK_LOG("CHECKF", func);
    return finish(a, static_cast<bool>(func));
}

CallFuncN* CallFuncN::clone() const { return create(m_functionN); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::execute() {
    if (m_functionN) m_functionN(m_pTarget);
}

RemoveSelf* RemoveSelf::create() { return finish(new RemoveSelf(), true); }
RemoveSelf* RemoveSelf::clone() const { return create(); }

RemoveSelf* RemoveSelf::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", RemoveSelf::reverse);
    return clone();
}

void RemoveSelf::update(float t) {
    // Must precede the removal, whose clean-up stops the target's actions, possibly including this
    // one.
    ActionInstant::update(t);
    // The engine's own removal: never the overridable removeFromParent.
    if (m_pTarget) m_pTarget->removeFromParentAndCleanup(true);
}

}  // namespace engine
