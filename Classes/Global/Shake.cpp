/*
 * Shakes a node by setting it at random offsets from the position it had when the action started.
 * startWithTarget() stores that position, each update() calls jitter() with a scale, and stop()
 * puts the node back. Shake scales by the progress it is given and FallOffShake by the share of
 * time left, so one builds up and the other dies down.
 */
#include "Global/Shake.h"

#include <stdlib.h>

#include <algorithm>

#include "Global/CreateHelper.h"
#include "scene/Node.h"

namespace {
// A draw from [-s, s) with the platform's 48-bit generator.
float randomRange(float s) {
    // With s = 5, a draw of 0 gives -5 and a draw of 2^30 gives 0.
    return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0 * 2.0 * s - s);
}
}  // namespace

Shake* Shake::create(float fDuration, float fStrength) { return createWithStrength(fDuration, fStrength, fStrength); }

Shake* Shake::createWithStrength(float fDuration, float fStrengthX, float fStrengthY) {
    Shake* pAction = new Shake();
    return finishCreate(pAction, pAction->initWithStrength(fDuration, fStrengthX, fStrengthY));
}

bool Shake::initWithStrength(float fDuration, float fStrengthX, float fStrengthY) {
    m_fStrengthX = fStrengthX;
    m_fStrengthY = fStrengthY;
    return ActionInterval::initWithDuration(fDuration > 0 ? fDuration : 0.0f);
}

Shake* Shake::clone() const { return createWithStrength(m_fDuration, m_fStrengthX, m_fStrengthY); }

Shake* Shake::reverse() const { return clone(); }

void Shake::startWithTarget(engine::Node* pTarget) {
    ActionInterval::startWithTarget(pTarget);
    if (pTarget) m_startPosition = pTarget->getPosition();
}

void Shake::jitter(float fScale) {
    if (!m_pTarget) return;
    const float dx = randomRange(m_fStrengthX) * fScale;
    const float dy = randomRange(m_fStrengthY) * fScale;
    // Offsets start from the stored position, not the current one, so they do not add up; a move
    // made by anything else meanwhile is overwritten.
    m_pTarget->setPosition(m_startPosition + engine::Vec2(dx, dy));
}

void Shake::update(float t) { jitter(t); }

void Shake::stop() {
    // Done before the base class's stop, while the target is still at hand.
    if (m_pTarget) m_pTarget->setPosition(m_startPosition);
    ActionInterval::stop();
}

FallOffShake* FallOffShake::create(float fDuration, float fStrength) {
    return createWithStrength(fDuration, fStrength, fStrength);
}

FallOffShake* FallOffShake::createWithStrength(float fDuration, float fStrengthX, float fStrengthY) {
    FallOffShake* pAction = new FallOffShake();
    return finishCreate(pAction, pAction->initWithStrength(fDuration, fStrengthX, fStrengthY));
}

FallOffShake* FallOffShake::clone() const { return createWithStrength(m_fDuration, m_fStrengthX, m_fStrengthY); }

FallOffShake* FallOffShake::reverse() const { return clone(); }

void FallOffShake::update(float) {
    // A 2 s shake with 0.5 s elapsed keeps 1.5 / 2 = 0.75 of its strength; a zero duration gives 0
    // instead of a division by zero.
    const float fLeft = m_fDuration > 0 ? (m_fDuration - m_fElapsed) / m_fDuration : 0.0f;
    jitter(std::max(0.0f, fLeft));
}
