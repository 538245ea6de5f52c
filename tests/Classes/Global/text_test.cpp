/*
 * Tests the string helpers: bounded copying, splitting, replacing, searching, name and text
 * checks, UTF-8 cutting, bit counts, MD5 digests and the filling of table texts. Most tests walk a
 * table of cases and compare both the result and the return value. Refusals are often visible only
 * in the log, so the fixture collects log lines through a sink and the tests count those that
 * contain a given text. The password test also depends on the deployment settings singleton, which
 * the fixture destroys after each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Global/TextFormat.h"
#include "Global/TextHelper.h"
#include "base/Log.h"
#include "config/DeploySettings.h"

namespace {

class TextHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // The sink captures this fixture, so TearDown must remove it before the object goes away;
        // otherwise a later log line would call into a dead fixture.
        m_nSink = engine::Log::addSink([this](const std::string& line) { m_vecLogs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::removeSink(m_nSink);
        engine::Log::setEchoToStderr(true);
        // Drops settings loaded by one test, so that the password test can start from an instance
        // without salts.
        engine::DeploySettings::destroyInstance();
    }
    // Counts lines that contain the text, not occurrences: a line with two matches adds one.
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : m_vecLogs) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> m_vecLogs;
    int m_nSink = 0;
};

TEST_F(TextHelperTest, SafeCopyCutsAtTheRoomGiven) {
    struct Case {
        const char* src;
        int size;
        bool ok;
        const char* result;
    };
    const Case cases[] = {
        {"abc", 4, true, "abc"},
        {"abcd", 4, false, "abc"},
        {"", 1, true, ""},
        {"a", 1, false, ""},
        {nullptr, 4, false, ""},
    };
    for (const Case& c : cases) {
        char dst[8];
        // The fill makes an overrun visible: whatever the copy leaves alone still reads 'Z'.
        std::memset(dst, 'Z', sizeof(dst));
        EXPECT_EQ(SafeCopy(dst, c.src, c.size), c.ok) << c.size;
        EXPECT_STREQ(dst, c.result);
        // The size includes the closing zero, so with size 4 the last byte that may be written is
        // dst[3] and dst[4] must be untouched.
        EXPECT_EQ(dst[c.size], 'Z') << "wrote past the room";
    }
    char dst[4] = "xy";
    EXPECT_FALSE(SafeCopy(nullptr, "abc", 4));
    EXPECT_FALSE(SafeCopy(dst, "abc", 0));
    EXPECT_STREQ(dst, "xy");  // nothing written without room
}

// A trailing delimiter yields a last empty piece, and an empty text yields one empty piece, while
// an empty delimiter yields none. The limit ends the loop after limit + 1 pieces and logs it:
// "a,b," with limit 1 gives "a" and "b" and loses the final empty piece.
TEST_F(TextHelperTest, SplitKeepsEmptyPiecesAndStopsPastItsLimit) {
    struct Case {
        std::string text, delimiter;
        int limit;
        std::vector<std::string> pieces;
        bool limitLogged;
    };
    const std::vector<Case> cases = {
        {"a,b,", ",", 100, {"a", "b", ""}, false},
        {"a,b,", ",", 1, {"a", "b"}, true},
        {"", ",", 10, {""}, false},
        {"a,,b", ",", 10, {"a", "", "b"}, false},
        {"1::22::333", "::", 10, {"1", "22", "333"}, false},
        {"a,b,c", ",", 2, {"a", "b", "c"}, true},  // limit + 1 pieces, then the log
        {"a,b,c", ",", 3, {"a", "b", "c"}, false},
        {"abc", "", 10, {}, false},
    };
    for (const Case& c : cases) {
        m_vecLogs.clear();
        std::vector<std::string> out;
        // The pieces are appended to the vector, which is why each case starts with a fresh one.
        SpiltString(c.text, c.delimiter, out, c.limit);
        EXPECT_EQ(out, c.pieces) << c.text << " / " << c.limit;
        EXPECT_EQ(logged("\"DEAD_LOCK_BREAK\"") == 1, c.limitLogged) << c.text << " / " << c.limit;
    }
    // A long list at the limit the table reader uses does not run on.
    std::string longText;
    // 5000 items of "x," would split into 5001 pieces, far past the limit of 1000 used below.
    for (int i = 0; i < 5000; ++i) longText += "x,";
    std::vector<std::string> out{"kept"};
    SpiltString(longText, ",", out, 1000);
    // One entry that was there before, plus limit + 1 = 1001 new pieces.
    EXPECT_EQ(out.size(), 1u + 1001u);  // appended, not replaced
    EXPECT_EQ(out.front(), "kept");
}

// The search goes on behind the inserted text. With "aa", "a" and "aa" each original letter is
// replaced once, giving "aaaa" and a count of 2; searching the insertion again would never end.
TEST_F(TextHelperTest, ReplaceCountsAndNeverReplacesItsOwnInsertion) {
    struct Case {
        std::string text;
        const char* from;
        const char* to;
        bool all;
        int count;
        std::string result;
    };
    const std::vector<Case> cases = {
        {"aaa", "a", "b", true, 3, "bbb"},
        {"aaa", "a", "b", false, 1, "baa"},
        {"aa", "a", "aa", true, 2, "aaaa"},
        {"x-y-z", "-", "", true, 2, "xyz"},
        {"abc", "d", "e", true, 0, "abc"},
        {"", "a", "b", true, 0, ""},
    };
    for (const Case& c : cases) {
        std::string s = c.text;
        EXPECT_EQ(ReplaceStdString(s, c.from, c.to, c.all), c.count) << c.text;
        EXPECT_EQ(s, c.result);
    }
    std::string s = "abc";
    EXPECT_EQ(ReplaceStdString(s, nullptr, "x", true), 0);
    EXPECT_EQ(ReplaceStdString(s, "", "x", true), 0);
    // Both the null and the empty search text are refused by this check, hence two lines.
    EXPECT_EQ(logged("CHECKF(pszOld && ::strlen(pszOld) > 0)"), 2u);
    // A null replacement is refused, whereas an empty one is valid and deletes the match, as
    // "x-y-z" to "xyz" shows above.
    EXPECT_EQ(ReplaceStdString(s, "a", nullptr, true), 0);
    EXPECT_EQ(logged("CHECKF(pszNew && ::strlen(pszNew) >= 0)"), 1u);
    EXPECT_EQ(s, "abc");
}

TEST_F(TextHelperTest, RegularSearchAndThePlainInOrderSearch) {
    EXPECT_TRUE(FindRegularSubString("HELLO AB12CD", "A.*B.*1.*2.*C.*D"));
    // After the only A comes "12CD", which holds no B, so the order of the pieces matters and not
    // just their presence.
    EXPECT_FALSE(FindRegularSubString("HELLO BA12CD", "A.*B.*1.*2.*C.*D"));
    EXPECT_TRUE(FindRegularSubString("order 42", "[0-9]+$"));
    EXPECT_FALSE(FindRegularSubString("anything", ""));
    EXPECT_FALSE(FindRegularSubString("a(b", "("));  // invalid: finds nothing
    // A long subject must still be searched to its end without failing.
    EXPECT_TRUE(FindRegularSubString(std::string(5000, 'x') + "END", "END$"));

    const std::vector<std::string> code = {"A", "B", "1", "2", "C", "D"};
    EXPECT_TRUE(FindPiecesInOrder("my code is xAyB-1-2zzCD!", code));
    // The A is found at index 3, and only "21" follows it, so the search for B fails although the
    // text has one earlier.
    EXPECT_FALSE(FindPiecesInOrder("DCBA21", code));
    EXPECT_FALSE(FindPiecesInOrder("AB12C", code));
    // Characters that a regular expression would read as operators are plain here.
    EXPECT_FALSE(FindPiecesInOrder("AXB", {"A", ".", "B"}));
    EXPECT_TRUE(FindPiecesInOrder("A.B", {"A", ".", "B"}));
    EXPECT_FALSE(FindPiecesInOrder("((((", {"(", "*", "+"}));
    // An empty list of pieces counts as not found, so a missing code cannot match every text.
    EXPECT_FALSE(FindPiecesInOrder("abc", {}));
    // A piece is consumed once: the same letter twice needs two occurrences.
    EXPECT_FALSE(FindPiecesInOrder("A", {"A", "A"}));
    EXPECT_TRUE(FindPiecesInOrder("A-A", {"A", "A"}));
}

TEST_F(TextHelperTest, NameAndTextChecks) {
    // The longest accepted name is 31 bytes; 32 is refused, and so are an empty name and a second
    // argument of 0.
    EXPECT_TRUE(CheckName(std::string(31, 'n'), 7));
    EXPECT_FALSE(CheckName(std::string(32, 'n'), 7));
    EXPECT_FALSE(CheckName("", 7));
    EXPECT_FALSE(CheckName("name", 0));
    EXPECT_TRUE(CheckName("\xE5\x90\x8D\xE5\xAD\x97", 7));  // counted in bytes

    EXPECT_FALSE(StrSqlCheck(nullptr));
    EXPECT_TRUE(StrSqlCheck(""));
    EXPECT_TRUE(StrSqlCheck("Plain name-1_2 (x) $ & * + ~"));
    EXPECT_TRUE(StrSqlCheck("\xE5\x90\x8D\xE5\xAD\x97"));  // bytes from 128 up pass
    // Each refused character is placed between two harmless letters, so a failure can come only
    // from that character. The list covers punctuation as well as control characters such as tab,
    // newline and 0x1F.
    for (char c : std::string("!\"#%',/;<=>?@[\\]\t\n\x01\x1F")) {
        char text[] = {'a', c, 'b', '\0'};
        EXPECT_FALSE(StrSqlCheck(text)) << static_cast<int>(c);
    }
}

// When the limit falls inside a character, the whole character is dropped. Two 3-byte characters
// cut at 4 or 5 bytes both keep just the first 3 bytes, and "ab" with a 4-byte character cut at 5
// keeps "ab". The kept text may therefore be shorter than the limit.
TEST_F(TextHelperTest, Utf8CutNeverEndsInsideACharacter) {
    struct Case {
        std::string text;
        size_t maxBytes;
        std::string kept;
    };
    const std::string two = "\xC3\xA9", three = "\xE5\x85\xAC", four = "\xF0\x9F\x98\x80";
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"a" + two, 2, "a"},
        {"a" + two, 3, "a" + two},
        {three + three, 4, three},
        {three + three, 5, three},
        {"ab" + four, 5, "ab"},
        {four, 0, ""},
        {"\x80\x80\x80\x80\x80", 3, "\x80\x80\x80"},  // no character there: a plain cut
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8CutBytes(c.text, c.maxBytes), c.kept) << c.text << " " << c.maxBytes;
}

// Bit_count looks at the lowest n bits of the mask. In 0x100 only bit 8 is set, so n = 8 sees
// nothing; INT64_MIN has only bit 63, which needs n = 64. An n above 64 counts as 64, and zero or
// a negative n gives 0.
TEST_F(TextHelperTest, BitsAndHexDigits) {
    struct Case {
        int64_t mask;
        int n, count;
    };
    const Case cases[] = {
        {0xFF, 4, 4}, {0xFF, 8, 8}, {0x100, 8, 0}, {-1, 64, 64}, {-1, 100, 64},
        {INT64_MIN, 64, 1}, {INT64_MIN, 63, 0}, {5, 0, 0}, {5, -3, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Bit_count(c.mask, c.n), c.count) << c.mask << "/" << c.n;
    EXPECT_EQ(byte2Hex(0x00), "00");
    EXPECT_EQ(byte2Hex(0x0A), "0A");
    EXPECT_EQ(byte2Hex(0xFF), "FF");
}

// The digests are compared as upper-case hex. The last two texts, of 62 and 80 bytes, do not fit
// into one 64-byte block with the padding and length, so they also exercise the step from block to
// block.
TEST_F(TextHelperTest, Md5OfTheRfc1321Suite) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const std::vector<Case> cases = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const Case& c : cases) EXPECT_EQ(calcMD5(c.text), c.digest) << c.text;
}

// Each round appends its own salt to the previous round's result and takes the MD5 of that, so
// both the order of the calls and the order of the salts change the final digest. Without loaded
// settings the result is empty and the failed check is logged.
TEST_F(TextHelperTest, PasswordDigestRoundsUseTheDeploymentSaltsInOrder) {
    engine::DeploySettings* pSettings = engine::DeploySettings::getInstance();
    // Without the settings no digest is made up.
    EXPECT_EQ(calcPasswordRoundFinal("secret"), "");
    EXPECT_GE(logged("IF_NOT(!strSalt.empty())"), 1u);

    ASSERT_TRUE(pSettings->load(CORVELLINE_RESOURCES_DIR "/deploy.json")) << pSettings->getLastError();
    // The reference points into the settings, so it must not be used after the singleton is
    // destroyed.
    const auto& salts = pSettings->getDigestSalts();
    std::string round1 = calcPasswordRound1("secret");
    std::string round2 = calcPasswordRound2(round1);
    std::string final = calcPasswordRoundFinal(round2);
    EXPECT_EQ(round1, calcMD5("secret" + salts[0]));
    EXPECT_EQ(round2, calcMD5(round1 + salts[1]));
    EXPECT_EQ(final, calcMD5(round2 + salts[2]));
    EXPECT_EQ(final.size(), 32u);
    // A change of case in a single letter must change the digest.
    EXPECT_NE(calcPasswordRound1("secreT"), round1);
}

// FormatTableText: one row per call, with the expected text and whether it was refused.
TEST_F(TextHelperTest, TableTextsAreFilledOnlyWhenPlaceholdersMatch) {
    struct Case {
        const char* label;
        // Wrapping each call lets rows with different argument counts and types share one table,
        // and delays the call until the log has been cleared.
        std::function<std::string()> fn;
        std::string expected;
        bool refused;
    };
    const std::string name = "\xE5\x90\x8D";
    // An accepted text follows the argument's real type rather than the length modifier: 70000
    // under %hd stays 70000 and is not cut to 16 bits, and UINT64_MAX under %d prints unsigned. A
    // refused text comes back exactly as it was given, with %% left undoubled only in accepted
    // texts. Refusal covers a wrong kind or number of arguments, %n, %p, star widths, positional
    // forms, very large widths and a lone percent sign.
    const std::vector<Case> cases = {
        {"int", [] { return FormatTableText("%d days", 3); }, "3 days", false},
        {"two texts", [] { return FormatTableText("%s:%s", "a", std::string("b")); }, "a:b", false},
        {"mixed", [&] { return FormatTableText("Lv.%d %s %.1f%%", 12, name, 7.5f); }, "Lv.12 " + name + " 7.5%", false},
        {"padding", [] { return FormatTableText("%02d:%02d", 5, 17); }, "05:17", false},
        {"64-bit", [] { return FormatTableText("%lld", int64_t(-9000000000LL)); }, "-9000000000", false},
        {"modifier ignored", [] { return FormatTableText("%ld|%hd", int64_t(70000), 70000); }, "70000|70000", false},
        {"unsigned", [] { return FormatTableText("%u", 4000000000u); }, "4000000000", false},
        {"big unsigned as %d", [] { return FormatTableText("%d", UINT64_MAX); }, "18446744073709551615", false},
        {"hex and char", [] { return FormatTableText("%x %X %c", 255, 255, 'A'); }, "ff FF A", false},
        {"width", [] { return FormatTableText("[%5s|%-3d]", "ab", 7); }, "[   ab|7  ]", false},
        {"null text", [] { return FormatTableText("<%s>", static_cast<const char*>(nullptr)); }, "<>", false},
        {"no placeholder", [] { return FormatTableText("100%% sure"); }, "100% sure", false},
        {"kind: text for int", [] { return FormatTableText("%d", "x"); }, "%d", true},
        {"kind: int for text", [] { return FormatTableText("%s", 5); }, "%s", true},
        {"kind: float for int", [] { return FormatTableText("%d", 1.5); }, "%d", true},
        {"kind: int for float", [] { return FormatTableText("%f", 1); }, "%f", true},
        {"too few", [] { return FormatTableText("%d and %d", 1); }, "%d and %d", true},
        {"too many", [] { return FormatTableText("%d", 1, 2); }, "%d", true},
        {"none expected", [] { return FormatTableText("plain", 1); }, "plain", true},
        {"write-back", [] { return FormatTableText("%n", 1); }, "%n", true},
        {"pointer", [] { return FormatTableText("%p", 1); }, "%p", true},
        {"star width", [] { return FormatTableText("%*d", 3, 4); }, "%*d", true},
        {"positional", [] { return FormatTableText("%1$s", "a"); }, "%1$s", true},
        {"huge width", [] { return FormatTableText("%9999d", 1); }, "%9999d", true},
        {"lone percent", [] { return FormatTableText("50%", 1); }, "50%", true},
        {"lone percent, no args", [] { return FormatTableText("50%"); }, "50%", true},
    };
    for (const Case& c : cases) {
        m_vecLogs.clear();
        EXPECT_EQ(c.fn(), c.expected) << c.label;
        // A refusal logs once and a success not at all, so a table error stays traceable though
        // the caller just gets the raw text.
        EXPECT_EQ(logged("FormatTableText placeholders do not match"), c.refused ? 1u : 0u) << c.label;
    }
}

}  // namespace
