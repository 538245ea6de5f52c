#pragma once
#include <string>
#include <vector>

#include "base/Types.h"

namespace engine {

// Deterministic text layout, the same with or without a window: every code point advances
// by half the font size (ASCII) or the full size (anything else); a line is the font size high.
namespace text {

// Code points of a UTF-8 text; a malformed byte counts as one code point.
size_t codePointCount(const std::string& utf8);
// The first `count` code points, never splitting a character.
std::string utf8Prefix(const std::string& utf8, size_t count);
// Splits into code points (each a UTF-8 string).
std::vector<std::string> codePoints(const std::string& utf8);
float advance(const std::string& codePoint, float fontSize);
float lineWidth(const std::string& utf8, float fontSize);
// Lines after breaking at '\n' and, when wrapWidth > 0, at spaces or between wide characters.
std::vector<std::string> wrap(const std::string& utf8, float fontSize, float wrapWidth);
// Size of the laid-out text; width is wrapWidth when wrapping, else the longest line.
Size measure(const std::string& utf8, float fontSize, float wrapWidth);

}  // namespace text
}  // namespace engine
