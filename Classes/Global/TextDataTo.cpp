/*
 * Shows a number moving from one integer to another on a text widget. Each update works out the
 * value from the progress alone, so updates need no particular order and nothing is carried
 * between them.
 */
#include "Global/TextDataTo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "Global/CreateHelper.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

TextDataTo* TextDataTo::create(float fDuration, int nFrom, int nTo) {
    TextDataTo* pAction = new TextDataTo();
    return finishCreate(pAction, pAction->initWithRange(fDuration, nFrom, nTo));
}

bool TextDataTo::initWithRange(float fDuration, int nFrom, int nTo) {
    m_nFrom = nFrom;
    m_nTo = nTo;
    // A negative or NaN duration becomes 0.
    return ActionInterval::initWithDuration(fDuration > 0 ? fDuration : 0.0f);
}

TextDataTo* TextDataTo::clone() const { return create(m_fDuration, m_nFrom, m_nTo); }

TextDataTo* TextDataTo::reverse() const { return create(m_fDuration, m_nTo, m_nFrom); }

void TextDataTo::update(float t) {
    // In 64 bits: the distance between two ints does not fit in one.
    double dValue = m_nFrom + static_cast<double>(static_cast<int64_t>(m_nTo) - m_nFrom) * t;
    // An eased progress may overshoot; keep the value an int.
    if (!std::isfinite(dValue)) dValue = m_nTo;
    dValue = std::max<double>(INT_MIN, std::min<double>(INT_MAX, dValue));
    char szText[16];
    // The cast drops the fraction towards zero: from 0 to 10 at t = 0.25 the value 2.5 shows as
    // "2". The longest result, "-2147483648", takes 12 bytes with its terminator.
    std::snprintf(szText, sizeof(szText), "%d", static_cast<int>(dValue));
    // A target of another type, or none, is left alone without a message.
    if (auto* pText = dynamic_cast<engine::ui::Text*>(m_pTarget))
        pText->setString(szText);
    else if (auto* pFont = dynamic_cast<engine::ui::TextBMFont*>(m_pTarget))
        pFont->setString(szText);
}
