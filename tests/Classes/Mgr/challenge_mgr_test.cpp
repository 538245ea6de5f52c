// The challenge, world-boss and ladder states: timers on the server clock, the daily allowances
// from the masks, badges of a rank, the boss fight price and what each forwards to the screens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Classes/Mgr/GameModeWorld.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/LadderMgr.h"
#include "Mgr/WorldBossMgr.h"
#include "SceneMain/Challenge/LayerChallengeWorldRank.h"
#include "SceneMain/Challenge/LayerLadderList.h"
#include "SceneMain/Ladder/LayerLadderDetail.h"
#include "SceneMain/Ladder/LayerLadderLog.h"
#include "SceneMain/Ladder/LayerLadderRank.h"
#include "SceneMain/Ladder/LayerLadderUpdateGroup.h"
#include "SceneMain/SceneMain.h"

namespace {

using testing_support::GameModeWorld;

// Drives the challenge, world-boss and ladder managers with the values a server answer carries and
// checks their timers, allowances, prices and the layers they fill. Tests set daily counts through
// putMask, move the server clock with passSeconds and call the singletons through the three
// accessors. Where an answer should reach a screen, runMainScene has to come first, and the layer
// is then looked up by name through SceneMain. Later steps in a test build on the state that
// earlier ones left in the managers.
class ChallengeMgrTest : public GameModeWorld {
protected:
    static ChallengeMgr* challenge() { return ChallengeMgr::getInstance(); }
    static WorldBossMgr* boss() { return WorldBossMgr::getInstance(); }
    static LadderMgr* ladder() { return LadderMgr::getInstance(); }

    // Fields not set here are zero. nFlag stays 0 unless a test passes 1, which is how a revealed
    // opponent is told from a hidden one.
    static ST_LADDER_FIGHTER_INFO fighter(uint32_t idUser, int32_t nFlag = 0) {
        ST_LADDER_FIGHTER_INFO stInfo{};
        stInfo.nUserID = idUser;
        stInfo.nFlag = nFlag;
        stInfo.lookface = 1001;
        stInfo.nLadderGroup = 1;
        strcpy(stInfo.szName, "Ash");
        return stInfo;
    }
};

TEST_F(ChallengeMgrTest, TheDailyListMayBeRedrawnTwoHoursAfterItWasDrawn) {
    challenge()->resetChallengeData();
    // The arguments are the time of drawing, the fights left and the wins. With no fight left, the
    // tip can come from the redraw timer alone.
    challenge()->endChallengeData(static_cast<int>(serverNow()), 0, 6);
    // One second short of two hours (7200), so exactly 1 is left and the tip is still dark. The
    // next second tips it over.
    passSeconds(7199);
    EXPECT_EQ(challenge()->getChallengeRefreshLeftTime(), 1);
    EXPECT_FALSE(challenge()->getChallengeGreenTips());
    passSeconds(1);
    EXPECT_EQ(challenge()->getChallengeRefreshLeftTime(), 0);
    EXPECT_TRUE(challenge()->getChallengeGreenTips());

    // A fight accepted with none left is logged and changes nothing.
    EXPECT_FALSE(challenge()->updateChallengeCount());
    EXPECT_TRUE(logs().contains("CHECKF(m_nChallengeLeftCount)"));
    // A new draw at the present time restarts the two hours, so the tip checked next is owed to
    // the 2 fights left and not to the timer.
    challenge()->endChallengeData(static_cast<int>(serverNow()), 2, 5);
    EXPECT_TRUE(challenge()->getChallengeGreenTips());  // fights left, win progress not full
    EXPECT_TRUE(challenge()->updateChallengeCount());
    EXPECT_EQ(challenge()->getChallengeLeftCount(), 1);
    // Adds one win to the 5 given above. The fight count was lowered earlier, on acceptance, from
    // 2 to 1.
    challenge()->winChallengeFight(42);
    EXPECT_EQ(challenge()->getChallengeWinCount(), 6);
}

TEST_F(ChallengeMgrTest, BadgesAndRanksAsATable) {
    struct Case {
        int nRank, nBadge;
        bool bNotInRank;
    };
    // Ranks sit on both edges of each bracket: 4 to 20 give badge 5, 21 to 100 give 4, 101 to 200
    // give 3, 201 to 500 give 2 and 501 to 2000 give 1. Rank 0 and ranks past 2000 count as not in
    // rank. A negative rank has no badge either, yet isNotInRank returns false for it.
    const Case kCases[] = {{0, 0, true},    {1, 10, false},   {2, 8, false},    {3, 6, false},
                           {4, 5, false},   {20, 5, false},   {21, 4, false},   {100, 4, false},
                           {101, 3, false}, {200, 3, false},  {201, 2, false},  {500, 2, false},
                           {501, 1, false}, {2000, 1, false}, {2001, 0, true},  {-3, 0, false}};
    for (const Case& c : kCases) {
        EXPECT_EQ(ChallengeMgr::getKingBadgeByRank(c.nRank), c.nBadge) << c.nRank;
        EXPECT_EQ(ChallengeMgr::isNotInRank(c.nRank), c.bNotInRank) << c.nRank;
    }
}

TEST_F(ChallengeMgrTest, WorldFightsLeftAndTheCooldown) {
    putMask(3, 40005, 3);   // bought
    putMask(3, 40002, 12);  // made
    // 3 bought less 12 made leaves 1, which means 10 free fights a day.
    EXPECT_EQ(challenge()->getWorldFightLeftCount(), 1);
    // Starts the cooldown at the present server time. A fight is left, so the cooldown alone keeps
    // the tip dark for 120 seconds.
    challenge()->updateWorldFightInfo(static_cast<int>(serverNow()));
    EXPECT_EQ(challenge()->getWorldFightLeftTime(), 120);
    EXPECT_FALSE(challenge()->getWorldGreenTips());
    passSeconds(120);
    EXPECT_TRUE(challenge()->getWorldGreenTips());
    // The thirteenth fight uses up the allowance, so the tip goes dark although the cooldown is
    // over.
    putMask(3, 40002, 13);
    EXPECT_FALSE(challenge()->getWorldGreenTips());
}

TEST_F(ChallengeMgrTest, TheLogIsMarkedSeenOnce) {
    CHALLENGE_LOG_INFO stLog{};
    stLog.i64LogID = 5;
    // Entry 5 goes in with sViewed at 0 and entry 6 already viewed, so one unseen entry is enough
    // to light the tip.
    challenge()->updateChallengeLog(stLog);
    stLog.i64LogID = 6;
    stLog.sViewed = 1;
    challenge()->updateChallengeLog(stLog);
    EXPECT_TRUE(challenge()->getLogTips());
    challenge()->viewLog();
    EXPECT_FALSE(challenge()->getLogTips());
    // Viewing rewrites the stored entry as well as the tip, and at() would throw if the entry had
    // been dropped instead.
    EXPECT_EQ(+challenge()->getChallengeLog().at(5).sViewed, 1);
}

TEST_F(ChallengeMgrTest, TheWorldRankingOpensOneRankPopUpThatEachAnswerRefills) {
    SceneMain* pScene = runMainScene();
    CHALLENGER_INFO stInfo{};
    stInfo.id = 7;
    // Two rows first and then one: if the second answer were appended, the pop-up would show
    // three.
    ASSERT_TRUE(challenge()->updateWorldRankInfo({stInfo, stInfo}));
    ASSERT_TRUE(challenge()->updateWorldRankInfo({stInfo}));
    auto* pRank = SceneMain::findOpenLayer<LayerChallengeWorldRank>("LayerChallengeWorldRank");
    ASSERT_NE(pRank, nullptr);
    EXPECT_EQ(pRank->getParent(), pScene);
    EXPECT_EQ(pRank->getRows().size(), 1u);  // the second answer replaced the first
}

TEST_F(ChallengeMgrTest, BossFightsLeftBuyingAndItsPrice) {
    // Config 33 gives 5 free fights; prices 10, 20, 40, 80, 160 for the first to fifth bought.
    putMask(3, 40008, 2);
    // 5 free and 2 bought less 7 made leaves 0, so buying is allowed. The next purchase is the
    // third, at 40.
    putMask(3, 40007, 7);
    EXPECT_EQ(boss()->getLeftFightCount(), 0);
    EXPECT_TRUE(boss()->isCanBuyCount());
    EXPECT_EQ(boss()->getBuyCost(), 40);
    // Two more bought give 5 + 4 - 7 = 2 fights. Buying is refused while fights remain, whatever
    // the price tier.
    putMask(3, 40008, 4);
    EXPECT_EQ(boss()->getLeftFightCount(), 2);
    EXPECT_FALSE(boss()->isCanBuyCount());  // fights are left
    putMask(3, 40007, 9);
    EXPECT_TRUE(boss()->isCanBuyCount());
    EXPECT_EQ(boss()->getBuyCost(), 160);
    // 5 + 5 - 10 leaves nothing, but all five purchases are used, so buying is refused for good
    // today.
    putMask(3, 40008, 5);
    putMask(3, 40007, 10);
    EXPECT_FALSE(boss()->isCanBuyCount());

    // A count past the tiers prices at the last one, however large.
    for (int64_t i64Bought : {int64_t{5}, int64_t{1} << 40, int64_t{-1}}) {
        // Cleared in each round so that the log line found below belongs to this value. The low 32
        // bits of 1 << 40 are zero, so narrowing the count before the range check would price it
        // at 10 instead of 160.
        logs().clear();
        putMask(3, 40008, i64Bought);
        EXPECT_EQ(boss()->getBuyCost(), 160) << i64Bought;
        EXPECT_TRUE(logs().contains("IF_NOT(nConfigIndex >= CONFIGTYPE_WORLDBOSS_COUNT_COST_BEGIN"));
    }
}

TEST_F(ChallengeMgrTest, OnlyTheSecondBossAnswerAfterLoginShowsAMissingBoss) {
    runMainScene();
    // A zero idUser stands for a boss that is not there.
    BATTLE_FIGHTER_INFO stBoss{};
    // The first answer stays silent about the missing boss but still stores rank and damage. The
    // same answer a second time shows the hint.
    boss()->queryBossInfo(3, 900, stBoss);
    EXPECT_TRUE(hints().empty());
    EXPECT_EQ(boss()->getRank(), 3);
    EXPECT_EQ(boss()->getDamage(), 900);
    boss()->queryBossInfo(3, 900, stBoss);
    EXPECT_EQ(hints(), std::vector<std::string>{"The boss has not appeared yet."});

    // A boss that is there opens its view when the view asked for it.
    stBoss.idUser = 900001;
    // The request is used up by the answer that serves it, so a later answer does not open the
    // view again.
    boss()->setLoadMainView(true);
    boss()->queryBossInfo(3, 900, stBoss);
    EXPECT_FALSE(boss()->getLoadMainView());
    EXPECT_EQ(+boss()->getBossInfo().idUser, 900001u);
    // Clearing puts the manager back to its state after login, so the next missing boss is silent
    // again and the hint count stays at 1.
    boss()->clearData();
    boss()->queryBossInfo(0, 0, BATTLE_FIGHTER_INFO{});
    EXPECT_EQ(hints().size(), 1u);
}

TEST_F(ChallengeMgrTest, TheLadderSeasonAndItsOpponents) {
    // A closed ladder reports 0 even though its end time lies 500 seconds ahead. The same end time
    // counts once the status is open.
    ladder()->queryInfo(LADDER_STATUS_CLOSE, 0, static_cast<int>(serverNow()) + 500, 2, 10, 20, 3);
    EXPECT_EQ(ladder()->getLeftTime(), 0);
    ladder()->queryInfo(LADDER_STATUS_OPEN, 0, static_cast<int>(serverNow()) + 500, 2, 10, 20, 3);
    EXPECT_EQ(ladder()->getLeftTime(), 500);

    SceneMain* pScene = runMainScene();
    ASSERT_TRUE(pScene->loadMainView("LayoutCrossFight", false));
    auto* pList = SceneMain::findOpenLayer<LayerLadderList>("LayerLadderList");
    ASSERT_NE(pList, nullptr);
    // Four opponents are offered but the list shows three at most.
    ladder()->queryEnemyList({fighter(11), fighter(12), fighter(13), fighter(14)});
    EXPECT_EQ(pList->getShownEnemies().size(), 3u);
    EXPECT_FALSE(pList->isVisible());  // the flag was clear: the view is not switched to
    ladder()->queryEnemyList({fighter(11), fighter(12)});
    EXPECT_EQ(ladder()->getEnemyMap().size(), 2u);  // replaced, not added to

    // A reveal of an opponent not on offer changes nothing; one on offer reaches its detail.
    LayerLadderDetail* pDetail = LayerLadderDetail::createWithEnemyInfo(12);
    ASSERT_NE(pDetail, nullptr);
    // The detail must be in the scene before enemyShow runs, because that is how the reveal finds
    // it.
    pScene->addChild(pDetail);
    ladder()->enemyShow(fighter(99, 1));
    EXPECT_TRUE(logs().contains("CHECK(iter != m_mapFightInfo.end())"));
    ST_LADDER_FIGHTER_INFO stGot{};
    EXPECT_FALSE(ladder()->getEnemyInfo(99, stGot));
    // Opponent 12 is still in the offered map, so the new flag is passed on to the open detail.
    ladder()->enemyShow(fighter(12, 1));
    EXPECT_EQ(+pDetail->getInfo().nFlag, 1);

    ladder()->notifyChangeGroup(3);
    auto* pGroup = SceneMain::findOpenLayer<LayerLadderUpdateGroup>("LayerLadderUpdateGroup");
    ASSERT_NE(pGroup, nullptr);
    // The 2 is the group given to queryInfo above, kept until the change is announced.
    EXPECT_EQ(pGroup->getOldGroup(), 2);
    EXPECT_EQ(pGroup->getNewGroup(), 3);

    ladder()->queryToplistRank({fighter(1), fighter(2)});
    ladder()->queryFightLog({ST_LADDER_HISTORY_INFO{}});
    ladder()->queryFightLog({ST_LADDER_HISTORY_INFO{}});
    ASSERT_NE(SceneMain::findOpenLayer<LayerLadderRank>("LayerLadderRank"), nullptr);
    EXPECT_EQ(SceneMain::findOpenLayer<LayerLadderRank>("LayerLadderRank")->getRows().size(), 2u);
    // The log comes in several answers: the second adds its row after the first.
    EXPECT_EQ(SceneMain::findOpenLayer<LayerLadderLog>("LayerLadderLog")->getRows().size(), 2u);

    ladder()->clearData();
    EXPECT_EQ(ladder()->getLadderGroup(), 0);
    EXPECT_TRUE(ladder()->getEnemyMap().empty());
}

}  // namespace
