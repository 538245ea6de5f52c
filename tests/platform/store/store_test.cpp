/*
 * Tests the saved key-value store against real files in a temporary folder made for each test. The
 * store and the file helper are singletons, so the fixture destroys them before and after a test,
 * and a restart is played by destroying the store and letting the next access read the file again.
 * Log lines are caught in a list through a sink, which lets a test check why a file was refused as
 * well as what the store returned.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "files/FileUtils.h"
#include "store/UserDefault.h"

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;

namespace {

// Stream-buffer iterators copy the bytes unchanged, blanks and line ends included. A file that
// cannot be opened gives an empty string.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftover instances go first, so the store is created anew and finds the writable path
        // set below.
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        // mkdtemp writes the real name over the X characters, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/store_test_XXXXXX";
        m_root = mkdtemp(pattern);
        ASSERT_TRUE(FileUtils::getInstance()->setWritablePath(m_root));
        m_file = m_root + "/UserDefault.json";
        engine::Log::setEchoToStderr(false);
        m_sink = engine::Log::addSink([this](const std::string& line) { m_logs.push_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away. The
        // singletons follow, and the folder is deleted last, when no store is left to write into
        // it.
        engine::Log::removeSink(m_sink);
        engine::Log::setEchoToStderr(true);
        UserDefault::destroyInstance();
        FileUtils::destroyInstance();
        fs::remove_all(m_root);
    }
    UserDefault* store() { return UserDefault::getInstance(); }
    // As if the program ended and started again.
    void restart() { UserDefault::destroyInstance(); }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::string m_root, m_file;
    std::vector<std::string> m_logs;
    int m_sink = 0;
};

TEST_F(StoreTest, ValuesSurviveARestart) {
    EXPECT_EQ(store()->getIntegerForKey("close_sound"), 0);
    EXPECT_EQ(store()->getIntegerForKey("close_sound", 7), 7);
    EXPECT_EQ(store()->getStringForKey("notify_short", "none"), "none");
    EXPECT_FALSE(fs::exists(m_file));  // reading writes nothing

    EXPECT_TRUE(store()->setIntegerForKey("close_sound", 1));
    // The smallest int is written as a difference because 2147483648 does not fit an int literal.
    EXPECT_TRUE(store()->setIntegerForKey("big", -2147483647 - 1));
    EXPECT_TRUE(store()->setStringForKey("input_account_name", "A1B2C3"));
    EXPECT_TRUE(store()->setStringForKey("empty", ""));
    EXPECT_TRUE(store()->setStringForKey("quotes", "say \"hi\"\n\\ \xE4\xBD\xA0"));
    restart();

    EXPECT_EQ(store()->getIntegerForKey("close_sound", 5), 1);
    EXPECT_EQ(store()->getIntegerForKey("big"), -2147483647 - 1);
    EXPECT_EQ(store()->getStringForKey("input_account_name"), "A1B2C3");
    EXPECT_EQ(store()->getStringForKey("empty", "default"), "");  // stored empty is not missing
    EXPECT_EQ(store()->getStringForKey("quotes"), "say \"hi\"\n\\ \xE4\xBD\xA0");
    EXPECT_EQ(store()->getFilePath(), m_file);
}

// Setting a text under a key drops the integer held there, and the restart shows that the dropped
// value is gone from the file too. The text 3A is not converted to a number: the default comes
// back.
TEST_F(StoreTest, AKeyHoldsOneKindOfValue) {
    store()->setIntegerForKey("slot", 3);
    EXPECT_EQ(store()->getStringForKey("slot", "_"), "_");
    store()->setStringForKey("slot", "3A");
    EXPECT_EQ(store()->getIntegerForKey("slot", -1), -1);
    restart();
    EXPECT_EQ(store()->getStringForKey("slot"), "3A");
    EXPECT_EQ(store()->getIntegerForKey("slot", -1), -1);
}

TEST_F(StoreTest, BadKeysAndTextsAreRefused) {
    EXPECT_FALSE(store()->setIntegerForKey("", 1));
    EXPECT_FALSE(store()->setStringForKey("", "x"));
    // The length is given because a string built from the bare literal would stop at the zero byte
    // and become a plain "a".
    EXPECT_FALSE(store()->setStringForKey(std::string("a\0b", 3), "x"));
    EXPECT_FALSE(store()->setStringForKey("text", std::string("a\0b", 3)));
    EXPECT_TRUE(logged("CHECKF("));
    EXPECT_EQ(store()->getStringForKey("text", "none"), "none");
    EXPECT_FALSE(fs::exists(m_file));
}

// A file is taken whole or not at all. The fifth text holds a good close_sound of 1 but lacks its
// strings section, and the store must still answer with the default 9. An empty file counts as
// corrupt, not as missing.
TEST_F(StoreTest, ACorruptFileGivesDefaultsAndIsKeptAside) {
    const char* corrupt[] = {
        "",
        "not json at all",
        "{\"integers\": {\"close_sound\": 1}, \"strings\": {\"a\": \"b\"}",  // cut short
        "[1, 2, 3]",
        "{\"integers\": {\"close_sound\": 1}}",                             // a section missing
        "{\"integers\": {\"close_sound\": \"1\"}, \"strings\": {}}",        // wrong kind
        "{\"integers\": {\"close_sound\": 1.5}, \"strings\": {}}",
        "{\"integers\": {\"close_sound\": 3000000000}, \"strings\": {}}",   // out of range
        "{\"integers\": {}, \"strings\": {\"a\": 5}}",
    };
    for (const char* text : corrupt) {
        // The old store must be gone before the file is written, or it would answer from memory.
        // The stream is a temporary, closed at the end of its statement, so the text is on disk
        // before store() reads it.
        restart();
        fs::remove(m_file + ".corrupt");
        std::ofstream(m_file, std::ios::binary) << text;
        m_logs.clear();

        EXPECT_EQ(store()->getIntegerForKey("close_sound", 9), 9) << text;
        EXPECT_EQ(store()->getStringForKey("a", "d"), "d") << text;
        EXPECT_TRUE(logged("CHECKF(parse(")) << text;
        EXPECT_TRUE(logged("kept aside")) << text;
        EXPECT_EQ(readText(m_file + ".corrupt"), text) << text;
        EXPECT_FALSE(fs::exists(m_file)) << text;

        // The store goes on with a fresh file.
        EXPECT_TRUE(store()->setIntegerForKey("close_sound", 1)) << text;
        // A second restart proves that the fresh file can be read back, not just that the value is
        // in memory.
        restart();
        m_logs.clear();
        EXPECT_EQ(store()->getIntegerForKey("close_sound"), 1) << text;
        EXPECT_FALSE(logged("CHECKF(parse(")) << text;
    }
}

TEST_F(StoreTest, AnOversizedFileIsKeptAsideUnread) {
    // A valid store grown past the bound: no longer read whole, but kept aside as a corrupt one.
    std::string strBig = "{\"integers\": {\"close_sound\": 1}, \"strings\": {\"notify_long\": \"";
    // The filler alone is as long as the limit, so with the JSON around it the file is over the
    // limit whatever its value.
    strBig.append(UserDefault::kMaxFileSize, 'n');
    strBig += "\"}}";
    std::ofstream(m_file, std::ios::binary) << strBig;
    EXPECT_EQ(store()->getIntegerForKey("close_sound", 9), 9);
    EXPECT_TRUE(logged("CHECKF(uint64_t(st.st_size) <= kMaxFileSize)"));
    EXPECT_TRUE(logged("too large, kept aside"));
    EXPECT_EQ(fs::file_size(m_file + ".corrupt"), strBig.size());
    EXPECT_FALSE(fs::exists(m_file));
}

TEST_F(StoreTest, TheFileIsForItsOwnerAlone) {
    // An older file readable by all is tightened when read, and every rewrite is made so.
    std::ofstream(m_file, std::ios::binary) << "{\"integers\": {\"close_sound\": 1}, \"strings\": {}}";
    fs::permissions(m_file, fs::perms(0644));
    EXPECT_EQ(store()->getIntegerForKey("close_sound"), 1);
    EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::mask, fs::perms(0600));
    fs::permissions(m_file, fs::perms(0644));
    EXPECT_TRUE(store()->setStringForKey("input_account_name", "A1B2"));
    EXPECT_EQ(fs::status(m_file).permissions() & fs::perms::mask, fs::perms(0600));
}

// Six threads make 25 rounds of two writes, 300 in all, to keys that do not overlap; k2_7, for
// example, holds 207. The fixture has not touched the store yet, so its creation is raced as well.
// Reading back after a restart shows a lost write as -1 or an empty text.
TEST_F(StoreTest, ConcurrentWritersAllLand) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        // The thread number is captured by value, since the loop changes it while the thread runs.
        threads.emplace_back([this, t] {
            for (int i = 0; i < 25; ++i) {
                std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
                EXPECT_TRUE(store()->setIntegerForKey(key, t * 100 + i));
                EXPECT_TRUE(store()->setStringForKey("s" + key, key));
                EXPECT_EQ(store()->getIntegerForKey(key), t * 100 + i);
            }
        });
    }
    for (auto& th : threads) th.join();
    restart();
    for (int t = 0; t < 6; ++t) {
        for (int i = 0; i < 25; ++i) {
            std::string key = "k" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(store()->getIntegerForKey(key, -1), t * 100 + i);
            EXPECT_EQ(store()->getStringForKey("s" + key), key);
        }
    }
}

}  // namespace
