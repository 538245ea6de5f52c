// The settings pop-up, the phone binding against a local binding service, and the credits: the
// switches and what they save, the channel's texts, logout, the bind button shown only for an
// own account and captioned by the status answer; the binding's checks before a request, the
// code cooldown, one bind at a time, the answers shown and the phone kept out of the log.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Audio.h"
#include "Classes/SceneMain/Setup/SetupScreens.h"
#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/CommentMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Setup/LayerDeveloper.h"
#include "SceneMain/Setup/LayerPhoneBind.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "net/HttpClient.h"
#include "platform/net/LoopbackServer.h"
#include "ui/EditBox.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace testing_support;
using namespace setup_screens;

namespace {

const std::string kAccount = "ann";
// The log is searched for this bare number, so it has to be one that no other log line would hold
// by chance.
const std::string kPhone = "13800138000";
const std::string kCode = "4711";

// Each test sets the m_str and m_b fields, which answer turns into the service's next reply, then
// taps on a real main scene and waits with repliesHandled or requestsSeen. Both waits take totals
// since the start of the test, so a test with several rounds counts on from the last one.
class SetupTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The handler reads the fixture's fields when a request comes in, so a test can change the
        // answer between two taps without a new server.
        m_pService = std::make_unique<LoopbackServer>([this](const HttpExchange& ex) { return answer(ex); });
        // The port is known only once the service exists, so the settings are loaded after it and
        // before the scene that uses them.
        loadDeploySettingsWith({{"hosts.binding", "http://127.0.0.1:" + std::to_string(m_pService->port())}});
        LayerMain::s_i64LastNoticePoll = TimeGet(1);  // the bar's notice poll stays quiet
        // Attribute 0 is the one the requests carry: the expected paths say name=ann, not the Ann
        // of attribute 2.
        LogicDataMgr::getInstance()->SetMemoryStringAttr(0, kAccount);
        LogicDataMgr::getInstance()->SetMemoryStringAttr(2, "Ann");
        LoginMgr::getInstance()->setLoginMode(0);
        Audio::getInstance()->preload();
        m_pScene = runMainScene();
    }
    void TearDown() override {
        // The client is destroyed before the service, so no request is left waiting on a server
        // that has gone. The service goes last because its handler uses this fixture.
        engine::HttpClient::destroyInstance();
        PlayerStateWorld::TearDown();
        m_pService.reset();
    }

    // The binding service: the status, and each page's own text.
    Reply answer(const HttpExchange& ex) {
        Reply reply;
        // The page is the path without its query, so "/mqbind/query.php?name=ann" gives
        // "/mqbind/query.php". Without a '?' find returns npos and the whole path is kept.
        const std::string strPage = ex.path.substr(0, ex.path.find('?'));
        // The failure flag comes before the pages, so with it set each page answers 500. A page
        // not named here gets an empty body.
        if (m_bFail) reply.status = 500;
        else if (strPage == "/mqbind/query.php") reply.body = m_strStatus;
        else if (strPage == "/mqbind/bindcode.php") reply.body = "A code went to " + kPhone;
        else if (strPage == "/mqbind/bind.php") reply.body = m_strBindReply;
        else if (strPage == "/mqbind/unbindcode.php") reply.body = "A code went to the bound phone";
        else if (strPage == "/mqbind/unbind.php") reply.body = "[OK] unbound";
        // A held reply still leaves its request in the service's list; this is what lets a test
        // look at the screen between the sending and the answer.
        reply.hold = m_bHold;
        return reply;
    }
    std::vector<std::string> pages() const {
        std::vector<std::string> vec;
        // The path keeps its query string, so a comparison also checks the parameters and their
        // order.
        for (const HttpExchange& ex : m_pService->requests()) vec.push_back(ex.path);
        return vec;
    }
    // Frames until n binding replies reached the manager.
    bool repliesHandled(size_t n) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A good reply and a failed one leave different log lines, and both count as handled. n is
        // the total since the test began: the second reply of a test is awaited with 2, even when
        // the first was a failure.
        while (logs().count("UserAttrMgr::recvHttpBind [") + logs().count("\"response failed\"") < n) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            // Frames advance only the game's clock. The reply comes over a real socket, so the
            // loop also gives up a little real time, and its limit is measured on the steady
            // clock.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Frames until the service has seen n requests.
    bool requestsSeen(size_t n) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // This looks at the service's side only, so it also works while replies are held, when
        // repliesHandled would time out.
        while (m_pService->requests().size() < n) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    LayerSetup* openSetup() {
        tapIn(m_pScene->getLayerMain(), "ImageViewSetup");
        advance(400);
        return SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
    }
    LayerPhoneBind* openBind(int nStatus) {
        // The screen is created directly and not through the settings, so no status query comes
        // first and the first request a test sees is its own.
        LayerPhoneBind* pLayer = LayerPhoneBind::createWithStatus(nStatus);
        if (!pLayer) return nullptr;
        m_pScene->addChild(pLayer);
        advance(400);
        return pLayer;
    }
    void tapIn(engine::Node* pRoot, const std::string& strName) {
        setup_screens::tapNamed(pRoot, strName);
        stepFrames(1);
    }
    bool isOpen(const std::string& strName) const {
        engine::Node* p = m_pScene->getChildByName(strName);
        auto* pLayer = dynamic_cast<LayerTouchPriorityBase*>(p);
        // A layer that is closing can still be a child of the scene for some frames, so finding it
        // by name is not enough to call it open.
        return pLayer && !pLayer->isClosing();
    }

    std::unique_ptr<LoopbackServer> m_pService;
    SceneMain* m_pScene = nullptr;
    // This is read when the query is answered, so it has to be set before the settings open.
    std::string m_strStatus = "0";
    std::string m_strBindReply = "[OK] bound";
    bool m_bFail = false;
    // The flag marks the replies that are to wait, and release lets them go. Tests clear it before
    // they call release, so that requests after that are answered at once.
    bool m_bHold = false;
};

// --- settings ---

TEST_F(SetupTest, MusicAndSoundOffSurviveARestart) {
    const struct {
        const char* pszButton;
        SAVE_DATA eSaved;
    } kCases[] = {{"ImageViewMusicOnOff", SAVE_DATA_close_music}, {"ImageViewSoundEffectOnOff", SAVE_DATA_close_sound}};
    // Each round ends with the switch on again, which is what the other case and the checks after
    // the loop start from.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszButton);
        LayerSetup* pSetup = openSetup();
        ASSERT_NE(pSetup, nullptr);
        EXPECT_EQ(pictureOf(pSetup, c.pszButton), "res/Common/CheckOn.png");
        tapIn(pSetup, c.pszButton);
        EXPECT_EQ(pictureOf(pSetup, c.pszButton), "res/Common/CheckOff.png");
        // Both saved values are "close" flags: 1 stands for a switch that is off, 0 for one that
        // is on.
        EXPECT_EQ(GetSaveData(c.eSaved), 1);
        pSetup->removeFromParent();
        advance(600);

        // A new start reads the saved switch.
        Audio::destroyInstance();
        Audio::getInstance()->preload();
        pSetup = openSetup();
        ASSERT_NE(pSetup, nullptr);
        EXPECT_EQ(pictureOf(pSetup, c.pszButton), "res/Common/CheckOff.png");
        tapIn(pSetup, c.pszButton);
        EXPECT_EQ(GetSaveData(c.eSaved), 0);
        EXPECT_EQ(pictureOf(pSetup, c.pszButton), "res/Common/CheckOn.png");
        pSetup->removeFromParent();
        advance(600);
    }
    EXPECT_TRUE(Audio::getInstance()->getOpen());
    EXPECT_TRUE(Audio::getInstance()->getOpenMusic());
}

TEST_F(SetupTest, TheChannelTextsShowAndAWebColumnOfZeroHidesTheWebButton) {
    LayerSetup* pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    EXPECT_EQ(textOf(pSetup, "TextTel"), "Support line");
    EXPECT_EQ(textOf(pSetup, "TextGameQQHint"), "Contact: support");
    EXPECT_FALSE(shown(pSetup, "ImageViewWebButton")) << "the sample channel's web column is 0";
    // Shown, it opens the deployment's web page.
    UIHelper::setVisable(pSetup, "ImageViewWebButton", true);
    tapIn(pSetup, "ImageViewWebButton");
    // The opened address is read from the log. The check below that it is not empty keeps this one
    // from matching an openURL line with nothing in it.
    EXPECT_TRUE(logs().contains("Application::openURL(" + engine::DeploySettings::getInstance()->getWebPageUrl() + ")"));
    EXPECT_FALSE(engine::DeploySettings::getInstance()->getWebPageUrl().empty());
}

TEST_F(SetupTest, LogoutReturnsToTheLoginScene) {
    LayerSetup* pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    tapIn(pSetup, "ImageViewLogoutButton");
    advance(1000);
    EXPECT_NE(dynamic_cast<SceneLogin*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    EXPECT_TRUE(logs().contains("Root::logout"));
}

TEST_F(SetupTest, OnlyAnOwnAccountAsksForTheBindingAndTheAnswerCaptionsTheButton) {
    // A guest (2) and a channel login (1) never see the button nor ask.
    for (LOGIN_MODE eMode : {2, 1}) {
        LoginMgr::getInstance()->setLoginMode(eMode);
        LayerSetup* pSetup = openSetup();
        ASSERT_NE(pSetup, nullptr);
        // These frames give an unwanted query time to go out before the check after the loop looks
        // for one.
        advance(300);
        EXPECT_FALSE(shown(pSetup, "ImageViewBindButton"));
        pSetup->removeFromParent();
        advance(600);
    }
    EXPECT_TRUE(m_pService->requests().empty());

    LoginMgr::getInstance()->setLoginMode(0);
    const struct {
        const char* pszStatus;
        int nText;
    } kCases[] = {{"0", 212}, {"1", 213}};
    // The log keeps the first round's reply, so the second round has to wait for a total of 2.
    size_t nReplies = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszStatus);
        m_strStatus = c.pszStatus;
        // The status answer is held back until the screen is open, so the hidden button is
        // seen before the answer whatever the machine's speed.
        m_bHold = true;
        // The first round ended with a release, so the hold is set up anew before the settings
        // send their query.
        m_pService->holdAgain();
        LayerSetup* pSetup = openSetup();
        ASSERT_NE(pSetup, nullptr);
        EXPECT_FALSE(shown(pSetup, "ImageViewBindButton")) << "until the answer";
        m_bHold = false;
        m_pService->release();
        ASSERT_TRUE(repliesHandled(++nReplies));
        EXPECT_TRUE(shown(pSetup, "ImageViewBindButton"));
        EXPECT_EQ(textOf(pSetup, "TextBind"), ReadConfigText(c.nText));
        // The button opens the binding in the mode of the status.
        tapIn(pSetup, "ImageViewBindButton");
        auto* pBind = SceneMain::findOpenLayer<LayerPhoneBind>("LayerPhoneBind");
        ASSERT_NE(pBind, nullptr);
        // The status is a single digit, so '1' - '0' gives the mode 1.
        EXPECT_EQ(pBind->getStatus(), c.pszStatus[0] - '0');
        EXPECT_EQ(textOf(pBind, "TextTitle"), ReadConfigText(c.nText));
        EXPECT_EQ(textOf(pBind, "TextDo"), ReadConfigText(c.nText));
        pBind->removeFromParent();
        pSetup->removeFromParent();
        advance(600);
    }
    // One query per opening of the settings and no more: opening the binding screen asks nothing,
    // as the status is passed on to it.
    EXPECT_EQ(pages(), (std::vector<std::string>{"/mqbind/query.php?name=ann", "/mqbind/query.php?name=ann"}));
}

TEST_F(SetupTest, TheFeedbackMarkFollowsAnUnreadAnswer) {
    TICKLING_INFO info{};
    info.idTickling = 5;
    // An asker id other than 0 makes the record an answered one, and the zeroed view flag makes it
    // unread; the mark needs both.
    info.i64AskerID = 9;
    TicklingMgr::getInstance()->addData(info, false);
    LayerSetup* pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    EXPECT_TRUE(shown(pSetup, "ImageViewTicklingMark"));
    info.nViewFlag = 1;
    // The settings stay open here, so the mark has to follow the change and not just the state at
    // opening.
    TicklingMgr::getInstance()->view(info);
    EXPECT_FALSE(shown(pSetup, "ImageViewTicklingMark"));
}

TEST_F(SetupTest, TheCreditsOpenFromTheSettingsAndClose) {
    LayerSetup* pSetup = openSetup();
    ASSERT_NE(pSetup, nullptr);
    tapIn(pSetup, "ImageViewDeveloper");
    advance(400);
    auto* pCredits = SceneMain::findOpenLayer<LayerDeveloper>("LayerDeveloper");
    ASSERT_NE(pCredits, nullptr);
    EXPECT_TRUE(shown(pCredits, "TextTips_0"));
    EXPECT_TRUE(shown(pCredits, "TextTips_1_1_0_0_0_0"));
    tapIn(pCredits, "ImageViewClose");
    advance(600);
    // Looking the child up by name shows that the layer has left the scene and is not merely
    // closing, while the settings beneath it stay.
    EXPECT_EQ(m_pScene->getChildByName("LayerDeveloper"), nullptr);
    EXPECT_NE(m_pScene->getChildByName("LayerSetup"), nullptr);
}

// --- phone binding ---

TEST_F(SetupTest, AnEmptyPhoneOrCodeGivesTheHintAndSendsNothing) {
    LayerPhoneBind* pBind = openBind(0);
    ASSERT_NE(pBind, nullptr);
    LayerPhoneBind* pUnbind = nullptr;
    const std::vector<std::string> vecHint{ReadConfigText(79)};
    // The cases take away one field at a time: a code request without a phone, then binds with
    // both missing, the phone missing and the code missing. The last one shows that unbinding
    // needs the code too, even with a phone typed in.
    const struct {
        int nStatus;
        const char* pszPhone;
        const char* pszCode;
        const char* pszButton;
    } kCases[] = {
        {0, "", "", "ImageViewSendCode"}, {0, "", "", "ImageViewBind"},  {0, "", "4711", "ImageViewBind"},
        {0, "138", "", "ImageViewBind"},  {1, "138", "", "ImageViewBind"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.pszButton) + " " + c.pszPhone + "/" + c.pszCode);
        // The unbinding screen opens only when its case comes, on top of the first one, which
        // stays open below.
        if (c.nStatus == 1 && !pUnbind) pUnbind = openBind(1);
        LayerPhoneBind* pLayer = c.nStatus == 0 ? pBind : pUnbind;
        ASSERT_NE(pLayer, nullptr);
        type(pLayer, "editBoxPhone", c.pszPhone);
        type(pLayer, "editBoxCode", c.pszCode);
        tapIn(pLayer, c.pszButton);
        EXPECT_EQ(hints(), vecHint);
        // The next round compares the whole list of hints, so a hint left over from this one would
        // break it.
        advance(3000);  // the hint has gone
        EXPECT_TRUE(hints().empty());
    }
    advance(300);
    EXPECT_TRUE(m_pService->requests().empty());
}

TEST_F(SetupTest, UnbindingAsksForTheCodeWithoutReadingThePhone) {
    LayerPhoneBind* pBind = openBind(1);
    ASSERT_NE(pBind, nullptr);
    // This number must turn up in neither of the paths compared below; it is there to show that
    // the field is ignored.
    type(pBind, "editBoxPhone", "999");
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(repliesHandled(1));
    type(pBind, "editBoxCode", kCode);
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(repliesHandled(2));
    EXPECT_EQ(pages(), (std::vector<std::string>{"/mqbind/unbindcode.php?name=ann", "/mqbind/unbind.php?name=ann&code=4711"}));
    EXPECT_FALSE(isOpen("LayerPhoneBind")) << "the [OK] answer closes it";
}

TEST_F(SetupTest, AnAnswerWithOkClosesTheScreenAndOneWithoutKeepsIt) {
    const struct {
        // The [OK] may stand anywhere in the answer: in the second case it comes after "Done. "
        // and still closes the screen.
        const char* pszReply;
        bool bOpen;
    } kCases[] = {{"Wrong code, try again", true}, {"Done. [OK] Your phone is bound", false}};
    size_t nReplies = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszReply);
        m_strBindReply = c.pszReply;
        LayerPhoneBind* pBind = openBind(0);
        ASSERT_NE(pBind, nullptr);
        type(pBind, "editBoxPhone", kPhone);
        type(pBind, "editBoxCode", kCode);
        tapIn(pBind, "ImageViewBind");
        ASSERT_TRUE(repliesHandled(++nReplies));
        // Only the newest hint is compared, because the one from the round before may still be on
        // the screen after 600 ms.
        EXPECT_EQ(hints().back(), c.pszReply);
        EXPECT_EQ(isOpen("LayerPhoneBind"), c.bOpen);
        // A screen that got its [OK] has closed itself, so only the one that stayed is removed
        // here.
        if (c.bOpen) pBind->removeFromParent();
        advance(600);
    }
    EXPECT_EQ(pages().front(), "/mqbind/bind.php?name=ann&phone=" + kPhone + "&code=" + kCode);
}

TEST_F(SetupTest, AFailedRequestShowsAHintAndFreesItsButton) {
    m_bFail = true;
    LayerPhoneBind* pBind = openBind(0);
    ASSERT_NE(pBind, nullptr);
    type(pBind, "editBoxPhone", kPhone);
    type(pBind, "editBoxCode", kCode);
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(repliesHandled(1));
    EXPECT_EQ(hints(), std::vector<std::string>{ReadConfigText(9124)});
    // The first failure's hint has to be gone, because the bind gives the same text and the list
    // is expected to hold it once.
    advance(3000);
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(repliesHandled(2));
    EXPECT_EQ(hints(), std::vector<std::string>{ReadConfigText(9124)});
    EXPECT_TRUE(isOpen("LayerPhoneBind"));
    // Neither the code request nor the bind waits on the failed one.
    m_bFail = false;
    tapIn(pBind, "ImageViewSendCode");
    tapIn(pBind, "ImageViewBind");
    // Two failed replies and two good ones make 4. A tap refused because of the earlier failures,
    // or because the other request was under way, would leave the total short.
    ASSERT_TRUE(repliesHandled(4));
    EXPECT_EQ(m_pService->requests().size(), 4u);
}

TEST_F(SetupTest, OneCodeRequestPerCooldownAndOneBindAtATime) {
    LayerPhoneBind* pBind = openBind(0);
    ASSERT_NE(pBind, nullptr);
    type(pBind, "editBoxPhone", kPhone);
    tapIn(pBind, "ImageViewSendCode");
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(repliesHandled(1));
    // The second tap is refused on the spot, so its hint comes before the answer to the first.
    EXPECT_EQ(hints(), (std::vector<std::string>{ReadConfigText(9123), "A code went to " + kPhone}));
    // Closing and reopening does not clear the cooldown.
    pBind->removeFromParent();
    advance(600);
    pBind = openBind(0);
    type(pBind, "editBoxPhone", kPhone);
    tapIn(pBind, "ImageViewSendCode");
    // Removing and reopening took 600 + 400 ms, so with this step about 1000 ms of the cooldown
    // remain and the tap is refused. The 2100 ms further down carry it about 1100 ms past the end.
    advance(LayerPhoneBind::kCodeCooldownMs - 2000);
    tapIn(pBind, "ImageViewSendCode");
    EXPECT_EQ(m_pService->requests().size(), 1u);
    advance(2100);
    tapIn(pBind, "ImageViewSendCode");
    ASSERT_TRUE(repliesHandled(2));
    EXPECT_EQ(m_pService->requests().size(), 2u);

    // A bind is out until its answer: further taps send nothing.
    m_bHold = true;
    type(pBind, "editBoxCode", kCode);
    tapIn(pBind, "ImageViewBind");
    // The reply is held, so only the request can be waited for. Waiting also makes sure that
    // answer has taken this bind before m_bHold is cleared.
    ASSERT_TRUE(requestsSeen(3));
    tapIn(pBind, "ImageViewBind");
    tapIn(pBind, "ImageViewBind");
    // A request that should not exist cannot be waited for, so a short real pause and two frames
    // give it the chance to arrive and be counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    stepFrames(2);
    EXPECT_EQ(m_pService->requests().size(), 3u);
    m_bHold = false;
    m_pService->release();
    // The total is two code replies and this bind; its default text holds [OK], so the screen
    // closes.
    ASSERT_TRUE(repliesHandled(3));
    EXPECT_FALSE(isOpen("LayerPhoneBind"));
}

TEST_F(SetupTest, NoLogLineHoldsThePhoneOrTheCode) {
    LayerPhoneBind* pBind = openBind(0);
    ASSERT_NE(pBind, nullptr);
    // The phone is put into the answer as well, so a log line that quoted the reply would be
    // caught, not only one that quoted the request.
    m_strBindReply = "wrong code for " + kPhone;
    type(pBind, "editBoxPhone", kPhone);
    type(pBind, "editBoxCode", kCode);
    tapIn(pBind, "ImageViewSendCode");
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(repliesHandled(2));
    // Without this the search below could pass simply because nothing was sent.
    ASSERT_EQ(m_pService->requests().size(), 2u);
    for (const std::string& strLine : logs().lines()) {
        EXPECT_EQ(strLine.find(kPhone), std::string::npos) << strLine;
        // The code is looked for with its parameter name, since four digits alone could turn up in
        // a log line by chance.
        EXPECT_EQ(strLine.find("code=" + kCode), std::string::npos) << strLine;
    }
}

TEST_F(SetupTest, ALongAnswerIsShownCutOnACharacter) {
    std::string strLong;
    for (int i = 0; i < 200; ++i) strLong += "\xC3\xA9";  // 400 bytes
    m_strBindReply = strLong;
    LayerPhoneBind* pBind = openBind(0);
    ASSERT_NE(pBind, nullptr);
    type(pBind, "editBoxPhone", kPhone);
    type(pBind, "editBoxCode", kCode);
    tapIn(pBind, "ImageViewBind");
    ASSERT_TRUE(repliesHandled(1));
    ASSERT_EQ(hints().size(), 1u);
    // 254 bytes are 127 whole two-byte characters. One byte more would show the first half of the
    // next character.
    EXPECT_EQ(hints()[0], strLong.substr(0, 254));
}

}  // namespace
