// The home view: its texts and leader figure on their refresh rules, the leader taps, and the GM
// console with its client commands and the lines it sends to the server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Classes/Network/LoginWorld.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/GuideOpenMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/PokerMgr.h"
#include "SaveData/SaveData.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneMain/LayerHomeView.h"
#include "SceneMain/SceneMain.h"
#include "Spine/SpineModel.h"
#include "gameserver/RecordedBattle.h"
#include "ui/EditBox.h"
#include "ui/Text.h"

namespace {

using testing_support::LoginWorld;
using testing_support::PlayerStateWorld;

// Null when the child is absent or of another type; the login helper uses this to tell whether the
// view is there yet.
LayerHomeView* homeOf(SceneMain* pMain) { return dynamic_cast<LayerHomeView*>(pMain->getChildByName("LayerHomeView")); }

// A missing text yields a marker instead of a crash, so a comparison fails with a readable value
// that differs from an empty text.
std::string textOf(LayerHomeView* pHome, const std::string& strName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(testing_support::find(pHome->getCsbWidget(), strName));
    return pText ? pText->getString() : "<missing>";
}

// Looks the figure up afresh on each call. Null is a valid result, expected when the current look
// has no model.
engine::Node* leaderOf(LayerHomeView* pHome) {
    return testing_support::find(pHome->getCsbWidget(), "LayoutSpine/TeamLeader");
}

// The view reads its data on a timer, so the tests share one rhythm: change an attribute, let at
// least one refresh interval pass, then read the widgets.
class HomeViewTest : public PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        // Both times are static and outlive a test. A value left by an earlier test could be
        // compared with the clock of the next one and hold back its first refresh.
        LayerHomeView::s_i64LastRefreshSecond = 0;
        LayerHomeView::s_i64LastHiddenRefreshMs = 0;
    }
    // Attributes 103 and 107, the GM level and the leader's look, are set before the scene is
    // built, so the view finds them when it is created. The 1100 ms then cover a first visible
    // refresh. A non-fatal check is used because the fatal ones need a function returning void, so
    // callers test the result again.
    LayerHomeView* openHome(int nGmLevel = 0) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(103, nGmLevel);
        LogicDataMgr::getInstance()->SetMemoryDataAttr(107, 1);
        SceneMain* pMain = runMainScene();
        LayerHomeView* pHome = homeOf(pMain);
        EXPECT_NE(pHome, nullptr);
        advance(1100);
        return pHome;
    }
};

TEST_F(HomeViewTest, ThePercentageIsClampedAndShownWithTwoDecimals) {
    LayerHomeView* pHome = openHome();
    ASSERT_NE(pHome, nullptr);
    struct Case {
        int64_t i64Value;
        const char* pszShown;
    };
    // The attribute counts hundredths of a percent: 5050 becomes 50.50%. 12345 would be 123.45%
    // and is held at 100, and -5 is raised to 0. Each value gets one second to reach the text.
    for (const Case& c : {Case{12345, "100.00%"}, Case{-5, "0.00%"}, Case{5050, "50.50%"}}) {
        LogicDataMgr::getInstance()->SetMemoryDataAttr(14, c.i64Value);
        advance(1000);
        EXPECT_EQ(textOf(pHome, "TextNowFightPercent"), c.pszShown) << c.i64Value;
    }
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Nova");
    PokerMgr::getInstance()->setFightGroupName("Dawn");
    advance(1000);
    EXPECT_EQ(textOf(pHome, "TextName"), "Nova");
    EXPECT_EQ(textOf(pHome, "TextNowFightName"), "Dawn");
}

TEST_F(HomeViewTest, TheLeaderIsRebuiltOnlyWhenItsLookChanges) {
    LayerHomeView* pHome = openHome();
    ASSERT_NE(pHome, nullptr);
    engine::Node* pFirst = leaderOf(pHome);
    ASSERT_NE(pFirst, nullptr);
    // Three refreshes with an unchanged look. The pointer must stay the same, because a rebuild
    // would restart the figure's animation.
    advance(3000);
    EXPECT_EQ(leaderOf(pHome), pFirst) << "the same look keeps its figure";

    LogicDataMgr::getInstance()->SetMemoryDataAttr(107, 2);
    advance(1000);
    auto* pSecond = dynamic_cast<SpineModel*>(leaderOf(pHome));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->getSpineType(), 2u) << "a new figure of the new look";
    EXPECT_EQ(pHome->getLeaderLook(), 2u);

    // A look without a model is logged once, not every second.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(107, 4242);
    // Three refreshes meet the unknown look 4242, yet one log line is expected, so a failed look
    // has to be remembered as handled. The old figure is gone as well.
    advance(3000);
    EXPECT_EQ(leaderOf(pHome), nullptr);
    EXPECT_EQ(logs().count("CHECK(pSpineModel)"), 1u);
}

TEST_F(HomeViewTest, HiddenItRefreshesEveryThreeSeconds) {
    LayerHomeView* pHome = openHome();
    ASSERT_NE(pHome, nullptr);
    pHome->setVisible(false);
    // The wait also settles the time of the last hidden refresh, from which the next interval is
    // measured.
    advance(3100);  // the first hidden refresh
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Later");
    // After 1500 ms the new name must not show yet, though a visible view would have refreshed by
    // then. Another 1600 ms makes 3100, just past the three seconds.
    advance(1500);
    EXPECT_NE(textOf(pHome, "TextName"), "Later");
    advance(1600);
    EXPECT_EQ(textOf(pHome, "TextName"), "Later");
}

TEST_F(HomeViewTest, OnlyTheHighestGmLevelHasTheConsole) {
    for (int nLevel : {0, 1}) {
        LayerHomeView* pHome = openHome(nLevel);
        ASSERT_NE(pHome, nullptr);
        EXPECT_EQ(pHome->getChildByName("DebugEditBox"), nullptr) << nLevel;
        // Drops the current main scene so that the next pass builds its view anew with the other
        // level.
        Root::getInstance()->setSceneMain(nullptr);
    }
    LayerHomeView* pHome = openHome(2);
    ASSERT_NE(pHome, nullptr);
    auto* pBox = dynamic_cast<engine::ui::EditBox*>(pHome->getChildByName("DebugEditBox"));
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(pBox->getText(), "DebugCommand");
    EXPECT_EQ(pBox->getLocalZOrder(), 100);
}

TEST_F(HomeViewTest, AllOpenHoldsForTheRoleThatSwitchedItOnOnly) {
    LayerHomeView* pHome = openHome(2);
    ASSERT_NE(pHome, nullptr);
    LogicDataMgr* pLogic = LogicDataMgr::getInstance();
    SetSaveData(SAVE_DATA_all_open, 0);
    constexpr int64_t i64Role = 4242;
    // Attribute 101 is the role id. The command saves this id instead of a plain 1, which is how
    // the switch can hold for one role and not for another on the same device.
    pLogic->SetMemoryDataAttr(101, i64Role);
    constexpr int kLadderTab = 6;  // locked until dungeon 2-1 is cleared
    // The tab must be locked at first, or the later check that it is open would prove nothing.
    ASSERT_FALSE(GuideOpenMgr::getInstance()->isOpen(kLadderTab));
    pHome->processClientGmCmd("allopen");
    EXPECT_EQ(GetSaveData(SAVE_DATA_all_open), i64Role);
    EXPECT_TRUE(GuideOpenMgr::getInstance()->isOpen(kLadderTab));

    // Another account's GM role on this device: its features stay as its dungeons open them.
    pLogic->SetMemoryDataAttr(101, i64Role + 1);
    EXPECT_FALSE(GuideOpenMgr::getInstance()->isOpen(kLadderTab));
    pLogic->SetMemoryDataAttr(101, i64Role);
    // The role that switched it on is back, so the same command now clears the saved id to 0 and
    // the tab is locked again.
    pHome->processClientGmCmd("allopen");
    EXPECT_EQ(GetSaveData(SAVE_DATA_all_open), 0);
    EXPECT_FALSE(GuideOpenMgr::getInstance()->isOpen(kLadderTab));
    EXPECT_EQ(hints(), (std::vector<std::string>{"allopen open!", "allopen close!"}));
}

TEST_F(HomeViewTest, ClientCommandsMatchWithoutCaseAndOnlyWithTheirWordCount) {
    LayerHomeView* pHome = openHome(2);
    ASSERT_NE(pHome, nullptr);
    SetSaveData(SAVE_DATA_fast_battle, 0);
    // The saved flag goes from 0 to 1, stays 1 after the line with the extra word, and returns to
    // 0. The two hints below confirm that the rejected line showed none.
    pHome->processClientGmCmd("FastBattle");
    EXPECT_EQ(GetSaveData(SAVE_DATA_fast_battle), 1);
    pHome->processClientGmCmd("fastbattle now");  // one word too many
    EXPECT_EQ(GetSaveData(SAVE_DATA_fast_battle), 1);
    pHome->processClientGmCmd("fastbattle");
    EXPECT_EQ(GetSaveData(SAVE_DATA_fast_battle), 0);
    EXPECT_EQ(hints(), (std::vector<std::string>{"fastbattle open!", "fastbattle close!"}));

    pHome->processClientGmCmd("spine 1 5000");
    engine::Node* pSpine = pHome->getChildByName("SpineTest");
    ASSERT_NE(pSpine, nullptr);
    pHome->processClientGmCmd("spine 0");
    EXPECT_EQ(pHome->getChildByName("SpineTest"), nullptr) << "type 0 only removes the test figure";
    pHome->processClientGmCmd("showhp 1234");
    EXPECT_NE(pHome->getChildByName("NodeBattleShowHp"), nullptr);
    // An unknown command and an empty line have no result to compare; they must simply return
    // without a crash.
    pHome->processClientGmCmd("nosuchcommand");
    pHome->processClientGmCmd("");
}

TEST_F(HomeViewTest, TheFirstFiveCountedTapsShowTheFlavourLines) {
    LayerHomeView* pHome = openHome();
    ASSERT_NE(pHome, nullptr);
    SetSaveData(SAVE_DATA_debuginfo, 1);  // every tap counts
    engine::Node* pSpine = testing_support::find(pHome->getCsbWidget(), "LayoutSpine");
    // Tap i shows config text 531 + i, so five taps run from 531 to 535. The hints are copied
    // before the sixth tap, which opens the letter layer instead.
    for (int i = 0; i < 5; ++i) testing_support::tap(pSpine);
    const std::vector<std::string> vecHint = hints();
    ASSERT_EQ(vecHint.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(vecHint[static_cast<size_t>(i)], ConstTableMgr::getInstance()->GetConfigText(531 + i));
    testing_support::tap(pSpine);
    EXPECT_EQ(pHome->getTapCount(), 6);
    EXPECT_NE(Root::getInstance()->getSceneMain()->getChildByName("LayerMailComment"), nullptr) << "then letters";
}

// The console of a GM who logged in through the scripted server.
class HomeConsoleRoadTest : public LoginWorld {
protected:
    // The script with GM level 2 is installed before the login starts, since the server answers
    // from it. Waiting for the connect status alone is not enough: the home view must exist too,
    // because the tests type into its box straight away.
    SceneMain* logInAsGm() {
        gameserver::DefaultPlayer player;
        player.nGmLevel = 2;
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        EXPECT_TRUE(startLogin(2, "gm", "pw"));
        EXPECT_TRUE(runUntil([&] {
            SceneMain* pMain = Root::getInstance()->getSceneMain();
            return logic()->getConnectStatus() == 5 && pMain && homeOf(pMain);
        }));
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);
        return Root::getInstance()->getSceneMain();
    }
    // Sets the text and calls the view's return handler directly, with no keyboard involved. A
    // missing box ends this helper but not the calling test.
    void typeLine(LayerHomeView* pHome, const std::string& strLine) {
        auto* pBox = dynamic_cast<engine::ui::EditBox*>(pHome->getChildByName("DebugEditBox"));
        ASSERT_NE(pBox, nullptr);
        pBox->setText(strLine);
        pHome->editBoxReturn(pBox);
    }
};

TEST_F(HomeConsoleRoadTest, LinesGoToTheServerAndClientCommandsSendTheirMessages) {
    SceneMain* pMain = logInAsGm();
    ASSERT_NE(pMain, nullptr);
    LayerHomeView* pHome = homeOf(pMain);
    ASSERT_NE(pHome, nullptr);
    // The login may already have sent frames of this type, so the test counts from here.
    const size_t nDebugBefore = sent(5006).size();

    // Lines without "!" go to the server as they are, even the empty one, which gives the two
    // extra 5006 frames. Lines with "!" stay on the client: "!nosuch", "!bbs L" and "!gift 77"
    // match no command with their word count and send nothing, while "!BBS l any" shows that case
    // is ignored.
    typeLine(pHome, "money 501 + 10");
    typeLine(pHome, "");
    typeLine(pHome, "!dm 3 hello");
    typeLine(pHome, "!nosuch");
    typeLine(pHome, "!bbs L");  // the list letter needs a third word
    typeLine(pHome, "!BBS l any");
    typeLine(pHome, "!bbs * 42");
    typeLine(pHome, "!gift G 77");
    typeLine(pHome, "!gift 77");
    ASSERT_TRUE(runUntil([&] {
        return sent(5120).size() == 3 && sent(5006).size() == nDebugBefore + 2 && !sent(5301).empty() &&
               !sent(5007).empty() && !sent(5300).empty();
    }));
    // Extra frames let a late duplicate arrive before the exact counts are checked.
    stepFrames(5);
    ASSERT_EQ(sent(5300).size(), 1u);
    EXPECT_EQ(sent(5300)[0].action(), 1);
    EXPECT_EQ(sent(5300)[0].body.size(), 8u);
    ASSERT_EQ(sent(5301).size(), 1u);
    EXPECT_EQ(sent(5301)[0].action(), 2);
    // The 42 after the star travels twice: as a number at byte 8 and as text at byte 20.
    EXPECT_EQ(testing_support::fieldAt<int64_t>(sent(5301)[0].body, 8), 42);
    EXPECT_EQ(testing_support::textAt(sent(5301)[0].body, 16 + 4, 160), "42");
    ASSERT_EQ(sent(5007).size(), 1u);
    EXPECT_EQ(sent(5007)[0].action(), 3);
    EXPECT_EQ(testing_support::fieldAt<int16_t>(sent(5007)[0].body, 2), 1) << "one gift record";
    EXPECT_EQ(testing_support::fieldAt<int64_t>(sent(5007)[0].body, 8), 77);
    const std::vector<gameserver::ClientFrame> vecDebug = sent(5006);
    EXPECT_EQ(testing_support::textAt(vecDebug[nDebugBefore].body, 0, 512), "money 501 + 10");
    EXPECT_EQ(testing_support::textAt(vecDebug[nDebugBefore + 1].body, 0, 512), "");
    // The 3 in "!dm 3 hello" yields three frames with one record each, 8 + 184 = 192 bytes, and
    // not one frame holding three records.
    for (const gameserver::ClientFrame& f : sent(5120)) {
        EXPECT_EQ(f.action(), 2);
        EXPECT_EQ(f.body.size(), 8u + 184u);
        EXPECT_EQ(testing_support::textAt(f.body, 8 + 44, 128), "hello");
    }
}

TEST_F(HomeConsoleRoadTest, AFightLinePlaysARecordedBattleAndItsEndIsReportedOnce) {
    SceneMain* pMain = logInAsGm();
    ASSERT_NE(pMain, nullptr);
    // The line has no "!", so it goes to the server, whose answer starts the battle. The test
    // therefore waits for the battle scene instead of expecting it at once.
    typeLine(homeOf(pMain), "fight");
    ASSERT_TRUE(runUntil([&] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), Root::getInstance()->getSceneBattle());
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    EXPECT_EQ(pBattle->getBattleType(), E_BATTLE_TYPE_INSTANCE);
    EXPECT_EQ(pBattle->getRoundCount(), gameserver::recordedDungeonBattle(1, true).rounds.size());
    EXPECT_TRUE(pBattle->getWin());
    // No report may go out while the battle is still on screen; leaving the scene is what triggers
    // it.
    EXPECT_TRUE(sent(5003, 6).empty());

    engine::Director::getInstance()->popScene();
    ASSERT_TRUE(runUntil([&] { return !sent(5003, 6).empty(); }));
    // The five frames would reveal a second report. After the pop, the main scene runs again and
    // the play state is idle, ready for another battle.
    stepFrames(5);
    EXPECT_EQ(sent(5003, 6).size(), 1u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pMain);
    EXPECT_EQ(pBattle->getPlayState(), E_PLAY_STATE_IDLE);
}

}  // namespace

namespace {

TEST_F(HomeConsoleRoadTest, AFightWhoseLayerCannotBeBuiltIsStillReportedOnce) {
    SceneMain* pMain = logInAsGm();
    ASSERT_NE(pMain, nullptr);
    const std::string dir = writablePath() + "bad/";
    // A layout with a bare root and none of its widgets makes the battle layer fail to build. Its
    // folder is put at the front of the search path, before the fight line is typed, so that it is
    // found ahead of the regular layout.
    engine::FileUtils::getInstance()->writeStringToFile(R"({"root": {"type": "Layer", "name": "LayerBattle"}})",
                                                        dir + "LayerBattle.csb");
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    typeLine(homeOf(pMain), "fight lose");
    // There is no battle scene to wait for, so the report itself is the signal. It must still be
    // sent, once, with the main scene left running.
    ASSERT_TRUE(runUntil([&] { return !sent(5003, 6).empty(); }));
    stepFrames(5);
    EXPECT_EQ(sent(5003, 6).size(), 1u);
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), pMain);
}

}  // namespace

namespace {

TEST_F(HomeConsoleRoadTest, AServerSetToShowAFightSendsItWithTheFirstHeartbeatAfterLogin) {
    gameserver::DefaultPlayer player;
    player.bFightAfterLogin = true;
    gameserver::installDefaultScript(server(), player);
    runLoginScene();
    ASSERT_TRUE(startLogin(2, "viewer", "pw"));
    ASSERT_TRUE(runUntil([&] { return logic()->getConnectStatus() == 5 && Root::getInstance()->getSceneMain(); }));
    // Checked as soon as the login is complete, before another heartbeat has had time to go out.
    EXPECT_EQ(Root::getInstance()->getSceneBattle(), nullptr) << "not with the login's own heartbeat";
    // The wait has a larger limit because the fight comes with a later heartbeat. At least two
    // heartbeats must have been sent by then: the login's own and the one that brought the battle.
    ASSERT_TRUE(runUntil([&] { return Root::getInstance()->getSceneBattle() != nullptr; }, 20000));
    EXPECT_GE(sent(5001, 1).size(), 2u);
    EXPECT_TRUE(BattleDataMgr::getInstance()->getWin());
}

}  // namespace
