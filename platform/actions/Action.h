#pragma once
#include "base/Ref.h"

namespace engine {

class Node;

// Base of every action. An action is run on a target node by the action manager, which
// retains both while it runs.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    virtual Action* reverse() const = 0;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual bool isDone() const;
    // Called once per frame with the frame's time.
    virtual void step(float dt);
    // t from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return m_pTarget; }
    void setTarget(Node* target) { m_pTarget = target; }
    Node* getOriginalTarget() const { return m_pOriginalTarget; }
    void setOriginalTarget(Node* target) { m_pOriginalTarget = target; }
    int getTag() const { return m_nTag; }
    void setTag(int tag) { m_nTag = tag; }

protected:
    Action() = default;
    Node* m_pOriginalTarget = nullptr;
    Node* m_pTarget = nullptr;
    int m_nTag = INVALID_TAG;
};

// An action with a duration.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_fDuration; }
    void setDuration(float duration) { m_fDuration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override = 0;

protected:
    float m_fDuration = 0;
};

// An action that runs over time. The game's own interval actions derive from it and
// override startWithTarget, update(t), clone and reverse.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    float getElapsed() const { return m_fElapsed; }
    void setElapsed(float elapsed) { m_fElapsed = elapsed; }
    bool isDone() const override;
    void step(float dt) override;
    void startWithTarget(Node* target) override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override = 0;
    void setAmplitudeRate(float rate) { m_fAmplitudeRate = rate; }
    float getAmplitudeRate() const { return m_fAmplitudeRate; }

protected:
    float m_fElapsed = 0;
    bool m_bFirstTick = true;
    bool m_bDone = false;
    float m_fAmplitudeRate = 1.0f;
};

// An action that happens at once.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_bDone; }
    void step(float dt) override;
    void update(float t) override;
    void startWithTarget(Node* target) override;
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override = 0;

protected:
    bool m_bDone = false;
};

}  // namespace engine
