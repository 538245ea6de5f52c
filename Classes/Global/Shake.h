#pragma once
#include "actions/Action.h"
#include "base/Types.h"

// A position jitter: each update puts the target at its start position plus a fresh random
// offset of at most the strength on each axis, scaled by the progress, so the jitter grows from
// nothing to full strength. At the end the target is put back where it started.
class Shake : public engine::ActionInterval {
public:
    // = createWithStrength(fDuration, fStrength, fStrength)
    static Shake* create(float fDuration, float fStrength);
    static Shake* createWithStrength(float fDuration, float fStrengthX, float fStrengthY);

    Shake* clone() const override;
    // A shake looks the same backwards: a copy.
    Shake* reverse() const override;
    void startWithTarget(engine::Node* pTarget) override;
    void update(float t) override;
    void stop() override;

protected:
    Shake() = default;
    bool initWithStrength(float fDuration, float fStrengthX, float fStrengthY);
    // Puts the target at the start plus random offsets of at most strength * fScale.
    void jitter(float fScale);

    float m_fStrengthX = 0;
    float m_fStrengthY = 0;
    engine::Vec2 m_startPosition;
};

// The same jitter fading out: the offsets are scaled by the time left over the duration.
class FallOffShake : public Shake {
public:
    static FallOffShake* create(float fDuration, float fStrength);
    static FallOffShake* createWithStrength(float fDuration, float fStrengthX, float fStrengthY);

    FallOffShake* clone() const override;
    FallOffShake* reverse() const override;
    void update(float t) override;

protected:
    FallOffShake() = default;
};
