/*
 * Bends the time with which an interval action is played. A create call builds the wrapper, and
 * its initWithAction checks the arguments, retains the inner action and takes over its duration.
 * From then on start and stop are passed to the inner action, and ActionEase::update sends the
 * time through the virtual ease of the concrete class before handing it on. The curves keep no
 * running state, so a given time yields the same result in whatever order times arrive. Clone and
 * reverse wrap the inner action's own clone or reverse in a new ease.
 */
#include "actions/ActionEase.h"

#include <cmath>

#include "actions/ActionComposite.h"
#include "actions/ActionUtil.h"

namespace engine {

using action_detail::finish;
using action_detail::saneDuration;

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves leave the range: with this value EaseBackIn dips to about -0.1 near
// t = 0.42, and EaseBackOut rises to about 1.1 near t = 0.58.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas that meet at height 1. Since 2.75 squared is 7.5625, the first reaches 1 at t = 1
// / 2.75; there the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 0.25 + 0.75, also 1, so the
// curve has no jump.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float pow4(float t) { return t * t * t * t; }
float pow5(float t) { return t * t * t * t * t; }

}  // namespace

// --- ActionEase -------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        ENGINE_CHECK_LOG("CHECKF", action);
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        ENGINE_CHECK_LOG("CHECKF", !dynamic_cast<RepeatForever*>(action));
        return false;
    }
    // Balanced by the release in the destructor. Both refusals return before this point, so
    // m_pInner is still null then.
    action->retain();
    m_pInner = action;
    return initWithDuration(saneDuration(action->getDuration()));
}

ActionEase::~ActionEase() { safeRelease(m_pInner); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void ActionEase::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

// Times at or beyond the ends bypass ease, so a curve may be slightly off there: EaseExponentialIn
// would give 2^-10, about 0.001, at t = 0, but the inner action gets 0. In between, the inner
// action has to accept times below 0 or above 1 from the back and elastic curves.
void ActionEase::update(float t) {
    // The ends are exact whatever the curve's rounding.
    m_pInner->update(t <= 0 ? 0.0f : t >= 1 ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    // The negated comparison also refuses NaN. Checking before the base call means that a refused
    // rate leaves nothing retained.
    if (!(rate > 0) || !std::isfinite(rate)) {
        ENGINE_CHECK_LOG("CHECKF", rate > 0);
        return false;
    }
    m_fRate = rate;
    return ActionEase::initWithAction(action);
}

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    // The elastic curves divide by the period, so zero must not get through.
    if (!(period > 0) || !std::isfinite(period)) {
        ENGINE_CHECK_LOG("CHECKF", period > 0);
        return false;
    }
    m_fPeriod = period;
    return ActionEase::initWithAction(action);
}

// --- rate eases -------------------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* a = new EaseIn();
    return finish(a, a->initWithAction(action, rate));
}
EaseIn* EaseIn::clone() const { return create(m_pInner->clone(), m_fRate); }
ActionEase* EaseIn::reverse() const { return EaseOut::create(m_pInner->reverse(), m_fRate); }
float EaseIn::ease(float t) const { return std::pow(t, m_fRate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseOut();
    return finish(a, a->initWithAction(action, rate));
}
EaseOut* EaseOut::clone() const { return create(m_pInner->clone(), m_fRate); }
ActionEase* EaseOut::reverse() const { return EaseIn::create(m_pInner->reverse(), m_fRate); }
// This is the inverse function of EaseIn, not its mirror: with rate 2, t = 0.5 gives about 0.707,
// while the mirror of EaseIn would give 0.75.
float EaseOut::ease(float t) const { return std::pow(t, 1 / m_fRate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* a = new EaseInOut();
    return finish(a, a->initWithAction(action, rate));
}
EaseInOut* EaseInOut::clone() const { return create(m_pInner->clone(), m_fRate); }
ActionEase* EaseInOut::reverse() const { return EaseInOut::create(m_pInner->reverse(), m_fRate); }
float EaseInOut::ease(float t) const {
    // Doubling gives each half its own run of length 1. With rate 2, t = 0.25 gives 0.5 * 0.5^2 =
    // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875; both halves meet at 0.5.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, m_fRate);
    return 1 - 0.5f * std::pow(2 - t, m_fRate);
}

// --- elastic eases ----------------------------------------------------------------------------

#define ENGINE_ELASTIC_EASE_BASICS(Name, Reverse)                                               \
    Name* Name::create(ActionInterval* action, float period) {                                 \
        auto* a = new Name();                                                                   \
        return finish(a, a->initWithAction(action, period));                                    \
    }                                                                                           \
    Name* Name::clone() const { return create(m_pInner->clone(), m_fPeriod); }                  \
    ActionEase* Name::reverse() const { return Reverse::create(m_pInner->reverse(), m_fPeriod); }

// The second name is the class that reverse builds, so an in and an out must name each other. An
// in-out names itself because it is its own mirror.
ENGINE_ELASTIC_EASE_BASICS(EaseElasticIn, EaseElasticOut)
ENGINE_ELASTIC_EASE_BASICS(EaseElasticOut, EaseElasticIn)
ENGINE_ELASTIC_EASE_BASICS(EaseElasticInOut, EaseElasticInOut)
#undef ENGINE_ELASTIC_EASE_BASICS

float EaseElasticIn::ease(float t) const {
    // A quarter period of shift makes the sine -1 where the moved time is 0, so the curve arrives
    // at exactly 1 while the power of two is at its largest.
    float s = m_fPeriod / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / m_fPeriod);
}

float EaseElasticOut::ease(float t) const {
    float s = m_fPeriod / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / m_fPeriod) + 1;
}

float EaseElasticInOut::ease(float t) const {
    float s = m_fPeriod / 4;
    // Time now runs from -1 to 1 with the swing strongest in the middle. At 0 the wave is -1, and
    // both formulas give 0.5.
    t = 2 * t - 1;
    float wave = std::sin((t - s) * 2 * kPi / m_fPeriod);
    if (t < 0) return -0.5f * std::pow(2.0f, 10 * t) * wave;
    return 0.5f * std::pow(2.0f, -10 * t) * wave + 1;
}

// --- fixed curves -----------------------------------------------------------------------------

#define ENGINE_FIXED_EASE_BASICS(Name, Reverse)                                                 \
    Name* Name::create(ActionInterval* action) {                                               \
        auto* a = new Name();                                                                   \
        return finish(a, a->initWithAction(action));                                            \
    }                                                                                           \
    Name* Name::clone() const { return create(m_pInner->clone()); }                             \
    ActionEase* Name::reverse() const { return Reverse::create(m_pInner->reverse()); }

// For these in and out pairs, out(t) equals 1 - in(1 - t), so swapping the class while reversing
// the inner action plays the same motion backwards. A new pair has to keep that relation.
ENGINE_FIXED_EASE_BASICS(EaseExponentialIn, EaseExponentialOut)
ENGINE_FIXED_EASE_BASICS(EaseExponentialOut, EaseExponentialIn)
ENGINE_FIXED_EASE_BASICS(EaseExponentialInOut, EaseExponentialInOut)
ENGINE_FIXED_EASE_BASICS(EaseSineIn, EaseSineOut)
ENGINE_FIXED_EASE_BASICS(EaseSineOut, EaseSineIn)
ENGINE_FIXED_EASE_BASICS(EaseSineInOut, EaseSineInOut)
ENGINE_FIXED_EASE_BASICS(EaseQuadraticActionIn, EaseQuadraticActionOut)
ENGINE_FIXED_EASE_BASICS(EaseQuadraticActionOut, EaseQuadraticActionIn)
ENGINE_FIXED_EASE_BASICS(EaseQuadraticActionInOut, EaseQuadraticActionInOut)
ENGINE_FIXED_EASE_BASICS(EaseQuarticActionIn, EaseQuarticActionOut)
ENGINE_FIXED_EASE_BASICS(EaseQuarticActionOut, EaseQuarticActionIn)
ENGINE_FIXED_EASE_BASICS(EaseQuarticActionInOut, EaseQuarticActionInOut)
ENGINE_FIXED_EASE_BASICS(EaseQuinticActionIn, EaseQuinticActionOut)
ENGINE_FIXED_EASE_BASICS(EaseQuinticActionOut, EaseQuinticActionIn)
ENGINE_FIXED_EASE_BASICS(EaseQuinticActionInOut, EaseQuinticActionInOut)
ENGINE_FIXED_EASE_BASICS(EaseBackIn, EaseBackOut)
ENGINE_FIXED_EASE_BASICS(EaseBackOut, EaseBackIn)
ENGINE_FIXED_EASE_BASICS(EaseBackInOut, EaseBackInOut)
ENGINE_FIXED_EASE_BASICS(EaseBounceIn, EaseBounceOut)
ENGINE_FIXED_EASE_BASICS(EaseBounceOut, EaseBounceIn)
ENGINE_FIXED_EASE_BASICS(EaseBounceInOut, EaseBounceInOut)
ENGINE_FIXED_EASE_BASICS(EaseCircleActionIn, EaseCircleActionOut)
ENGINE_FIXED_EASE_BASICS(EaseCircleActionOut, EaseCircleActionIn)
ENGINE_FIXED_EASE_BASICS(EaseCircleActionInOut, EaseCircleActionInOut)
#undef ENGINE_FIXED_EASE_BASICS

float EaseExponentialIn::ease(float t) const { return std::pow(2.0f, 10 * (t - 1)); }
float EaseExponentialOut::ease(float t) const { return 1 - std::pow(2.0f, -10 * t); }
float EaseExponentialInOut::ease(float t) const {
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 20 * t - 10);
    return 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
}

float EaseSineIn::ease(float t) const { return 1 - std::cos(t * kPi / 2); }
float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }
float EaseSineInOut::ease(float t) const { return 0.5f * (1 - std::cos(t * kPi)); }

float EaseQuadraticActionIn::ease(float t) const { return t * t; }
float EaseQuadraticActionOut::ease(float t) const { return 1 - (1 - t) * (1 - t); }
float EaseQuadraticActionInOut::ease(float t) const {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

float EaseQuarticActionIn::ease(float t) const { return pow4(t); }
float EaseQuarticActionOut::ease(float t) const { return 1 - pow4(1 - t); }
// The factor is 2 to the power minus one, so that the halves join: 8 * 0.5^4 = 0.5 here, and 16 *
// 0.5^5 = 0.5 for the quintic.
float EaseQuarticActionInOut::ease(float t) const { return t < 0.5f ? 8 * pow4(t) : 1 - 8 * pow4(1 - t); }

float EaseQuinticActionIn::ease(float t) const { return pow5(t); }
float EaseQuinticActionOut::ease(float t) const { return 1 - pow5(1 - t); }
float EaseQuinticActionInOut::ease(float t) const { return t < 0.5f ? 16 * pow5(t) : 1 - 16 * pow5(1 - t); }

float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    // The bracket is negative until t = s / (s + 1), about 0.63, which pulls the action back
    // behind its start first.
    return t * t * ((s + 1) * t - s);
}
float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
float EaseBackInOut::ease(float t) const {
    // Each half is scaled by 0.5, which would halve the overshoot too; the larger s keeps it at
    // about 0.1.
    const float s = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float EaseBounceIn::ease(float t) const { return bounceIn(t); }
float EaseBounceOut::ease(float t) const { return bounceOut(t); }
float EaseBounceInOut::ease(float t) const {
    // bounceIn(1) is 1 and bounceOut(0) is 0, so both branches give 0.5 in the middle.
    return t < 0.5f ? 0.5f * bounceIn(2 * t) : 0.5f * bounceOut(2 * t - 1) + 0.5f;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Above 1 the root would be NaN, which the end
// handling in update prevents.
float EaseCircleActionIn::ease(float t) const { return 1 - std::sqrt(1 - t * t); }
float EaseCircleActionOut::ease(float t) const { return std::sqrt(1 - (t - 1) * (t - 1)); }
float EaseCircleActionInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * (1 - std::sqrt(1 - t * t));
    t -= 2;
    return 0.5f * (std::sqrt(1 - t * t) + 1);
}

}  // namespace engine
