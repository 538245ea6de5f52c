/*
 * Checks that DeploySettings accepts the shipped deploy.json, refuses damaged variants of it, and
 * names the field at fault. A variant is made by parsing the shipped text, changing the cJSON tree
 * and printing it again, so a case differs from a good file in the one thing under test. Log lines
 * are collected through a sink, which lets tests look for the check that fired. The first test
 * uses the shared instance, which TearDown destroys; the others use objects of their own.
 */
#include <cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Log.h"
#include "config/DeploySettings.h"

using engine::DeploySettings;

namespace {

const std::string kShipped = CORVELLINE_RESOURCES_DIR "/deploy.json";

std::string readText(const std::string& path) {
    // A file that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// True for an empty string, so callers check the length as well.
bool isAlnum(const std::string& s) {
    for (char c : s)
        if (!isalnum((unsigned char)c)) return false;
    return true;
}

// The shipped file with one change applied.
std::string shippedWith(const std::function<void(cJSON* root)>& change) {
    // The shipped file must parse, since the change works directly on its tree.
    std::string text = readText(kShipped);
    cJSON* root = cJSON_Parse(text.c_str());
    change(root);
    char* printed = cJSON_Print(root);
    // Copied before the printed buffer is freed; the buffer and the tree are released separately.
    std::string out = printed;
    cJSON_free(printed);
    cJSON_Delete(root);
    return out;
}

// The result still belongs to root and must not be deleted; it is null if there is no such
// section.
cJSON* section(cJSON* root, const char* name) { return cJSON_GetObjectItemCaseSensitive(root, name); }

// Without a section name the key is looked up at the top level, as for saveDataKey. It replaces an
// existing item and does not add a missing one, so a misspelt key would leave the file unchanged.
void setText(cJSON* root, const char* sectionName, const char* key, const std::string& value) {
    cJSON* parent = sectionName ? section(root, sectionName) : root;
    cJSON_ReplaceItemInObjectCaseSensitive(parent, key, cJSON_CreateString(value.c_str()));
}

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // The sink holds a pointer to the fixture, so TearDown has to remove it before the fixture
        // goes away.
        m_sink = engine::Log::addSink([this](const std::string& line) { m_logs.push_back(line); });
    }
    void TearDown() override {
        engine::Log::removeSink(m_sink);
        engine::Log::setEchoToStderr(true);
        DeploySettings::destroyInstance();
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : m_logs)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> m_logs;
    int m_sink = 0;
};

TEST_F(ConfigTest, ShippedSettingsLoadWithEveryValueInShape) {
    DeploySettings* s = DeploySettings::getInstance();
    ASSERT_TRUE(s->load(kShipped)) << s->getLastError();
    EXPECT_TRUE(s->isLoaded());
    EXPECT_EQ(s->getRc4SendKey().size(), 128u);
    EXPECT_EQ(s->getRc4ReceiveKey().size(), 64u);
    EXPECT_EQ(s->getConfigArchivePassword().size(), 192u);
    EXPECT_EQ(s->getServerArchivePassword().size(), 32u);
    EXPECT_EQ(s->getSaveDataKey().size(), 26u);
    for (const std::string& key : {s->getRc4SendKey(), s->getRc4ReceiveKey(), s->getConfigArchivePassword(),
                                   s->getServerArchivePassword()})
        EXPECT_TRUE(isAlnum(key));
    for (const std::string& salt : s->getDigestSalts()) {
        EXPECT_EQ(salt.size(), 64u);
        EXPECT_TRUE(isAlnum(salt));
    }
    // Written as decimal text, beyond a double's exact range: read digit for digit.
    cJSON* root = cJSON_Parse(readText(kShipped).c_str());
    // Points into the tree, so the tree is deleted after the comparison.
    const cJSON* multiplier = cJSON_GetObjectItemCaseSensitive(section(root, "checkWord"), "multiplier");
    ASSERT_TRUE(cJSON_IsString(multiplier));
    // Compared as text: a value that had gone through a double would come back with other digits.
    EXPECT_EQ(std::to_string(s->getCheckWordMultiplier()), multiplier->valuestring);
    cJSON_Delete(root);
    EXPECT_NE(s->getCheckWordModulus(), 0u);
    // rfind with position 0 can match at the start only, which makes it a test for a prefix.
    for (const std::string& host : {s->getResourceHost(), s->getNoticeHost(), s->getCheckLoginHost(),
                                    s->getBindingHost(), s->getRegistrationUrl()})
        EXPECT_EQ(host.rfind("http://127.0.0.1", 0), 0u) << host;  // loopback for development
}

TEST_F(ConfigTest, NumbersComeAsTextOrAsJsonNumbers) {
    // As text the limit is 2^64 - 1, and one more is refused. As a JSON number it is what a double
    // holds exactly: 9007199254740991 is 2^53 - 1, while 9007199254740993 would turn into
    // 9007199254740992.
    struct Case {
        std::string literal;  // as written in the file
        bool ok;
        uint64_t expected;
    } cases[] = {
        {"\"18446744073709551615\"", true, 18446744073709551615ull},
        {"\"18446744073709551616\"", false, 0},
        {"\"-1\"", false, 0},
        {"\" 12\"", false, 0},
        {"\"\"", false, 0},
        {"1103515245", true, 1103515245},
        {"9007199254740991", true, 9007199254740991ull},
        {"9007199254740993", false, 0},  // would be read as its neighbour
        {"2.5", false, 0},
        {"-3", false, 0},
        {"true", false, 0},
    };
    for (const Case& c : cases) {
        // The marker is printed with its quotes as four characters, and the literal then replaces
        // all four. That way a case can be a bare number or a quoted text, and its digits do not
        // pass through cJSON while the file is made.
        std::string text = shippedWith([](cJSON* root) { setText(root, "checkWord", "multiplier", "@@"); });
        text.replace(text.find("\"@@\""), 4, c.literal);
        // A new object for each case, so a value from an earlier one cannot pass for this one.
        DeploySettings s;
        EXPECT_EQ(s.parse(text), c.ok) << c.literal << " " << s.getLastError();
        if (c.ok) {
            EXPECT_EQ(s.getCheckWordMultiplier(), c.expected);
        } else {
            // The error must start with the section and key, followed by a colon.
            EXPECT_EQ(s.getLastError().rfind("checkWord.multiplier: ", 0), 0u) << s.getLastError();
        }
    }
}

TEST_F(ConfigTest, ABadFieldRefusesTheFileAndNamesTheField) {
    // Some rows keep the right length and break one other rule: 127 letters and a "!" make 128
    // characters, so the character check alone can refuse them. When an item is removed from the
    // salts the error names the whole array, while a bad salt is named with its index.
    struct Case {
        const char* field;
        std::function<void(cJSON*)> change;
    } cases[] = {
        {"rc4.sendKey", [](cJSON* r) { setText(r, "rc4", "sendKey", std::string(127, 'a')); }},
        {"rc4.sendKey", [](cJSON* r) { setText(r, "rc4", "sendKey", std::string(127, 'a') + "!"); }},
        {"rc4.receiveKey", [](cJSON* r) { cJSON_DeleteItemFromObject(section(r, "rc4"), "receiveKey"); }},
        {"checkWord.modulus", [](cJSON* r) { setText(r, "checkWord", "modulus", "0"); }},
        {"archives.configPassword", [](cJSON* r) { setText(r, "archives", "configPassword", "short"); }},
        {"archives.serverPassword",
         [](cJSON* r) {
             // A number where text is expected: the type is refused before any length could be.
             cJSON_ReplaceItemInObjectCaseSensitive(section(r, "archives"), "serverPassword", cJSON_CreateNumber(1));
         }},
        {"digestSalts", [](cJSON* r) { cJSON_DeleteItemFromArray(section(r, "digestSalts"), 2); }},
        {"digestSalts[1]",
         [](cJSON* r) {
             // 64 characters is the right length, so the hyphens are what is refused.
             cJSON_ReplaceItemInArray(section(r, "digestSalts"), 1, cJSON_CreateString(std::string(64, '-').c_str()));
         }},
        {"saveDataKey", [](cJSON* r) { setText(r, nullptr, "saveDataKey", std::string(25, 'k') + "/"); }},
        {"hosts.resource", [](cJSON* r) { setText(r, "hosts", "resource", "127.0.0.1:18080"); }},
        {"hosts.notice", [](cJSON* r) { setText(r, "hosts", "notice", "http://127.0.0.1:18080/"); }},
        {"hosts.binding", [](cJSON* r) { setText(r, "hosts", "binding", "http://bad host"); }},
        {"hosts.checkLogin", [](cJSON* r) { setText(r, "hosts", "checkLogin", "ftp://127.0.0.1"); }},
        {"hosts.registration", [](cJSON* r) { cJSON_DeleteItemFromObject(section(r, "hosts"), "registration"); }},
        {"hosts.webPage", [](cJSON* r) { setText(r, "hosts", "webPage", "javascript:alert(1)"); }},
        {"hosts.resource", [](cJSON* r) { cJSON_DeleteItemFromObject(r, "hosts"); }},
        {"limits.unpackMaxBytes",
         [](cJSON* r) { cJSON_ReplaceItemInObjectCaseSensitive(section(r, "limits"), "unpackMaxBytes", cJSON_CreateNumber(0)); }},
        {"limits.downloadLowSpeedSeconds", [](cJSON* r) { cJSON_DeleteItemFromObject(section(r, "limits"), "downloadLowSpeedSeconds"); }},
        {"limits.downloadTimeoutSeconds", [](cJSON* r) { setText(r, "limits", "downloadTimeoutSeconds", "ten"); }},
    };
    // One object goes through all the cases, so a refused parse has good values that it could
    // spoil.
    DeploySettings s;
    ASSERT_TRUE(s.load(kShipped));
    const std::string goodKey = s.getRc4SendKey();
    for (const Case& c : cases) {
        // Emptied so that the log checks below cannot be met by lines from an earlier case.
        m_logs.clear();
        EXPECT_FALSE(s.parse(shippedWith(c.change))) << c.field;
        EXPECT_EQ(s.getLastError().rfind(std::string(c.field) + ": ", 0), 0u) << s.getLastError();
        EXPECT_TRUE(logged("CHECKF(!read.failed())")) << c.field;
        EXPECT_TRUE(logged(s.getLastError())) << c.field;
        // Refused as a whole: the values loaded before stay.
        EXPECT_TRUE(s.isLoaded());
        EXPECT_EQ(s.getRc4SendKey(), goodKey);
    }
    // The registration address is a whole address and may end with a slash.
    EXPECT_TRUE(s.parse(shippedWith([](cJSON* r) { setText(r, "hosts", "registration", "https://reg.example/"); })));
    EXPECT_EQ(s.getRegistrationUrl(), "https://reg.example/");
    // The web page is a whole address too, and a deployment may have none.
    EXPECT_TRUE(s.parse(shippedWith([](cJSON*) {})));
    EXPECT_EQ(s.getWebPageUrl().rfind("http://", 0), 0u);
    EXPECT_TRUE(s.parse(shippedWith([](cJSON* r) { cJSON_DeleteItemFromObject(section(r, "hosts"), "webPage"); })));
    // The address read two lines earlier must not linger: a parse that succeeds replaces the old
    // value with an empty one.
    EXPECT_EQ(s.getWebPageUrl(), "");
}

TEST_F(ConfigTest, MissingOrMalformedFileIsAClearError) {
    DeploySettings s;
    EXPECT_FALSE(s.load("/nonexistent/deploy.json"));
    EXPECT_NE(s.getLastError().find("/nonexistent/deploy.json"), std::string::npos);
    EXPECT_FALSE(s.isLoaded());
    // The last three are valid JSON, but their top level is not an object.
    for (const char* text : {"", "{", "[]", "null", "\"text\""}) {
        EXPECT_FALSE(s.parse(text)) << text;
        EXPECT_FALSE(s.getLastError().empty()) << text;
    }
    EXPECT_FALSE(s.isLoaded());
    EXPECT_TRUE(logged("deploy settings"));
}

}  // namespace
