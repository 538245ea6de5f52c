/*
 * Builds actions out of other actions: played in order, side by side, a number of times, without
 * end, at another speed, backwards in time, or on a node of their own. Each composite retains its
 * children and hands on startWithTarget and stop. Most drive a child through update() with a
 * fraction of the child's own duration, so the child's step() and elapsed time go unused;
 * RepeatForever and Speed call the child's step() instead. A run needs startWithTarget before the
 * first update or step, because that call resets the markers telling which children are running
 * and which moment they last showed.
 */
#include "actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "actions/ActionInterval.h"
#include "actions/ActionUtil.h"
#include "scene/Node.h"

namespace engine {

using action_detail::finish;
using action_detail::kTimeEpsilon;
using action_detail::saneDuration;

namespace {

// A child that a composite can hold: present, and with an end.
bool acceptChild(const FiniteTimeAction* action) {
    if (!action) {
        ENGINE_CHECK_LOG("CHECKF", action);
        return false;
    }
    // An endless action has no usable duration, so the sums and fractions worked out from child
    // durations would make no sense for it.
    if (dynamic_cast<const RepeatForever*>(action)) {
        ENGINE_CHECK_LOG("CHECKF", !dynamic_cast<const RepeatForever*>(action));
        return false;
    }
    return true;
}

// Copies keep the children's order. Nothing is retained here; the composite that takes the list
// retains each copy in its init.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* a : actions) copies.push_back(a->clone());
    return copies;
}

void releaseAll(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* a : actions) a->release();
    actions.clear();
}

}  // namespace

// Drops one closing null, so {a, b, nullptr} becomes {a, b}. A null anywhere else stays in the
// list, and acceptChild then makes the composite refuse all of it.
std::vector<FiniteTimeAction*> action_detail::listOf(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<FiniteTimeAction*> list(actions);
    if (!list.empty() && !list.back()) list.pop_back();
    return list;
}

// --- Sequence ---------------------------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Sequence();
    return finish(a, a->initWithActions(actions));
}

// Checks every child before retaining the first, so a refused list leaves nothing to release.
// m_ends holds the running total: durations 1, 0 and 2 give ends 1, 1 and 3. An empty list is
// accepted, with duration 0.
bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    for (const FiniteTimeAction* a : actions)
        if (!acceptChild(a)) return false;
    float end = 0;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        end += saneDuration(a->getDuration());
        m_ends.push_back(end);
    }
    return initWithDuration(end);
}

Sequence::~Sequence() { releaseAll(m_actions); }

Sequence* Sequence::clone() const { return create(cloneAll(m_actions)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) reversed.push_back((*it)->reverse());
    return create(reversed);
}

// Starts no child yet. Each one starts in update() when its turn comes, so it reads the node as
// the children before it left it. The -1 values mean that no child is running and no moment has
// been shown.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_nCurrent = -1;
    m_fCurrentT = -1;
}

// The index is cleared before the child is stopped, so a repeated stop() does not stop that child
// twice.
void Sequence::stop() {
    int current = m_nCurrent;
    m_nCurrent = -1;
    if (current >= 0 && current < static_cast<int>(m_actions.size())) m_actions[current]->stop();
    ActionInterval::stop();
}

// Finds the child for this moment, brings the others up to date, then updates it. With durations
// 1, 0 and 2, t = 0.5 is 1.5 seconds in: the third child is found, at (1.5 - 1) / 2 = 0.25. If the
// first was running, it gets update(1) and stop, and the second is started, run and stopped on the
// way.
void Sequence::update(float t) {
    const int n = static_cast<int>(m_actions.size());
    if (n == 0) return;

    // The child that covers this moment, and its own time.
    int found = n - 1;
    float local = 1;
    if (t < 1) {
        float elapsed = t * m_fDuration;
        for (int i = 0; i < n; ++i) {
            // A moment within kTimeEpsilon of a child's end already belongs to the next child.
            // Past the last end no child matches, and the defaults stand: the last child, at its
            // end.
            if (m_ends[i] > elapsed + kTimeEpsilon) {
                float start = i > 0 ? m_ends[i - 1] : 0.0f;
                float length = m_ends[i] - start;
                found = i;
                local = length > 0 ? (elapsed - start) / length : 1.0f;
                break;
            }
        }
    }
    // The tolerance above can choose a child a hair before its start, which makes the fraction
    // slightly negative.
    local = std::max(0.0f, std::min(1.0f, local));

    Node* target = m_pTarget;
    if (found > m_nCurrent) {
        // Forwards: the running child and every child passed over end on their end values.
        if (m_nCurrent >= 0) {
            FiniteTimeAction* current = m_actions[m_nCurrent];
            // A child that has already shown its end is not updated again; for an instant child
            // that would run it twice.
            if (m_fCurrentT != 1) current->update(1);
            current->stop();
        }
        for (int i = m_nCurrent + 1; i < found; ++i) {
            // Moved on before the calls, so a stop() arriving during them reaches this child.
            m_nCurrent = i;
            m_actions[i]->startWithTarget(target);
            m_actions[i]->update(1);
            m_actions[i]->stop();
        }
        m_nCurrent = found;
        // No real fraction equals -1, so the newly started child gets its first update below even
        // at 0.
        m_fCurrentT = -1;
        m_actions[found]->startWithTarget(target);
    } else if (found < m_nCurrent) {
        // Backwards (time reversed). Every child up to the running one has run in this pass and
        // keeps the start state it read then: it is attached again, not restarted, and goes
        // back to its start values. Instant children are not run again.
        auto timed = [this](int i) { return saneDuration(m_actions[i]->getDuration()) > 0; };
        // Going back from the third child to the first with durations 1, 0 and 2, the third gets
        // update(0) and stop, the second is skipped, and the first is attached and updated below.
        FiniteTimeAction* current = m_actions[m_nCurrent];
        if (m_fCurrentT != 0 && timed(m_nCurrent)) current->update(0);
        current->stop();
        for (int i = m_nCurrent - 1; i > found; --i) {
            if (!timed(i)) continue;
            m_nCurrent = i;
            m_actions[i]->setTarget(target);
            m_actions[i]->update(0);
            m_actions[i]->stop();
        }
        m_nCurrent = found;
        m_fCurrentT = -1;
        // The child's earlier stop() cleared its target. Starting it again would make it take the
        // node's present state as its start.
        m_actions[found]->setTarget(target);
    }

    // The same moment twice changes nothing (and runs no instant child twice).
    if (local == m_fCurrentT) return;
    m_fCurrentT = local;
    m_actions[found]->update(local);
}

// --- Spawn ------------------------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* a = new Spawn();
    return finish(a, a->initWithActions(actions));
}

// Lasts as long as the longest child: durations 1 and 3 give 3. m_lastT keeps the last fraction
// handed to each child, at the same index.
bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    for (const FiniteTimeAction* a : actions)
        if (!acceptChild(a)) return false;
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        a->retain();
        m_actions.push_back(a);
        longest = std::max(longest, saneDuration(a->getDuration()));
    }
    m_lastT.assign(m_actions.size(), -1.0f);
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseAll(m_actions); }

Spawn* Spawn::clone() const { return create(cloneAll(m_actions)); }

Spawn* Spawn::reverse() const {
    // Children reversed, each ending when the spawn ends (a shorter one waits first).
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* a : m_actions) {
        FiniteTimeAction* r = a->reverse();
        // With children of 1 and 3 seconds, the short one covers seconds 0 to 1 forwards, so its
        // reverse waits 2 seconds and covers 2 to 3.
        float wait = m_fDuration - saneDuration(a->getDuration());
        if (wait > 0) r = Sequence::create(DelayTime::create(wait), r, nullptr);
        reversed.push_back(r);
    }
    return create(reversed);
}

// All children start before any is updated, so none takes a sibling's first change for its own
// start state.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_lastT.assign(m_actions.size(), -1.0f);
    m_bRunning = true;
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    // The flag keeps children from being stopped twice, or before they were started.
    if (m_bRunning) {
        m_bRunning = false;
        for (FiniteTimeAction* a : m_actions) a->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        float length = saneDuration(m_actions[i]->getDuration());
        float elapsed = t * m_fDuration;
        // With durations 1 and 3, t = 0.5 is 1.5 seconds in: the first child gets 1 and the second
        // 0.5. For t from 0 up, a child of length 0 takes the first branch, which also avoids
        // dividing by zero.
        float local = (t >= 1 || elapsed + kTimeEpsilon >= length) ? 1.0f : elapsed / length;
        // A finished child stays at 1 and is left alone while the longer ones go on, so an instant
        // child runs once.
        if (local == m_lastT[i]) continue;
        m_lastT[i] = local;
        m_actions[i]->update(local);
    }
}

// --- Repeat -----------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* a = new Repeat();
    return finish(a, a->initWithAction(action, times));
}

// One inner action serves all the runs; it is restarted, not copied. With times at 0 the duration
// is 0 and the inner action is never started.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!acceptChild(action)) return false;
    action->retain();
    m_pInner = action;
    m_uTimes = times;
    return initWithDuration(saneDuration(action->getDuration()) * static_cast<float>(times));
}

Repeat::~Repeat() { safeRelease(m_pInner); }

Repeat* Repeat::clone() const { return create(m_pInner->clone(), m_uTimes); }
Repeat* Repeat::reverse() const { return create(m_pInner->reverse(), m_uTimes); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_uRunsDone = 0;
    m_fInnerT = -1;
    m_bInnerRunning = m_uTimes > 0;
    if (m_bInnerRunning) m_pInner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_bInnerRunning) {
        m_bInnerRunning = false;
        m_pInner->stop();
    }
    ActionInterval::stop();
}

// Closes the runs that should be over, then updates the one under way. For an inner action of 2
// seconds run 3 times, t = 0.5 gives runs = 1.5: one run over, and the second at 0.5.
void Repeat::update(float t) {
    if (m_uTimes == 0) return;
    // Runs that should be over by now, and the time within the one under way.
    unsigned int over = m_uTimes;
    float local = 0;
    if (t < 1) {
        float length = saneDuration(m_pInner->getDuration());
        float runs = std::max(0.0f, t) * static_cast<float>(m_uTimes);
        // The time tolerance as a share of one run, so that a count of 0.99999 can pass as one
        // finished run. The cap of half a run keeps very short actions from being counted far too
        // early.
        float slack = length > 0 ? std::min(0.5f, kTimeEpsilon / length) : 0.0f;
        // The last run is left open until t reaches 1, whatever the rounding.
        over = std::min(m_uTimes - 1, static_cast<unsigned int>(runs + slack));
        // The slack can count a run as over slightly early, which would leave a negative
        // remainder.
        local = std::max(0.0f, runs - static_cast<float>(over));
    }
    Node* target = m_pTarget;
    while (m_uRunsDone < over) {
        if (m_fInnerT != 1) {
            m_fInnerT = 1;
            m_pInner->update(1);
        }
        m_bInnerRunning = false;
        m_pInner->stop();
        ++m_uRunsDone;
        // After the last run the inner action stays stopped, and the check below the loop keeps it
        // from being updated again.
        if (m_uRunsDone < m_uTimes) {
            m_bInnerRunning = true;
            m_fInnerT = -1;
            m_pInner->startWithTarget(target);
        }
    }
    if (m_uRunsDone < m_uTimes && local != m_fInnerT) {
        m_fInnerT = local;
        m_pInner->update(local);
    }
}

// --- RepeatForever ----------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* a = new RepeatForever();
    return finish(a, a->initWithAction(action));
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!acceptChild(action)) return false;
    action->retain();
    m_pInner = action;
    // The 0 is not an end: step() is overridden and does not measure time against this duration.
    return initWithDuration(0);
}

RepeatForever::~RepeatForever() { safeRelease(m_pInner); }

RepeatForever* RepeatForever::clone() const { return create(m_pInner->clone()); }
RepeatForever* RepeatForever::reverse() const { return create(m_pInner->reverse()); }

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    m_pInner->step(dt);
    if (!m_pInner->isDone()) return;
    // Start over, carrying the time past the end into the new run.
    float length = saneDuration(m_pInner->getDuration());
    // Must be read before the restart, which sets the elapsed time back to 0. An inner action of 1
    // second that has reached 1.25 leaves 0.25 for the new run.
    float over = m_pInner->getElapsed() - length;
    Node* target = m_pTarget;
    m_pInner->stop();
    m_pInner->startWithTarget(target);
    if (length > 0) {
        // An interval counts as done a hair before its full duration, so the remainder can be just
        // under 0.
        over = std::max(0.0f, over);
        // After a long frame whole rounds are dropped, not played: 2.5 seconds over a length of 1
        // leaves 0.5.
        if (over > length) over = std::fmod(over, length);
        // An interval's first step after a start ignores its time and shows the start state. This
        // empty step uses that up, so the next one really advances by the remainder.
        m_pInner->step(0);
        m_pInner->step(over);
    }
}

// --- Speed ------------------------------------------------------------------------------------

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* a = new Speed();
    return finish(a, a->initWithAction(action, speed));
}

// Does not go through acceptChild, so a RepeatForever can be sped up: only steps are scaled here,
// and no duration is needed.
bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) {
        ENGINE_CHECK_LOG("CHECKF", action);
        return false;
    }
    action->retain();
    m_pInner = action;
    m_fSpeed = speed;
    return true;
}

Speed::~Speed() { safeRelease(m_pInner); }

Speed* Speed::clone() const { return create(m_pInner->clone(), m_fSpeed); }
Speed* Speed::reverse() const { return create(m_pInner->reverse(), m_fSpeed); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void Speed::stop() {
    m_pInner->stop();
    Action::stop();
}

// At speed 2 a frame of 1/30 s counts as 1/15 s, so an interval takes half the time. At speed 0
// one with a positive duration stays at its start and does not finish.
void Speed::step(float dt) { m_pInner->step(dt * m_fSpeed); }

bool Speed::isDone() const { return m_pInner->isDone(); }

// --- ReverseTime ------------------------------------------------------------------------------

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    auto* a = new ReverseTime();
    return finish(a, a->initWithAction(action));
}

bool ReverseTime::initWithAction(FiniteTimeAction* action) {
    if (!acceptChild(action)) return false;
    action->retain();
    m_pInner = action;
    return initWithDuration(saneDuration(action->getDuration()));
}

ReverseTime::~ReverseTime() { safeRelease(m_pInner); }

ReverseTime* ReverseTime::clone() const { return create(m_pInner->clone()); }

// Backwards twice is forwards, so a copy of the inner action is enough. One that is not an
// interval, such as an instant action, is wrapped in a sequence to fit the return type.
ActionInterval* ReverseTime::reverse() const {
    FiniteTimeAction* forwards = m_pInner->clone();
    if (auto* interval = dynamic_cast<ActionInterval*>(forwards)) return interval;
    return Sequence::create(forwards, nullptr);
}

// The inner action starts as usual and takes its start values from the node as it is now. The
// first update then shows its end, and the node travels back from there.
void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(target);
}

void ReverseTime::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

// At t = 0.25 the inner action shows its moment 0.75. This falling time is what takes an inner
// Sequence through its backwards branch.
void ReverseTime::update(float t) { m_pInner->update(1 - t); }

// --- TargetedAction ---------------------------------------------------------------------------

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    auto* a = new TargetedAction();
    return finish(a, a->initWithTarget(target, action));
}

// Both arguments are checked before either is retained. Retaining the node keeps it alive as long
// as this action, even if nothing else holds it.
bool TargetedAction::initWithTarget(Node* target, FiniteTimeAction* action) {
    if (!target) {
        ENGINE_CHECK_LOG("CHECKF", target);
        return false;
    }
    if (!acceptChild(action)) return false;
    target->retain();
    m_pForcedTarget = target;
    action->retain();
    m_pInner = action;
    return initWithDuration(saneDuration(action->getDuration()));
}

TargetedAction::~TargetedAction() {
    safeRelease(m_pInner);
    safeRelease(m_pForcedTarget);
}

// The copy acts on the same node; only the inner action is duplicated.
TargetedAction* TargetedAction::clone() const { return create(m_pForcedTarget, m_pInner->clone()); }

TargetedAction* TargetedAction::reverse() const { return create(m_pForcedTarget, m_pInner->reverse()); }

// This action keeps the node it was run on as its own target, while the inner action works on the
// forced one.
void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_pInner->startWithTarget(m_pForcedTarget);
}

void TargetedAction::stop() {
    m_pInner->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) { m_pInner->update(t); }

}  // namespace engine
