// Start-up against the local resource server: the packaged archives, the manifest and the
// downloads it asks for, the review flag and the short notice, the end of the splash, and the
// server-list refresh of the login screen.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AppDelegate.h"
#include "Global/UIHelper.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/SceneLogin.h"
#include "TableWorld.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "files/FileUtils.h"
#include "files/Md5.h"
#include "files/ZipWriter.h"
#include "net/HttpClient.h"
#include "resserver/ResServer.h"
#include "store/UserDefault.h"
#include "ui/Text.h"

using namespace engine;
using resserver::Fault;
using resserver::ManifestStyle;

namespace {

const char kServerListHeader[] = "id,short_name,name,ip,port,open_time,new,mask,explain\n";
// Server 3 is the only new one: the login screen preselects it once this list is in.
const char kServerListWithThird[] =
    "1,S1,Ember Vale,127.0.0.1,19001,2512010000,0,1,The first server.\n"
    "2,S2,Frost Reach,127.0.0.1,19002,2512150000,0,1,The second server.\n"
    "3,S3,Ash Hollow,127.0.0.1,19003,2602010000,1,1,The third server.\n";

std::string readFile(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StartupTest : public testing_support::TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        m_server.reset(new resserver::ResServer());
        ASSERT_TRUE(m_server->start());
        // The development settings with the resource and notice hosts at the server.
        testing_support::loadDeploySettingsWithHost(testing_support::shippedHost("resource"), m_server->host());

        // Unchanged: the server has what the client ships with.
        for (const char* pszName : {"config.zip", "ui.zip", "server.zip"})
            m_server->setFile(std::string("res/") + pszName, packaged(pszName));
        m_server->setFile("res/Verify", "0");
        m_server->setFile("notify/notify_short.txt", "\xEF\xBB\xBFShort notice\r\nsecond line");
    }

    void TearDown() override {
        m_pApp.reset();
        // The worker first: it would bring the HTTP client back.
        ConfigNetworkMgr::destroyInstance();
        HttpClient::destroyInstance();
        TableWorld::TearDown();
        m_server.reset();
    }

    std::string packaged(const std::string& strName) {
        return readFile(FileUtils::getInstance()->fullPathForPackagedFile("zip_" + strName));
    }
    std::string writable(const std::string& strName) { return readFile(writablePath() + strName); }

    // A server-list archive with the given rows.
    std::string serverListArchive(const std::string& strRows) {
        const std::string strPath = writablePath() + "built_server.zip";
        ZipWriter zip;
        EXPECT_TRUE(zip.open(strPath));
        EXPECT_TRUE(zip.addFile("server_list.csv", kServerListHeader + strRows, serverPassword()));
        EXPECT_TRUE(zip.close());
        std::string strBytes = readFile(strPath);
        std::filesystem::remove(strPath);
        return strBytes;
    }

    // A packaged file of this test's own ("debug.txt"), found after the search paths.
    void addPackaged(const std::string& strName, const std::string& strText) {
        const std::string strDir = writablePath() + "packaged_extra/";
        std::filesystem::create_directories(strDir);
        std::ofstream(strDir + strName, std::ios::binary) << strText;
        FileUtils* pFiles = FileUtils::getInstance();
        std::vector<std::string> vecRoot = pFiles->getPackagedRoots();
        vecRoot.insert(vecRoot.begin(), strDir);
        pFiles->setPackagedRoots(vecRoot);
    }

    void startClient() {
        m_pApp.reset(new AppDelegate());
        ASSERT_TRUE(m_pApp->applicationDidFinishLaunching());
    }

    // Runs frames without moving the clock until `done` holds (HTTP answers come from other
    static bool pumpUntil(const std::function<bool()>& done) { return testing_support::pumpUntil(done); }
    // Runs frames without moving the clock for a moment, for an answer that must not come.
    void pumpAWhile() {
        pumpUntil([start = std::chrono::steady_clock::now()] {
            return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(300);
        });
    }

    SceneLogin* scene() { return Root::getInstance()->getSceneLogin(); }
    LayerLogin* layerLogin() {
        return scene() ? dynamic_cast<LayerLogin*>(scene()->getChildByName("LayerLogin")) : nullptr;
    }
    bool configFinished() { return layerLogin() && layerLogin()->isConfigNetworkFinished(); }
    bool atLoginScreen() {
        return configFinished() && scene()->getChildByName("LayerLoginBg") && !scene()->getChildByName("LayerLoginLogo");
    }
    bool atSplash() { return scene() && scene()->getChildByName("LayerLoginLogo") && !configFinished(); }

    // Start-up until the configuration has finished and the splash has faded out.
    void startToLoginScreen() {
        startClient();
        ASSERT_TRUE(pumpUntil([this] { return configFinished(); }));
        EXPECT_TRUE(scene()->getChildByName("LayerLoginLogo"));
        // 0.618 s, a 1.236 s fade, 0.1236 s.
        stepFrames(75);
        ASSERT_TRUE(atLoginScreen());
    }

    size_t downloads() const {
        size_t n = 0;
        for (const std::string& s : m_server->requests())
            if (s != "res/md5.txt" && s != "res/Verify" && s != "notify/notify_short.txt") ++n;
        return n;
    }
    int64_t chosenServer() { return LogicDataMgr::getInstance()->GetMemoryDataAttr(0); }
    bool hasServer(int id) { return ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_server_list, id); }

    std::unique_ptr<resserver::ResServer> m_server;
    std::unique_ptr<AppDelegate> m_pApp;
};

TEST_F(StartupTest, NothingChangedReachesTheLoginScreenWithoutDownloads) {
    startToLoginScreen();
    EXPECT_EQ(m_server->countRequests("res/md5.txt"), 1u);
    EXPECT_EQ(m_server->countRequests("res/Verify"), 1u);
    EXPECT_EQ(m_server->countRequests("notify/notify_short.txt"), 1u);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_EQ(ConfigNetworkMgr::getInstance()->getPendingDownload(), 0);
    EXPECT_TRUE(logs().contains("\"ConfigNetworkMgr::recvHttp [md5] completed\""));

    // Rows 2 to 8 were installed by the worker; a new server of the list is preselected.
    EXPECT_EQ(writable("server.zip"), packaged("server.zip"));
    EXPECT_TRUE(chosenServer() == 1 || chosenServer() == 2) << chosenServer();
    EXPECT_FALSE(ConfigNetworkMgr::getInstance()->verify);
    // The short notice is kept without its byte-order mark; its answer does not hold up the
    // login screen, so it may come after it.
    EXPECT_TRUE(pumpUntil([] { return !GetSaveStr(SAVE_DATA_notify_short).empty(); }));
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_short), "Short notice\r\nsecond line");
    EXPECT_EQ(GetSaveData(SAVE_DATA_save_program_version), 1);
}

TEST_F(StartupTest, TwoChangedFilesAreDownloadedInstalledAndUsed) {
    const std::string strNewList = serverListArchive(kServerListWithThird);
    m_server->setFile("res/server.zip", strNewList);
    // A picture archive the client does not have yet: downloaded and unpacked.
    const std::string strZip = writablePath() + "built_mergepic.zip";
    {
        ZipWriter zip;
        ASSERT_TRUE(zip.open(strZip));
        ASSERT_TRUE(zip.addFile("mergepic/card.txt", std::string("card picture")));
        ASSERT_TRUE(zip.close());
    }
    const std::string strMergepic = readFile(strZip);
    std::filesystem::remove(strZip);
    m_server->setFile("res/mergepic.zip", strMergepic);

    startToLoginScreen();
    EXPECT_EQ(m_server->countRequests("res/server.zip"), 1u);
    EXPECT_EQ(m_server->countRequests("res/mergepic.zip"), 1u);
    EXPECT_EQ(downloads(), 2u);
    EXPECT_EQ(scene()->getChildByName("LayerLoginUpdateRes"), nullptr);

    EXPECT_EQ(writable("server.zip"), strNewList);
    EXPECT_EQ(writable("mergepic.zip"), strMergepic);
    EXPECT_EQ(writable("mergepic/card.txt"), "card picture");
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("mergepic.zip"), md5Hex(strMergepic));
    // The tables were reloaded from the new files before the login screen came.
    EXPECT_TRUE(hasServer(3));
    EXPECT_EQ(chosenServer(), 3);
}

TEST_F(StartupTest, AManifestAnsweredBeforeTheFirstFrameStillGetsItsDownloads) {
    m_server->setFile("res/server.zip", serverListArchive(kServerListWithThird));
    startClient();
    // The answer waits for the main thread before the first scene has entered.
    engine::Scheduler* pScheduler = Director::getInstance()->getScheduler();
    const auto start = std::chrono::steady_clock::now();
    while (pScheduler->pendingMainThreadTasks() == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    ASSERT_TRUE(pumpUntil([this] { return configFinished(); }));
    EXPECT_EQ(m_server->countRequests("res/server.zip"), 1u);
    EXPECT_TRUE(hasServer(3));
    EXPECT_FALSE(logs().contains("CHECK(pRunning)"));
}

TEST_F(StartupTest, AManifestThatFailsLeavesTheClientAtTheSplash) {
    struct Case {
        const char* pszName;
        Fault eFault;
    };
    for (const Case& c : {Case{"404", Fault::kNotFound}, Case{"cut", Fault::kCut}}) {
        SCOPED_TRACE(c.pszName);
        m_server->setFault("res/md5.txt", c.eFault);
        startClient();
        ASSERT_TRUE(pumpUntil([this] { return logs().contains("\"response failed\""); }));
        EXPECT_TRUE(logs().contains("\"error buffer: "));
        stepFrames(90);
        pumpAWhile();
        EXPECT_TRUE(atSplash());
        EXPECT_EQ(scene()->getChildByName("LayerLoginBg"), nullptr);
        EXPECT_FALSE(logs().contains("realChannel["));
        EXPECT_EQ(downloads(), 0u);
        // Nothing retries it, and the login screen behind the splash never refreshes the list.
        advance(61000);
        pumpAWhile();
        EXPECT_EQ(m_server->countRequests("res/md5.txt"), 1u);
        EXPECT_EQ(m_server->countRequests("res/server.zip"), 0u);

        // Again from a fresh world.
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AnEmptyManifestFinishesAtOnce) {
    m_server->setFault("res/md5.txt", Fault::kEmpty);
    startToLoginScreen();
    EXPECT_EQ(downloads(), 0u);
}

TEST_F(StartupTest, AProgramOlderThanTheChannelAcceptsStopsAtTheProgramUpdate) {
    // A data-table archive whose channel row asks for program version 5 (the packaged one is 1).
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    std::string& strChannel = mapMember["channel.csv"];
    const std::string strRow = "b7d2e5c09a4f1386,Desktop,http://127.0.0.1:18080/update/,0,";
    const size_t nRow = strChannel.find(strRow);
    ASSERT_NE(nRow, std::string::npos);
    strChannel.replace(nRow, strRow.size(), "b7d2e5c09a4f1386,Desktop,http://127.0.0.1:18080/update/,5,");
    writeArchive("built_config.zip", mapMember, configPassword());
    m_server->setFile("res/config.zip", writable("built_config.zip"));
    std::filesystem::remove(writablePath() + "built_config.zip");

    startClient();
    ASSERT_TRUE(pumpUntil([this] { return scene()->getChildByName("LayerLoginUpdateProgram") != nullptr; }));
    EXPECT_TRUE(logs().contains("CHECK(this->checkProgramVersion())"));
    stepFrames(90);
    EXPECT_TRUE(atSplash());
    EXPECT_EQ(m_server->countRequests("res/config.zip"), 1u);
}

TEST_F(StartupTest, ReviewFlagIsSetOnlyByANumberAboveZero) {
    struct Case {
        const char* pszBody;
        Fault eFault;
        bool bVerify;
    };
    const Case cases[] = {{"1", Fault::kNone, true},  {"7\n", Fault::kNone, true},    {"0", Fault::kNone, false},
                          {"abc", Fault::kNone, false}, {"1", Fault::kNotFound, false}, {"1", Fault::kCut, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszBody);
        m_server->setFile("res/Verify", c.pszBody);
        m_server->setFault("res/Verify", c.eFault);
        startToLoginScreen();
        // Both other requests are answered before the review flag can be missed.
        ASSERT_TRUE(pumpUntil([this] {
            return logs().contains("[verify] completed") || logs().count("\"response failed\"") > 0;
        }));
        EXPECT_EQ(ConfigNetworkMgr::getInstance()->verify, c.bVerify);
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, ManifestLinesWithBadFieldsOrNamesAreSkipped) {
    // A byte-order mark, CRLF line ends, and one good line for a file that did not change.
    const std::string strGood = md5Hex(packaged("config.zip")) + " config.zip 10";
    const std::string strDigest = md5Hex(std::string("x"));
    std::string strManifest = "\xEF\xBB\xBF" + strGood + "\r\n";
    for (const std::string& strName : {std::string("/etc/passwd"), std::string("../outside.zip"),
                                       std::string("ui\\evil.zip"), std::string("nul\0.zip", 8)})
        strManifest += strDigest + " " + strName + " 1\r\n";
    strManifest += strDigest + " four.zip 1 extra\r\n";  // four fields
    strManifest += strDigest + " blank.zip 1 \r\n";      // a trailing blank
    strManifest += strDigest + " two.zip\r\n";           // two fields
    m_server->setFile("res/md5.txt", strManifest);

    startToLoginScreen();
    EXPECT_EQ(logs().count("CHECKC(ConfigNetworkMgr::isSafeResFileName(vecFieldString[1]))"), 4u);
    EXPECT_EQ(logs().count("CHECKC(vecFieldString.size() == 3)"), 3u);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "../outside.zip"));
}

TEST_F(StartupTest, LowerCaseDigestsMarkEveryListedFileChanged) {
    ManifestStyle style;
    style.bLowerCase = true;
    m_server->setManifestStyle(style);
    startToLoginScreen();
    for (const char* pszName : {"res/config.zip", "res/ui.zip", "res/server.zip"})
        EXPECT_EQ(m_server->countRequests(pszName), 1u) << pszName;
    // The bytes are what the manifest names, so they are installed.
    EXPECT_EQ(writable("server.zip"), packaged("server.zip"));
    EXPECT_TRUE(logs().contains("\"copy file server.zip success!\""));
}

TEST_F(StartupTest, ABadDownloadKeepsTheOldCopy) {
    struct Case {
        const char* pszName;
        Fault eFault;
        bool bWrongDigest;
        size_t nAttempts;
        const char* pszLog;  // logged, or the start of the error the dialog shows
        bool bFinishes;  // start-up goes on; else the update stops with only the quit button
    };
    const Case cases[] = {
        {"wrong digest", Fault::kNone, true, 1, "CHECK(isSameDigest(strActual, strDigest))", true},
        {"empty", Fault::kEmpty, false, 1, "CHECK(!strActual.empty() && strActual != md5Hex(std::string()))", true},
        {"404", Fault::kNotFound, false, 3, "ErrorCode[2], ErrorCodeInternal[404]", false},
        {"cut", Fault::kCut, false, 3, "ErrorCode[1], ErrorCodeInternal[18]", false},
        // Past its listed size: too large, whatever follows.
        {"endless", Fault::kEndless, false, 3, "ErrorCode[3], ", false},
        // Below the deployment's low speed, made 1000 bytes a second over 1 s here: timed out.
        {"trickle", Fault::kTrickle, false, 3, "ErrorCode[1], ErrorCodeInternal[28]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        testing_support::loadDeploySettingsWithHost(
            testing_support::shippedHost("resource"), m_server->host(),
            {{"limits.downloadLowSpeedBytesPerSecond", "1000"}, {"limits.downloadLowSpeedSeconds", "1"}});
        m_server->setFile("res/server.zip", serverListArchive(kServerListWithThird));
        m_server->setFault("res/server.zip", c.eFault, 100);
        m_server->setWrongDigest("res/server.zip", c.bWrongDigest);
        if (c.bFinishes) {
            startToLoginScreen();
            EXPECT_TRUE(logs().contains(c.pszLog));
            EXPECT_FALSE(hasServer(3));
            EXPECT_NE(chosenServer(), 3);
        } else {
            startClient();
            ASSERT_TRUE(pumpUntil([this, &c] { return m_server->countRequests("res/server.zip") == c.nAttempts; }));
            Node* pDialog = nullptr;
            ASSERT_TRUE(pumpUntil([&] {
                pDialog = scene()->getChildByName("LayerLoginUpdateRes");
                Node* pExit = pDialog ? UIHelper::seekNodeByName(pDialog, "ImageViewExit") : nullptr;
                return pExit && pExit->isVisible();
            }));
            pumpAWhile();
            EXPECT_FALSE(configFinished()) << "the update stops there";
            auto* pError = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(pDialog, "TextError"));
            ASSERT_NE(pError, nullptr);
            EXPECT_EQ(pError->getString().rfind(c.pszLog, 0), 0u) << pError->getString();
        }
        EXPECT_EQ(m_server->countRequests("res/server.zip"), c.nAttempts);
        EXPECT_EQ(writable("server.zip"), packaged("server.zip"));
        // Nothing of the download stays beside it.
        EXPECT_FALSE(std::ifstream(ConfigNetworkMgr::getDownloadPath("server.zip")).good());
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, AnArchiveThatUnpacksPastTheBoundLeavesTheUnpackedFilesAsTheyWere) {
    // The deployment's bound made 1 MiB; the interface archive offered is a small one that
    // declares 2 MiB.
    testing_support::loadDeploySettingsWithHost(testing_support::shippedHost("resource"), m_server->host(),
                                                {{"limits.unpackMaxBytes", "1048576"}});
    const std::string strZip = writablePath() + "built_ui.zip";
    {
        ZipWriter zip;
        ASSERT_TRUE(zip.open(strZip));
        ASSERT_TRUE(zip.addFile("ui/LayerLogin.csb", std::string(2 << 20, ' ')));
        ASSERT_TRUE(zip.close());
    }
    const std::string strBomb = readFile(strZip);
    std::filesystem::remove(strZip);
    ASSERT_LT(strBomb.size(), 20000u);
    m_server->setFile("res/ui.zip", strBomb);

    startToLoginScreen();
    EXPECT_EQ(m_server->countRequests("res/ui.zip"), 1u);
    EXPECT_TRUE(logs().contains("CHECKF(declaredTotal <= limit)"));
    // The shipped layout is still the unpacked one, and the archive is not confirmed as
    // unpacked (it is tried again at the next start).
    std::vector<unsigned char> vecShipped;
    ASSERT_TRUE(FileUtils::getInstance()->getFileDataFromZip("zip_ui.zip", "ui/LayerLogin.csb", "", vecShipped));
    EXPECT_EQ(writable("ui/LayerLogin.csb"), std::string(vecShipped.begin(), vecShipped.end()));
    EXPECT_EQ(writable("ui.zip"), strBomb);
    EXPECT_NE(UserDefault::getInstance()->getStringForKey("ui.zip"), md5Hex(strBomb));
}

TEST_F(StartupTest, AHugeShortNoticeIsKeptCutAtACharacter) {
    std::string strNotice = "\xEF\xBB\xBF";
    while (strNotice.size() < (1u << 20)) strNotice += "\xE9\x80\x9A\xE7\x9F\xA5 notice ";
    m_server->setFile("notify/notify_short.txt", strNotice);
    startToLoginScreen();
    ASSERT_TRUE(pumpUntil([this] { return logs().contains("recvHttpShortNotify [notify_short] completed"); }));
    const std::string strKept = GetSaveStr(SAVE_DATA_notify_short);
    EXPECT_LE(strKept.size(), kMaxSaveStrBytes);
    EXPECT_GT(strKept.size(), kMaxSaveStrBytes - 4);
    EXPECT_EQ(strKept, strNotice.substr(3, strKept.size()));
    EXPECT_TRUE(logs().contains("notify_short: text of"));
    EXPECT_LT(std::filesystem::file_size(UserDefault::getInstance()->getFilePath()), 2 * kMaxSaveStrBytes);
}

TEST_F(StartupTest, TheLoginScreenRefreshesTheServerListAfterSixtySeconds) {
    // The login screen's first frame comes before the end of the configuration, so the first
    // refresh is a minute later.
    m_server->setFault("res/md5.txt", Fault::kSlow, 200);
    startToLoginScreen();
    const std::string strNewList = serverListArchive(kServerListWithThird);
    m_server->setFile("res/server.zip", strNewList);

    // 2.5 s of the splash's end, then 50 s more: not yet.
    advance(50000);
    pumpAWhile();
    EXPECT_EQ(m_server->countRequests("res/server.zip"), 0u);

    advance(10000);
    ASSERT_TRUE(pumpUntil([this] { return hasServer(3); }));
    EXPECT_EQ(m_server->countRequests("res/server.zip"), 1u);
    EXPECT_TRUE(logs().contains("\"ConfigNetworkMgr::recvHttp [UpdateServerList] completed\""));
    EXPECT_EQ(writable("server.zip"), strNewList);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "server.zip.download"));

    // The next one a minute later.
    advance(61000);
    ASSERT_TRUE(pumpUntil([this] { return m_server->countRequests("res/server.zip") == 2; }));
}

TEST_F(StartupTest, ARefreshedServerListThatIsNoArchiveKeepsTheOldOne) {
    struct Case {
        const char* pszName;
        std::string strBody;
        Fault eFault;
        const char* pszLog;
    };
    const Case cases[] = {
        {"not an archive", "this is no zip", Fault::kNone, "CHECK(bArchive)"},
        {"wrong password", "", Fault::kNone, "CHECK(bArchive)"},
        {"empty", "", Fault::kEmpty, "CHECK(data->size() > 0)"},
        {"404", "", Fault::kNotFound, "\"response failed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        startToLoginScreen();
        std::string strBody = c.strBody;
        if (std::string(c.pszName) == "wrong password") {
            const std::string strPath = writablePath() + "other.zip";
            ZipWriter zip;
            ASSERT_TRUE(zip.open(strPath));
            ASSERT_TRUE(zip.addFile("server_list.csv", kServerListHeader + std::string(kServerListWithThird), "nope"));
            ASSERT_TRUE(zip.close());
            strBody = readFile(strPath);
        }
        m_server->setFile("res/server.zip", strBody);
        m_server->setFault("res/server.zip", c.eFault);
        logs().clear();
        advance(61000);
        ASSERT_TRUE(pumpUntil([this, &c] { return logs().contains(c.pszLog); }));
        EXPECT_EQ(writable("server.zip"), packaged("server.zip"));
        EXPECT_FALSE(std::filesystem::exists(writablePath() + "server.zip.download"));
        EXPECT_TRUE(hasServer(2));
        EXPECT_FALSE(hasServer(3));
        TearDown();
        SetUp();
    }
}

TEST_F(StartupTest, PackagedOnlyFilesLeftInTheWritableFolderChangeNothing) {
    // What a download or an old run could leave there: a lower program version, the switch to
    // packaged data, and a packaged-looking server list with a third server.
    FileUtils* pFiles = FileUtils::getInstance();
    ASSERT_TRUE(pFiles->writeStringToFile("0", writablePath() + "ProgramVersion"));
    ASSERT_TRUE(pFiles->writeStringToFile("", writablePath() + "debug.txt"));
    ASSERT_TRUE(pFiles->writeStringToFile(serverListArchive(kServerListWithThird), writablePath() + "zip_server.zip"));

    startToLoginScreen();
    EXPECT_EQ(ConfigNetworkMgr::getLocalSvn(), 1);
    EXPECT_FALSE(ConfigNetworkMgr::isDebugMode());
    EXPECT_EQ(GetSaveData(SAVE_DATA_save_program_version), 1);
    EXPECT_EQ(writable("server.zip"), packaged("server.zip")) << "installed from the packaged copy";
    EXPECT_EQ(downloads(), 0u);
    // Not in packaged-only mode: the server list is refreshed.
    m_server->setFile("res/server.zip", serverListArchive(kServerListWithThird));
    advance(61000);
    ASSERT_TRUE(pumpUntil([this] { return hasServer(3); }));
}

TEST_F(StartupTest, DebugTxtRunsOnThePackagedDataAlone) {
    addPackaged("debug.txt", "");
    // Installed copies are replaced at every start, even a version that is up to date.
    ASSERT_TRUE(SetSaveData(SAVE_DATA_save_program_version, 5));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("stale", writablePath() + "server.zip"));
    m_server->setFile("res/server.zip", serverListArchive(kServerListWithThird));
    m_server->setFile("res/mergepic.zip", "new pictures");

    startToLoginScreen();
    EXPECT_EQ(m_server->countRequests("res/md5.txt"), 1u);
    EXPECT_EQ(downloads(), 0u);
    EXPECT_EQ(writable("server.zip"), packaged("server.zip"));
    EXPECT_FALSE(hasServer(3));
    EXPECT_EQ(GetSaveData(SAVE_DATA_save_program_version), 1);

    // Nor is the server list refreshed.
    advance(61000);
    pumpAWhile();
    advance(61000);
    pumpAWhile();
    EXPECT_EQ(m_server->countRequests("res/server.zip"), 0u);
}

}  // namespace
