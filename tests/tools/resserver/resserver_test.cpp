// The local resource server: what it serves, the manifest it makes and its faults, seen through
// a plain HTTP client.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/Md5.h"
#include "resserver/ResServer.h"

using resserver::Fault;
using resserver::ManifestStyle;
using resserver::ResServer;

namespace {

// Drives the local resource server over real HTTP and checks what a client sees. A test sets
// files, faults or manifest styles on a ResServer by folder-relative path, then requests the same
// paths under "/mossgrange/" through libcurl and compares status, body and announced length. The
// fixture starts a server with five small files before its tests, and later setter calls take
// effect on the running server, so their order against the fetches matters. The last test builds
// its own server from a folder on disk.
struct Fetched {
    CURLcode eResult = CURLE_OK;
    long nStatus = 0;
    std::string strBody;
    double dLength = -1;  // Content-Length as announced
};

// libcurl may deliver one body in several chunks, so this appends. The explicit byte count keeps
// NUL bytes, and returning anything but n * m would abort the transfer.
size_t collect(char* p, size_t n, size_t m, void* user) {
    static_cast<std::string*>(user)->append(p, n * m);
    return n * m;
}

// One handle per request. A 404 is still a completed transfer here: eResult stays CURLE_OK and
// only nStatus shows the refusal, so tests check the field that fits the fault.
Fetched fetch(const std::string& strUrl, bool bHead = false) {
    Fetched f;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &f.strBody);
    curl_easy_setopt(c, CURLOPT_NOBODY, bHead ? 1L : 0L);
    // Paths go as written: "/../" must reach the server.
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    // Ends a stuck transfer after ten seconds, so a hanging answer fails the test instead of
    // blocking the run.
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    f.eResult = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &f.nStatus);
    curl_off_t nLength = -1;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nLength);
    f.dLength = static_cast<double>(nLength);
    curl_easy_cleanup(c);
    return f;
}

class ResServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.setFile("res/config.zip", "config bytes");
        // The length 8 is needed because of the NUL inside: without it the string would end after
        // "ui".
        m_server.setFile("res/ui.zip", std::string("ui\0bytes", 8));
        m_server.setFile("res/Verify", "1");
        m_server.setFile("notify/notify_short.txt", "short");
        m_server.setFile("notify/notify_long.txt", "long notice");
        // A fatal failure here makes gtest skip the test body, so no test runs against a server
        // that did not start.
        ASSERT_TRUE(m_server.start());
    }
    std::string url(const std::string& strPath) const { return m_server.host() + "/mossgrange/" + strPath; }

    ResServer m_server;
};

TEST_F(ResServerTest, ServesFilesAndMakesTheManifestAndTheLongNoticeDigest) {
    EXPECT_EQ(fetch(url("res/Verify")).strBody, "1");
    EXPECT_EQ(fetch(url("notify/notify_short.txt")).strBody, "short");
    Fetched ui = fetch(url("res/ui.zip"));
    EXPECT_EQ(ui.nStatus, 200);
    EXPECT_EQ(ui.strBody, std::string("ui\0bytes", 8));

    // Name order, the manifest and "Verify" left out.
    const std::string strExpected = engine::md5Hex(std::string("config bytes")) + " config.zip 12\n" +
                                    engine::md5Hex(std::string("ui\0bytes", 8)) + " ui.zip 8\n";
    EXPECT_EQ(fetch(url("res/md5.txt")).strBody, strExpected);
    EXPECT_EQ(fetch(url("notify/notify_long_md5.txt")).strBody, engine::md5Hex(std::string("long notice")));

    // A manifest the folder holds itself is served as it is.
    m_server.setFile("res/md5.txt", "AB x 1\n");
    EXPECT_EQ(fetch(url("res/md5.txt")).strBody, "AB x 1\n");
    // The count covers both the generated manifest and the stored one: one fetch of each so far.
    EXPECT_EQ(m_server.countRequests("res/md5.txt"), 2u);
}

TEST_F(ResServerTest, ManifestStylesAndWrongDigest) {
    const std::string strConfig = engine::md5Hex(std::string("config bytes"));
    std::string strLower = strConfig;
    for (char& c : strLower) c = static_cast<char>(tolower(c));
    struct Case {
        const char* pszName;
        ManifestStyle style;
        std::string strFirstLine;
    };
    ManifestStyle lower, crlf, bom;
    lower.bLowerCase = true;
    crlf.bCrlf = true;
    bom.bBom = true;
    // Only the start of the text is compared, which is enough because config.zip sorts before
    // ui.zip and so gives the first line.
    const Case cases[] = {
        {"lower", lower, strLower + " config.zip 12\n"},
        {"crlf", crlf, strConfig + " config.zip 12\r\n"},
        {"bom", bom, "\xEF\xBB\xBF" + strConfig + " config.zip 12\n"},
    };
    for (const Case& c : cases) {
        // Each call replaces the whole style. The bom case expects a bare "\n" although the crlf
        // case ran just before it.
        m_server.setManifestStyle(c.style);
        const std::string strText = fetch(url("res/md5.txt")).strBody;
        EXPECT_EQ(strText.substr(0, c.strFirstLine.size()), c.strFirstLine) << c.pszName;
    }

    ManifestStyle four;
    four.bFourFieldLine = true;
    m_server.setManifestStyle(four);
    m_server.setWrongDigest("res/ui.zip");
    const std::string strText = fetch(url("res/md5.txt")).strBody;
    EXPECT_NE(strText.find(strConfig + " config.zip 12\n"), std::string::npos);
    // The true digest must appear nowhere, while the next check shows that the name and size of
    // the same line stay right.
    EXPECT_EQ(strText.find(engine::md5Hex(std::string("ui\0bytes", 8))), std::string::npos);
    EXPECT_NE(strText.find(" ui.zip 8\n"), std::string::npos);
    EXPECT_NE(strText.find(" four_fields.bin 0 extra\n"), std::string::npos);
}

TEST_F(ResServerTest, FaultsPerPath) {
    m_server.setFault("res/config.zip", Fault::kNotFound);
    m_server.setFault("res/ui.zip", Fault::kEmpty);
    m_server.setFault("res/md5.txt", Fault::kCut);
    m_server.setFault("res/Verify", Fault::kSlow, 50);

    EXPECT_EQ(fetch(url("res/config.zip")).nStatus, 404);
    Fetched empty = fetch(url("res/ui.zip"));
    // An empty answer is a valid 200 without bytes, unlike the cut one below, which curl reports
    // as an error.
    EXPECT_EQ(empty.eResult, CURLE_OK);
    EXPECT_EQ(empty.nStatus, 200);
    EXPECT_TRUE(empty.strBody.empty());
    Fetched cut = fetch(url("res/md5.txt"));
    // The server announces more bytes than it sends, which curl reports as CURLE_PARTIAL_FILE.
    EXPECT_EQ(cut.eResult, CURLE_PARTIAL_FILE);
    EXPECT_LT(cut.strBody.size(), static_cast<size_t>(cut.dLength));
    // A slow answer still arrives whole.
    EXPECT_EQ(fetch(url("res/Verify")).strBody, "1");

    // Faults only cover the stored files: once cleared, config.zip answers with its old bytes
    // without a new setFile.
    m_server.clearFaults();
    EXPECT_EQ(fetch(url("res/config.zip")).strBody, "config bytes");
}

TEST_F(ResServerTest, EndlessAndTricklingBodies) {
    // Endless: no length, the file's bytes over and over until the client stops reading.
    m_server.setFault("res/config.zip", Fault::kEndless);
    std::string strBody;
    CURL* c = curl_easy_init();
    curl_easy_setopt(c, CURLOPT_URL, url("res/config.zip").c_str());
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &strBody);
    // The unary plus turns the lambda into a plain function pointer, which the variadic
    // curl_easy_setopt needs.
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, +[](char* p, size_t n, size_t m, void* user) -> size_t {
        std::string* pBody = static_cast<std::string*>(user);
        // Taking 0 bytes of a chunk makes curl stop with CURLE_WRITE_ERROR. The test comes before
        // the append, so the body has already passed 300000 bytes when the transfer ends.
        if (pBody->size() > 300000) return 0;  // enough: stop
        pBody->append(p, n * m);
        return n * m;
    });
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 10000L);
    EXPECT_EQ(curl_easy_perform(c), CURLE_WRITE_ERROR);
    curl_off_t nLength = 0;
    curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nLength);
    curl_easy_cleanup(c);
    // curl gives -1 when no length was announced; starting from 0 shows that the value came from
    // curl.
    EXPECT_EQ(nLength, -1);
    ASSERT_GT(strBody.size(), 300000u);
    // 24 characters are two rounds of the 12-byte file, so the repeat joins without a gap.
    EXPECT_EQ(strBody.substr(0, 24), "config bytesconfig bytes");

    // Trickle: the whole body, one byte per interval.
    m_server.setFault("res/ui.zip", Fault::kTrickle, 20);
    const auto start = std::chrono::steady_clock::now();
    Fetched trickled = fetch(url("res/ui.zip"));
    EXPECT_EQ(trickled.strBody, std::string("ui\0bytes", 8));
    // Eight bytes at 20 ms make 160 ms, so every byte costs an interval; waiting only between
    // bytes would give 140. With no upper bound, a slow machine cannot fail this.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(8 * 20));
    EXPECT_EQ(resserver::parseFault("endless"), Fault::kEndless);
    EXPECT_EQ(resserver::parseFault("trickle"), Fault::kTrickle);
}

TEST_F(ResServerTest, RefusesWhatIsNotAFileOfTheFolder) {
    // In order: an unknown file, a climb out of the root, a wrong root, a doubled slash, an
    // encoded backslash and the bare root.
    const char* targets[] = {"/mossgrange/res/missing.zip", "/mossgrange/../res/config.zip", "/other/res/config.zip",
                             "/mossgrange/res//config.zip", "/mossgrange/res%5Cconfig.zip", "/mossgrange/"};
    for (const char* pszTarget : targets) EXPECT_EQ(fetch(m_server.host() + pszTarget).nStatus, 404) << pszTarget;

    Fetched head = fetch(url("res/config.zip"), true);
    EXPECT_EQ(head.nStatus, 200);
    // HEAD announces the 12 bytes of "config bytes" without sending them.
    EXPECT_EQ(head.dLength, 12);
    EXPECT_TRUE(head.strBody.empty());
}

TEST_F(ResServerTest, ARequestCanChangeWhatAnotherPathAnswers) {
    // A status that a bind sets and an unbind clears, a query string left aside.
    m_server.setFile("mqbind/query.php", "0");
    m_server.setFile("mqbind/bind.php", "[OK] bound");
    m_server.setFile("mqbind/unbind.php", "[OK] unbound");
    // A request for the first path makes the second answer with the third argument from then on;
    // bind.php itself still answers with its own text.
    m_server.setAfterRequest("mqbind/bind.php", "mqbind/query.php", "1");
    m_server.setAfterRequest("mqbind/unbind.php", "mqbind/query.php", "0");
    EXPECT_EQ(fetch(url("mqbind/query.php?name=ann")).strBody, "0");
    EXPECT_EQ(fetch(url("mqbind/bind.php?name=ann&phone=1&code=2")).strBody, "[OK] bound");
    EXPECT_EQ(fetch(url("mqbind/query.php?name=ann")).strBody, "1");
    // A path that fails changes nothing.
    m_server.setFault("mqbind/unbind.php", Fault::kNotFound);
    EXPECT_EQ(fetch(url("mqbind/unbind.php")).nStatus, 404);
    EXPECT_EQ(fetch(url("mqbind/query.php")).strBody, "1");
    m_server.clearFaults();
    EXPECT_EQ(fetch(url("mqbind/unbind.php")).strBody, "[OK] unbound");
    EXPECT_EQ(fetch(url("mqbind/query.php")).strBody, "0");
}

TEST(ResServerFolder, LoadsAFolderWithItsSubfolders) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("resserver-test-" + std::to_string(getpid()));
    fs::create_directories(dir / "res" / "ui");
    std::ofstream(dir / "res" / "ui" / "a.png", std::ios::binary) << "png";
    std::ofstream(dir / "res" / "Verify", std::ios::binary) << "0";

    ResServer server;
    ASSERT_TRUE(server.loadFolder(dir.string()));
    // The failed load leaves the files loaded before it in place, as the fetches below show.
    EXPECT_FALSE(server.loadFolder((dir / "missing").string()));
    ASSERT_TRUE(server.start());
    EXPECT_EQ(fetch(server.host() + "/mossgrange/res/ui/a.png").strBody, "png");
    // Names in the manifest are relative to res/ and keep the subfolder. Verify is on disk too but
    // gets no line.
    EXPECT_EQ(fetch(server.host() + "/mossgrange/res/md5.txt").strBody, engine::md5Hex(std::string("png")) + " ui/a.png 3\n");
    server.stop();
    fs::remove_all(dir);
}

}  // namespace
