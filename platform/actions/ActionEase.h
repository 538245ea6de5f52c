#pragma once
// Eases: run an interval action on a curved time. At t = 0 and t = 1 every ease gives exactly
// 0 and 1, so the eased action still lands on its end value; back and elastic eases overshoot
// in between.
//
// A reversed ease is the reversed action under the mirrored curve: an "in" becomes an "out",
// an "in-out" stays one. The rate eases EaseIn and EaseOut swap with the same rate, which is
// close to a mirror but not the same curve.
#include "actions/Action.h"

namespace engine {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override = 0;
    ActionEase* reverse() const override = 0;

    // The eased time, for t between 0 and 1.
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return m_pInner; }

protected:
    ActionEase() = default;
    // Null and RepeatForever are refused (logged).
    bool initWithAction(ActionInterval* action);
    ActionInterval* m_pInner = nullptr;
};

// Eases with a rate (the power of the curve). A rate must be above zero.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return m_fRate; }

protected:
    bool initWithAction(ActionInterval* action, float rate);
    float m_fRate = 2;
};

// t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseIn() = default;
};

// t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseOut() = default;
};

// EaseIn over the first half, its mirror over the second.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    EaseInOut() = default;
};

// Elastic eases swing with a period (a fraction of the duration). A period must be above zero.
class EaseElastic : public ActionEase {
public:
    static constexpr float kDefaultPeriod = 0.3f;
    float getPeriod() const { return m_fPeriod; }

protected:
    bool initWithAction(ActionInterval* action, float period);
    float m_fPeriod = kDefaultPeriod;
};

#define ENGINE_ELASTIC_EASE(Name)                                                        \
    class Name : public EaseElastic {                                                    \
    public:                                                                              \
        static Name* create(ActionInterval* action, float period = kDefaultPeriod);      \
        Name* clone() const override;                                                    \
        ActionEase* reverse() const override;                                            \
        float ease(float t) const override;                                              \
                                                                                         \
    protected:                                                                           \
        Name() = default;                                                                \
    };

ENGINE_ELASTIC_EASE(EaseElasticIn)
ENGINE_ELASTIC_EASE(EaseElasticOut)
ENGINE_ELASTIC_EASE(EaseElasticInOut)
#undef ENGINE_ELASTIC_EASE

// The fixed curves. Each is created from the action it eases, or null (logged) for none.
#define ENGINE_FIXED_EASE(Name)                                                          \
    class Name : public ActionEase {                                                     \
    public:                                                                              \
        static Name* create(ActionInterval* action);                                     \
        Name* clone() const override;                                                    \
        ActionEase* reverse() const override;                                            \
        float ease(float t) const override;                                              \
                                                                                         \
    protected:                                                                           \
        Name() = default;                                                                \
    };

ENGINE_FIXED_EASE(EaseExponentialIn)
ENGINE_FIXED_EASE(EaseExponentialOut)
ENGINE_FIXED_EASE(EaseExponentialInOut)
ENGINE_FIXED_EASE(EaseSineIn)
ENGINE_FIXED_EASE(EaseSineOut)
ENGINE_FIXED_EASE(EaseSineInOut)
ENGINE_FIXED_EASE(EaseQuadraticActionIn)
ENGINE_FIXED_EASE(EaseQuadraticActionOut)
ENGINE_FIXED_EASE(EaseQuadraticActionInOut)
ENGINE_FIXED_EASE(EaseQuarticActionIn)
ENGINE_FIXED_EASE(EaseQuarticActionOut)
ENGINE_FIXED_EASE(EaseQuarticActionInOut)
ENGINE_FIXED_EASE(EaseQuinticActionIn)
ENGINE_FIXED_EASE(EaseQuinticActionOut)
ENGINE_FIXED_EASE(EaseQuinticActionInOut)
ENGINE_FIXED_EASE(EaseBackIn)
ENGINE_FIXED_EASE(EaseBackOut)
ENGINE_FIXED_EASE(EaseBackInOut)
ENGINE_FIXED_EASE(EaseBounceIn)
ENGINE_FIXED_EASE(EaseBounceOut)
ENGINE_FIXED_EASE(EaseBounceInOut)
ENGINE_FIXED_EASE(EaseCircleActionIn)
ENGINE_FIXED_EASE(EaseCircleActionOut)
ENGINE_FIXED_EASE(EaseCircleActionInOut)
#undef ENGINE_FIXED_EASE

}  // namespace engine
