/*
 * Reveals a text in a text widget bit by bit while an interval action runs. The text is held as
 * UTF-16 so that progress turns into a number of units by one multiplication and a head can be cut
 * by index; every update converts that head back to UTF-8 for the widget. The text comes from the
 * caller or, while m_bHasText is false, from the widget when the action starts, so startWithTarget
 * has to run before update.
 */
#include "Global/TextPrinter.h"

#include <cstdint>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "ui/Text.h"

namespace {
// UTF-8 to UTF-16; a malformed or truncated sequence becomes U+FFFD and reading goes on after
// its first byte.
std::u16string toUtf16(const std::string& s) {
    std::u16string out;
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // These defaults are the error result: a stray continuation byte or a lead byte from 0xF8
        // up matches no branch below, so it gives one U+FFFD and uses up one byte.
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        size_t need = 0;
        uint32_t min = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            need = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            need = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            need = 3, min = 0x10000, cp = c & 0x07;
        }
        if (need > 0) {
            bool ok = i + need < n;  // the continuation bytes are there
            for (size_t k = 1; ok && k <= need; ++k) {
                const unsigned char cc = static_cast<unsigned char>(s[i + k]);
                if ((cc & 0xC0) != 0x80)
                    ok = false;
                else
                    cp = (cp << 6) | (cc & 0x3F);
            }
            // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so each
            // of its two bytes becomes U+FFFD. Surrogate code points and values above 0x10FFFF are
            // refused as well.
            if (ok && cp >= min && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF))
                len = need + 1;
            else
                cp = 0xFFFD;
        }
        // Above the basic plane a character needs a surrogate pair: U+1F600 leaves 0xF600, whose
        // upper ten bits give D83D and lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
        i += len;
    }
    return out;
}

// The first n units of a UTF-16 text as UTF-8; a pair cut in half drops its first half.
std::string headToUtf8(const std::u16string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n && i < s.size(); ++i) {
        uint32_t cp = s[i];
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A first half at the cut ends the loop and appears with a later, longer head; one
            // inside the head without its partner is replaced.
            if (i + 1 >= n || i + 1 >= s.size() || s[i + 1] < 0xDC00 || s[i + 1] > 0xDFFF) {
                if (i + 1 >= n) break;  // the pair's second half is not shown yet
                cp = 0xFFFD;
            } else {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00u);
                ++i;
            }
        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        // The size of the code point picks one to four bytes: U+20AC takes the three-byte branch
        // and becomes E2 82 AC.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
}  // namespace

TextPrinter* TextPrinter::create(float fDuration) {
    TextPrinter* pAction = new TextPrinter();
    return finishCreate(pAction, pAction->initWithDuration(fDuration > 0 ? fDuration : 0.0f));
}

TextPrinter* TextPrinter::create(float fSpeed, const std::string& strText) {
    CHECKF(fSpeed >= 0.01f);
    TextPrinter* pAction = new TextPrinter();
    pAction->m_strText = toUtf16(strText);
    // Set for an empty strText too; otherwise startWithTarget would replace it with the widget's
    // own text.
    pAction->m_bHasText = true;
    // 30 units at a speed of 10 run for 3 seconds.
    return finishCreate(pAction, pAction->initWithDuration(static_cast<float>(pAction->m_strText.size()) / fSpeed));
}

TextPrinter* TextPrinter::clone() const {
    TextPrinter* pAction = new TextPrinter();
    pAction->m_strText = m_strText;
    // With the flag false the copy reads the text of its own target when it starts, whatever text
    // was copied here.
    pAction->m_bHasText = m_bHasText;
    return finishCreate(pAction, pAction->initWithDuration(m_fDuration));
}

TextPrinter* TextPrinter::reverse() const {
    GAME_CHECK_LINE("CHECKF", "TextPrinter::reverse");
    return clone();
}

void TextPrinter::startWithTarget(engine::Node* pTarget) {
    ActionInterval::startWithTarget(pTarget);
    // Without a given text the widget is read at each start; a target of another type leaves
    // m_strText as it was.
    if (m_bHasText) return;
    if (auto* pText = dynamic_cast<engine::ui::Text*>(pTarget)) m_strText = toUtf16(pText->getString());
}

void TextPrinter::update(float t) {
    auto* pText = dynamic_cast<engine::ui::Text*>(m_pTarget);
    CHECK(pText);
    const size_t nLength = m_strText.size();
    const float fShown = t * static_cast<float>(nLength);
    size_t n = 0;
    // Comparing first caps t at or above 1 to the whole text, and a negative t leaves n at 0,
    // since converting a negative float to size_t is undefined. With 7 units, t = 0.5 gives 3.5
    // and shows 3.
    if (fShown >= static_cast<float>(nLength))
        n = nLength;
    else if (fShown > 0)
        n = static_cast<size_t>(fShown);
    pText->setString(n == 0 ? std::string() : headToUtf8(m_strText, n));
}
