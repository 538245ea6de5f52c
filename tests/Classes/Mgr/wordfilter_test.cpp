#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConstTable/ConstTableMgr.h"
#include "Mgr/WordFilterMgr.h"
#include "base/Log.h"

namespace {

// Words given in the table's key order.
class WordFilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        m_nSink = engine::Log::addSink([this](const std::string& line) { m_vecLogs.push_back(line); });
    }
    void TearDown() override {
        filter()->setWordSource(nullptr);
        ConstTableMgr::destroyInstance();
        engine::Log::removeSink(m_nSink);
        engine::Log::setEchoToStderr(true);
    }
    static WordFilterMgr* filter() { return WordFilterMgr::getInstance(); }
    static void useWords(const std::vector<std::string>& vecWords) {
        filter()->setWordSource([vecWords](std::vector<std::string>& out) {
            out = vecWords;
            return true;
        });
    }
    size_t logged(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : m_vecLogs) n += line.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> m_vecLogs;
    int m_nSink = 0;
};

const std::string kBadWord3 = "\xE5\x9D\x8F\xE4\xBA\xBA\xE4\xBB\xAC";  // three characters, nine bytes
const std::string kBadWord2 = "\xE5\x9D\x8F\xE8\x9B\x8B";              // two characters

TEST_F(WordFilterTest, MasksTheFirstBannedWordFoundInMixedTexts) {
    ASSERT_NE(filter(), nullptr);
    EXPECT_TRUE(filter()->init());
    useWords({kBadWord3, "spam", kBadWord2, "bad"});
    struct Case {
        std::string text, safe;
    };
    const std::vector<Case> cases = {
        {kBadWord3, "***"},
        {"hi " + kBadWord3 + "!", "hi ***!"},
        {"spam and spam", "**** and ****"},               // every occurrence
        {"spam " + kBadWord2, "**** " + kBadWord2},       // only the first word by key order
        {"bad " + kBadWord2 + " x", "bad ** x"},          // the earlier key wins, not the earlier place
        {"Spam", "Spam"},                                 // bytes, so case counts
        {"clean name \xE5\x90\x8D", "clean name \xE5\x90\x8D"},
        {"", ""},
        {"badbad", "******"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filter()->getSafeString(c.text), c.safe) << c.text;
        EXPECT_EQ(filter()->isPassWordFilter(c.text), c.safe == c.text) << c.text;
    }
}

TEST_F(WordFilterTest, EmptyListPassesEverythingAndEmptyRowsAreSkipped) {
    useWords({});
    EXPECT_EQ(filter()->getSafeString("spam"), "spam");
    EXPECT_TRUE(filter()->isPassWordFilter("anything at all"));

    // An empty row would otherwise match every text and end the search before the real words.
    useWords({"", "spam"});
    EXPECT_EQ(filter()->getSafeString("no spam"), "no ****");
    EXPECT_GE(logged("CHECKC(!strWord.empty())"), 1u);
}

TEST_F(WordFilterTest, WithoutTheTableTextsPassUnchangedAndTheFailureIsLogged) {
    const char kLine[] = "IF_NOT(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_word_filter, vecKey))";
    // The default source reads the table registry, which has nothing loaded here.
    ConstTableMgr::destroyInstance();
    EXPECT_EQ(filter()->getSafeString("spam"), "spam");
    EXPECT_EQ(logged(kLine), 1u);

    filter()->setWordSource([](std::vector<std::string>&) { return false; });
    EXPECT_TRUE(filter()->isPassWordFilter("spam"));
    EXPECT_EQ(logged(kLine), 2u);
}

}  // namespace
