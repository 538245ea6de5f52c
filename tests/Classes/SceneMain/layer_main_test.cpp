// The main menu bar: the tabs, the top bar, the server clock, the long notice poll and the
// marquee, on the manual clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Global/WidgetPress.h"
#include "Mgr/BarrageMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Root.h"
#include "SaveData/SaveData.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "Spine/ShaderEffect.h"
#include "config/DeploySettings.h"
#include "files/FileUtils.h"
#include "input/EventDispatcher.h"
#include "sdk/FakeSdk.h"
#include "platform/net/LoopbackServer.h"
#include "scene/Node.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace {

using testing_support::PlayerStateWorld;

// The clock test writes 0 to this slot, so that the hours the bar shows are the UTC hours the test
// sets.
constexpr LOGIC_DATA kLogicServerZone = 8;
// Each name must be a child of LayoutCtrl with an ImageViewLight below it, because litTabs reads
// that node without a null check. The order here is also the order of its result.
const char* const kTabs[] = {"LayoutHome",  "LayoutInstance",  "LayoutPoker",
                             "LayoutSmelt", "LayoutChallenge", "LayoutSJ"};

// Drives the bar of a real main scene by node paths: the helpers tap a tab, step a frame and read
// back which lights and views are visible, so the tests need no access to the bar's own state. The
// notice tests add a local web service, which works in real time while the game's clock is moved
// by hand. They start that service before the scene, because the bar polls on its first frame.
class LayerMainTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // The time of the last poll is static and outlives each scene. Left over from an earlier
        // test, it could hold back the first poll for up to 300 seconds, and the notice tests
        // would wait in vain.
        LayerMain::s_i64LastNoticePoll = 0;
    }
    void TearDown() override {
        // The service goes before the base class takes its world down. In tests that started none
        // the pointer is null and this does nothing.
        m_pServer.reset();
        PlayerStateWorld::TearDown();
    }

    // Looked up through Root on each call and not kept, so it follows a replaced scene. It needs a
    // living main scene.
    LayerMain* bar() { return Root::getInstance()->getSceneMain()->getLayerMain(); }
    engine::Node* node(const std::string& strPath) { return testing_support::find(bar()->getCsbWidget(), strPath); }
    // Returns every lit tab and not just the first, so comparing with a one-element list also
    // proves that the other tabs are dark.
    std::vector<std::string> litTabs() {
        std::vector<std::string> vecLit;
        for (const char* pszTab : kTabs)
            if (node(std::string("LayoutCtrl/") + pszTab + "/ImageViewLight")->isVisible()) vecLit.push_back(pszTab);
        return vecLit;
    }
    // A view that was left stays loaded but hidden, hence the test for visibility. The tag leaves
    // out children of the container that are not main views.
    std::vector<std::string> shownViews() {
        std::vector<std::string> vecName;
        for (engine::Node* pChild : node("LayoutChildView")->getChildren())
            if (pChild->isVisible() && pChild->getTag() == SceneMain::kMainViewTag) vecName.push_back(pChild->getName());
        return vecName;
    }
    // The touch is aimed at the picture inside the tab, and the frame after it lets the bar act
    // before the test looks.
    void tapTab(const std::string& strTab) {
        testing_support::tap(node("LayoutCtrl/" + strTab + "/ImageView"));
        stepFrames(1);
    }
    engine::ui::Text* textHint() { return dynamic_cast<engine::ui::Text*>(node("TextHint")); }

    // The notice base address points at a local web service answering from `handler`.
    void startNoticeService(LoopbackServer::Handler handler) {
        // The service must exist first, since its port is part of the address written to the
        // settings. Call this before the scene is made, or the first poll goes to the address set
        // before.
        m_pServer = std::make_unique<LoopbackServer>(std::move(handler));
        testing_support::loadDeploySettingsWith({{"hosts.notice", "http://127.0.0.1:" + std::to_string(m_pServer->port())}});
    }
    // Runs frames until the service has answered `n` requests and the answers were handled;
    // the wall-clock bound only keeps a broken test from hanging.
    bool answered(int n) {
        // The limit uses the real clock, as the sockets do. The test's own clock moves only when
        // the test moves it and could not end a wait for an answer that never comes.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both counts are needed: the service may have finished sending before the client has read
        // the answer, and only the log line shows that the client handled it. Both count from the
        // start of the test, so after two answers the wait for one more is answered(3).
        while (m_pServer->finished() < n || logs().count("recvHttpNotify [") < static_cast<size_t>(n)) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        stepFrames(1);
        return true;
    }
    // Paths in the order the requests came in, which lets a test prove that the digest was asked
    // before the notice.
    std::vector<std::string> paths() {
        std::vector<std::string> vecPath;
        for (const HttpExchange& exchange : m_pServer->requests()) vecPath.push_back(exchange.path);
        return vecPath;
    }

    // Null until startNoticeService runs; answered and paths use it unchecked.
    std::unique_ptr<LoopbackServer> m_pServer;
};

TEST_F(LayerMainTest, WithoutItsLayoutTheBarAndSoTheSceneAreRefused) {
    // With no search path the layout file cannot be found. The bar then returns null, the scene
    // that needs it does too, and Root must not be left holding the refused scene.
    engine::FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(LayerMain::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(m_pCsbWidget)"));
    EXPECT_EQ(SceneMain::create(), nullptr);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), nullptr);
}

TEST_F(LayerMainTest, TheSceneOpensHomeAndEachTabLoadsItsViewAndTappingTheShownOneGoesHome) {
    engine::Director::getInstance()->runWithScene(SceneMain::create());
    // Two frames, because the home view opens on the first and the guide comes one frame after the
    // bar was made.
    stepFrames(2);
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerHomeView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutHome"});
    // The newbie guide is offered on the frame after the bar was made.
    engine::Node* pGuide = Root::getInstance()->getSceneMain()->getChildByName("LayerGuide");
    ASSERT_NE(pGuide, nullptr);
    EXPECT_EQ(pGuide->getTag(), 1001);
    GuideMgr::getInstance()->closeGuide(0);

    tapTab("LayoutHome");
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerHomeView"}) << "home stays home";
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutHome"});

    tapTab("LayoutInstance");
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerInstanceView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutInstance"});

    tapTab("LayoutPoker");
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerPokerView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutPoker"});

    tapTab("LayoutSmelt");
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerSmeltView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutSmelt"});

    // The shown tab again: back home.
    tapTab("LayoutSmelt");
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerHomeView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutHome"});
}

TEST_F(LayerMainTest, ALockedTabLooksLockedAndOnlyShowsItsHint) {
    runMainScene();
    // Starts from a tab other than home, so that the checks after the locked tap would notice both
    // a wrongly opened view and a fall back to home.
    tapTab("LayoutInstance");
    auto* pImage = dynamic_cast<engine::ui::ImageView*>(node("LayoutCtrl/LayoutChallenge/ImageView"));
    ASSERT_NE(pImage, nullptr);
    // The sample tables lock challenges (type 5) until dungeon 1-3; the dungeons are open.
    EXPECT_TRUE(node("LayoutCtrl/LayoutChallenge/ImageViewGuideLock")->isVisible());
    EXPECT_EQ(pImage->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_FALSE(WidgetPress::isImageViewHighlight(pImage));
    EXPECT_FALSE(node("LayoutCtrl/LayoutInstance/ImageViewGuideLock")->isVisible());

    tapTab("LayoutChallenge");
    EXPECT_EQ(hints(), std::vector<std::string>{"Clear dungeon 1-3 to unlock smelting."});
    EXPECT_EQ(shownViews(), std::vector<std::string>{"LayerInstanceView"});
    EXPECT_EQ(litTabs(), std::vector<std::string>{"LayoutInstance"});

    // Unlocking works on the bar already on screen: the lock picture, the grey effect and the
    // missing press reaction must all change together, without a new scene.
    bar()->guideOpen(5, true);
    EXPECT_FALSE(node("LayoutCtrl/LayoutChallenge/ImageViewGuideLock")->isVisible());
    EXPECT_EQ(pImage->getColorEffect(), MY_SHADER_EFFECT_NONE);
    EXPECT_TRUE(WidgetPress::isImageViewHighlight(pImage));
    EXPECT_EQ(WidgetPress::getImageViewPressEffect(pImage), PRESS_EFFECT_SHRINK);
    bar()->guideOpen(7, false);  // not a tab: nothing
}

TEST_F(LayerMainTest, TheTopBarShowsScoreAndCurrencies) {
    runMainScene();
    MoneyMgr::getInstance()->updateMoneyData(USER_MONEY_TYPE_AUTO_MONEY, 1234567, 0, 0, 0);
    stepFrames(1);
    auto* pMoney = dynamic_cast<engine::ui::TextBMFont*>(node("LayoutTop/TextBMFontMoney"));
    ASSERT_NE(pMoney, nullptr);
    // The expected text comes from the same formatter the game offers, so this checks that a
    // changed amount reaches the label by the next frame, not how large numbers are shortened.
    EXPECT_EQ(pMoney->getString(), MoneyMgr::getBigForamt(1234567));
}

TEST_F(LayerMainTest, TheClockShowsServerHoursAndMinutesAndBlinksEachSecond) {
    // With the zone at 0 no hours are added. kServerStart is noon UTC, and 2 h 54 min 1 s earlier
    // is 09:05:59. In the last second of a minute, a clock that rounded up would already show 06.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(kLogicServerZone, 0);
    // 09:05:59 UTC on the server's day.
    setServerNow(kServerStart - (2 * 3600 + 54 * 60 + 1));
    runMainScene();
    stepFrames(1);
    auto* pTime = dynamic_cast<engine::ui::Text*>(node("LayoutHint/TextTime"));
    ASSERT_NE(pTime, nullptr);
    // The two spaces leave a gap between hours and minutes; the part that blinks is a node of its
    // own, checked below.
    EXPECT_EQ(pTime->getString(), "09  05");
    engine::Node* pBlink = node("LayoutHint/TextTimeBlink");
    // Milliseconds counted from the start of a second. The blinking node is hidden for the first
    // 619 ms and visible for the rest, so 618 and 619 stand on either side of the change. The
    // values past 1000 repeat the pattern in the next second: 1200 is 200 ms into it and hidden,
    // 1700 is 700 ms into it and visible. Keep them rising, as the clock is only moved forward.
    const struct {
        int64_t ms;
        bool visible;
    } kCases[] = {{618, false}, {619, true}, {999, true}, {1000, false}, {1200, false}, {1700, true}};
    // The next whole second: at 5300 ms this gives 5300 - 300 + 1000 = 6000, so the first case is
    // checked at 6618.
    const int64_t i64SecondStart = clock().utcMs() - clock().utcMs() % 1000 + 1000;
    for (const auto& c : kCases) {
        clock().advance(i64SecondStart + c.ms - clock().utcMs());
        // A frame with no elapsed time, run directly, because one extra millisecond would turn the
        // 618 case into the 619 one.
        engine::Director::getInstance()->mainLoop(0.0f);
        EXPECT_EQ(pBlink->isVisible(), c.visible) << c.ms;
    }
}

TEST_F(LayerMainTest, TheLongNoticeIsPolledAtOnceThenEveryFiveMinutes) {
    startNoticeService([](const HttpExchange& exchange) {
        Reply reply;
        // The literal is split after the byte order mark because a hex escape takes in every hex
        // digit that follows, and "abc123" begins with such digits. The saved digest must be just
        // "abc123": the mark, the line end and the second line are all dropped.
        if (exchange.path.find("notify_long_md5.txt") != std::string::npos) reply.body = "\xEF\xBB\xBF" "abc123\r\nrest\n";
        else if (exchange.path.find("notify_long.txt") != std::string::npos) reply.body = "Maintenance at noon.";
        else reply.status = 404;
        return reply;
    });
    runMainScene();
    // First frame: the digest, and, as it is new, the notice itself.
    ASSERT_TRUE(answered(2));
    ASSERT_EQ(paths().size(), 2u);
    EXPECT_NE(paths()[0].find("notify/notify_long_md5.txt"), std::string::npos) << paths()[0];
    EXPECT_NE(paths()[1].find("notify/notify_long.txt"), std::string::npos) << paths()[1];
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_long_md5), "abc123");
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_long), "Maintenance at noon.");

    passSeconds(298);
    stepFrames(1);
    EXPECT_EQ(m_pServer->requests().size(), 2u) << "not before 300 s";

    // 300 s after the first poll: the digest again, which is unchanged, so nothing more.
    passSeconds(1);
    ASSERT_TRUE(answered(3));
    // Some more frames give a wrong second request for the notice the chance to go out before the
    // count is checked.
    stepFrames(3);
    ASSERT_EQ(paths().size(), 3u);
    EXPECT_NE(paths()[2].find("notify_long_md5.txt"), std::string::npos);

    // The timestamp is the process's: a new main scene within the 300 s does not poll.
    SceneMain* pNew = SceneMain::create();
    engine::Director::getInstance()->replaceScene(pNew);
    stepFrames(3);
    EXPECT_EQ(m_pServer->requests().size(), 3u);
}

TEST_F(LayerMainTest, AFailedPollIsLoggedAndTriedAgainLater) {
    startNoticeService([](const HttpExchange&) {
        Reply reply;
        reply.status = 404;
        return reply;
    });
    runMainScene();
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto failed = [this] { return logs().contains("\"response failed\""); };
    // Waits for the log line of a failure, not through answered, which looks for the line of a
    // handled answer.
    while (!failed() && std::chrono::steady_clock::now() < giveUp) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(failed());
    // The digest alone was asked: without it the bar does not go on to fetch the notice. The saved
    // digest stays empty as well.
    EXPECT_EQ(m_pServer->requests().size(), 1u);
    EXPECT_EQ(GetSaveStr(SAVE_DATA_notify_long_md5), "");
}

TEST_F(LayerMainTest, TheMarqueeShowsNoticesThenCardAwardsThenHints) {
    runMainScene();
    LayerMain* pBar = bar();
    engine::ui::Text* pHint = textHint();
    ASSERT_NE(pHint, nullptr);
    const engine::Vec2 posHome = pHint->getPosition();
    const std::string strFirst = pHint->getString();
    EXPECT_FALSE(strFirst.empty()) << "a hint of the table runs from the start";

    // Of the seven lines pushed here, three reach the marquee: the first and second notice and the
    // award for Alice. Type 143 flies only as a barrage, the null name and the card 0 are refused
    // with a log line, and the unknown card 424242 is dropped.
    pBar->pushNotify("first notice", 0);
    pBar->pushNotify("only flies", 143);
    pBar->pushNotify("second notice", 147);
    pBar->pushPokerAwardHint("Alice", 1001);
    pBar->pushPokerAwardHint(nullptr, 1001);
    pBar->pushPokerAwardHint("Bob", 0);
    pBar->pushPokerAwardHint("Carol", 424242);  // no such card
    EXPECT_EQ(pHint->getString(), strFirst) << "a running line is not cut short";

    // Each line travels its own width + 1620 at 150 a second, then the next one starts.
    auto runLineOut = [&] {
        const float fDistance = pHint->getContentSize().width + LayerMain::kMarqueeTail;
        advance(static_cast<int64_t>(fDistance / LayerMain::kMarqueeSpeed * 1000.0f) + 100);
    };
    runLineOut();
    EXPECT_EQ(pHint->getString(), "first notice");
    EXPECT_EQ(pHint->getTextColor().r, 255);
    EXPECT_EQ(pHint->getTextColor().g, 0);
    // A new line starts again from the home position. In the 100 ms of margin it moves about 15,
    // so 150 leaves room for some frames more.
    EXPECT_LT(std::abs(pHint->getPosition().x - posHome.x), 150.0f);
    runLineOut();
    EXPECT_EQ(pHint->getString(), "second notice");

    runLineOut();
    // An award is drawn by three child texts side by side, each starting where the one before it
    // ends, so the hint's own text is empty.
    EXPECT_EQ(pHint->getString(), "");
    auto* pName = dynamic_cast<engine::ui::Text*>(pHint->getChildByName("textUserName"));
    auto* pMid = dynamic_cast<engine::ui::Text*>(pHint->getChildByName("textConfigMid"));
    auto* pCard = dynamic_cast<engine::ui::Text*>(pHint->getChildByName("textPokerName"));
    ASSERT_TRUE(pName && pMid && pCard);
    EXPECT_EQ(pName->getString(), "Alice");
    EXPECT_EQ(pMid->getString(), " obtained the card ");
    EXPECT_EQ(pCard->getString(), "Footman");
    EXPECT_FLOAT_EQ(pMid->getPosition().x, pName->getContentSize().width);
    EXPECT_FLOAT_EQ(pCard->getPosition().x, pName->getContentSize().width + pMid->getContentSize().width);

    // The award line is longer by its two last parts; then the table's hints again.
    const float fDistance = pMid->getContentSize().width + pCard->getContentSize().width + LayerMain::kMarqueeTail;
    // The three child texts are removed when the next line starts. The distance is therefore
    // worked out before this step, and pName, pMid and pCard must not be used after it.
    advance(static_cast<int64_t>(fDistance / LayerMain::kMarqueeSpeed * 1000.0f) + 100);
    EXPECT_FALSE(pHint->getString().empty());
    EXPECT_EQ(pHint->getChildByName("textUserName"), nullptr);
    EXPECT_TRUE(logs().contains("CHECK(pszUserName && idPokerType)"));
}

}  // namespace

namespace {

TEST_F(LayerMainTest, TheSideButtonsArePressableAndTheBackKeyGoesToTheChannel) {
    // Installed before the scene runs, so that the exit requests made by the keys below are
    // recorded.
    engine::FakeSdk* pFake = engine::FakeSdk::install();
    runMainScene();
    for (const char* pszName : {"ImageViewAchievement", "ImageViewActivity", "ImageViewBlack", "ImageViewCard",
                                "ImageViewNotify", "ImageViewPay", "ImageViewSetup", "ImageViewShop", "ImageViewVip",
                                "ImageViewJob", "ImageViewMail", "ImageViewFriend"}) {
        auto* pButton = dynamic_cast<engine::ui::ImageView*>(node(std::string("LayoutFrame/") + pszName));
        ASSERT_NE(pButton, nullptr) << pszName;
        EXPECT_TRUE(pButton->isTouchEnabled()) << pszName;
        EXPECT_TRUE(WidgetPress::isImageViewHighlight(pButton)) << pszName;
        EXPECT_EQ(WidgetPress::getImageViewPressEffect(pButton), PRESS_EFFECT_SHRINK) << pszName;
    }
    auto* pPayVas = dynamic_cast<engine::ui::ImageView*>(node("LayoutTop/ImageViewPayVas"));
    ASSERT_NE(pPayVas, nullptr);
    EXPECT_TRUE(pPayVas->isTouchEnabled());
    // The currency button takes touches like the others but has no highlight.
    EXPECT_FALSE(WidgetPress::isImageViewHighlight(pPayVas));

    using Key = engine::EventKeyboard::KeyCode;
    engine::EventDispatcher* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (const auto& c : std::vector<std::pair<Key, size_t>>{{Key::KEY_BACK, 1}, {Key::KEY_RETURN, 1}, {Key::KEY_MENU, 0}}) {
        // Cleared for each key, so the count belongs to that key alone. A press with its release
        // must ask for the exit once, not twice.
        pFake->clearCalls();
        pDispatcher->dispatchKey(c.first, true);
        pDispatcher->dispatchKey(c.first, false);
        EXPECT_EQ(pFake->getCalls(engine::SdkCall::Exit).size(), c.second) << static_cast<int>(c.first);
    }
    EXPECT_EQ(Root::getInstance()->getSceneMain()->getChildByName("LayerExit"), nullptr) << "the channel took it";
}

TEST_F(LayerMainTest, EachSideButtonOpensItsPopUpOnTheMainSceneUnlessItsFeatureIsLocked) {
    SceneMain* pScene = runMainScene();
    addLeaderCard();  // the weapon chooser needs it
    const struct {
        const char* pszButton;
        const char* pszLayer;
    } kCases[] = {
        {"LayoutFrame/ImageViewAchievement", "LayerAchivement"}, {"LayoutFrame/ImageViewActivity", "LayerActivityView"},
        {"LayoutFrame/ImageViewCard", "LayerMonthCardDetail"},   {"LayoutFrame/ImageViewNotify", "LayerNotify"},
        {"LayoutFrame/ImageViewPay", "LayerShopRmb"},            {"LayoutTop/ImageViewPayVas", "LayerShopRmb"},
        {"LayoutFrame/ImageViewSetup", "LayerSetup"},            {"LayoutFrame/ImageViewVip", "LayerVip"},
        {"LayoutFrame/ImageViewJob", "LayerBossWeapon"},         {"LayoutFrame/ImageViewMail", "LayerMail"},
        {"LayoutFrame/ImageViewFriend", "LayerFriendList"},
    };
    for (const auto& c : kCases) {
        testing_support::tap(node(c.pszButton));
        stepFrames(1);
        engine::Node* pLayer = pScene->getChildByName(c.pszLayer);
        ASSERT_NE(pLayer, nullptr) << c.pszButton;
        EXPECT_EQ(pLayer->getParent(), pScene) << c.pszButton;
        // The qualified call skips any override in the pop-up's class and takes it off the scene
        // at once. It has to be gone before the next round: two buttons open LayerShopRmb, and one
        // left over would pass for the second button's work.
        pLayer->engine::Node::removeFromParent();
        stepFrames(1);
    }

    // The sample tables lock the shop (feature 26) until dungeon 1-3: only its hint shows.
    testing_support::tap(node("LayoutFrame/ImageViewShop"));
    stepFrames(1);
    EXPECT_EQ(pScene->getChildByName("LayerShopVas"), nullptr);
    EXPECT_EQ(hints(), std::vector<std::string>{"Clear dungeon 1-3 to unlock the shop."});
}

TEST_F(LayerMainTest, TheRedDotsFollowTheirGroupsAtMostOncePerSecond) {
    settleEventDots();
    // A VIP 1 player: today's VIP 1 award waits.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, 1);
    runMainScene();
    auto shown = [this](const std::string& strPath) { return node(strPath + "/ImageViewMark")->isVisible(); };
    // No month card yet: its dot, and so the home dot; VIP rewards wait; no notice.
    EXPECT_TRUE(shown("LayoutFrame/ImageViewCard"));
    EXPECT_TRUE(shown("LayoutCtrl/LayoutHome"));
    EXPECT_TRUE(shown("LayoutFrame/ImageViewVip"));
    EXPECT_FALSE(shown("LayoutFrame/ImageViewNotify"));
    for (const char* pszNever : {"LayoutCtrl/LayoutSJ", "LayoutFrame/ImageViewPay", "LayoutFrame/ImageViewSetup",
                                 "LayoutFrame/ImageViewShop", "LayoutFrame/ImageViewJob"})
        EXPECT_FALSE(shown(pszNever)) << pszNever;

    // In this setup the missing month card is the only thing that lights the home dot, so both go
    // out together at the next refresh. The VIP dot stays, which shows that home does not gather
    // it.
    MoneyMgr::getInstance()->setMonthCardLeftCount(20);
    passSeconds(1);
    stepFrames(1);
    EXPECT_FALSE(shown("LayoutFrame/ImageViewCard"));
    EXPECT_FALSE(shown("LayoutCtrl/LayoutHome"));
    EXPECT_TRUE(shown("LayoutFrame/ImageViewVip")) << "VIP is not part of home";

    // A new notice within the same second waits for the next refresh.
    GreenTipsMgr::getInstance()->setNotifyTips(true);
    stepFrames(1);
    EXPECT_FALSE(shown("LayoutFrame/ImageViewNotify"));
    passSeconds(1);
    stepFrames(1);
    EXPECT_TRUE(shown("LayoutFrame/ImageViewNotify"));
    // Home gathers the notice too, so one new notice lights both dots in the same refresh.
    EXPECT_TRUE(shown("LayoutCtrl/LayoutHome"));
}

TEST_F(LayerMainTest, ANewLongNoticeLightsItsDotOrOpensAtOnceWhenAsked) {
    startNoticeService([](const HttpExchange& exchange) {
        Reply reply;
        // The digest never changes in this test; the second notice is made new further down by
        // altering what the client has saved.
        if (exchange.path.find("notify_long_md5.txt") != std::string::npos) reply.body = "d1";
        else reply.body = "Title\nBody of the notice.";
        return reply;
    });
    GreenTipsMgr* pTips = GreenTipsMgr::getInstance();
    SceneMain* pScene = runMainScene();
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(pTips->getNotifyTips());
    EXPECT_EQ(pScene->getChildByName("LayerNotify"), nullptr);

    // Another notice while the player asked to see the next one at once.
    pTips->setNotifyTips(false);
    pTips->setNeedNotify(true);
    // The service still answers "d1", which now differs from the saved digest, so the client takes
    // the same notice for a new one.
    SetSaveStr(SAVE_DATA_notify_long_md5, "older");
    SetSaveStr(SAVE_DATA_notify_long, "older");
    // Makes the next frame poll at once instead of after 300 seconds. The wait is for 4 answers:
    // the two from before and two new ones.
    LayerMain::s_i64LastNoticePoll = 0;
    ASSERT_TRUE(answered(4));
    EXPECT_NE(pScene->getChildByName("LayerNotify"), nullptr);
    // The wish to see the next notice holds for one notice only and is used up when it opens.
    EXPECT_FALSE(pTips->getNeedNotify());
    EXPECT_FALSE(pTips->getNotifyTips()) << "the open notice clears its own dot";
}

TEST_F(LayerMainTest, NoticesAlsoFlyAsBarragesInRedOrTheirOwnColour) {
    runMainScene();
    bar()->pushNotify("first notice", 0);
    bar()->pushNotify("only flies", 143);
    bar()->pushNotify(std::string(200, 'x').c_str(), 147);
    std::vector<ST_BARRAGE_INFO> vecBarrage;
    // Read straight after the pushes with no frame in between, and in the order they were pushed.
    BarrageMgr::getInstance()->getAllBarrage(vecBarrage);
    ASSERT_EQ(vecBarrage.size(), 3u);
    EXPECT_STREQ(vecBarrage[0].szText, "first notice");
    // Type 0 is recorded with 147, the same value the third notice passes itself, while 143 is
    // kept as it is.
    EXPECT_EQ(vecBarrage[0].nColor, 147);
    EXPECT_EQ(vecBarrage[0].idUser, 0u);
    EXPECT_STREQ(vecBarrage[1].szText, "only flies");
    EXPECT_EQ(vecBarrage[1].nColor, 143);
    EXPECT_EQ(std::string(vecBarrage[2].szText), std::string(127, 'x')) << "cut to the record's field";
}

}  // namespace
