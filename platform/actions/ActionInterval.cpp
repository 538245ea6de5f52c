/*
 * Moves, scales, turns, fades, tints or blinks a target over a set duration, or just waits.
 * create() allocates the object, an init method stores the parameters, and finish() returns it
 * autoreleased, or null when init refuses. startWithTarget has to run before update, because it
 * captures the state that update(t) computes from. Values come from that start state and t, not
 * from adding to the last frame, so rounding does not build up. The moving classes go through
 * PositionInterval::placeTarget, which also tracks outside moves. clone() and reverse() call
 * create() with stored parameters, never with captured start state.
 */
#include "actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionUtil.h"
#include "scene/Node.h"

namespace engine {

using action_detail::finish;
using action_detail::lerp;
using action_detail::saneDuration;

namespace {

// Eases may take t past 0 and 1 (overshoot); only t == 1 itself is pinned to the end value.
Vec2 lerp(const Vec2& from, const Vec2& to, float t) {
    // In floats, from + (to - from) can miss `to` by a rounding error, so the end value is
    // returned as it is.
    return t == 1 ? to : Vec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

uint8_t toChannel(float value) {
    return static_cast<uint8_t>(std::lround(std::max(0.0f, std::min(255.0f, value))));
}

}  // namespace

// --- PositionInterval ------------------------------------------------------------------------

void PositionInterval::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point so that the first placeTarget sees no drift. m_drift is cleared
    // below because an action that is started again must not carry over outside moves from its
    // last run.
    m_startPosition = m_previousPosition = target ? target->getPosition() : Vec2::ZERO;
    m_drift = Vec2::ZERO;
}

// Any difference between the target's position now and the one left by the last call was made by
// someone else, and is kept in m_drift. Take a MoveBy of 100 along x from 0: at t = 0.5 it places
// the target at 50, the game pushes it to 60, and at t = 0.6 the drift is 10 and the target lands
// on 70. Two moves on one target add up the same way, each seeing the other's steps as drift.
void PositionInterval::placeTarget(const Vec2& position) {
    if (!m_pTarget) return;
    m_drift += m_pTarget->getPosition() - m_previousPosition;
    m_pTarget->setPosition(position + m_drift);
    // Read back instead of copied from the argument: if the node holds anything other than what
    // was asked for, the difference is not mistaken for drift next time.
    m_previousPosition = m_pTarget->getPosition();
}

// --- MoveBy / MoveTo --------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* a = new MoveBy();
    return finish(a, a->initWithDelta(duration, delta));
}

bool MoveBy::initWithDelta(float duration, const Vec2& delta) {
    m_delta = delta;
    return initWithDuration(saneDuration(duration));
}

MoveBy* MoveBy::clone() const { return create(m_fDuration, m_delta); }
MoveBy* MoveBy::reverse() const { return create(m_fDuration, Vec2(-m_delta.x, -m_delta.y)); }

// Needs no special case at the end, since m_delta * 1 is m_delta itself.
void MoveBy::update(float t) {
    placeTarget(m_startPosition + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* a = new MoveTo();
    return finish(a, a->initWithPosition(duration, position));
}

bool MoveTo::initWithPosition(float duration, const Vec2& position) {
    m_endPosition = position;
    return initWithDuration(saneDuration(duration));
}

MoveTo* MoveTo::clone() const { return create(m_fDuration, m_endPosition); }

// An absolute end position does not tell where the move began, so there is no opposite to build
// from it.
MoveTo* MoveTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", MoveTo::reverse);
    return clone();
}

// The drift still applies at t == 1: if others moved the target by 10 meanwhile, it ends 10 away
// from m_endPosition.
void MoveTo::update(float t) { placeTarget(lerp(m_startPosition, m_endPosition, t)); }

// --- JumpBy / JumpTo --------------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* a = new JumpBy();
    return finish(a, a->initWithJump(duration, delta, height, jumps));
}

bool JumpBy::initWithJump(float duration, const Vec2& delta, float height, int jumps) {
    // Zero jumps is allowed and gives a plain straight move. A negative count makes create()
    // return null.
    if (jumps < 0) {
        ENGINE_CHECK_LOG("CHECKF", jumps >= 0);
        return false;
    }
    m_delta = delta;
    m_fHeight = height;
    m_nJumps = jumps;
    return initWithDuration(saneDuration(duration));
}

JumpBy* JumpBy::clone() const { return create(m_fDuration, m_delta, m_fHeight, m_nJumps); }

// Only the travel is negated. The height keeps its sign, so the way back hops to the same side of
// the line.
JumpBy* JumpBy::reverse() const {
    return create(m_fDuration, Vec2(-m_delta.x, -m_delta.y), m_fHeight, m_nJumps);
}

Vec2 JumpBy::offsetAt(float t, const Vec2& delta) const {
    float frac = std::fmod(t * static_cast<float>(m_nJumps), 1.0f);
    float hop = m_fHeight * 4 * frac * (1 - frac);
    return Vec2(delta.x * t, delta.y * t + hop);
}

void JumpBy::update(float t) {
    placeTarget(m_startPosition + (t == 1 ? m_delta : offsetAt(t, m_delta)));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* a = new JumpTo();
    // The offset is unknown until there is a start position, so zero goes in here and
    // startWithTarget fills in m_delta.
    bool ok = a->initWithJump(duration, Vec2::ZERO, height, jumps);
    // Has to be set before finish(), which releases the object when the jump count was refused.
    a->m_endPosition = position;
    return finish(a, ok);
}

JumpTo* JumpTo::clone() const { return create(m_fDuration, m_endPosition, m_fHeight, m_nJumps); }

JumpTo* JumpTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", JumpTo::reverse);
    return clone();
}

// Works out m_delta afresh on each start, so the same action can run again from another place and
// still head for m_endPosition. The base call must come first, as it sets m_startPosition.
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    m_delta = m_endPosition - m_startPosition;
}

void JumpTo::update(float t) {
    placeTarget(t == 1 ? m_endPosition : m_startPosition + offsetAt(t, m_delta));
}

// --- BezierBy / BezierTo ----------------------------------------------------------------------

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* a = new BezierBy();
    return finish(a, a->initWithConfig(duration, config));
}

bool BezierBy::initWithConfig(float duration, const BezierConfig& config) {
    m_config = config;
    return initWithDuration(saneDuration(duration));
}

BezierBy* BezierBy::clone() const { return create(m_fDuration, m_config); }

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, seen from its end point.
    BezierConfig r;
    r.endPosition = Vec2(-m_config.endPosition.x, -m_config.endPosition.y);
    // The control points swap places, because the one nearest the end comes first on the way back,
    // and both become relative to the old end. With end (100, 0) and control points (20, 50) and
    // (80, 50), the reverse has end (-100, 0) and control points (-20, 50) and (-80, 50).
    r.controlPoint_1 = m_config.controlPoint_2 - m_config.endPosition;
    r.controlPoint_2 = m_config.controlPoint_1 - m_config.endPosition;
    return create(m_fDuration, r);
}

Vec2 BezierBy::curveAt(const BezierConfig& c, float t) {
    // The curve starts at the origin.
    float u = 1 - t;
    // These are the weights of a cubic Bezier. The fourth, u * u * u, belongs to the start point
    // and drops out because that point is zero. At t = 0.5 they are 0.375, 0.375 and 0.125.
    float b1 = 3 * t * u * u, b2 = 3 * t * t * u, b3 = t * t * t;
    return Vec2(b1 * c.controlPoint_1.x + b2 * c.controlPoint_2.x + b3 * c.endPosition.x,
                b1 * c.controlPoint_1.y + b2 * c.controlPoint_2.y + b3 * c.endPosition.y);
}

void BezierBy::update(float t) {
    placeTarget(m_startPosition + (t == 1 ? m_config.endPosition : curveAt(m_config, t)));
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    return finish(a, a->initWithConfig(duration, config));
}

BezierTo* BezierTo::clone() const { return create(m_fDuration, m_config); }

BezierTo* BezierTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", BezierTo::reverse);
    return clone();
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // The shifted points go into m_relative and m_config stays absolute, because clone(), the last
    // step of update() and a later start need the points as they were given.
    m_relative.endPosition = m_config.endPosition - m_startPosition;
    m_relative.controlPoint_1 = m_config.controlPoint_1 - m_startPosition;
    m_relative.controlPoint_2 = m_config.controlPoint_2 - m_startPosition;
}

void BezierTo::update(float t) {
    placeTarget(t == 1 ? m_config.endPosition : m_startPosition + curveAt(m_relative, t));
}

// --- ScaleTo / ScaleBy ------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* a = new ScaleTo();
    return finish(a, a->initWithScale(duration, scaleX, scaleY));
}

bool ScaleTo::initWithScale(float duration, float scaleX, float scaleY) {
    m_fEndX = scaleX;
    m_fEndY = scaleY;
    return initWithDuration(saneDuration(duration));
}

ScaleTo* ScaleTo::clone() const { return create(m_fDuration, m_fEndX, m_fEndY); }

ScaleTo* ScaleTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", ScaleTo::reverse);
    return clone();
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    m_fStartX = target->getScaleX();
    m_fStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setScaleX(lerp(m_fStartX, m_fEndX, t));
    m_pTarget->setScaleY(lerp(m_fStartY, m_fEndY, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    auto* a = new ScaleBy();
    // The factors are kept apart from m_fEndX and m_fEndY, which startWithTarget overwrites with
    // real scales; clone() and reverse() need the factors themselves.
    a->m_fFactorX = factorX;
    a->m_fFactorY = factorY;
    return finish(a, a->initWithScale(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return create(m_fDuration, m_fFactorX, m_fFactorY); }

ScaleBy* ScaleBy::reverse() const {
    // One zero factor is enough to refuse, since 1 / 0 would give an infinite scale. Otherwise a
    // factor of 2 reverses into 0.5, so a scale of 3 goes to 6 and back to 3.
    if (m_fFactorX == 0 || m_fFactorY == 0) {
        ENGINE_CHECK_LOG("CHECKF", m_fFactorX != 0 && m_fFactorY != 0);
        return clone();
    }
    return create(m_fDuration, 1 / m_fFactorX, 1 / m_fFactorY);
}

// ScaleTo has to read the start scales before the ends can be derived: a start of 1.5 with factor
// 2 ends at 3. ScaleTo::update then works unchanged.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_fEndX = m_fStartX * m_fFactorX;
    m_fEndY = m_fStartY * m_fFactorY;
}

// --- RotateTo / RotateBy ----------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    return finish(a, a->initWithAngle(duration, degrees));
}

bool RotateTo::initWithAngle(float duration, float degrees) {
    m_fEnd = degrees;
    return initWithDuration(saneDuration(duration));
}

RotateTo* RotateTo::clone() const { return create(m_fDuration, m_fEnd); }

RotateTo* RotateTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", RotateTo::reverse);
    return clone();
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    float start = target ? target->getRotation() : 0.0f;
    // Start within (-180, 180] and turn by at most half a turn either way.
    start = std::fmod(start, 360.0f);
    // fmod keeps the sign and leaves less than a full turn, so a single correction by 360 is
    // enough. Going from 350 to 10 degrees, start becomes -10 and diff 20, a short turn forward
    // instead of 340 back.
    if (start > 180) start -= 360;
    if (start < -180) start += 360;
    // m_fEnd can be any angle, so the difference needs folding as well: an end of 370 from a start
    // of 0 gives a diff of 10.
    float diff = std::fmod(m_fEnd - start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    m_fStart = start;
    m_fDiff = diff;
}

// m_fStart + m_fDiff can be whole turns away from the requested angle, so the last step sets
// m_fEnd itself. Heading for 370 from 0, the rotation nears 10 and then becomes 370, which looks
// the same.
void RotateTo::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(t == 1 ? m_fEnd : m_fStart + m_fDiff * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = new RotateBy();
    return finish(a, a->initWithDelta(duration, deltaDegrees));
}

bool RotateBy::initWithDelta(float duration, float deltaDegrees) {
    m_fDelta = deltaDegrees;
    return initWithDuration(saneDuration(duration));
}

RotateBy* RotateBy::clone() const { return create(m_fDuration, m_fDelta); }
RotateBy* RotateBy::reverse() const { return create(m_fDuration, -m_fDelta); }

// The start angle is taken as it is, without the folding RotateTo does, so a delta of 720 makes
// two full turns.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fStart = target ? target->getRotation() : 0.0f;
}

void RotateBy::update(float t) {
    if (m_pTarget) m_pTarget->setRotation(m_fStart + m_fDelta * t);
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    return finish(a, a->initWithOpacity(duration, opacity));
}

bool FadeTo::initWithOpacity(float duration, uint8_t opacity) {
    m_toOpacity = opacity;
    return initWithDuration(saneDuration(duration));
}

FadeTo* FadeTo::clone() const { return create(m_fDuration, m_toOpacity); }

FadeTo* FadeTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", FadeTo::reverse);
    return clone();
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_fromOpacity = target ? target->getOpacity() : 255;
}

void FadeTo::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setOpacity(t == 1 ? m_toOpacity : toChannel(lerp(m_fromOpacity, m_toOpacity, t)));
}

// Fades from whatever opacity the target has when the action starts. Nothing sets it to 0 first,
// so a target already at 255 shows no change.
FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    return finish(a, a->initWithOpacity(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(m_fDuration); }
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_fDuration); }

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    return finish(a, a->initWithOpacity(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(m_fDuration); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(m_fDuration); }

// --- TintTo / TintBy --------------------------------------------------------------------------

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* a = new TintTo();
    return finish(a, a->initWithColor(duration, color));
}

bool TintTo::initWithColor(float duration, const Color3B& color) {
    m_to = color;
    return initWithDuration(saneDuration(duration));
}

TintTo* TintTo::clone() const { return create(m_fDuration, m_to); }

TintTo* TintTo::reverse() const {
    ENGINE_CHECK_LOG("CHECKF", TintTo::reverse);
    return clone();
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_from = target->getColor();
}

void TintTo::update(float t) {
    if (!m_pTarget) return;
    if (t == 1) {
        m_pTarget->setColor(m_to);
        return;
    }
    m_pTarget->setColor(Color3B(toChannel(lerp(m_from.r, m_to.r, t)), toChannel(lerp(m_from.g, m_to.g, t)),
                                toChannel(lerp(m_from.b, m_to.b, t))));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* a = new TintBy();
    return finish(a, a->initWithDelta(duration, deltaRed, deltaGreen, deltaBlue));
}

bool TintBy::initWithDelta(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    m_deltaR = deltaRed;
    m_deltaG = deltaGreen;
    m_deltaB = deltaBlue;
    return initWithDuration(saneDuration(duration));
}

TintBy* TintBy::clone() const { return create(m_fDuration, m_deltaR, m_deltaG, m_deltaB); }

TintBy* TintBy::reverse() const {
    // Negating an int16_t gives an int, hence the casts back.
    return create(m_fDuration, static_cast<int16_t>(-m_deltaR), static_cast<int16_t>(-m_deltaG),
                  static_cast<int16_t>(-m_deltaB));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) m_from = target->getColor();
}

// Only the colour shown is clamped, not the sum behind it. Red 200 with a delta of 100 shows 250
// at t = 0.5, reaches 255 at t = 0.55 and stays there to the end.
void TintBy::update(float t) {
    if (!m_pTarget) return;
    m_pTarget->setColor(Color3B(toChannel(m_from.r + m_deltaR * t), toChannel(m_from.g + m_deltaG * t),
                                toChannel(m_from.b + m_deltaB * t)));
}

// --- DelayTime --------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* a = new DelayTime();
    return finish(a, a->initWithDuration(saneDuration(duration)));
}

DelayTime* DelayTime::clone() const { return create(m_fDuration); }
DelayTime* DelayTime::reverse() const { return create(m_fDuration); }

// --- Blink ------------------------------------------------------------------------------------

Blink* Blink::create(float duration, int blinks) {
    auto* a = new Blink();
    return finish(a, a->initWithBlinks(duration, blinks));
}

bool Blink::initWithBlinks(float duration, int blinks) {
    if (blinks < 0) {
        ENGINE_CHECK_LOG("CHECKF", blinks >= 0);
        return false;
    }
    m_nBlinks = blinks;
    return initWithDuration(saneDuration(duration));
}

Blink* Blink::clone() const { return create(m_fDuration, m_nBlinks); }
Blink* Blink::reverse() const { return create(m_fDuration, m_nBlinks); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_bOriginalVisible = target ? target->isVisible() : true;
}

void Blink::update(float t) {
    if (!m_pTarget) return;
    // The >= also catches an ease that goes past 1, which would otherwise wrap into another hidden
    // half. The zero check keeps the division below from running without blinks.
    if (t >= 1 || m_nBlinks == 0) {
        m_pTarget->setVisible(m_bOriginalVisible);
        return;
    }
    // Each blink is a hidden half followed by a shown half.
    float slice = 1.0f / static_cast<float>(m_nBlinks);
    // With 2 blinks a slice is 0.5: t = 0.1 falls in the hidden half, t = 0.3 in the shown half,
    // and t = 0.6 wraps to 0.1 and is hidden again.
    float m = std::fmod(t, slice);
    m_pTarget->setVisible(m > slice / 2);
}

// A blink stopped midway may be in a hidden half, so the visibility is put back here too, before
// the base stop(), because it needs m_pTarget.
void Blink::stop() {
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalVisible);
    ActionInterval::stop();
}

}  // namespace engine
