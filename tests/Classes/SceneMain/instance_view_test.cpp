// The dungeon main view after a login against the scripted server: the explored dungeon drawn
// from the dungeon state with its passes, modes and locks, the timers counting on the manual
// clock, a touched pass asking once to explore it, and a boss fight played to its end that
// brings the player back to the view with the pass marked.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Global/TimeHelper.h"
#include "Global/UIHelper.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/LoginMgr.h"
#include "SceneBattle/LayerBattle.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneMain/Instance/LayerInstanceView.h"
#include "SceneMain/Instance/WidgetInstanceViewInfo.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using namespace testing_support;

namespace {

constexpr uint32_t kServerNow = 1907755200u;

class InstanceViewTest : public LoginWorld {
protected:
    void SetUp() override {
        LoginWorld::SetUp();
        gameserver::DefaultPlayer player;
        player.fnNow = [this] { return kServerNow + m_unSecondsPassed.load(); };
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        ASSERT_TRUE(startLogin(2, "ann", "pw"));
        ASSERT_TRUE(runUntil([&] {
            SceneMain* pMain = Root::getInstance()->getSceneMain();
            return logic()->getConnectStatus() == 5 && pMain &&
                   engine::Director::getInstance()->getRunningScene() == pMain;
        }));
        stepFrames(2);  // the bar opens the home view on the scene's first frame
        GuideMgr::getInstance()->closeGuide(0);
        m_pMain = Root::getInstance()->getSceneMain();
        ASSERT_TRUE(m_pMain->loadMainView("LayoutInstance", true));
        stepFrames(2);
        m_pView = SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView");
        ASSERT_NE(m_pView, nullptr);
    }
    std::string bm(const std::string& strName) const {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(UIHelper::seekNodeByName(m_pView, strName));
        return p ? p->getString() : "<none>";
    }
    engine::Node* node(const std::string& strName) const { return UIHelper::seekNodeByName(m_pView, strName); }
    engine::Node* passNode(int nPass) const {
        return UIHelper::seekNodeByName(m_pView->getInstanceViewInfo()->getPassView(nPass), "NodePassView");
    }
    std::string star(engine::Node* pRoot, const std::string& strName) const {
        auto* p = dynamic_cast<engine::ui::ImageView*>(UIHelper::seekNodeByName(pRoot, strName));
        return p ? p->getRenderFile() : "<none>";
    }
    static InstanceMgr* instances() { return InstanceMgr::getInstance(); }
    // Time passes for both sides: the server's clock follows the client's, second by second.
    void wait(int nSeconds) {
        for (int i = 0; i < nSeconds; ++i) {
            ++m_unSecondsPassed;
            advance(1000);
        }
    }
    // Seconds of both clocks until `done` holds, at most nMax; false when it never did.
    template <class F>
    bool waitUntil(F done, int nMax) {
        for (int i = 0; i < nMax && !done(); ++i) wait(1);
        return done();
    }
    // Waits for the boss, opens the pre-fight dialog and lets its opening end; null when none came.
    LayerFightDialog* openBossDialog() {
        if (!waitUntil([&] { return m_pView->isWarning(); }, 120)) return nullptr;
        tap(node("LayoutWarning"));
        auto* pDialog = SceneMain::findOpenLayer<LayerFightDialog>("LayerFightDialog");
        advance(600);
        return pDialog;
    }
    // A reconnect goes to the game server's address, as the login scene keeps it once connected.
    void keepServerAddress() {
        logic()->SetMemoryStringAttr(4, "127.0.0.1");
        logic()->SetMemoryDataAttr(1, server().port());
    }
    std::atomic<uint32_t> m_unSecondsPassed{0};

    SceneMain* m_pMain = nullptr;
    LayerInstanceView* m_pView = nullptr;
};

TEST_F(InstanceViewTest, TheExploredDungeonWithItsPassesModesAndCountingTimers) {
    EXPECT_EQ(bm("TextBMFontChapterNum"), "1");
    EXPECT_EQ(bm("TextBMFontPassNum"), "2");
    EXPECT_EQ(bm("TextBMFontSearchingCount"), "2");
    EXPECT_EQ(bm("TextBMFontSearchingMaxCount"), "10");
    EXPECT_TRUE(node("ImageViewMark")->isVisible());
    EXPECT_EQ(bm("TextBMFontStrategyNum"), "3");
    EXPECT_EQ(bm("TextBMFontMoney"), "10/s");

    // Pass 1 passed, pass 2 explored (with its mark), passes 3 and 4 locked and grey.
    WidgetInstanceViewInfo* pPath = m_pView->getInstanceViewInfo();
    EXPECT_EQ(pPath->getSelectMode(), 1);
    EXPECT_EQ(pPath->getSelectPass(), 2);
    EXPECT_EQ(star(pPath->getPassView(1), "ImageViewStar"), "res/Common/StarLight.png");
    EXPECT_EQ(star(pPath->getPassView(2), "ImageViewStar"), "res/Common/StarNight.png");
    EXPECT_NE(passNode(2)->getChildByTag(WidgetInstanceViewInfo::kSearchingHintTag), nullptr);
    for (int nPass : {3, 4}) {
        auto* pModel = dynamic_cast<SpineModel*>(passNode(nPass)->getChildByName("spinePass"));
        ASSERT_NE(pModel, nullptr);
        EXPECT_EQ(pModel->getShaderEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE) << nPass;
    }
    // Every mode of chapter 1 has rows; none is wholly passed.
    for (const char* pszTab : {"LayoutEasy", "LayoutNormal", "LayoutDifficulty"}) EXPECT_TRUE(node(pszTab)->isVisible());
    EXPECT_EQ(star(m_pView, "ImageViewStarEasy"), "res/Common/StarNight.png");
    EXPECT_TRUE(UIHelper::seekNodeByName(node("LayoutEasy"), "ImageViewEnable")->isVisible());
    EXPECT_FALSE(UIHelper::seekNodeByName(node("LayoutNormal"), "ImageViewEnable")->isVisible());

    // The boss timer counts down once a second and opens the warning at its end.
    const int nFightLeft = instances()->getFightLeftTime();
    ASSERT_GT(nFightLeft, 2);
    wait(2);
    const int nShown = instances()->getFightLeftTime();
    EXPECT_LE(nShown, nFightLeft - 1);
    const std::string strTime = bm("TextBMFontTime");  // drawn at the last whole second
    EXPECT_TRUE(strTime == getLeftTimeString(static_cast<unsigned>(nShown), TIME_MINUTE) ||
                strTime == getLeftTimeString(static_cast<unsigned>(nShown + 1), TIME_MINUTE))
        << strTime;
    EXPECT_FALSE(m_pView->isWarning());
    EXPECT_TRUE(waitUntil([&] { return m_pView->isWarning(); }, 120));
    EXPECT_NE(node("LayoutWarning")->getChildByName("spineBoss"), nullptr);

    // An ended exploration cycle banks one more. The cycle ends on the client's reckoning of
    // the server's time, which each heartbeat answer sets: an answer read late (on a loaded
    // machine, seconds of the test's clock after the server wrote it) sets it back by as much,
    // so allow a whole cycle and two minutes.
    const int nCycle = instances()->getSearchingTime(instances()->getCurInstanceID(), true);
    EXPECT_TRUE(waitUntil([] { return instances()->getSearchingCount() == 3; }, nCycle + 120));
    EXPECT_EQ(bm("TextBMFontSearchingCount"), "3");

    // Behind another tab the view still ends cycles, at its slower pace (every 3 s).
    ASSERT_TRUE(m_pMain->loadMainView("LayoutHome", true));
    EXPECT_FALSE(m_pView->isVisible());
    EXPECT_TRUE(waitUntil([] { return instances()->getSearchingCount() == 4; }, nCycle + 120));
}

TEST_F(InstanceViewTest, ATouchedPassAsksOnceToBeExplored) {
    WidgetInstanceViewInfo* pPath = m_pView->getInstanceViewInfo();
    const size_t nBefore = sent(5115, 3).size();
    tap(pPath->getPassView(2));  // the one being explored
    tap(pPath->getPassView(3));  // pass 2 is not passed yet
    stepFrames(2);
    EXPECT_EQ(sent(5115, 3).size(), nBefore);
    EXPECT_EQ(hints().back(), ReadConfigText(101));

    tap(pPath->getPassView(1));
    ASSERT_TRUE(runUntil([] { return instances()->getCurInstanceID() == 10011u; }));
    const std::vector<gameserver::ClientFrame> vecSent = sent(5115, 3);
    ASSERT_EQ(vecSent.size(), nBefore + 1);
    EXPECT_EQ(fieldAt<uint32_t>(vecSent.back().body, 4), 10011u);
    stepFrames(2);
    EXPECT_EQ(pPath->getSelectPass(), 1);
    EXPECT_EQ(bm("TextBMFontPassNum"), "1");
}

TEST_F(InstanceViewTest, ABossFightIsPlayedAndTheViewMarksThePass) {
    ASSERT_TRUE(waitUntil([&] { return m_pView->isWarning(); }, 120));
    tap(node("LayoutWarning"));
    // The pre-fight dialog asks the first price of the window: the dungeon's base price.
    auto* pDialog = SceneMain::findOpenLayer<LayerFightDialog>("LayerFightDialog");
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->getNeedSpend(), 5);
    EXPECT_TRUE(sent(5115, 2).empty());
    advance(600);  // its opening ends
    tap(UIHelper::seekNodeByName(pDialog, "ImageViewFight"));
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(sent(5115, 2).size(), 1u);
    ASSERT_TRUE(runUntil([] { return BattleDataMgr::getInstance()->getPlayState() == E_PLAY_STATE_BATTELE_END; }, 30000));

    // A tap on the end screen leaves the battle.
    auto* pLayer = dynamic_cast<LayerBattle*>(Root::getInstance()->getSceneBattle()->getChildByName("LayerBattle"));
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pEnd = UIHelper::seekNodeByName(pLayer->getChildByName("NodeBattleShowEnd"), "Layout");
    ASSERT_NE(pEnd, nullptr);
    advance(1500);
    tap(pEnd);
    ASSERT_TRUE(runUntil([&] { return engine::Director::getInstance()->getRunningScene() == m_pMain; }));
    stepFrames(2);

    EXPECT_TRUE(instances()->isPass(10012));
    EXPECT_FALSE(m_pView->isWarning());
    EXPECT_EQ(star(m_pView->getInstanceViewInfo()->getPassView(2), "ImageViewStar"), "res/Common/StarLight.png");
    // The next pass is offered.
    wait(1);
    EXPECT_TRUE(node("ImageViewGoNext")->isVisible());
}

TEST_F(InstanceViewTest, EachButtonOpensItsScreenOrSendsItsRequest) {
    struct Case {
        const char* pszButton;
        const char* pszScreen;  // null: none
        int nAction;            // 5115 action sent, 0: none
    };
    const Case kCases[] = {
        {"LayoutWarning", nullptr, 0},  // the boss timer still runs: nothing
        {"ImageViewExpMoneyBg", "LayerInstanceDrop", 0},
        {"ImageViewSearching", "LayerInstanceSearchingResult", 4},
        {"ImageViewPackageBack", "LayerItemList", 0},
        {"ImageViewMap", "LayerInstanceMap", 0},
        {"ImageViewStrengthenBack", "LayerPokerLevUpList", 0},
    };
    const size_t nComments = sent(5050, 1).size();
    tap(node("ImageViewStrategy"));
    EXPECT_TRUE(runUntil([&] { return sent(5050, 1).size() == nComments + 1; }));
    // The comment board opens on the server's list; closed here so the rows below reach the view.
    EXPECT_TRUE(runUntil([&] { return m_pMain->getChildByName("LayerStrategy") != nullptr; }));
    if (engine::Node* pBoard = m_pMain->getChildByName("LayerStrategy")) pBoard->removeFromParentAndCleanup(true);
    advance(600);
    for (const Case& c : kCases) {
        const size_t nSent = c.nAction ? sent(5115, c.nAction).size() : 0;
        engine::Node* pButton = node(c.pszButton);
        ASSERT_NE(pButton, nullptr) << c.pszButton;
        tap(pButton);
        if (c.pszScreen) {
            engine::Node* pScreen = m_pMain->getChildByName(c.pszScreen);
            EXPECT_NE(pScreen, nullptr) << c.pszButton;
            if (pScreen) pScreen->removeFromParentAndCleanup(true);
        }
        if (c.nAction) {
            EXPECT_TRUE(runUntil([&] { return sent(5115, c.nAction).size() == nSent + 1; })) << c.pszButton;
        }
        advance(600);  // an opening pop-up holds the touches for its first half second
        if (std::string(c.pszButton) == "LayoutWarning") {
            EXPECT_EQ(m_pMain->getChildByName("LayerFightDialog"), nullptr);
        }
    }
    // The staff buttons are hidden for a player, and a tap on them sends nothing.
    const auto debugTexts = [this] {
        std::vector<std::string> vec;
        for (const gameserver::ClientFrame& f : sent(5006)) vec.emplace_back(f.body.begin(), f.body.end());
        return vec;
    };
    const size_t nDebug = debugTexts().size();
    for (const char* pszName : {"ImageViewGMFast", "ImageViewGMReset"}) {
        ASSERT_NE(node(pszName), nullptr) << pszName;
        EXPECT_FALSE(node(pszName)->isVisible()) << pszName;
        tap(node(pszName));
    }
    advance(600);
    EXPECT_EQ(debugTexts().size(), nDebug) << "nothing for a player";
}

}  // namespace

namespace {

TEST_F(InstanceViewTest, EveryTipUnderTheButtonsHasItsText) {
    // The view shows one of the texts 301 to 310 at random, changed every ten seconds.
    for (int idText = 301; idText <= 310; ++idText) {
        const std::string strTip = ReadConfigText(idText);
        EXPECT_EQ(strTip.find("NotConfig"), std::string::npos) << idText;
        EXPECT_FALSE(strTip.empty()) << idText;
    }
    for (int i = 0; i < 12; ++i) {
        wait(11);
        auto* pTips = dynamic_cast<engine::ui::Text*>(node("TextTips"));
        ASSERT_NE(pTips, nullptr);
        EXPECT_EQ(pTips->getString().find("NotConfig"), std::string::npos) << pTips->getString();
    }
}

// The boss fight is applied by the server but its battle is lost with the link: the client
// reconnects, sends nothing again on its own, and the open view shows the boss as the server has it.
TEST_F(InstanceViewTest, ABossFightLostWithTheLinkShowsTheServersBossWaitAfterTheReconnect) {
    keepServerAddress();
    LayerFightDialog* pDialog = openBossDialog();
    ASSERT_NE(pDialog, nullptr);
    const int nLinks = server().linkCount();
    server().swallowNextAndClose(5115, 2);
    tap(UIHelper::seekNodeByName(pDialog, "ImageViewFight"));
    ASSERT_TRUE(runUntil([&] { return server().linkCount() == nLinks + 1 && logic()->getConnectStatus() == 5; }));
    stepFrames(5);

    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pMain);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr) << "no battle without its frames";
    EXPECT_EQ(sent(5115, 2).size(), 1u) << "nothing sent again on its own";
    // The server's dungeon, as the login brought it back: the boss not beaten, and the fight the
    // server applied started the boss's wait, so the view offers no fight until it ends.
    EXPECT_FALSE(instances()->isPass(10012));
    EXPECT_EQ(SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView"), m_pView);
    ASSERT_GT(instances()->getFightLeftTime(), 0);
    EXPECT_FALSE(m_pView->isWarning());
    EXPECT_EQ(star(m_pView->getInstanceViewInfo()->getPassView(2), "ImageViewStar"), "res/Common/StarNight.png");

    // Once the wait is over the fight is offered again, and a tap plays it.
    ASSERT_TRUE(waitUntil([&] { return m_pView->isWarning(); }, 120));
    EXPECT_EQ(sent(5115, 2).size(), 1u);
    pDialog = openBossDialog();
    ASSERT_NE(pDialog, nullptr);
    tap(UIHelper::seekNodeByName(pDialog, "ImageViewFight"));
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(sent(5115, 2).size(), 2u);
    EXPECT_TRUE(server().errors().empty());
}

// The server cuts the link while the boss battle plays: the battle goes on to its end screen, the
// player gets back to the main scene, and the client is logged in again.
TEST_F(InstanceViewTest, ALinkCutWhileTheBattlePlaysEndsOnTheMainSceneLoggedInAgain) {
    keepServerAddress();
    LayerFightDialog* pDialog = openBossDialog();
    ASSERT_NE(pDialog, nullptr);
    tap(UIHelper::seekNodeByName(pDialog, "ImageViewFight"));
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    const int nLinks = server().linkCount();
    ASSERT_TRUE(server().push({gameserver::close()}));

    // The battle ends by itself or on its end screen; a tap there leaves it.
    ASSERT_TRUE(runUntil([] {
        return !Root::getInstance()->getSceneBattle() ||
               BattleDataMgr::getInstance()->getPlayState() == E_PLAY_STATE_BATTELE_END;
    }, 30000));
    if (SceneBattle* pBattle = Root::getInstance()->getSceneBattle()) {
        auto* pLayer = dynamic_cast<LayerBattle*>(pBattle->getChildByName("LayerBattle"));
        ASSERT_NE(pLayer, nullptr);
        engine::Node* pEnd = UIHelper::seekNodeByName(pLayer->getChildByName("NodeBattleShowEnd"), "Layout");
        ASSERT_NE(pEnd, nullptr);
        advance(1500);
        tap(pEnd);
    }
    ASSERT_TRUE(runUntil([&] {
        return engine::Director::getInstance()->getRunningScene() == m_pMain && server().linkCount() == nLinks + 1 &&
               logic()->getConnectStatus() == 5;
    }));
    stepFrames(5);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr);
    EXPECT_EQ(Root::getInstance()->getSceneMain(), m_pMain) << "the same main scene";
    EXPECT_EQ(SceneMain::findOpenLayer<LayerInstanceView>("LayerInstanceView"), m_pView);
    // The view shows the boss as the login brought it back.
    EXPECT_EQ(m_pView->isWarning(), !instances()->isPass(10012) && instances()->getFightLeftTime() == 0);
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
