// The login scene and its flow up to the connect: the splash and the background, the
// server-and-enter screen (chosen server, device code, back key, server-list refresh), the
// login-method chooser, the start of a login with its recent servers and failed connects, the
// way back after a break, and the loading screen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Audio.h"
#include "Common/LayerWaitting.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Network/NetworkServe.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginBg.h"
#include "SceneLogin/LayerLoginCtrl.h"
#include "SceneLogin/LayerLoginLoad.h"
#include "ServerRoleWorld.h"
#include "Spine/SpineCache.h"
#include "audio/AudioEngine.h"
#include "input/EventDispatcher.h"
#include "layout/LayoutReader.h"
#include "layout/Timeline.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/FakeSdk.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using namespace engine;
using namespace server_role;
using testing_support::hold;
using testing_support::tap;
using testing_support::tapAt;

namespace {

// The gaps matter: 3, 4, 6 and 8 are absent, so a test can name a server that is not listed, such
// as 4. Server 2 has the largest sixth field and is the one preselected as the newest. The eighth
// field is the channel limit: with 1 the server can be offered in these tests, with 2 it cannot.
const char kServers[] =
    "1,S1,Ember Vale,127.0.0.1,19001,2512010000,0,1,The first server.\n"
    "2,S2,Frost Reach,127.0.0.1,19002,2512150000,1,1,The newest server.\n"
    "5,S5,Gale Point,127.0.0.1,19005,2512010000,0,1,\n"
    "7,S7,Iron Bay,127.0.0.1,19007,2512010000,0,1,\n"
    "9,S9,Moon Ford,127.0.0.1,19009,2512010000,0,1,\n";

// Opened in binary so that line ends come through unchanged. A file that cannot be opened gives an
// empty string, which breakLayout then reports because it does not find the node name in it.
std::string readFile(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Most recent first, 0 for a free slot. The tests compare the three slots as one vector, so order
// and gaps count too.
std::vector<int64_t> recentServers() {
    return {GetSaveData(SAVE_DATA_choose_server_id1), GetSaveData(SAVE_DATA_choose_server_id2),
            GetSaveData(SAVE_DATA_choose_server_id3)};
}

// Needs three ids, front first; at() throws on a shorter vector instead of reading past its end.
void setRecentServers(const std::vector<int>& vecId) {
    SetSaveData(SAVE_DATA_choose_server_id1, vecId.at(0));
    SetSaveData(SAVE_DATA_choose_server_id2, vecId.at(1));
    SetSaveData(SAVE_DATA_choose_server_id3, vecId.at(2));
}

// Gives each test a fresh world with a fake channel SDK and five known servers. Table-driven tests
// also call TearDown and SetUp themselves after a case, so both must work repeatedly within one
// test; the last SetUp of such a loop leaves a world for the framework's own TearDown. Pointers to
// scenes and layers do not outlive that pair.
class SceneLoginTest : public ServerRoleWorld {
protected:
    void SetUp() override {
        ServerRoleWorld::SetUp();
        // A new engine per case keeps the play calls counted by timesPlayed from adding up across
        // cases.
        AudioEngine::destroyInstance();
        m_pFake = FakeSdk::install();
        m_pFake->setDeviceCode("dev-77");
        useServers(kServers);
        // As the end of the start-up does: the sound switches read.
        Audio::getInstance()->preload();
    }
    void TearDown() override {
        // The order matters here. Pending answers of the fake SDK are awaited while the world they
        // report to still exists, and the HTTP client goes before the web server it may be talking
        // to, which is released last.
        m_pFake->waitForAnswers();
        // A static flag outlives the scene, so it is put back here for whatever runs next.
        ConfigNetworkMgr::s_isCopyFirstRes = false;
        HttpClient::destroyInstance();
        ServerRoleWorld::TearDown();
        AudioEngine::destroyInstance();
        m_pWeb.reset();
    }

    static LogicDataMgr* logic() { return LogicDataMgr::getInstance(); }
    // Asks Root for the registered scene, which is null before one is made. The layer accessors
    // below use the result unchecked, so they need a running scene.
    SceneLogin* scene() { return Root::getInstance()->getSceneLogin(); }
    // Looked up afresh on each call, so the result follows a layer that was removed or replaced;
    // null means that the scene has no such layer at the moment.
    LayerLogin* layerLogin() { return dynamic_cast<LayerLogin*>(scene()->getChildByName("LayerLogin")); }
    LayerLoginCtrl* layerCtrl() { return dynamic_cast<LayerLoginCtrl*>(scene()->getChildByName("LayerLoginCtrl")); }
    engine::Node* loginNode(const std::string& strName) { return findDeep(layerLogin(), strName); }
    std::string serverName() {
        auto* pText = dynamic_cast<ui::Text*>(loginNode("TextServerName"));
        return pText ? pText->getString() : "<none>";
    }
    bool waiting() { return LayerWaitting::isWaitting(scene()); }
    // A lookup by name yields one node and would hide a doubled layer, hence the count. Only
    // direct children of the scene are looked at.
    size_t childrenNamed(const std::string& strName) {
        size_t n = 0;
        for (engine::Node* p : scene()->getChildren())
            if (p->getName() == strName) ++n;
        return n;
    }

    // The login screen past the splash and its opening, the configuration finished.
    SceneLogin* runReadyScene() {
        SceneLogin* pScene = runLoginScene();
        // With no server chosen this preselects server 2. A test that wants another server, or
        // none, therefore has to set memory attribute 0 after this helper, not before it.
        layerLogin()->finishConfigNetworkData();
        return pScene;
    }
    // The chooser opened by the enter button, risen into place.
    LayerLoginCtrl* openChooser() {
        tap(loginNode("ImageViewEnterBg"));
        advance(300);
        return layerCtrl();
    }

    // The channel table with the default row's login switches (own account, SDK, guest) and SDK
    // login label replaced.
    void useChannelLogin(const std::string& strSwitches, const std::string& strLabel) {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        // A reference into the map, so the replacement below changes the very member that
        // writeArchive packs.
        std::string& strChannel = mapMember["channel.csv"];
        // The commas at both ends make the match cover whole fields. With switches "0,1,0" and an
        // empty label the row then holds ",0,1,0,,". Call it before the login scene is made, so
        // that the chooser is built from the reloaded table.
        const std::string strOld = ",1,1,1,Channel login,";
        const size_t nAt = strChannel.find(strOld);
        // A failed ASSERT leaves only this helper; the calling test runs on with the shipped
        // table.
        ASSERT_NE(nAt, std::string::npos);
        strChannel.replace(nAt, strOld.size(), "," + strSwitches + "," + strLabel + ",");
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_channel));
    }

    // A copy of a shipped layout with one node renamed away, found before the shipped one.
    void breakLayout(const std::string& strFile, const std::string& strNode) {
        std::string strJson = readFile(CORVELLINE_RESOURCES_DIR "/ui/" + strFile);
        // The quotes are part of the search text, so a name that is merely the start of a longer
        // one, as ImageViewLogin is of ImageViewLoginPlatform, does not match. Only the first
        // occurrence is renamed, "TextHint" becoming "TextHintGone".
        const std::string strName = "\"" + strNode + "\"";
        const size_t nAt = strJson.find(strName);
        ASSERT_NE(nAt, std::string::npos) << strNode;
        strJson.replace(nAt, strName.size(), "\"" + strNode + "Gone\"");
        const std::string strDir = writablePath() + "broken_ui/";
        std::filesystem::create_directories(strDir);
        // The temporary stream closes at the end of the statement, so the copy is complete on disk
        // before its directory joins the search path.
        std::ofstream(strDir + strFile, std::ios::binary) << strJson;
        FileUtils::getInstance()->addSearchPath(strDir, true);
    }

    // The resource host at a local web service that answers every request with 404.
    void startResourceHost() {
        // What counts is that a request arrives, so no server list has to be served. The settings
        // are redirected to the port this server got, which is why the server must exist before
        // they are loaded.
        m_pWeb = std::make_unique<LoopbackServer>([](const HttpExchange&) {
            Reply r;
            r.status = 404;
            return r;
        });
        testing_support::loadDeploySettingsWithHost(testing_support::shippedHost("resource"),
                                                    "http://127.0.0.1:" + std::to_string(m_pWeb->port()));
    }
    // Needs startResourceHost first, as m_pWeb is null otherwise. Requests for other files of the
    // resource host are left out of the count.
    size_t serverListRequests() {
        size_t n = 0;
        for (const HttpExchange& e : m_pWeb->requests())
            if (e.path.find("server.zip") != std::string::npos) ++n;
        return n;
    }
    // Frames without moving the clock, for the web service's answers to come in.
    void settle() {
        // 100 rounds of 2 ms give the network at least 0.2 s of real time, while the zero step
        // leaves the scene's timers where they are.
        for (int i = 0; i < 100; ++i) {
            Director::getInstance()->mainLoop(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static int timesPlayed(AUDIO_ID eId) {
        NullAudioBackend* pBackend = AudioEngine::getInstance()->getNullBackend();
        // -1 matches no expected count, so a missing null backend fails the test instead of
        // looking like silence.
        if (!pBackend) return -1;
        const std::string strFile = ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_audio, eId, 2);
        int n = 0;
        for (const auto& call : pBackend->getCalls())
            if (call.op == NullAudioBackend::Op::PlayEffect && call.file == strFile) ++n;
        return n;
    }

    // Borrowed from FakeSdk::install() and taken anew by each SetUp; the fixture does not delete
    // it.
    FakeSdk* m_pFake = nullptr;
    // Set only by the test that starts a resource host, null in the others.
    std::unique_ptr<LoopbackServer> m_pWeb;
};

// --- splash, background, login screen -------------------------------------------------------

TEST_F(SceneLoginTest, TheFirstSceneShowsTheSplashThenTheBackgroundAndTheLoginScreenPlaysEnterThenIdle) {
    // Created before the scene, so that it would also catch an animation played too early, while
    // the splash is still up.
    TimelinePlayRecorder plays;
    SceneLogin* pScene = SceneLogin::create();
    ASSERT_NE(pScene, nullptr);
    Director::getInstance()->runWithScene(pScene);
    stepFrames(1);
    EXPECT_EQ(pScene->getName(), "SceneLogin");
    EXPECT_EQ(scene(), pScene);
    ASSERT_NE(pScene->getChildByName("LayerLogin"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLogin")->getLocalZOrder(), 0);
    ASSERT_NE(pScene->getChildByName("LayerLoginLogo"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLoginLogo")->getLocalZOrder(), 700);
    EXPECT_NE(pScene->getChildByName("LayerHeadOffPlayPopMode"), nullptr);
    EXPECT_EQ(pScene->getChildByName("LayerLoginBg"), nullptr);
    EXPECT_FALSE(loginNode("LayoutTouch")->isVisible()) << "hidden until the enter animation";

    // "TextResWait" follows the installing of the packaged archives, frame by frame.
    engine::Node* pResWait = findDeep(pScene->getChildByName("LayerLoginLogo"), "TextResWait");
    ASSERT_NE(pResWait, nullptr);
    // On, off and on again: the text has to follow the flag in both directions, not just vanish
    // once.
    for (bool bCopying : {true, false, true}) {
        ConfigNetworkMgr::s_isCopyFirstRes = bCopying;
        stepFrames(1);
        EXPECT_EQ(pResWait->isVisible(), bCopying);
    }
    ConfigNetworkMgr::s_isCopyFirstRes = false;

    // 0.618 s, a fade of 1.236 s, 0.1236 s: then the background takes over.
    auto* pLogo = dynamic_cast<LayerLoginLogo*>(pScene->getChildByName("LayerLoginLogo"));
    pLogo->playLogo();
    // A frame is 1/30 s, so 18 frames are 0.6 s, just short of the 0.618 s wait. With the next 39
    // it is 1.9 s, after the fade's end at 1.854 s but before the handover at about 1.978 s. Six
    // more reach 2.1 s and pass it.
    stepFrames(18);
    EXPECT_EQ(pLogo->getOpacity(), 255) << "still waiting before the fade";
    stepFrames(39);
    ASSERT_EQ(pScene->getChildByName("LayerLoginLogo"), pLogo) << "1.9 s in";
    EXPECT_LT(pLogo->getOpacity(), 30);
    EXPECT_TRUE(plays.plays().empty());
    stepFrames(6);
    EXPECT_EQ(pScene->getChildByName("LayerLoginLogo"), nullptr);
    auto* pBg = dynamic_cast<LayerLoginBg*>(pScene->getChildByName("LayerLoginBg"));
    ASSERT_NE(pBg, nullptr);
    EXPECT_EQ(pBg->getLocalZOrder(), -1);
    EXPECT_NE(pBg->getCsbWidget(), nullptr);
    ASSERT_EQ(plays.plays().size(), 1u);
    EXPECT_EQ(plays.plays()[0].file, "LayerLogin.csb");
    EXPECT_EQ(plays.plays()[0].animation, "enter");
    EXPECT_FALSE(plays.plays()[0].loop);
    EXPECT_TRUE(loginNode("LayoutTouch")->isVisible());

    // The idle loop 1.33 s after the enter.
    stepFrames(36);
    EXPECT_EQ(plays.plays().size(), 1u);
    stepFrames(6);
    ASSERT_EQ(plays.plays().size(), 2u);
    EXPECT_EQ(plays.plays()[1].animation, "idle");
    EXPECT_TRUE(plays.plays()[1].loop);
}

TEST_F(SceneLoginTest, ALaterLoginSceneOfTheProcessStartsWithTheBackground) {
    // The first scene uses up the splash. The recorder starts only afterwards, so that the single
    // "enter" counted below belongs to the second scene.
    runLoginScene();
    TimelinePlayRecorder plays;
    SceneLogin* pSecond = SceneLogin::create();
    ASSERT_NE(pSecond, nullptr);
    Director::getInstance()->replaceScene(pSecond);
    stepFrames(1);
    EXPECT_EQ(scene(), pSecond);
    EXPECT_EQ(pSecond->getChildByName("LayerLoginLogo"), nullptr);
    ASSERT_NE(pSecond->getChildByName("LayerLoginBg"), nullptr);
    ASSERT_EQ(plays.plays().size(), 1u);
    EXPECT_EQ(plays.plays()[0].animation, "enter");
}

TEST_F(SceneLoginTest, AScreenWhoseLayoutLacksAWidgetIsNotMade) {
    struct Case {
        const char* pszFile;
        const char* pszNode;
        const char* pszLayer;  // the screen that does not come
        std::vector<std::string> vecLogs;
    };
    // A missing widget fails the create of its own layer. For LayerLogin the failure travels on:
    // the scene gets no login layer and is not made either, hence the second log. The other layers
    // are made later, on a running scene, and simply do not appear. The expected texts are parts
    // of log lines, so the visitor entry can stop in the middle of its call.
    const Case cases[] = {
        {"LayerLogin.csb", "ImageViewChooseBg", "SceneLogin", {"CHECKF(pImageViewChooseBg)", "CHECKF(layerLogin)"}},
        {"LayerLogin.csb", "ImageViewEnterBg", "SceneLogin", {"CHECKF(layerLogin)"}},
        {"LayerLoginCtrl.csb", "ListViewLogin", "LayerLoginCtrl", {"CHECKF(pListViewLogin)"}},
        {"LayerLoginCtrl.csb", "TextShortNotify", "LayerLoginCtrl", {"CHECKF(pTestShortNotify)"}},
        {"LayerLoginCtrl.csb", "ImageViewLoginVisitor", "LayerLoginCtrl",
         {"CHECKF(setLoginEntry(pListViewLogin, \"ImageViewLoginVisitor\""}},
        {"LayerLoginLoad.csb", "TextHint", "LayerLoginLoad", {"CHECKF(textHint && imageviewHint)"}},
        {"LayerLoginLoad.csb", "ImageViewTextBg", "LayerLoginLoad", {"CHECKF(textHint && imageviewHint)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszFile) + " without " + c.pszNode);
        SceneLogin* pScene = nullptr;
        // Cases about a later layer start the scene before the layout is broken. The logs are
        // cleared after both steps, so what is found below comes from the broken layout.
        if (std::string(c.pszLayer) != "SceneLogin") pScene = runLoginScene();
        breakLayout(c.pszFile, c.pszNode);
        logs().clear();
        if (pScene) {
            pScene->popLayerCtrl();
            pScene->popLayerLoad();
            EXPECT_EQ(pScene->getChildByName(c.pszLayer), nullptr);
        } else {
            EXPECT_EQ(SceneLogin::create(), nullptr);
            EXPECT_EQ(scene(), nullptr) << "a scene that was not made stays unregistered";
        }
        for (const std::string& strLog : c.vecLogs) EXPECT_TRUE(logs().contains(strLog)) << strLog;
        // Each case needs a fresh world: the third one runs a whole login scene after two cases
        // that broke LayerLogin.csb.
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, TheMostRecentServerIsRestoredWhileTheListHasIt) {
    struct Case {
        const char* pszName;
        std::vector<int> vecSaved;
        int64_t i64Chosen;
        std::string strShown;
        std::vector<int64_t> vecAfter;
    };
    // Only the front slot decides. 7 is listed and gets chosen. 4 is not, and then all three slots
    // are cleared, although 5 and 7 are still in the list. A front slot of 0 chooses nothing and
    // leaves the 5 behind it alone.
    const Case cases[] = {
        {"listed", {7, 5, 0}, 7, "S7-Iron Bay", {7, 5, 0}},
        {"left the list", {4, 5, 7}, 0, "?????", {0, 0, 0}},
        {"none saved", {0, 5, 0}, 0, "?????", {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Saved before the scene is made, because the login screen reads the slots while it is
        // being set up.
        setRecentServers(c.vecSaved);
        logic()->SetMemoryDataAttr(0, 0);
        runLoginScene();
        EXPECT_EQ(logic()->GetMemoryDataAttr(0), c.i64Chosen);
        EXPECT_EQ(serverName(), c.strShown);
        EXPECT_EQ(recentServers(), c.vecAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, TheEndOfTheConfigurationPreselectsTheNewestServerOnlyWhenNoneIsChosen) {
    runLoginScene();
    layerLogin()->finishConfigNetworkData();
    EXPECT_TRUE(layerLogin()->isConfigNetworkFinished());
    EXPECT_EQ(logic()->GetMemoryDataAttr(0), 2);
    EXPECT_EQ(serverName(), "S2-Frost Reach");

    // A choice made earlier survives the end of the configuration; only the name on the screen is
    // brought up to date.
    logic()->SetMemoryDataAttr(0, 9);
    layerLogin()->finishConfigNetworkData();
    EXPECT_EQ(serverName(), "S9-Moon Ford");

    // A chosen server that has left the list.
    useServers("1,S1,Ember Vale,127.0.0.1,19001,2512010000,0,1,\n");
    // Server 9 is no longer listed, so this call resets the choice to 0 as well as the text. That
    // reset is what makes the next finishConfigNetworkData look for the newest server again.
    layerLogin()->updateLoginServerName();
    EXPECT_EQ(serverName(), "?????");
    EXPECT_EQ(logic()->GetMemoryDataAttr(0), 0);

    // No server the channel allows: the name stays as it was.
    useServers("1,S1,Ember Vale,127.0.0.1,19001,2512010000,0,2,\n");
    UIHelper::setStringText(layerLogin(), "TextServerName", "kept");
    layerLogin()->finishConfigNetworkData();
    EXPECT_TRUE(logs().contains("CHECK(idNewestServer)"));
    EXPECT_EQ(serverName(), "kept");
}

TEST_F(SceneLoginTest, TheServerListIsRefreshedOnceAMinuteAcrossLoginScreensAfterTheConfiguration) {
    // Comes before the scene, so that its requests go to the local service from the start.
    startResourceHost();
    runLoginScene();
    // Before the configuration has finished the minute passes without a refresh.
    advance(61000);
    // The clock can be advanced at once, but a request needs real time to arrive. Without this
    // wait a count of 0 could just mean that the request was still on its way.
    settle();
    EXPECT_EQ(serverListRequests(), 0u);
    layerLogin()->finishConfigNetworkData();
    advance(61000);
    settle();
    EXPECT_EQ(serverListRequests(), 1u);

    // A new login scene 30 s after that refresh: its screen waits for the same minute.
    advance(24000);
    SceneLogin* pSecond = SceneLogin::create();
    Director::getInstance()->replaceScene(pSecond);
    stepFrames(1);
    layerLogin()->finishConfigNetworkData();
    advance(25000);
    settle();
    EXPECT_EQ(serverListRequests(), 1u);
    // The new screen is 25 + 8 = 33 s old here, so a minute of its own would still be running. The
    // second request therefore shows that the time is counted across screens: 24 + 25 + 8 = 57 s,
    // plus the seconds left over after the first refresh, exceed 60 s.
    advance(8000);
    settle();
    EXPECT_EQ(serverListRequests(), 2u);
}

TEST_F(SceneLoginTest, HoldingTheServerBackdropFiveSecondsShowsTheDeviceCodeOnce) {
    struct Case {
        int64_t i64HoldMs;
        bool bShown;
    };
    // One hold on each side of the five seconds.
    for (const Case& c : {Case{5400, true}, Case{4500, false}}) {
        SCOPED_TRACE(c.i64HoldMs);
        runReadyScene();
        hold(loginNode("ImageViewChooseBg"), c.i64HoldMs);
        // The hold only arms the display. The hint comes with the next tap on the server box, a
        // different widget, and that tap opens the server list as usual.
        EXPECT_EQ(layerLogin()->isDeviceCodeArmed(), c.bShown);
        EXPECT_EQ(scene()->getChildByName("LayerLoginSelectServer"), nullptr) << "the hold opens nothing";

        tap(loginNode("ImageViewChooseServerBg"));
        EXPECT_EQ(hints(), c.bShown ? std::vector<std::string>{"dev-77"} : std::vector<std::string>{});
        EXPECT_NE(scene()->getChildByName("LayerLoginSelectServer"), nullptr);

        // The next touch of the box only opens the list.
        scene()->removeChildByName("LayerLoginSelectServer", true);
        advance(2000);
        tap(loginNode("ImageViewChooseServerBg"));
        EXPECT_EQ(hints().size(), c.bShown ? 1u : 0u);
        EXPECT_NE(scene()->getChildByName("LayerLoginSelectServer"), nullptr);
        if (c.bShown) {
            advance(30000);
            EXPECT_EQ(hints().size(), 1u) << "held for a minute";
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, TheBackKeyHandsTheExitToTheChannel) {
    using Key = EventKeyboard::KeyCode;
    struct Case {
        Key eKey;
        size_t nExits;
    };
    // KEY_RETURN and KEY_ENTER are different codes with different effects: the first asks for the
    // exit, the second presses the enter button, as the next test shows.
    const Case cases[] = {{Key::KEY_BACK, 1}, {Key::KEY_ESCAPE, 1}, {Key::KEY_RETURN, 1},
                          {Key::KEY_BACKSPACE, 0}, {Key::KEY_MENU, 0}, {Key::KEY_ENTER, 0}};
    SceneLogin* pScene = runReadyScene();
    EventDispatcher* pDispatcher = Director::getInstance()->getEventDispatcher();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.eKey));
        // Calls are counted per key. Since both press and release are sent, a count of 1 also
        // shows that only one of the two triggers the exit.
        m_pFake->clearCalls();
        pDispatcher->dispatchKey(c.eKey, true);
        pDispatcher->dispatchKey(c.eKey, false);
        EXPECT_EQ(m_pFake->getCalls(SdkCall::Exit).size(), c.nExits);
    }
    // Once the login screen is gone its key listener is too.
    pScene->popLayerLoad();
    stepFrames(1);
    m_pFake->clearCalls();
    pDispatcher->dispatchKey(Key::KEY_BACK, true);
    EXPECT_TRUE(m_pFake->getCalls(SdkCall::Exit).empty());
}

TEST_F(SceneLoginTest, EnterPressesTheEnterButtonWhileNothingCoversIt) {
    using Key = EventKeyboard::KeyCode;
    runReadyScene();
    EventDispatcher* pDispatcher = Director::getInstance()->getEventDispatcher();
    layerLogin()->playIdle();
    // The server list over the login screen takes the key.
    tap(loginNode("ImageViewChooseServerBg"));
    ASSERT_NE(scene()->getChildByName("LayerLoginSelectServer"), nullptr);
    pDispatcher->dispatchKey(Key::KEY_ENTER, true);
    pDispatcher->dispatchKey(Key::KEY_ENTER, false);
    // No chooser means that the key did not reach the enter button through the list.
    EXPECT_EQ(layerCtrl(), nullptr);
    scene()->getChildByName("LayerLoginSelectServer")->removeFromParentAndCleanup(true);
    ASSERT_EQ(scene()->getChildByName("LayerLoginSelectServer"), nullptr);

    pDispatcher->dispatchKey(Key::KEY_ENTER, true);
    pDispatcher->dispatchKey(Key::KEY_ENTER, false);
    advance(300);
    ASSERT_NE(layerCtrl(), nullptr) << "Enter opens the login chooser as the button does";
    EXPECT_TRUE(m_pFake->getCalls(SdkCall::Exit).empty());
    // Again, with the chooser open: still one chooser.
    pDispatcher->dispatchKey(Key::KEY_ENTER, true);
    // A second press must not stack another chooser on the open one.
    EXPECT_EQ(childrenNamed("LayerLoginCtrl"), 1u);
}

// --- login-method chooser ---------------------------------------------------------------------

TEST_F(SceneLoginTest, TheChooserOffersTheMethodsTheChannelSwitchesOn) {
    struct Case {
        const char* pszSwitches;
        const char* pszLabel;
        std::vector<std::string> vecEntries;
        std::string strSdkLabel;
    };
    // The switches are read in the order own account, SDK, guest, and the entries keep that order.
    // An empty label falls back to "Login". In the third case the SDK is off, so its label appears
    // nowhere and is not checked. With everything off the chooser still opens, with an empty list.
    const Case cases[] = {
        {"1,1,1", "Channel login", {"ImageViewLogin", "ImageViewLoginPlatform", "ImageViewLoginVisitor"}, "Channel login"},
        {"0,1,0", "", {"ImageViewLoginPlatform"}, "Login"},
        {"1,0,1", "Ignored", {"ImageViewLogin", "ImageViewLoginVisitor"}, ""},
        {"0,0,0", "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszSwitches);
        useChannelLogin(c.pszSwitches, c.pszLabel);
        runReadyScene();
        LayerLoginCtrl* pCtrl = openChooser();
        ASSERT_NE(pCtrl, nullptr);
        auto* pList = dynamic_cast<ui::ListView*>(findDeep(pCtrl, "ListViewLogin"));
        ASSERT_NE(pList, nullptr);
        std::vector<std::string> vecEntries;
        float fWidth = 0;
        for (ui::Widget* pItem : pList->getItems()) {
            vecEntries.push_back(pItem->getName());
            fWidth += pItem->getContentSize().width;
        }
        EXPECT_EQ(vecEntries, c.vecEntries);
        // Narrowed to its entries, so that they stand centred.
        if (!vecEntries.empty()) {
            // n entries have n - 1 gaps, so three entries count two margins. An empty list has to
            // be skipped, as size() - 1 is unsigned and would wrap to a huge value.
            fWidth += pList->getItemsMargin() * static_cast<float>(vecEntries.size() - 1);
            EXPECT_FLOAT_EQ(pList->getContentSize().width, fWidth);
        }
        if (!c.strSdkLabel.empty()) {
            auto* pLabel = dynamic_cast<ui::Text*>(findDeep(pList, "TextLoginTitle"));
            ASSERT_NE(pLabel, nullptr);
            EXPECT_EQ(pLabel->getString(), c.strSdkLabel);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, TheChooserShowsTheShortNoticeWithoutCarriageReturns) {
    struct Case {
        const char* pszNotice;
        const char* pszShown;
    };
    // An empty notice gives the default text. In the other one both carriage returns go, the one
    // before the line feed and the one at the very end, while the line feed stays and still breaks
    // the line.
    for (const Case& c : {Case{"", "Welcome!"}, Case{"Maintenance at 5\r\nback at 6\r", "Maintenance at 5\nback at 6"}}) {
        SCOPED_TRACE(c.pszNotice);
        SetSaveStr(SAVE_DATA_notify_short, c.pszNotice);
        runReadyScene();
        LayerLoginCtrl* pCtrl = openChooser();
        ASSERT_NE(pCtrl, nullptr);
        auto* pText = dynamic_cast<ui::Text*>(findDeep(pCtrl, "TextShortNotify"));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->getString(), c.pszShown);
        EXPECT_FLOAT_EQ(pText->getContentSize().width, 860.0f) << "wraps at the layout's width";
        TearDown();
        SetUp();
    }

    // A notice that arrives while the chooser is open.
    runReadyScene();
    LayerLoginCtrl* pCtrl = openChooser();
    ASSERT_NE(pCtrl, nullptr);
    // updateShortNotify takes the text from the save data, so the notice has to be stored before
    // the call.
    SetSaveStr(SAVE_DATA_notify_short, "late\r\nnotice");
    pCtrl->updateShortNotify();
    auto* pText = dynamic_cast<ui::Text*>(findDeep(pCtrl, "TextShortNotify"));
    EXPECT_EQ(pText->getString(), "late\nnotice");
    EXPECT_GT(pText->getContentSize().height, pText->getFontSize()) << "two lines";
}

TEST_F(SceneLoginTest, TheChooserClosesOnlyForATouchBeganAndEndedOutsideItsPanel) {
    runReadyScene();
    LayerLoginCtrl* pCtrl = openChooser();
    ASSERT_NE(pCtrl, nullptr);
    // The scene is asked directly for a second chooser while the first is still open.
    scene()->popLayerCtrl();
    EXPECT_EQ(childrenNamed("LayerLoginCtrl"), 1u) << "opened once";

    EventDispatcher* pDispatcher = Director::getInstance()->getEventDispatcher();
    // On the panel (over the server box of the screen below), and from outside onto the panel:
    // it stays, and nothing below is touched.
    tapAt(540, 690);
    // Began above the panel, ended on it. Comparing with pCtrl afterwards proves that the same
    // chooser is still there, not one closed and reopened.
    pDispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, 1, Vec2(540, 1500));
    pDispatcher->dispatchTouch(EventTouch::EventCode::ENDED, 1, Vec2(540, 480));
    advance(500);
    EXPECT_EQ(layerCtrl(), pCtrl);
    EXPECT_EQ(scene()->getChildByName("LayerLoginSelectServer"), nullptr);

    tapAt(540, 1500);
    // Closing is animated: right after the tap the node still exists and only reports that it is
    // closing. After the 500 ms below it is gone, and pCtrl must not be used until it is assigned
    // again.
    EXPECT_TRUE(pCtrl->isClosing());
    advance(500);
    EXPECT_EQ(layerCtrl(), nullptr);

    // The close button.
    pCtrl = openChooser();
    ASSERT_NE(pCtrl, nullptr);
    tap(findDeep(pCtrl, "ImageViewClose"));
    advance(500);
    EXPECT_EQ(layerCtrl(), nullptr);
}

TEST_F(SceneLoginTest, EachMethodOfTheChooserSetsItsLoginMode) {
    struct Case {
        const char* pszEntry;
        int64_t i64Server;
        LOGIN_MODE eMode;
        const char* pszLog;        // "" for none
        const char* pszOpened;     // a screen it opens, "" for none
        SdkCall eCall;             // a channel call it makes
        size_t nCalls;
    };
    // Modes are 0 for the own account, 1 for the SDK and 2 for the guest. The mode is set even
    // when the method cannot go on: without a server the account form stays closed and a check is
    // logged, yet the mode is 0. The guest entry asks the channel for the device code once and
    // stops at the empty answer.
    const Case cases[] = {
        {"ImageViewLogin", 2, 0, "", "LayerLoginAccountInputCps", SdkCall::Login, 0},
        {"ImageViewLogin", 0, 0, "CHECK(idLoginServer)", "", SdkCall::Login, 0},
        {"ImageViewLoginPlatform", 2, 1, "", "", SdkCall::Login, 1},
        // Without a device code the guest login asks nothing of the web.
        {"ImageViewLoginVisitor", 2, 2, "CHECKF(!strDeviceCode.empty())", "", SdkCall::GetDeviceCode, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszEntry) + " server " + std::to_string(c.i64Server));
        m_pFake->setNoDeviceCode();
        runReadyScene();
        // Written after runReadyScene, which would otherwise preselect server 2 in place of the 0.
        logic()->SetMemoryDataAttr(0, c.i64Server);
        // -1 is none of the three modes, so a mode found after the tap was set by that tap.
        LoginMgr::getInstance()->setLoginMode(-1);
        LayerLoginCtrl* pCtrl = openChooser();
        ASSERT_NE(pCtrl, nullptr);
        // Calls made while the scene came up must not count towards the tap.
        m_pFake->clearCalls();
        tap(findDeep(pCtrl, c.pszEntry));
        EXPECT_EQ(LoginMgr::getInstance()->getLoginMode(), c.eMode);
        if (*c.pszLog) {
            EXPECT_TRUE(logs().contains(c.pszLog));
        }
        EXPECT_EQ(m_pFake->getCalls(c.eCall).size(), c.nCalls);
        EXPECT_EQ(childrenNamed("LayerLoginAccountInputCps"), *c.pszOpened ? 1u : 0u);
        EXPECT_EQ(layerCtrl(), pCtrl) << "the chooser stays until a login starts";
        // Asked again, the form is not doubled.
        if (*c.pszOpened) {
            scene()->popLayerLoginAccountInputCps();
            EXPECT_EQ(childrenNamed("LayerLoginAccountInputCps"), 1u);
        }
        TearDown();
        SetUp();
    }
}

// --- the start of a login ---------------------------------------------------------------------

TEST_F(SceneLoginTest, StartingALoginPutsTheServerAtTheFrontOfTheRecentServers) {
    struct Case {
        std::vector<int> vecSaved;
        int64_t i64Server;
        std::vector<int64_t> vecAfter;
    };
    // The server goes to the front, its old slot is dropped, the others keep their order, and
    // three are kept. From {5,7,9}, server 4 gives {4,5,7} and pushes out 9, while server 9 only
    // moves and gives {9,5,7}. Servers 3 and 4 are not in the list and are recorded all the same.
    const Case cases[] = {
        {{5, 7, 0}, 7, {7, 5, 0}}, {{5, 7, 9}, 4, {4, 5, 7}}, {{0, 0, 0}, 3, {3, 0, 0}},
        {{3, 0, 0}, 3, {3, 0, 0}}, {{5, 0, 7}, 7, {7, 5, 0}}, {{5, 7, 9}, 9, {9, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i64Server);
        runReadyScene();
        // Has to follow runReadyScene, because the login screen itself reads these slots and may
        // clear them while it is set up.
        setRecentServers(c.vecSaved);
        logic()->SetMemoryDataAttr(0, c.i64Server);
        scene()->callbackStartLogin("ann", "pw");
        EXPECT_EQ(recentServers(), c.vecAfter);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, StartingALoginClosesTheFormsStoresTheAccountAndWaits) {
    runReadyScene();
    openChooser();
    scene()->popLayerLoginAccountInputCps();
    ASSERT_NE(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr);
    logic()->SetMemoryDataAttr(0, 1);

    scene()->callbackStartLogin("ann", "pw");
    // No frame has run since the call: chooser and form are gone at once, not with their closing
    // animation.
    EXPECT_EQ(layerCtrl(), nullptr);
    EXPECT_EQ(scene()->getChildByName("LayerLoginAccountInputCps"), nullptr);
    EXPECT_EQ(logic()->GetMemoryStringAttr(0), "ann");
    EXPECT_EQ(logic()->GetMemoryStringAttr(1), "pw");
    // 2 while the connect is under way; it returns to 0 when the attempt has failed.
    EXPECT_EQ(logic()->getConnectStatus(), 2);
    EXPECT_TRUE(waiting());
    EXPECT_TRUE(logs().contains("\"SceneLogin::callbackStartLogin\""));
    EXPECT_EQ(NetworkServe::getInstance()->getStatus(), NETWORK_STATUS_CONNECTING);
    EXPECT_NE(layerLogin(), nullptr) << "the server screen stays behind the indicator";
}

TEST_F(SceneLoginTest, AConnectThatFailsBringsBackTheServerScreenWithTheHint) {
    // A port that nobody listens on any more.
    int nPort = 0;
    {
        // The server lives only in this block. It is used to obtain a port number, which refuses
        // connects once the server is destroyed.
        LoopbackServer closed([](const HttpExchange&) { return Reply(); });
        nPort = closed.port();
    }
    struct Case {
        const char* pszName;
        int64_t i64Server;  // 0: no server, the connect cannot even start
    };
    for (const Case& c : {Case{"refused at once", 0}, Case{"refused by the peer", 1}}) {
        SCOPED_TRACE(c.pszName);
        useServers("1,S1,Ember Vale,127.0.0.1," + std::to_string(nPort) + ",2512010000,0,1,\n");
        runReadyScene();
        logic()->SetMemoryDataAttr(0, c.i64Server);
        // Started after the login screen has opened, so the "idle" found below was played for the
        // return from the failed connect.
        TimelinePlayRecorder plays;
        scene()->callbackStartLogin("ann", "pw");
        ASSERT_TRUE(waiting());
        // The one-second tick delivers a finished attempt.
        for (int i = 0; i < 500 && logic()->getConnectStatus() != 0; ++i) {
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(logic()->getConnectStatus(), 0);
        EXPECT_EQ(hints(), std::vector<std::string>{ReadConfigText(73)});
        // The indicator is looked for only after 200 ms, to let it leave the scene.
        advance(200);
        EXPECT_FALSE(waiting());
        EXPECT_EQ(childrenNamed("LayerWaitting"), 0u);
        EXPECT_EQ(NetworkServe::getInstance()->getStatus(), NETWORK_STATUS_IDLE);
        ASSERT_NE(layerLogin(), nullptr);
        EXPECT_TRUE(plays.played("idle"));
        // The account and the recent servers stay as the login left them.
        EXPECT_EQ(logic()->GetMemoryStringAttr(0), "ann");
        EXPECT_EQ(GetSaveData(SAVE_DATA_choose_server_id1), c.i64Server);
        TearDown();
        SetUp();
    }
}

TEST_F(SceneLoginTest, ABreakBringsBackTheServerScreenAndKeepsTheChosenServer) {
    SceneLogin* pScene = runReadyScene();
    logic()->SetMemoryDataAttr(0, 7);
    SetSaveData(SAVE_DATA_choose_server_id1, 7);
    // Puts the scene on the way past the server screen, so that the break has to build a new login
    // layer.
    pScene->popLayerLoad();
    ASSERT_EQ(layerLogin(), nullptr);
    pScene->popLayerLoginAccountInputCps();
    // A bare node with the right name is enough, as the scene finds this layer by its name.
    Node* pChoose = Node::create();
    pChoose->setName("LayerLoginChoosePlayer");
    pScene->addChild(pChoose);
    LayerWaitting::startWaitting(pScene, true);
    stepFrames(1);

    TimelinePlayRecorder plays;
    pScene->OnConnectBreak();
    // Checked before any frame runs, which separates what is removed at once from what closes with
    // an animation and is gone only after the 500 ms below.
    EXPECT_EQ(pScene->getChildByName("LayerLoginLoad"), nullptr) << "the loading screen goes at once";
    EXPECT_EQ(pScene->getChildByName("LayerLoginChoosePlayer"), nullptr);
    EXPECT_NE(pScene->getChildByName("LayerLoginAccountInputCps"), nullptr) << "pop-ups close animated";
    ASSERT_NE(layerLogin(), nullptr);
    EXPECT_TRUE(loginNode("LayoutTouch")->isVisible());
    EXPECT_TRUE(plays.played("idle"));
    EXPECT_EQ(serverName(), "S7-Iron Bay");
    advance(500);
    EXPECT_EQ(pScene->getChildByName("LayerLoginAccountInputCps"), nullptr);
    EXPECT_FALSE(waiting());
    EXPECT_EQ(childrenNamed("LayerLogin"), 1u);

    // Again with the server screen still there: it is kept, not doubled.
    LayerLogin* pLayer = layerLogin();
    pScene->reInit();
    EXPECT_EQ(layerLogin(), pLayer);
    EXPECT_EQ(childrenNamed("LayerLogin"), 1u);
}

// --- loading screen ---------------------------------------------------------------------------

TEST_F(SceneLoginTest, TheLoadingScreenTakesOverWithAHintTheSoundAndTenPercent) {
    SceneLogin* pScene = runReadyScene();
    // The chooser is opened as a bystander: replacing the login or loading screen has to leave it
    // alone.
    pScene->popLayerCtrl();
    pScene->popLayerLoad();
    EXPECT_EQ(timesPlayed(AUDIO_ID_LOGIN_LOADING), 1);
    // Asked again, a new one replaces it.
    pScene->popLayerLoad();
    EXPECT_EQ(layerLogin(), nullptr);
    EXPECT_NE(layerCtrl(), nullptr) << "only the screens of the road are replaced";
    EXPECT_EQ(childrenNamed("LayerLoginLoad"), 1u);
    auto* pLoad = dynamic_cast<LayerLoginLoad*>(pScene->getChildByName("LayerLoginLoad"));
    ASSERT_NE(pLoad, nullptr);
    EXPECT_EQ(pLoad->getPercent(), 10);
    // Each new loading screen plays the sound again, so two screens make two plays.
    EXPECT_EQ(timesPlayed(AUDIO_ID_LOGIN_LOADING), 2);

    // A hint of the hint table, its backdrop grown by what the text grew.
    auto* pText = dynamic_cast<ui::Text*>(findDeep(pLoad, "TextHint"));
    engine::Node* pBg = findDeep(pLoad, "ImageViewTextBg");
    ASSERT_NE(pText, nullptr);
    ASSERT_NE(pBg, nullptr);
    std::vector<std::string> vecHints;
    std::vector<int64_t> vecKey;
    // The test does not fix which hint appears; it accepts one that the table holds.
    ASSERT_TRUE(ConstTableMgr::getInstance()->EnumKey(CONST_TABLE_TYPE_main_hint, vecKey));
    for (int64_t i64Key : vecKey)
        vecHints.push_back(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_main_hint, static_cast<int>(i64Key), 1));
    EXPECT_NE(std::find(vecHints.begin(), vecHints.end(), pText->getString()), vecHints.end()) << pText->getString();
    EXPECT_FLOAT_EQ(pText->getContentSize().width, 880.0f);
    // The layout is loaded once more to get the text height before any hint was set. The backdrop
    // is 80 high there and takes on the difference: a text 30 higher than the shipped one gives
    // 110.
    engine::Node* pShipped = findDeep(CSLoader::createNode("LayerLoginLoad.csb"), "TextHint");
    ASSERT_NE(pShipped, nullptr);
    EXPECT_FLOAT_EQ(pBg->getContentSize().height,
                    80.0f + pText->getContentSize().height - pShipped->getContentSize().height);
}

TEST_F(SceneLoginTest, TheLoadingBarShowsTheWholePercent) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fIn;
        int nShown;
    };
    // Fractions are cut, not rounded, so 99.9 shows 99 and a full bar means that 100 was reached.
    // Values outside 0 to 100 are clamped. NaN needs its own handling, since it compares false
    // with both bounds and its conversion to int is undefined; coming after 250, its 0 also proves
    // that the bar was really set.
    const Case cases[] = {{99.9f, 99}, {0.0f, 0}, {100.0f, 100}, {37.5f, 37}, {-5.0f, 0}, {250.0f, 100}, {kNaN, 0}};
    SceneLogin* pScene = runReadyScene();
    pScene->popLayerLoad();
    auto* pLoad = dynamic_cast<LayerLoginLoad*>(pScene->getChildByName("LayerLoginLoad"));
    ASSERT_NE(pLoad, nullptr);
    auto* pBar = dynamic_cast<ui::LoadingBar*>(findDeep(pLoad, "LoginLoadingBar"));
    ASSERT_NE(pBar, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fIn);
        pLoad->setPercent(c.fIn);
        EXPECT_EQ(pBar->getPercent(), static_cast<float>(c.nShown));
    }
    // The login sequence moves it through the login manager.
    LoginMgr::getInstance()->setLoginPercent(64.8f);
    EXPECT_EQ(pLoad->getPercent(), 64);
}

}  // namespace
