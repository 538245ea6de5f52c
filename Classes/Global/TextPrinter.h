#pragma once
#include <string>

#include "actions/Action.h"

// Types a text into a text widget: the widget shows a growing head of the text, counted in
// UTF-16 units (a character outside the basic plane counts two; a cut never shows half of one).
class TextPrinter : public engine::ActionInterval {
public:
    // Types the widget's own text (taken at start) over fDuration seconds.
    static TextPrinter* create(float fDuration);
    // Types strText at fSpeed UTF-16 units a second; null (logged) for a speed below 0.01.
    static TextPrinter* create(float fSpeed, const std::string& strText);

    TextPrinter* clone() const override;
    // Not reversible: a copy, logged.
    TextPrinter* reverse() const override;
    void startWithTarget(engine::Node* pTarget) override;
    void update(float t) override;

protected:
    TextPrinter() = default;

    std::u16string m_strText;
    bool m_bHasText = false;
};
