// The daily challenge list: its rows from the daily list, fights sent or refused, the six-step win
// bar, and a fight won against the scripted server moving the bar one step.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/SceneMain/Challenge/ChallengeWorld.h"
#include "SceneMain/Poker/LayerPokerFightGroup.h"
#include "Global/ConfigText.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneBattle/SceneBattle.h"
#include "SceneMain/Shop/LayerMonthCardTips.h"
#include "app/Director.h"
#include "gameserver/DefaultScript.h"
#include "support/Harness.h"
#include "ui/ListView.h"

namespace {

using testing_support::tap;

// Drives the daily challenge list with a hand-made server answer and checks what the rows, the
// fight counter and the six-step bar show, and which requests go out. openList is the way in: it
// applies the daily list, then switches the main scene to the view, so the rows exist before a
// test reads them. The helpers read the widgets afresh at each call, so a test sees the state
// after a win. The final case plays a whole battle against the scripted server instead of applying
// the answers by hand.
class ChallengeListTest : public testing_support::ChallengeWorld {
protected:
    // The list counts as drawn 60 seconds ago, so it is still current, and it is applied before
    // the view loads. The cast gives null when the view was not made, so callers assert on the
    // result first.
    LayerChallengeList* openList(int nLeft, int nWins, const std::vector<testing_support::Opponent>& vecOpponent) {
        m_pScene = openMain();
        applyDailyList(serverNow() - 60, nLeft, nWins, vecOpponent);
        m_pScene->loadMainView("LayoutChallengeList", true);
        stepFrames(1);
        return dynamic_cast<LayerChallengeList*>(m_pScene->getChildByName("LayerChallengeList"));
    }
    // A missing list widget, or one of another type, gives an empty vector.
    static std::vector<engine::ui::Widget*> rows(LayerChallengeList* pList) {
        auto* pView = dynamic_cast<engine::ui::ListView*>(seek(pList, "ListViewList"));
        return pView ? pView->getItems() : std::vector<engine::ui::Widget*>();
    }
    // Index 0 stands for ImageViewProcess_1, so two wins read as two times true and four times
    // false.
    static std::vector<bool> steps(LayerChallengeList* pList) {
        std::vector<bool> out;
        for (int i = 1; i <= 6; ++i) out.push_back(shown(pList, "ImageViewProcess_" + std::to_string(i)));
        return out;
    }
    // Null until a test calls openList.
    SceneMain* m_pScene = nullptr;
};

TEST_F(ChallengeListTest, RowsShowTheOpponentsAndOnlyTheUnbeatenOnesCanBeFought) {
    LayerChallengeList* pList = openList(5, 2, threeOpponents());
    ASSERT_NE(pList, nullptr);
    const std::vector<engine::ui::Widget*> vecRow = rows(pList);
    ASSERT_EQ(vecRow.size(), 3u);
    EXPECT_EQ(textOf(vecRow[0], "TextUserName"), "Ash");
    EXPECT_EQ(textOf(vecRow[0], "TextUserScore"), "1.05K");
    EXPECT_TRUE(shown(vecRow[0], "ImageViewFight"));
    EXPECT_FALSE(shown(vecRow[0], "ImageViewWinFlag"));
    EXPECT_FALSE(shown(vecRow[1], "ImageViewFight")) << "Birch was beaten already";
    EXPECT_TRUE(shown(vecRow[1], "ImageViewWinFlag"));
    EXPECT_EQ(textOf(pList, "TextFightCount"), "5");
    EXPECT_EQ(steps(pList), (std::vector<bool>{true, true, false, false, false, false}));
    // A list lasts two hours: 7200 - 60 seconds leaves 7140, shown as 01:59:00.
    EXPECT_EQ(textOf(seek(pList, "LayoutRank"), "TextTime"), "01:59:00");

    tap(seek(vecRow[2], "ImageViewFight"));
    const std::vector<gameserver::ClientFrame> vecFight = sent(5113, 2);
    ASSERT_EQ(vecFight.size(), 1u);
    // The request carries the opponent's id at byte 4 of its body; 7003 is Cedar, the third row.
    EXPECT_EQ(fieldAt<int32_t>(vecFight[0].body, 4), 7003);

    // The server accepted it: one fight less.
    msg_body::apply(5113, msg_body::Body().i16(2).i16(0).i32(7003).i32(0).i32(0).i32(0).i32(0));
    EXPECT_EQ(textOf(pList, "TextFightCount"), "4");
}

TEST_F(ChallengeListTest, WithNoFightsLeftAFightShowsItsTextAndSendsNothing) {
    LayerChallengeList* pList = openList(0, 0, threeOpponents());
    ASSERT_NE(pList, nullptr);
    tap(seek(rows(pList)[0], "ImageViewFight"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(175)));
    EXPECT_TRUE(sent(5113, 2).empty());
    EXPECT_EQ(steps(pList), std::vector<bool>(6, false));
}

TEST_F(ChallengeListTest, AWinMarksItsRowAndLightsTheNextStepAndAStrangerChangesNothing) {
    LayerChallengeList* pList = openList(5, 2, threeOpponents());
    ASSERT_NE(pList, nullptr);
    // Neither 4242 nor 0 is the id of a listed opponent, so winFight returns false and the two lit
    // steps stay.
    EXPECT_FALSE(pList->winFight(4242));
    EXPECT_FALSE(pList->winFight(0));
    EXPECT_EQ(steps(pList), (std::vector<bool>{true, true, false, false, false, false}));

    // The win goes in through the manager, not the view, and must show in the row and the bar
    // without a frame in between.
    ChallengeMgr::getInstance()->winChallengeFight(7001);
    EXPECT_FALSE(shown(rows(pList)[0], "ImageViewFight"));
    EXPECT_TRUE(shown(rows(pList)[0], "ImageViewWinFlag"));
    EXPECT_EQ(steps(pList), (std::vector<bool>{true, true, true, false, false, false}));

    // Beyond six wins the bar stays as it is.
    for (int i = 0; i < 5; ++i) ChallengeMgr::getInstance()->winChallengeFight(7003);
    // Three lit steps and five more wins would make eight, but the bar has six steps and stops
    // there.
    EXPECT_EQ(steps(pList), std::vector<bool>(6, true));
}

TEST_F(ChallengeListTest, TheFightsButtonSuggestsAMonthCardOnlyWithoutOne) {
    openAllFeatures();
    LayerChallengeList* pList = openList(5, 0, threeOpponents());
    ASSERT_NE(pList, nullptr);
    // The card id stays 1 for both taps; the left count alone decides. With 3 left the card counts
    // as held, with 0 it does not and the tip opens.
    MoneyMgr::getInstance()->setMonthCardID(1);
    MoneyMgr::getInstance()->setMonthCardLeftCount(3);
    tap(seek(pList, "ImageViewFightCount"));
    EXPECT_EQ(m_pScene->getChildByName("LayerMonthCardTips"), nullptr);
    MoneyMgr::getInstance()->setMonthCardLeftCount(0);
    tap(seek(pList, "ImageViewFightCount"));
    EXPECT_NE(m_pScene->getChildByName("LayerMonthCardTips"), nullptr);
    // The refresh button only reacts.
    const size_t nFrames = server().frames().size();
    tap(seek(pList, "ImageViewRefresh"));
    EXPECT_EQ(server().frames().size(), nFrames);
}

TEST_F(ChallengeListTest, TheFightGroupButtonOpensTheEditor) {
    LayerChallengeList* pList = openList(5, 0, threeOpponents());
    ASSERT_NE(pList, nullptr);
    // Checked before the tap, so that finding the editor afterwards proves the tap opened it.
    ASSERT_EQ(m_pScene->getChildByName("LayerPokerFightGroup"), nullptr);
    tap(seek(pList, "ImageViewFightGroupBg"));
    advance(600);
    engine::Node* pEditor = m_pScene->getChildByName("LayerPokerFightGroup");
    ASSERT_NE(pEditor, nullptr) << "the editor opens over the list";
    EXPECT_NE(dynamic_cast<LayerPokerFightGroup*>(pEditor), nullptr);
    EXPECT_NE(m_pScene->getChildByName("LayerChallengeList"), nullptr) << "the list stays under it";
}

TEST_F(ChallengeListTest, ADailyFightWonAgainstTheScriptedServerMovesTheWinBarOneStep) {
    // The script has to be in place before the fight is sent, since it supplies the acceptance and
    // the battle.
    gameserver::installDefaultScript(server());
    LayerChallengeList* pList = openList(5, 2, threeOpponents());
    ASSERT_NE(pList, nullptr);
    // The role on the link is 0 before a login: the recorded battle's attacker.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(101, 0);
    tap(seek(rows(pList)[0], "ImageViewFight"));
    ASSERT_TRUE(applyUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(textOf(pList, "TextFightCount"), "4") << "accepted before the battle";
    // The battle scene is already up here, so the helper's own wait for it ends at once.
    ASSERT_TRUE(playBattleAndLeave());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), m_pScene);
    EXPECT_EQ(sent(5003, 6).size(), 1u) << "the fight reported complete";
    // Two wins before the battle and one from it light three steps.
    EXPECT_EQ(steps(pList), (std::vector<bool>{true, true, true, false, false, false}));
    EXPECT_TRUE(shown(rows(pList)[0], "ImageViewWinFlag"));
}

}  // namespace
