#pragma once
#include <cstdint>

#include "actions/Action.h"

// Moves a progress-bar widget to a percent on wall-clock time counted from the creation of the
// action, not from its start: run late, it jumps to where it would be by now.
class LoadingBarTo : public engine::ActionInterval {
public:
    static LoadingBarTo* create(float fDuration, float fPercent);

    // A new action of the same duration and percent (timed from now).
    LoadingBarTo* clone() const override;
    // Not reversible: a copy, logged.
    LoadingBarTo* reverse() const override;
    void startWithTarget(engine::Node* pTarget) override;
    void update(float t) override;

protected:
    LoadingBarTo() = default;
    bool initWithPercent(float fDuration, float fPercent);

    float m_fPercent = 0;
    float m_fStartPercent = 0;
    int64_t m_i64CreateTime = 0;  // UTC ms
    int64_t m_i64DurationMs = 0;
};
