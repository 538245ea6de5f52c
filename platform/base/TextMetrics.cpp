/*
 * Splits UTF-8 text into code points and lays it out by fixed widths, without consulting a font.
 * sequenceLength() decides where each code point ends, and counting, cutting and splitting all
 * step by it, so they agree even on malformed text. wrap() builds lines from those pieces, and
 * measure() takes its size from wrap()'s result.
 */
#include "base/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace text {
namespace {
// Length of the UTF-8 sequence starting at s[i]; 1 for a malformed or cut sequence.
size_t sequenceLength(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 0xE4 >> 4 is 0xE, so 3 bytes. A stray continuation
    // byte falls through to 1, so callers always move forward.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + len > s.size()) return 1;
    // Continuation bytes must have 10 as their top two bits.
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
    return len;
}

// A malformed byte of 0x80 or above counts as wide too.
bool isWide(const std::string& cp) { return cp.size() > 1 || static_cast<unsigned char>(cp[0]) >= 0x80; }
}  // namespace

std::vector<std::string> codePoints(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = sequenceLength(utf8, i);
        out.push_back(utf8.substr(i, len));
        i += len;
    }
    return out;
}

size_t codePointCount(const std::string& utf8) {
    size_t n = 0;
    for (size_t i = 0; i < utf8.size(); i += sequenceLength(utf8, i)) ++n;
    return n;
}

std::string utf8Prefix(const std::string& utf8, size_t count) {
    size_t i = 0;
    // A count beyond the end returns the whole text.
    for (size_t n = 0; i < utf8.size() && n < count; ++n) i += sequenceLength(utf8, i);
    return utf8.substr(0, i);
}

float advance(const std::string& cp, float fontSize) {
    if (cp.empty()) return 0;
    return isWide(cp) ? fontSize : fontSize / 2;
}

float lineWidth(const std::string& utf8, float fontSize) {
    float w = 0;
    for (const std::string& cp : codePoints(utf8)) w += advance(cp, fontSize);
    return w;
}

std::vector<std::string> wrap(const std::string& utf8, float fontSize, float wrapWidth) {
    std::vector<std::string> lines;
    std::vector<std::string> paragraphs;
    size_t start = 0;
    // Runs one step past the end to take in the last paragraph; empty text thus gives one empty
    // line, and "a\n" gives two lines.
    for (size_t i = 0; i <= utf8.size(); ++i) {
        if (i == utf8.size() || utf8[i] == '\n') {
            paragraphs.push_back(utf8.substr(start, i - start));
            start = i + 1;
        }
    }
    for (const std::string& para : paragraphs) {
        if (wrapWidth <= 0) {
            lines.push_back(para);
            continue;
        }
        // Tokens: a run of ASCII non-space characters, one space, or one wide character.
        std::vector<std::string> tokens;
        std::string word;
        for (const std::string& cp : codePoints(para)) {
            if (cp == " " || isWide(cp)) {
                if (!word.empty()) tokens.push_back(word), word.clear();
                tokens.push_back(cp);
            } else {
                word += cp;
            }
        }
        if (!word.empty()) tokens.push_back(word);

        std::string line;
        float width = 0;
        // Ends the current line without its trailing spaces, which would otherwise count in its
        // width.
        auto flush = [&]() {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
            line.clear();
            width = 0;
        };
        for (const std::string& tok : tokens) {
            float w = lineWidth(tok, fontSize);
            if (tok == " " && line.empty() && !lines.empty()) continue;  // no leading space after a break
            // At font size 20 and width 50, "ab cde" reaches 30 after the space; "cde" would make
            // 60, so "ab" is flushed and "cde" starts a line. The empty check avoids a blank line
            // before an overlong token.
            if (width + w > wrapWidth && !line.empty()) {
                flush();
                if (tok == " ") continue;
            }
            if (w > wrapWidth && tok.size() > 1) {
                // A word longer than the line: cut it between characters.
                for (const std::string& cp : codePoints(tok)) {
                    float cw = advance(cp, fontSize);
                    // At the same sizes "abcdefg" is 70 wide: "abcde" fills 50, and "f" starts the
                    // next line.
                    if (width + cw > wrapWidth && !line.empty()) flush();
                    line += cp;
                    width += cw;
                }
                continue;
            }
            line += tok;
            width += w;
        }
        // Also gives an empty paragraph its blank line.
        flush();
    }
    return lines;
}

Size measure(const std::string& utf8, float fontSize, float wrapWidth) {
    std::vector<std::string> lines = wrap(utf8, fontSize, wrapWidth);
    float width = 0;
    for (const std::string& l : lines) width = std::max(width, lineWidth(l, fontSize));
    if (wrapWidth > 0) width = wrapWidth;
    return Size(width, fontSize * static_cast<float>(lines.size()));
}

}  // namespace text
}  // namespace engine
