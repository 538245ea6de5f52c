// The game's file forms (password archives, unpacking, byte-order marks) and the content-length
// query.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "Global/FileHelper.h"
#include "Global/HttpHelper.h"
#include "files/FileUtils.h"
#include "files/ZipWriter.h"
#include "platform/net/LoopbackServer.h"
#include "support/Harness.h"

namespace fs = std::filesystem;

namespace {

// Exercises FileHelper on real archives in a temporary directory and HttpHelper against a local
// server. The fixture gives each test an empty directory and makes it the writable path of a fresh
// FileUtils; makeZip() puts archives there and readFile() reads back what was unpacked. Reading or
// looking up a member takes the full path of the archive, while decompress() takes a name relative
// to the writable path. Failures are expected as return values: false, an empty string or -1.
class FileHelperTest : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        // mkdtemp() writes the unique name over the X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/corvelline-filehelper-XXXXXX";
        char* dir = mkdtemp(pattern);
        ASSERT_NE(dir, nullptr);
        // The closing slash matters: file names are appended to the root directly, and the parent
        // folder is worked out from it further down.
        m_strRoot = std::string(dir) + "/";
        engine::FileUtils::destroyInstance();
        ASSERT_TRUE(engine::FileUtils::getInstance()->setWritablePath(m_strRoot));
    }
    void TearDown() override {
        // The instance still points at the directory, so it goes first. The error code overload
        // keeps a failed removal from throwing out of the teardown.
        engine::FileUtils::destroyInstance();
        std::error_code ec;
        fs::remove_all(m_strRoot, ec);
        World::TearDown();
    }

    // An archive in the writable path; names ending in "/" are folders.
    std::string makeZip(const std::string& name, const std::vector<std::pair<std::string, std::string>>& members,
                        const std::string& password = "") {
        std::string path = m_strRoot + name;
        engine::ZipWriter zip;
        EXPECT_TRUE(zip.open(path));
        // Member names must not be empty, since the last character decides between folder and
        // file. The password applies to files only, and members are stored in the order given.
        for (const auto& m : members)
            EXPECT_TRUE(m.first.back() == '/' ? zip.addFolder(m.first) : zip.addFile(m.first, m.second, password));
        // The archive's directory is written at its end, so it has to be closed before anything
        // can read it.
        EXPECT_TRUE(zip.close());
        return path;
    }
    static std::string text(const std::vector<unsigned char>& v) { return std::string(v.begin(), v.end()); }
    std::string readFile(const std::string& rel) { return engine::FileUtils::getInstance()->getStringFromFile(m_strRoot + rel); }

    std::string m_strRoot;
};

TEST_F(FileHelperTest, ZipMemberNeedsItsExactNameAndPassword) {
    std::string zip = makeZip("config.zip", {{"audio.csv", "id,file\n1,a.mp3\n"}, {"Card.csv", "id\n"}}, "s3cret");
    std::vector<unsigned char> out;
    ASSERT_TRUE(FileHelper::getFileDataFromZip(zip, "audio.csv", "s3cret", out));
    EXPECT_EQ(text(out), "id,file\n1,a.mp3\n");

    struct Case {
        const char* name;
        std::string zip, member, password;
    };
    // Each row departs from the successful call above in one respect, so each refusal has a single
    // cause. "card.csv" differs from the stored "Card.csv" only in case.
    const Case refused[] = {
        {"wrong password", zip, "audio.csv", "s3creT"},
        {"no password", zip, "audio.csv", ""},
        {"other case", zip, "card.csv", "s3cret"},
        {"missing member", zip, "vip.csv", "s3cret"},
        {"empty member", zip, "", "s3cret"},
        {"missing archive", m_strRoot + "none.zip", "audio.csv", "s3cret"},
    };
    for (const Case& c : refused) {
        // The buffer starts with three bytes in it, so finding it empty shows that a failed read
        // clears old content and does not merely leave it alone.
        out.assign(3, 'x');
        EXPECT_FALSE(FileHelper::getFileDataFromZip(c.zip, c.member, c.password, out)) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }

    // No password is needed to ask whether a member exists, even for an encrypted one, because a
    // zip keeps its member names readable.
    EXPECT_TRUE(FileHelper::isExistFileFromZip(zip, "Card.csv"));
    EXPECT_FALSE(FileHelper::isExistFileFromZip(zip, "card.csv"));
    EXPECT_FALSE(FileHelper::isExistFileFromZip(zip, ""));
    EXPECT_FALSE(FileHelper::isExistFileFromZip("", "Card.csv"));
    EXPECT_FALSE(FileHelper::isExistFileFromZip(m_strRoot + "none.zip", "Card.csv"));
}

TEST_F(FileHelperTest, GarbageInPlaceOfAnArchiveIsRefused) {
    // At 300 bytes the file is longer than the 22-byte end record of a zip, so it is refused for
    // its content and not for being too short.
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(std::string(300, '\x50'), "junk.zip"));
    std::vector<unsigned char> out;
    EXPECT_FALSE(FileHelper::getFileDataFromZip(m_strRoot + "junk.zip", "a.csv", "", out));
    EXPECT_FALSE(FileHelper::isExistFileFromZip(m_strRoot + "junk.zip", "a.csv"));
    EXPECT_FALSE(FileHelper::decompress("junk.zip"));
}

TEST_F(FileHelperTest, DecompressUnpacksFoldersAndFilesIntoTheWritablePath) {
    std::string big(5000, 'q');  // several 1024-byte blocks
    // "spine/" has no entry of its own, unlike "ui/", so unpacking must create missing parent
    // folders. The 5000 bytes make four full blocks and a last one of 904, which catches a lost or
    // padded tail.
    makeZip("res.zip", {{"ui/", ""}, {"ui/LayerShop.csb", "{}"}, {"spine/boss.json", big}, {"md5.txt", "a b\n"}});
    ASSERT_TRUE(FileHelper::decompress("res.zip"));
    EXPECT_TRUE(fs::is_directory(m_strRoot + "ui"));
    EXPECT_EQ(readFile("ui/LayerShop.csb"), "{}");
    EXPECT_EQ(readFile("spine/boss.json"), big);
    EXPECT_EQ(readFile("md5.txt"), "a b\n");

    EXPECT_FALSE(FileHelper::decompress("none.zip"));
    EXPECT_FALSE(FileHelper::decompress(""));
    // An entry that would leave the writable path refuses the whole archive.
    makeZip("evil.zip", {{"ok.txt", "1"}, {"../outside.txt", "2"}});
    EXPECT_FALSE(FileHelper::decompress("evil.zip"));
    // "ok.txt" stands before the bad entry, so unpacking member by member until the first failure
    // would leave it behind.
    EXPECT_FALSE(fs::exists(m_strRoot + "ok.txt"));
    // The root ends in a slash, so the first parent_path() only drops that slash and the second
    // one reaches the folder above, where "../outside.txt" would land.
    EXPECT_FALSE(fs::exists(fs::path(m_strRoot).parent_path().parent_path() / "outside.txt"));
}

TEST_F(FileHelperTest, ByteOrderMarkIsDroppedOnlyBeforeSomeText) {
    struct Case {
        const char* name;
        std::string data;
        bool null;
        std::string expected;
    };
    // The three mark bytes go only when at least one more byte follows: four bytes become "x",
    // while three stay as they are. The strings with a zero byte need an explicit length, or they
    // would end at "a".
    const Case cases[] = {
        {"null", "", true, ""},
        {"empty", "", false, ""},
        {"mark and text", "\xEF\xBB\xBFid,name\n", false, "id,name\n"},
        {"mark and one byte", "\xEF\xBB\xBFx", false, "x"},
        {"mark alone stays", "\xEF\xBB\xBF", false, "\xEF\xBB\xBF"},
        {"no mark", "id,name", false, "id,name"},
        {"half a mark", "\xEF\xBBid", false, "\xEF\xBBid"},
        {"zero bytes kept", std::string("a\0b", 3), false, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        // A std::string never returns a null data pointer, so the null case needs its own flag.
        const unsigned char* p = c.null ? nullptr : reinterpret_cast<const unsigned char*>(c.data.data());
        EXPECT_EQ(FileHelper::getRemoveBomStringData(p, c.data.size()), c.expected) << c.name;
    }
    // Null data with a length reads nothing.
    EXPECT_EQ(FileHelper::getRemoveBomStringData(nullptr, 100), "");
}

TEST_F(FileHelperTest, ContentLengthOrMinusOneWithItsLogLine) {
    LoopbackServer server([](const HttpExchange& ex) {
        Reply r;
        // The 404 reply still carries a body and its length, so -1 there comes from the status;
        // "/unsized" succeeds but announces no length.
        r.status = ex.path == "/missing" ? 404 : 200;
        r.body = std::string(4321, 'z');
        r.sendLength = ex.path != "/unsized";
        return r;
    });
    EXPECT_EQ(HttpHelper::getHttpFileLength(server.url("/Corvelline.apk")), 4321);
    EXPECT_FALSE(logs().contains("curl_easy_getinfo failed!"));
    for (const char* path : {"/missing", "/unsized"}) {
        // Without clearing, the line logged for the first path would also satisfy the check for
        // the second.
        logs().clear();
        EXPECT_EQ(HttpHelper::getHttpFileLength(server.url(path)), -1) << path;
        EXPECT_TRUE(logs().contains("\"curl_easy_getinfo failed!\"")) << path;
    }
    // Nothing listens on an unused port, so the connection itself fails; the next call has no
    // valid address to connect to. Both give the same -1 as a bad reply.
    EXPECT_EQ(HttpHelper::getHttpFileLength("http://127.0.0.1:" + std::to_string(LoopbackServer::unusedPort())), -1);
    EXPECT_EQ(HttpHelper::getHttpFileLength("not a url"), -1);
}

}  // namespace
