// The program-update and resource-update dialogs against a loopback web service: when the
// resource update asks first, what it shows, its retries and its hand-back to the start-up, and
// the program package's size, download, hand-over to the host and failure.
#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ConstTable/ConfigNetworkMgr.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/UIHelper.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginUpdateProgram.h"
#include "SceneLogin/LayerLoginUpdateRes.h"
#include "ServerRoleWorld.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "files/Md5.h"
#include "net/Downloader.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/FakeSdk.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;
using testing_support::tap;
using testing_support::tapAt;

namespace {

// The first two columns of the channel's row. Together with the address in the third column they
// let setUpdateUrl find the exact text to replace.
const char kChannelRowHead[] = "b7d2e5c09a4f1386,Desktop,";
// Ends in a slash and names no package file, so with this address the program dialog opens the
// page instead of downloading. It has to match the packaged table, or setUpdateUrl does not find
// its row.
const char kShippedUpdateUrl[] = "http://127.0.0.1:18080/update/";

std::string readFile(const std::string& strPath) {
    // Binary mode keeps the bytes as they are on disk, which the comparison with the served body
    // needs. A file that cannot be opened gives an empty string.
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The size is only what the list claims. The dialog adds these numbers up, so a test can claim
// megabytes without serving a single byte.
DOWNLOAD_RES_INFO listed(const std::string& strName, int32_t nSize, const std::string& strDigest = "") {
    DOWNLOAD_RES_INFO info;
    info.fileName = strName;
    info.md5 = strDigest;
    info.size = nSize;
    return info;
}

// What the loopback service answers at one path.
struct ServedFile {
    std::string strBody;
    // Counted down by answer() on GET requests only: with 2, the first two downloads get 404 and
    // the third gets the body.
    int nFailuresLeft = 0;  // answered 404 this many times first
    // Held back until the test calls release() on the server; without that call the request simply
    // stays open.
    bool bHold = false;     // never answered
    // False leaves the length out of the answer, so a size query succeeds without learning a size.
    bool bSendLength = true;
};

class UpdateDialogsTest : public server_role::ServerRoleWorld {
protected:
    // The order matters: the settings need the running server's address, resPath() needs the
    // loaded settings, and the scene comes last so that it finds all of this in place. Some tests
    // call TearDown and SetUp themselves between their cases, so both have to work repeatedly
    // within one test.
    void SetUp() override {
        ServerRoleWorld::SetUp();
        m_pFake = FakeSdk::install();
        // Drops what an earlier case served. No lock is needed, since no server is running at this
        // point to call answer().
        m_mapServed.clear();
        m_pServer.reset(new LoopbackServer([this](const HttpExchange& ex) { return answer(ex); }));
        // The development settings with the resource and notice hosts at the loopback service.
        testing_support::loadDeploySettingsWithHost(testing_support::shippedHost("resource"), m_pServer->url(""));
        serve(resPath("Verify"), "0");

        m_pScene = SceneLogin::create();
        ASSERT_NE(m_pScene, nullptr);
        Director::getInstance()->runWithScene(m_pScene);
        stepFrames(1);
    }

    // The objects that may still have requests under way go first and the server last, so it
    // outlives its clients.
    void TearDown() override {
        ConfigNetworkMgr::destroyInstance();
        HttpClient::destroyInstance();
        ServerRoleWorld::TearDown();
        m_pServer.reset();
    }

    Reply answer(const HttpExchange& ex) {
        // The server calls this while the test may be changing the table, so both sides take the
        // lock; the setters below do the same.
        std::lock_guard<std::mutex> lock(m_mutex);
        Reply reply;
        auto it = m_mapServed.find(ex.path);
        if (it == m_mapServed.end()) {
            // A path that was not served is answered 404, which the dialogs treat as a failed
            // download. A test that wants a request left pending has to call holdAnswer() for it.
            reply.status = 404;
            return reply;
        }
        ServedFile& file = it->second;
        // Only downloads fail: the size query of the program dialog asks with HEAD.
        if (file.nFailuresLeft > 0 && ex.method == "GET") {
            // A HEAD request does not use up a failure. With one failure set, the program dialog
            // still gets its size and the first download then fails.
            --file.nFailuresLeft;
            reply.status = 404;
            return reply;
        }
        reply.body = file.strBody;
        reply.hold = file.bHold;
        reply.sendLength = file.bSendLength;
        return reply;
    }

    void serve(const std::string& strPath, const std::string& strBody, int nFailures = 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Only the body and the failure count are replaced. A hold or a missing length set earlier
        // for the path stays in force.
        ServedFile& file = m_mapServed[strPath];
        file.strBody = strBody;
        file.nFailuresLeft = nFailures;
    }
    void holdAnswer(const std::string& strPath) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Also creates the entry when the path was not served before, so the request hangs instead
        // of getting a 404.
        m_mapServed[strPath].bHold = true;
    }
    void sendNoLength(const std::string& strPath) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mapServed[strPath].bSendLength = false;
    }

    // The path of a resource file under the resource base address.
    std::string resPath(const std::string& strName) {
        // Cuts the server's own address off the front of the configured one, leaving the path as
        // answer() sees it. This holds only after SetUp has pointed the resource host at this
        // server.
        return ConstTableMgr::getInstance()->GetUrl(URL_TYPE_RES).substr(m_pServer->url("").size()) + strName;
    }
    // Counts by path and method, so the HEAD query for a package's size and the GET that downloads
    // it are told apart.
    size_t requestsFor(const std::string& strPath, const std::string& strMethod = "GET") const {
        size_t n = 0;
        for (const HttpExchange& ex : m_pServer->requests())
            if (ex.path == strPath && ex.method == strMethod) ++n;
        return n;
    }

    static bool pumpUntil(const std::function<bool()>& done) { return testing_support::pumpUntil(done); }
    // Every connection the service took has been answered, and its answer applied.
    void pumpUntilServed() {
        // A failed assertion in this helper ends the helper only; the calling test goes on with
        // its next line.
        ASSERT_TRUE(pumpUntil(
            [this] { return m_pServer->finished() >= static_cast<int>(m_pServer->requests().size()); }));
        // An answer sent by the server still has to reach the client and be handed to the main
        // loop, so a few short rounds follow. The loop is given zero elapsed time, so waiting here
        // does not move animations on.
        for (int i = 0; i < 5; ++i) {
            Director::getInstance()->mainLoop(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The channel row's update address replaced, and the channel table read again.
    void setUpdateUrl(const std::string& strUrl) {
        // Has to run before the dialog is created, because the dialog asks for the package's size
        // as it comes up. The whole archive is written again with one member changed, and the
        // reload makes the table read it.
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        std::string& strChannel = mapMember["channel.csv"];
        const std::string strOld = std::string(kChannelRowHead) + kShippedUpdateUrl + ",";
        const size_t nRow = strChannel.find(strOld);
        // Stops here if the row is not found, since replacing at npos would throw.
        ASSERT_NE(nRow, std::string::npos);
        strChannel.replace(nRow, strOld.size(), std::string(kChannelRowHead) + strUrl + ",");
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_channel));
    }

    LayerLoginUpdateRes* addResDialog(const std::deque<DOWNLOAD_RES_INFO>& deqInfo) {
        // Returns null for a list the dialog refuses. A small total starts its first download
        // right away, so what the service should answer must be set up before this call.
        LayerLoginUpdateRes* pLayer = LayerLoginUpdateRes::createWithDownloadInfo(deqInfo);
        if (pLayer) m_pScene->addChild(pLayer, pLayer->getLocalZOrder());
        return pLayer;
    }
    LayerLoginUpdateProgram* addProgramDialog() {
        LayerLoginUpdateProgram* pLayer = LayerLoginUpdateProgram::create();
        if (pLayer) m_pScene->addChild(pLayer, pLayer->getLocalZOrder());
        // The panel slides in.
        stepFrames(10);
        return pLayer;
    }

    static std::string text(Node* pRoot, const std::string& strParent, const std::string& strName) {
        auto* pText = dynamic_cast<ui::Text*>(node(pRoot, strParent, strName));
        // The marker keeps a missing label from passing as an empty one, which matters where a
        // test expects no error text.
        return pText ? pText->getString() : std::string("<missing>");
    }
    static bool visible(Node* pRoot, const std::string& strParent, const std::string& strName) {
        Node* pNode = UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, strParent), strName);
        // A missing node counts as hidden, so an EXPECT_FALSE on this also passes when the name is
        // not found at all.
        return pNode && pNode->isVisible();
    }
    static bool visible(Node* pRoot, const std::string& strName) {
        Node* pNode = UIHelper::seekNodeByName(pRoot, strName);
        return pNode && pNode->isVisible();
    }
    static float barPercent(Node* pRoot) {
        auto* pBar = dynamic_cast<ui::LoadingBar*>(UIHelper::seekNodeByName(pRoot, "LoadingBar"));
        // -1 cannot be mistaken for a real percentage, so a missing bar fails the comparison.
        return pBar ? pBar->getPercent() : -1.0f;
    }
    static Node* node(Node* pRoot, const std::string& strParent, const std::string& strName) {
        return UIHelper::seekNodeByName(UIHelper::seekNodeByName(pRoot, strParent), strName);
    }

    LayerLogin* layerLogin() { return dynamic_cast<LayerLogin*>(m_pScene->getChildByName("LayerLogin")); }
    // False as well while there is no login layer, so it can be polled at any time after SetUp.
    bool configFinished() { return layerLogin() && layerLogin()->isConfigNetworkFinished(); }

    FakeSdk* m_pFake = nullptr;
    SceneLogin* m_pScene = nullptr;
    std::unique_ptr<LoopbackServer> m_pServer;
    // Guards m_mapServed, which answer() reads and counts down while the tests fill it.
    std::mutex m_mutex;
    std::map<std::string, ServedFile> m_mapServed;
};

// --- resource update --------------------------------------------------------------------------

TEST_F(UpdateDialogsTest, SmallTotalsStartAtOnceAndLargerOnesAskWithTheirSize) {
    struct Case {
        std::vector<int32_t> vecSize;
        bool bAsks;
        const char* pszSize;
    };
    // The question starts at 307200 bytes, which is 300 * 1024; one byte less starts at once
    // though it is shown as 300.00Kb too. The unit changes at 1048576: 1048575 / 1024 rounds to
    // 1024.00Kb, while 1572864 / 1048576 gives 1.50Mb.
    const Case cases[] = {
        {{307199}, false, "300.00Kb"},
        {{307200}, true, "300.00Kb"},
        {{200000, 107200}, true, "300.00Kb"},  // the sizes are summed
        {{1048575}, true, "1024.00Kb"},
        {{1048576}, true, "1.00Mb"},
        {{1048576, 524288}, true, "1.50Mb"},
    };
    int nCase = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(nCase);
        std::deque<DOWNLOAD_RES_INFO> deqInfo;
        for (size_t i = 0; i < c.vecSize.size(); ++i)
            deqInfo.push_back(listed("case" + std::to_string(nCase) + "_" + std::to_string(i) + ".bin", c.vecSize[i]));
        const std::string strFirst = resPath(deqInfo.front().fileName);
        // Held before the dialog exists, because the small total asks for its first file without
        // waiting. With no answer coming, the percentage stays at 0.00% and no error appears.
        holdAnswer(strFirst);
        LayerLoginUpdateRes* pLayer = addResDialog(deqInfo);
        ASSERT_NE(pLayer, nullptr);
        Node* pCsb = pLayer->getCsbWidget();
        EXPECT_EQ(text(pCsb, "LayoutAsk", "TextUpdateSizeData"), c.pszSize);
        EXPECT_EQ(visible(pCsb, "LayoutAsk"), c.bAsks);
        EXPECT_EQ(visible(pCsb, "LayoutUpdate"), !c.bAsks);
        EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "0.00%");
        EXPECT_FALSE(visible(pCsb, "LayoutUpdate", "ImageViewExit"));
        // Summed in 64 bits, like the dialog's total, so that several large int32_t sizes cannot
        // overflow.
        EXPECT_EQ(pLayer->getTotalSize(), [&] {
            int64_t n = 0;
            for (int32_t s : c.vecSize) n += s;
            return n;
        }());

        if (c.bAsks) {
            // Nothing is fetched until the player agrees.
            stepFrames(3);
            EXPECT_EQ(requestsFor(strFirst), 0u);
            tap(node(pCsb, "LayoutAsk", "ImageViewOK"));
            EXPECT_FALSE(visible(pCsb, "LayoutAsk"));
            EXPECT_TRUE(visible(pCsb, "LayoutUpdate"));
        }
        // Only the first file is asked for.
        ASSERT_TRUE(pumpUntil([&] { return requestsFor(strFirst) == 1; }));
        EXPECT_EQ(m_pServer->requests().size(), 1u);
        pLayer->removeFromParentAndCleanup(true);
        // Starts over with a new server and scene, so the next case again expects exactly one
        // request in total. The last round leaves a fresh setup for the framework's own TearDown.
        TearDown();
        SetUp();
        ++nCase;
    }
}

TEST_F(UpdateDialogsTest, ProgressCountsTheFinishedFilesAndTheOneUnderWay) {
    // The total of 400000 is above the limit, so the dialog waits for an answer and the test can
    // drive its callbacks by hand. Holding b.bin keeps a real result from mixing in once that file
    // is requested.
    holdAnswer(resPath("b.bin"));
    LayerLoginUpdateRes* pLayer = addResDialog({listed("a.bin", 300000), listed("b.bin", 100000)});
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    const DownloadTask taskA{"a.bin", "", ""};
    const DownloadTask taskB{"b.bin", "", ""};

    // Shares are taken of the whole total, not of the file: 150000 / 400000 is 37.50%, although
    // a.bin itself is half done.
    pLayer->onTaskProgress(taskA, 150000, 150000, 300000);
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "37.50%");
    EXPECT_FLOAT_EQ(barPercent(pCsb), 37.5f);

    // Finishing a file adds its size to the received total (300000 / 400000 is 75.00%) and
    // requests the next file in the list.
    pLayer->onFileTaskSuccess(taskA, 300000);
    EXPECT_EQ(pLayer->getTotalRecv(), 300000);
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "75.00%");
    // The next file is under way.
    ASSERT_TRUE(pumpUntil([&] { return requestsFor(resPath("b.bin")) == 1; }));
    // The finished file and the current part are added: (300000 + 50000) / 400000 is 87.50%.
    pLayer->onTaskProgress(taskB, 50000, 50000, 100000);
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "87.50%");
    EXPECT_FLOAT_EQ(barPercent(pCsb), 87.5f);
}

TEST_F(UpdateDialogsTest, AfterTheLastFileTheDialogGoesOnTheNextFrameAndStartUpGoesOn) {
    LayerLoginUpdateRes* pLayer = addResDialog({listed("a.bin", 400000)});
    ASSERT_NE(pLayer, nullptr);
    // The total is large enough to make the dialog ask, so nothing is really downloading; the
    // callback alone plays the last file's end.
    pLayer->onFileTaskSuccess(DownloadTask{"a.bin", "", ""}, 400000);
    EXPECT_EQ(text(pLayer->getCsbWidget(), "LayoutUpdate", "TextUpdatePercent"), "100.00%");
    EXPECT_FLOAT_EQ(barPercent(pLayer->getCsbWidget()), 100.0f);
    // Still there in the frame of the last download.
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateRes"), pLayer);
    // The hand-back waits with the removal: until the next frame the start-up must not count as
    // finished.
    EXPECT_FALSE(configFinished());

    stepFrames(1);
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateRes"), nullptr);
    EXPECT_TRUE(configFinished());
    EXPECT_TRUE(logs().contains("\"realChannel["));
}

TEST_F(UpdateDialogsTest, AnErrorForAnotherTaskThanTheFrontFileChangesNothing) {
    // Asks first, so nothing is under way.
    LayerLoginUpdateRes* pLayer = addResDialog({listed("a.bin", 400000), listed("b.bin", 400000)});
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    // Three errors are as many as the front file may have, so if they were counted against it the
    // error text and the exit button would show here.
    for (int i = 0; i < 3; ++i) pLayer->onDownloadError(DownloadTask{"b.bin", "", ""}, 2, 404, "not found");
    EXPECT_EQ(logs().count("CHECK(rInfo.fileName == task.identifier)"), 3u);
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextError"), "");
    EXPECT_FALSE(visible(pCsb, "LayoutUpdate", "ImageViewExit"));

    // The front file still has all three of its attempts.
    holdAnswer(resPath("a.bin"));
    pLayer->onDownloadError(DownloadTask{"a.bin", "", ""}, 2, 404, "not found");
    pLayer->onDownloadError(DownloadTask{"a.bin", "", ""}, 2, 404, "not found");
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextError"), "");
    // The third error ends the attempts. Its codes differ from the first two, which shows that the
    // text comes from the last error.
    pLayer->onDownloadError(DownloadTask{"a.bin", "", ""}, 1, 7, "couldn't connect");
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextError"),
              "ErrorCode[1], ErrorCodeInternal[7], ErrorStr[couldn't connect]");
    EXPECT_TRUE(visible(pCsb, "LayoutUpdate", "ImageViewExit"));
}

// Through the start-up: the manifest lists two new files; the first fails a number of times.
TEST_F(UpdateDialogsTest, AFileIsTriedThreeTimesBeforeTheUpdateStops) {
    struct Case {
        int nFailures;
        bool bCompletes;
    };
    // Two failures leave the third attempt to succeed; three use up all the attempts.
    for (const Case& c : {Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.nFailures);
        const std::string strA = "first file", strB = "second file";
        serve(resPath("a.bin"), strA, c.nFailures);
        serve(resPath("b.bin"), strB);
        // A manifest line holds the digest, the name and the size in bytes, separated by spaces.
        // The digests are computed from the served bodies. The two files add up to 21 bytes, far
        // below the size that brings up the question.
        serve(resPath("md5.txt"), md5Hex(strA) + " a.bin " + std::to_string(strA.size()) + "\n" + md5Hex(strB) +
                                      " b.bin " + std::to_string(strB.size()) + "\n");
        ConfigNetworkMgr::getInstance()->startAsyncInit();
        // The dialog appears only after the manifest has been fetched and compared, so the main
        // loop has to be pumped until then.
        ASSERT_TRUE(pumpUntil([this] { return m_pScene->getChildByName("LayerLoginUpdateRes") != nullptr; }));
        // Small: no question.
        auto* pLayer = dynamic_cast<LayerLoginUpdateRes*>(m_pScene->getChildByName("LayerLoginUpdateRes"));
        ASSERT_NE(pLayer, nullptr);
        EXPECT_FALSE(visible(pLayer->getCsbWidget(), "LayoutAsk"));

        if (c.bCompletes) {
            ASSERT_TRUE(pumpUntil([this] { return configFinished(); }));
            EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateRes"), nullptr);
            // Two failed requests and the one that worked. The second file is requested once, so
            // failures of the first do not carry over to it.
            EXPECT_EQ(requestsFor(resPath("a.bin")), 3u);
            EXPECT_EQ(requestsFor(resPath("b.bin")), 1u);
            EXPECT_EQ(readFile(writablePath() + "a.bin"), strA);
            EXPECT_EQ(readFile(writablePath() + "b.bin"), strB);
            EXPECT_EQ(ConfigNetworkMgr::getInstance()->getPendingDownload(), 0);
        } else {
            Node* pCsb = pLayer->getCsbWidget();
            ASSERT_TRUE(pumpUntil([&] { return visible(pCsb, "LayoutUpdate", "ImageViewExit"); }));
            // Lets anything still under way reach the server and be answered, so that a fourth
            // attempt would be in the count below.
            pumpUntilServed();
            const std::string strError = text(pCsb, "LayoutUpdate", "TextError");
            // Searching back from position 0 tests for a prefix. The rest of the message is the
            // downloader's own wording and is left open.
            EXPECT_EQ(strError.rfind("ErrorCode[2], ErrorCodeInternal[404], ErrorStr[", 0), 0u) << strError;
            EXPECT_EQ(requestsFor(resPath("a.bin")), 3u);
            // Files are fetched one after the other, so the second is not requested while the
            // first has not succeeded.
            EXPECT_EQ(requestsFor(resPath("b.bin")), 0u);
            EXPECT_FALSE(configFinished());
            EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateRes"), pLayer);
            // Only quitting is left.
            EXPECT_FALSE(Director::getInstance()->isEnding());
            tap(node(pCsb, "LayoutUpdate", "ImageViewExit"));
            EXPECT_TRUE(Director::getInstance()->isEnding());
        }
        // The exit tap has put the director into its ending state, so the world is built anew
        // before another case could run.
        TearDown();
        SetUp();
    }
}

// The dialog works on the front entry of its list, so an empty list is refused at creation.
TEST_F(UpdateDialogsTest, AnEmptyListMakesNoDialog) {
    EXPECT_EQ(LayerLoginUpdateRes::createWithDownloadInfo({}), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(deqDownloadInfo.size() > 0)"));
}

// --- program update ---------------------------------------------------------------------------

TEST_F(UpdateDialogsTest, AnAddressWithoutAPackageOpensThePageAndDownloadsNothing) {
    EXPECT_FALSE(LayerLoginUpdateProgram::isNeedDownURL(kShippedUpdateUrl));
    LayerLoginUpdateProgram* pLayer = addProgramDialog();
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    EXPECT_EQ(pLayer->getLocalZOrder(), 801);
    EXPECT_TRUE(visible(pCsb, "LayoutMust"));
    EXPECT_TRUE(visible(pCsb, "LayoutUpdate"));
    // With no package to download there is no size to ask for, so the label stays hidden.
    EXPECT_FALSE(visible(pCsb, "LayoutMust", "TextUpdateSizeData"));
    EXPECT_FALSE(visible(pCsb, "LayoutUpdate", "ImageViewExit"));
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "0.00%");

    // A touch outside the panel does not close it.
    tapAt(20, 20);
    stepFrames(10);
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateProgram"), pLayer);

    tap(node(pCsb, "LayoutMust", "ImageViewOK"));
    EXPECT_TRUE(logs().contains(std::string("Application::openURL(") + kShippedUpdateUrl + ")"));
    EXPECT_FALSE(visible(pCsb, "LayoutMust"));
    // Gives a wrongly started request or download a few frames to show itself. The server's list
    // must stay empty, which rules out the size query as well.
    stepFrames(5);
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateProgram"), pLayer);
    EXPECT_TRUE(m_pServer->requests().empty());
    EXPECT_TRUE(m_pFake->getCalls(SdkCall::OpenFile).empty());
}

TEST_F(UpdateDialogsTest, ThePackageIsDownloadedIntoTheGamesOwnFolderAndHandedToTheHost) {
    const std::string strPackage(1572864, 'p');  // 1.5 MiB
    // The package is served before the address is changed and the dialog created, because the size
    // query goes out as soon as the dialog comes up.
    serve("/pkg/Corvelline.apk", strPackage);
    setUpdateUrl(m_pServer->url("/pkg/Corvelline.apk"));
    LayerLoginUpdateProgram* pLayer = addProgramDialog();
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    // The size was asked as the dialog came, and shows once the answer is in.
    ASSERT_TRUE(pumpUntil([&] { return visible(pCsb, "LayoutMust", "TextUpdateSizeData"); }));
    EXPECT_EQ(requestsFor("/pkg/Corvelline.apk", "HEAD"), 1u);
    EXPECT_EQ(text(pCsb, "LayoutMust", "TextUpdateSizeData"), "1.50Mb");

    tap(node(pCsb, "LayoutMust", "ImageViewOK"));
    EXPECT_FALSE(visible(pCsb, "LayoutMust"));
    // The file is stored under a name of its own, not the one at the end of the address.
    const std::string strPath = writablePath() + "Corvelline_update.apk";
    // Handing the file to the host is the last step, so once this call is recorded the download
    // and the file on disk can be checked without further waiting.
    ASSERT_TRUE(pumpUntil([this] { return !m_pFake->getCalls(SdkCall::OpenFile).empty(); }));
    EXPECT_EQ(LayerLoginUpdateProgram::getPackagePath(), strPath);
    EXPECT_EQ(requestsFor("/pkg/Corvelline.apk"), 1u);
    EXPECT_EQ(readFile(strPath), strPackage);
    EXPECT_TRUE(logs().contains("\"copy file " + strPath + " success!\""));
    const std::vector<FakeSdk::Call> vecCalls = m_pFake->getCalls(SdkCall::OpenFile);
    // Exactly one hand-over: a second call would open the package twice on the host.
    ASSERT_EQ(vecCalls.size(), 1u);
    ASSERT_EQ(vecCalls[0].args.size(), 1u);
    EXPECT_EQ(vecCalls[0].args[0], strPath);
    // Written without decimals at the end of a package download, unlike the "100.00%" of the
    // resource dialog.
    EXPECT_EQ(text(pCsb, "LayoutUpdate", "TextUpdatePercent"), "100%");
    EXPECT_FLOAT_EQ(barPercent(pCsb), 100.0f);
    EXPECT_FALSE(visible(pCsb, "LayoutUpdate", "ImageViewExit"));
}

TEST_F(UpdateDialogsTest, TheSizeQueryDoesNotHoldUpTheMainThread) {
    // The service holds its answer: the dialog comes at once and waits for the size.
    serve("/pkg/Corvelline.apk", std::string(2097152, 'p'));
    holdAnswer("/pkg/Corvelline.apk");
    setUpdateUrl(m_pServer->url("/pkg/Corvelline.apk"));
    const auto start = std::chrono::steady_clock::now();
    LayerLoginUpdateProgram* pLayer = addProgramDialog();
    // The answer is held, so a query that blocked the main thread would keep addProgramDialog()
    // from returning in time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    // Makes sure that the query has reached the service. Otherwise the hidden label below would
    // prove nothing, as the request might not have been sent yet.
    ASSERT_TRUE(pumpUntil([this] { return requestsFor("/pkg/Corvelline.apk", "HEAD") == 1; }));
    stepFrames(5);
    EXPECT_FALSE(visible(pCsb, "LayoutMust", "TextUpdateSizeData"));
    m_pServer->release();
    // The dialog that was shown without a size fills it in later: 2097152 / 1048576 is 2.00.
    ASSERT_TRUE(pumpUntil([&] { return visible(pCsb, "LayoutMust", "TextUpdateSizeData"); }));
    EXPECT_EQ(text(pCsb, "LayoutMust", "TextUpdateSizeData"), "2.00Mb");
}

TEST_F(UpdateDialogsTest, ASizeAnswerAfterTheDialogWentChangesNothing) {
    serve("/pkg/Corvelline.apk", "package");
    holdAnswer("/pkg/Corvelline.apk");
    setUpdateUrl(m_pServer->url("/pkg/Corvelline.apk"));
    LayerLoginUpdateProgram* pLayer = addProgramDialog();
    ASSERT_NE(pLayer, nullptr);
    // The query must be under way before the dialog goes, or no late answer would be left to test.
    ASSERT_TRUE(pumpUntil([this] { return requestsFor("/pkg/Corvelline.apk", "HEAD") == 1; }));
    pLayer->removeFromParentAndCleanup(true);
    stepFrames(1);
    m_pServer->release();
    // The answer is applied with the dialog already gone, so its handler must not reach into the
    // removed layer. The main point is that this pumping ends without a crash.
    pumpUntilServed();
    EXPECT_EQ(m_pScene->getChildByName("LayerLoginUpdateProgram"), nullptr);
}

TEST_F(UpdateDialogsTest, APackageDownloadThatFailsLeavesOnlyQuitting) {
    // The one failure is spent on the download, not on the HEAD query. A second download would
    // succeed, so a retry would show up as a second request and an opened file.
    serve("/pkg/Corvelline.apk", "package", 1);
    sendNoLength("/pkg/Corvelline.apk");
    setUpdateUrl(m_pServer->url("/pkg/Corvelline.apk"));
    LayerLoginUpdateProgram* pLayer = addProgramDialog();
    ASSERT_NE(pLayer, nullptr);
    Node* pCsb = pLayer->getCsbWidget();
    // A size the service does not report.
    ASSERT_TRUE(pumpUntil([&] { return visible(pCsb, "LayoutMust", "TextUpdateSizeData"); }));
    // An unknown size comes through as a small negative number: -1, for instance, divided by
    // 1048576 rounds to -0.00. The label still appears, and the download can be started without a
    // known size.
    EXPECT_EQ(text(pCsb, "LayoutMust", "TextUpdateSizeData"), "-0.00Mb");

    tap(node(pCsb, "LayoutMust", "ImageViewOK"));
    ASSERT_TRUE(pumpUntil([&] { return visible(pCsb, "LayoutUpdate", "ImageViewExit"); }));
    const std::string strError = text(pCsb, "LayoutUpdate", "TextError");
    EXPECT_EQ(strError.rfind("ErrorCode[2], ErrorCodeInternal[404], ErrorStr[", 0), 0u) << strError;
    // Not tried again.
    pumpUntilServed();
    EXPECT_EQ(requestsFor("/pkg/Corvelline.apk"), 1u);
    EXPECT_TRUE(m_pFake->getCalls(SdkCall::OpenFile).empty());
    // A failed download must not leave a file under the package's name, where it could be taken
    // for a complete one.
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writablePath() + "Corvelline_update.apk"));

    EXPECT_FALSE(Director::getInstance()->isEnding());
    tap(node(pCsb, "LayoutUpdate", "ImageViewExit"));
    EXPECT_TRUE(Director::getInstance()->isEnding());
}

TEST_F(UpdateDialogsTest, AChannelMissingFromTheTableMakesNoProgramDialog) {
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    std::string& strChannel = mapMember["channel.csv"];
    // Keeps the heading line with its line break and drops the rows, so the table still loads but
    // holds no channel.
    strChannel = strChannel.substr(0, strChannel.find('\n') + 1);
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_channel));
    // The dialog takes its address from the channel's row, so without that row it is refused at
    // creation and nothing is requested.
    EXPECT_EQ(LayerLoginUpdateProgram::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_channel, "
                                "SdkSupport::getInstance()->getChannel()))"));
}

}  // namespace
