/*
 * Moves a node to a target point along a Bezier arc and tilts it in flight: create() stores the
 * target, startWithTarget() builds the curve from the node's position at that moment, and update()
 * adds the tilt.
 */
#include "SceneBattle/BulletMoveTo.h"

#include <new>

#include "Global/Check.h"
#include "Global/RandHelper.h"
#include "scene/Node.h"

using namespace engine;

namespace {
constexpr float kArcBase = 175.0f;
constexpr int kArcSpread = 50;
constexpr float kTurnAt = 0.55f;
constexpr float kTilt = 30.0f;
}  // namespace

BulletMoveTo* BulletMoveTo::create(float fDuration, const Vec2& posTarget) {
    BulletMoveTo* pAction = new (std::nothrow) BulletMoveTo();
    if (!pAction) return nullptr;
    if (!pAction->initWithDuration(fDuration, posTarget)) {
        delete pAction;
        return nullptr;
    }
    pAction->autorelease();
    return pAction;
}

bool BulletMoveTo::initWithDuration(float fDuration, const Vec2& posTarget) {
    m_posTarget = posTarget;
    BezierConfig config;
    // Placeholder points: startWithTarget() replaces them once the start is known.
    config.endPosition = config.controlPoint_1 = config.controlPoint_2 = posTarget;
    return initWithConfig(fDuration, config);
}

BulletMoveTo* BulletMoveTo::clone() const { return create(m_fDuration, m_posTarget); }

void BulletMoveTo::startWithTarget(Node* pTarget) {
    CHECK(pTarget);
    const Vec2 posStart = pTarget->getPosition();
    const float fRise = kArcBase + static_cast<float>(RandGet(kArcSpread, false));
    // Both control points share this spot above the midpoint. From (100, 200) to (500, 400) with a
    // rise of 180 it is (300, 480).
    const Vec2 posControl((posStart.x + m_posTarget.x) / 2, (posStart.y + m_posTarget.y) / 2 + fRise);
    m_config.controlPoint_1 = m_config.controlPoint_2 = posControl;
    m_config.endPosition = m_posTarget;
    m_bLeftToRight = posStart.x < m_posTarget.x;
    BezierTo::startWithTarget(pTarget);
}

void BulletMoveTo::update(float t) {
    BezierTo::update(t);
    Node* pTarget = getTarget();
    if (!pTarget || getDuration() <= 0.1f) return;
    // The angle runs from -30 at t = 0 through 0 at t = 0.55 to 30 at t = 1; a flight leftwards
    // mirrors it.
    const float fAngle = t < kTurnAt ? -kTilt * (1 - t / kTurnAt) : kTilt * (t - kTurnAt) / (1 - kTurnAt);
    pTarget->setRotation(m_bLeftToRight ? fAngle : -fAngle);
}
