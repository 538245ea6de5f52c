// A login through the login scene against the scripted game server's default script: the
// server screen, the chooser's guest login (its web check answered by a local service), the
// connect, the loading screen and the load chain to the main scene; a break while loading, and a
// second login while the link is up.
#include <memory>
#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Classes/Network/LoginWorld.h"
#include "Common/LayerWaitting.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginLogo.h"
#include "SceneMain/SceneMain.h"
#include "ServerRoleWorld.h"
#include "audio/AudioEngine.h"
#include "config/DeploySettings.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "sdk/FakeSdk.h"
#include "ui/Text.h"

using namespace testing_support;
using server_role::findDeep;

namespace {

constexpr const char* kDevice = "dev-road-1";

class SceneLoginRoadTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        engine::AudioEngine::destroyInstance();
        m_pFake = engine::FakeSdk::install();
        m_pFake->setDeviceCode(kDevice);
        // The guest check of the binding service says yes.
        m_pWeb = std::make_unique<LoopbackServer>([](const HttpExchange&) {
            Reply r;
            r.body = "success";
            return r;
        });
        // The resource service points nowhere, so a local one that happens to run cannot swap
        // the server list below.
        testing_support::loadDeploySettingsWithHost(
            testing_support::shippedHost("checkLogin"), "http://127.0.0.1:" + std::to_string(m_pWeb->port()),
            {{"hosts.resource", "http://127.0.0.1:1"}, {"hosts.notice", "http://127.0.0.1:1"}});
        // The one server of the list is the scripted one.
        ASSERT_TRUE(server_role::useServers(
            writablePath(), "1,S1,Loopback,127.0.0.1," + std::to_string(server().port()) + ",2512010000,1,1,\n"));
        Audio::getInstance()->preload();
    }
    void TearDown() override {
        m_pFake->waitForAnswers();
        engine::HttpClient::destroyInstance();
        LoginWorld::TearDown();
        engine::AudioEngine::destroyInstance();
        m_pWeb.reset();
    }

    SceneLogin* loginScene() { return Root::getInstance()->getSceneLogin(); }
    engine::Node* loginNode(const std::string& strName) {
        return loginScene() ? findDeep(loginScene()->getChildByName("LayerLogin"), strName) : nullptr;
    }
    // The first login scene as the end of the start-up leaves it: the server chosen, the splash
    // faded out, the screen in.
    void startAtTheServerScreen() {
        SceneLogin* pScene = runLoginScene();
        auto* pLayer = dynamic_cast<LayerLogin*>(pScene->getChildByName("LayerLogin"));
        ASSERT_NE(pLayer, nullptr);
        pLayer->finishConfigNetworkData();
        dynamic_cast<LayerLoginLogo*>(pScene->getChildByName("LayerLoginLogo"))->playLogo();
        advance(4000);
        auto* pName = dynamic_cast<engine::ui::Text*>(loginNode("TextServerName"));
        ASSERT_NE(pName, nullptr);
        ASSERT_EQ(pName->getString(), "S1-Loopback");
    }
    // Enter, then the guest entry of the chooser.
    void loginAsGuest() {
        tap(loginNode("ImageViewEnterBg"));
        advance(300);
        ASSERT_NE(loginScene()->getChildByName("LayerLoginCtrl"), nullptr);
        tap(findDeep(loginScene()->getChildByName("LayerLoginCtrl"), "ImageViewLoginVisitor"));
    }
    bool loggedIn() {
        return logic()->getConnectStatus() == 5 && Root::getInstance()->getSceneMain() &&
               engine::Director::getInstance()->getRunningScene() == Root::getInstance()->getSceneMain();
    }
    static int loadingSoundsPlayed() {
        engine::NullAudioBackend* pBackend = engine::AudioEngine::getInstance()->getNullBackend();
        if (!pBackend) return -1;
        const std::string strFile =
            ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_audio, AUDIO_ID_LOGIN_LOADING, 2);
        int n = 0;
        for (const auto& call : pBackend->getCalls())
            if (call.op == engine::NullAudioBackend::Op::PlayEffect && call.file == strFile) ++n;
        return n;
    }

    engine::FakeSdk* m_pFake = nullptr;
    std::unique_ptr<LoopbackServer> m_pWeb;
};

TEST_F(SceneLoginRoadTest, AGuestLogsInFromTheServerScreenToTheMainScene) {
    gameserver::installDefaultScript(server());
    startAtTheServerScreen();
    loginAsGuest();
    ASSERT_TRUE(runUntil([&] { return loggedIn(); }));

    // The web check, then the account message to the chosen server.
    std::vector<HttpExchange> vecWeb = m_pWeb->requests();
    ASSERT_EQ(vecWeb.size(), 1u);
    EXPECT_NE(vecWeb[0].path.find(std::string("login_vs.php?dev=") + kDevice), std::string::npos) << vecWeb[0].path;
    std::vector<gameserver::ClientFrame> connect = sent(1001);
    ASSERT_EQ(connect.size(), 1u);
    EXPECT_EQ(textAt(connect[0].body, 0, 64), std::string("vs_") + kDevice);
    EXPECT_EQ(textAt(connect[0].body, 64, 128), std::string("vs_") + kDevice);
    EXPECT_EQ(login()->getLoginMode(), 2);

    // The link's address, the recent servers, the loading screen on the way.
    EXPECT_EQ(logic()->GetMemoryStringAttr(4), "127.0.0.1");
    EXPECT_EQ(logic()->GetMemoryDataAttr(1), server().port());
    EXPECT_EQ(GetSaveData(SAVE_DATA_choose_server_id1), 1);
    EXPECT_EQ(loadingSoundsPlayed(), 1);
    EXPECT_EQ(sent(1002).size(), 1u);
    EXPECT_EQ(loginScene(), nullptr) << "the main scene replaced the login scene";
    EXPECT_FALSE(LayerWaitting::isWaitting(engine::Director::getInstance()->getRunningScene()));
}

TEST_F(SceneLoginRoadTest, ABreakWhileLoadingBringsBackTheServerScreen) {
    // The link ends when the load chain's first step is asked for.
    server().on(5001, 113, {gameserver::close()});
    gameserver::installDefaultScript(server());
    startAtTheServerScreen();
    loginAsGuest();
    ASSERT_TRUE(runUntil([&] { return logs().contains("Root::OnConnectBreak"); }));
    EXPECT_EQ(loadingSoundsPlayed(), 1) << "the break came while the loading screen showed";
    advance(500);

    SceneLogin* pScene = loginScene();
    ASSERT_NE(pScene, nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pScene);
    EXPECT_EQ(pScene->getChildByName("LayerLoginLoad"), nullptr);
    ASSERT_NE(pScene->getChildByName("LayerLogin"), nullptr);
    EXPECT_TRUE(loginNode("LayoutTouch")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(loginNode("TextServerName"))->getString(), "S1-Loopback");
    EXPECT_FALSE(LayerWaitting::isWaitting(pScene));
    EXPECT_EQ(logic()->getConnectStatus(), 0);
    // The screen takes a new login.
    tap(loginNode("ImageViewEnterBg"));
    advance(300);
    EXPECT_NE(pScene->getChildByName("LayerLoginCtrl"), nullptr);
}

TEST_F(SceneLoginRoadTest, AGameServerThatStaysSilentEndsTheLoginAsAFailedConnect) {
    // No script: the server takes the link and the account message and never answers.
    startAtTheServerScreen();
    loginAsGuest();
    ASSERT_TRUE(runUntil([&] { return sent(1001).size() == 1; }));
    SceneLogin* pScene = loginScene();
    ASSERT_NE(pScene, nullptr);
    EXPECT_TRUE(LayerWaitting::isWaitting(pScene));
    EXPECT_EQ(logic()->getConnectStatus(), 2);
    advance(15000);
    EXPECT_TRUE(LayerWaitting::isWaitting(pScene)) << "still within the time-out";

    ASSERT_TRUE(runUntil([&] { return logs().contains("\"no answer from the game server within 20 s\""); }));
    EXPECT_EQ(hints(), std::vector<std::string>{ReadConfigText(73)});
    stepFrames(2);
    EXPECT_FALSE(LayerWaitting::isWaitting(pScene));
    EXPECT_EQ(logic()->getConnectStatus(), 0);
    EXPECT_EQ(net()->getStatus(), NETWORK_STATUS_IDLE);
    ASSERT_TRUE(server().waitForOpenLinks(0, 2000)) << "the link was closed";
    // The player can try again.
    advance(500);
    tap(loginNode("ImageViewEnterBg"));
    advance(300);
    EXPECT_NE(pScene->getChildByName("LayerLoginCtrl"), nullptr);
}

TEST_F(SceneLoginRoadTest, ALoginWhileTheLinkIsUpSendsNothing) {
    // Three roles: the road waits at the role choice with the link up.
    gameserver::DefaultPlayer player;
    player.nRoles = 3;
    gameserver::installDefaultScript(server(), player);
    startAtTheServerScreen();
    loginAsGuest();
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 3; }));
    ASSERT_NE(loginScene()->getChildByName("LayerLoginChoosePlayer"), nullptr);
    const size_t nFrames = server().frames().size();

    loginScene()->callbackStartLogin("other", "pw");
    EXPECT_TRUE(logs().contains("CHECK(NetworkServe::getInstance()->getStatus() != NETWORK_STATUS_CONNECT)"));
    stepFrames(30);
    EXPECT_EQ(server().frames().size(), nFrames);
    EXPECT_EQ(logic()->getConnectStatus(), 3);
    EXPECT_FALSE(LayerWaitting::isWaitting(loginScene()));
    EXPECT_NE(loginScene()->getChildByName("LayerLoginChoosePlayer"), nullptr);
}

}  // namespace
