/*
 * Checks how text is measured, cut and wrapped, on strings short enough to work out by hand. At
 * font size 20 a narrow character counts 10 and a wide one 20, so the mixed string comes to 60.
 * The label test then expects its size to follow from the same widths.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/TextMetrics.h"
#include "base/Ref.h"
#include "scene/Label.h"

using namespace engine;

namespace {

TEST(TextMetrics, CountsAndCutsCodePointsNeverSplittingACharacter) {
    const std::string mixed = "ab\xE4\xB8\xAD\xE6\x96\x87";  // "ab" and two wide characters
    EXPECT_EQ(text::codePointCount(mixed), 4u);
    EXPECT_EQ(text::utf8Prefix(mixed, 3), "ab\xE4\xB8\xAD");
    EXPECT_EQ(text::utf8Prefix(mixed, 99), mixed);
    // A cut sequence counts as single bytes and never reads past the end.
    EXPECT_EQ(text::codePointCount("\xE4\xB8"), 2u);
    EXPECT_FLOAT_EQ(text::lineWidth(mixed, 20), 10 + 10 + 20 + 20);
}

struct WrapCase {
    std::string text;
    float width;
    std::vector<std::string> lines;
};

TEST(TextMetrics, WrapsAtSpacesOrBetweenWideCharacters) {
    // A width of 0 sets no limit, and a line may fill its width exactly: "a b" takes 30 of 30.
    const std::vector<WrapCase> cases = {
        {"hello world", 0, {"hello world"}},
        {"hello world", 60, {"hello", "world"}},
        {"a b c", 30, {"a b", "c"}},
        {"line1\nline2", 0, {"line1", "line2"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 40, {"\xE4\xB8\x80\xE4\xB8\x80", "\xE4\xB8\x80"}},
        {"", 100, {""}},
    };
    for (const WrapCase& c : cases) EXPECT_EQ(text::wrap(c.text, 20, c.width), c.lines) << c.text << " @" << c.width;
}

TEST(TextMetrics, LabelSizeFollowsTheMetrics) {
    Label* l = Label::createWithSystemFont("abcd", "", 20);
    EXPECT_EQ(l->getContentSize(), Size(40, 20));
    // Three characters of 10 fit in 30, so "abcd" needs two lines and the height becomes 40.
    l->setDimensions(30, 0);
    EXPECT_EQ(l->getContentSize(), Size(30, 40));
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace
