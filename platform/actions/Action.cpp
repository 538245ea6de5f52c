#include "actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    m_pOriginalTarget = m_pTarget = target;
}

void Action::stop() { m_pTarget = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_fDuration = duration;
    m_fElapsed = 0;
    m_bFirstTick = true;
    m_bDone = false;
    return true;
}

bool ActionInterval::isDone() const { return m_bDone; }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_fElapsed = 0;
    m_bFirstTick = true;
    m_bDone = false;
}

void ActionInterval::step(float dt) {
    // The first step shows the start state; time counts from the frame after.
    if (m_bFirstTick) {
        m_bFirstTick = false;
        m_fElapsed = 0;
    } else {
        m_fElapsed += dt;
    }
    float t = m_fDuration > 0 ? std::max(0.0f, std::min(1.0f, m_fElapsed / m_fDuration)) : 1.0f;
    // Frames of 1/30 s rarely add up exactly; treat a hair short of the end as the end.
    if (m_fDuration > 0 && m_fElapsed + 1e-5f >= m_fDuration) t = 1.0f;
    update(t);
    m_bDone = t >= 1.0f;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_bDone = false;
}

void ActionInstant::step(float) {
    m_bDone = true;
    update(1);
}

void ActionInstant::update(float) { m_bDone = true; }

}  // namespace engine
