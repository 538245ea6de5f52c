#pragma once
#include "actions/Action.h"

// Counts a text or bitmap-font text from one integer to another, written as "%d".
class TextDataTo : public engine::ActionInterval {
public:
    static TextDataTo* create(float fDuration, int nFrom, int nTo);

    TextDataTo* clone() const override;
    // Counts back from `to` to `from`.
    TextDataTo* reverse() const override;
    void update(float t) override;

protected:
    TextDataTo() = default;
    bool initWithRange(float fDuration, int nFrom, int nTo);

    int m_nFrom = 0;
    int m_nTo = 0;
};
