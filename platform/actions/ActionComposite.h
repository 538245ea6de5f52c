#pragma once
// Actions made of other actions: sequences, spawns, repeats, speed and time changes.
//
// A composite retains its children. A RepeatForever never ends, so it is refused as the
// child of anything that needs an end (a logged check, create answers null).
#include <initializer_list>
#include <vector>

#include "actions/Action.h"

namespace engine {

namespace action_detail {
// The actions of an argument list that may end with nullptr.
std::vector<FiniteTimeAction*> listOf(std::initializer_list<FiniteTimeAction*> actions);
}  // namespace action_detail

// Runs its actions one after the other. Each child starts (and reads its start state) when
// its turn comes; instant children at the same moment run in order. When the sequence is
// stopped, so is the child that is running. Driven backwards (under ReverseTime) it takes its
// children back to their start values and runs no instant child again.
class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c, nullptr): the closing nullptr may be left out. A null before
    // it (an action that failed to be created) is refused like a null in a vector.
    // Sequence::create(nullptr) is an empty sequence: it ends at once.
    template <class... More>
    static Sequence* create(FiniteTimeAction* action1, More... more) {
        return create(action_detail::listOf({action1, static_cast<FiniteTimeAction*>(more)...}));
    }
    // Null (logged) when an element is null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed children in reverse order.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_ends;  // time at which each child ends, from the start of the sequence
    int m_nCurrent = -1;        // the child that was started last and not yet stopped
    float m_fCurrentT = -1;     // the time last given to it
};

// Runs its actions together; it lasts as long as the longest. A shorter child ends on its
// own end value and waits.
class Spawn : public ActionInterval {
public:
    // As for Sequence.
    template <class... More>
    static Spawn* create(FiniteTimeAction* action1, More... more) {
        return create(action_detail::listOf({action1, static_cast<FiniteTimeAction*>(more)...}));
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::vector<FiniteTimeAction*>& getActions() const { return m_actions; }

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_lastT;  // the time last given to each child
    bool m_bRunning = false;
};

// Runs an action `times` times in a row, restarting it (and re-reading its start state)
// each time.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return m_pInner; }
    unsigned int getTimes() const { return m_uTimes; }

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned int times);

    FiniteTimeAction* m_pInner = nullptr;
    unsigned int m_uTimes = 0;
    unsigned int m_uRunsDone = 0;
    bool m_bInnerRunning = false;
    float m_fInnerT = -1;
};

// Runs an action again and again until stopped. A zero-length action runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return m_pInner; }

protected:
    RepeatForever() = default;
    bool initWithAction(ActionInterval* action);

    ActionInterval* m_pInner = nullptr;
};

// Runs an action faster (speed above 1) or slower. Not an interval: it has no duration of its
// own and cannot be part of a sequence.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    Speed* clone() const override;
    Speed* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;

    float getSpeed() const { return m_fSpeed; }
    void setSpeed(float speed) { m_fSpeed = speed; }
    ActionInterval* getInnerAction() const { return m_pInner; }

protected:
    Speed() = default;
    bool initWithAction(ActionInterval* action, float speed);

    ActionInterval* m_pInner = nullptr;
    float m_fSpeed = 1;
};

// Runs an action backwards in time: from its end state back to its start state. Meant for
// single actions and for sequences and spawns of them; a Repeat under it runs forwards only.
class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    ~ReverseTime() override;

    ReverseTime* clone() const override;
    // The action itself, forwards (an instant action comes wrapped in a sequence of one).
    ActionInterval* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    ReverseTime() = default;
    bool initWithAction(FiniteTimeAction* action);

    FiniteTimeAction* m_pInner = nullptr;
};

// Runs an action on another node than the one it is run on (kept alive while held).
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    ~TargetedAction() override;

    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Node* getForcedTarget() const { return m_pForcedTarget; }

protected:
    TargetedAction() = default;
    bool initWithTarget(Node* target, FiniteTimeAction* action);

    Node* m_pForcedTarget = nullptr;
    FiniteTimeAction* m_pInner = nullptr;
};

}  // namespace engine
