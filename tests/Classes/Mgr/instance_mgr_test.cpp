// The dungeon state: the three-hour fight window, exploration cycles on the manual clock, which
// instance may be explored next and the room check before a boss fight.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Mgr/GameModeWorld.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"

namespace {

using testing_support::GameModeWorld;

class InstanceMgrTest : public GameModeWorld {
protected:
    static InstanceMgr* mgr() { return InstanceMgr::getInstance(); }
};

TEST_F(InstanceMgrTest, StartsAtTheFirstInstanceAndTakesTheExploredOne) {
    EXPECT_EQ(mgr()->getCurInstanceID(), 10011u);
    listInstance(10011, 0, 1);
    listInstance(10012, 1, 0);
    EXPECT_EQ(mgr()->getCurInstanceID(), 10012u);

    // The info of a new instance moves the exploring flag and clears a pass the boss waits for.
    listInstance(10013, 0, 1);
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10013, 30, 300, 2)));
    EXPECT_EQ(mgr()->getCurInstanceID(), 10013u);
    EXPECT_TRUE(mgr()->isSearching(10013));
    EXPECT_FALSE(mgr()->isSearching(10012));
    EXPECT_FALSE(mgr()->isPass(10013));
    EXPECT_EQ(mgr()->getFightLeftTime(), 30);
    EXPECT_EQ(mgr()->getSearchingEndTime(), serverNow() + 300);

    ST_INSTANCE_INFO stZero{};
    EXPECT_FALSE(mgr()->updateInstanceInfo(stZero));
    EXPECT_TRUE(logs().contains("CHECKF(stInfo.idInstance)"));
    EXPECT_EQ(mgr()->getCurInstanceID(), 10013u);

    mgr()->clearData();
    EXPECT_EQ(mgr()->getCurInstanceID(), 10011u);
    EXPECT_FALSE(mgr()->IsExist(10012));
}

TEST_F(InstanceMgrTest, TheFightWindowRollsInWholeThreeHourSteps) {
    const uint32_t R = kServerStart + 1000;
    struct Case {
        uint32_t unNow;
        uint32_t unResetAfter;
    };
    const Case kCases[] = {
        {R - 1, R},                      // not yet over: the count stays
        {R, R + 10800},                  // the window ends exactly now
        {R + 3 * 10800 - 1, R + 3 * 10800},
        {R + 3 * 10800, R + 4 * 10800},
    };
    for (const Case& c : kCases) {
        setServerNow(kServerStart);
        ST_INSTANCE_INFO stInfo = instanceInfo(10011, 0, 0, 0);
        stInfo.nFightCount = 4;
        stInfo.unResetTime = R;
        ASSERT_TRUE(mgr()->updateInstanceInfo(stInfo));
        setServerNow(c.unNow);
        EXPECT_EQ(mgr()->getFightCount(), c.unNow < R ? 4 : 0) << c.unNow - R;
        EXPECT_EQ(mgr()->getResetTime(), c.unResetAfter) << c.unNow - R;
        EXPECT_EQ(mgr()->getResetLeftTime(), static_cast<int>(c.unResetAfter - c.unNow));
    }
}

TEST_F(InstanceMgrTest, AnEndedCycleBanksOneAndTheNextStartsAtThePoll) {
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 0, 60, 2)));
    passSeconds(3 * 3600);
    // Hours late: still one cycle, and the new one runs from now (sample cycle 600 s).
    EXPECT_EQ(mgr()->getSearchingLeftTime(), 600);
    EXPECT_EQ(mgr()->getSearchingCount(), 3);
    passSeconds(599);
    EXPECT_EQ(mgr()->getSearchingLeftTime(), 1);
    EXPECT_EQ(mgr()->getSearchingCount(), 3);

    // The bank stops at money 132 + 10; a larger count from the server stays as it came.
    setMoney(132, 2);
    EXPECT_EQ(mgr()->getSearchingMaxCount(), 12);
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 0, 0, 12)));
    passSeconds(1);
    mgr()->getSearchingLeftTime();
    EXPECT_EQ(mgr()->getSearchingCount(), 12);
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 0, 0, 15)));
    passSeconds(1);
    mgr()->getSearchingLeftTime();
    EXPECT_EQ(mgr()->getSearchingCount(), 15);
}

TEST_F(InstanceMgrTest, CycleLengthsFollowTheEntryPeriodAndTheMonthCard) {
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 0, 0, 0)));
    EXPECT_EQ(mgr()->getSearchingTime(10011, false), 60);  // the entry cycle
    EXPECT_EQ(mgr()->getSearchingTime(10011, true), 600);
    passSeconds(61);
    EXPECT_EQ(mgr()->getSearchingTime(10011, false), 600);

    MoneyMgr::getInstance()->setMonthCardID(1);
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    EXPECT_EQ(mgr()->getSearchingTime(10011, true), 450);
    EXPECT_EQ(mgr()->GetSearchTimeEffect(-40), 0);

    EXPECT_EQ(mgr()->getSearchingTime(0, true), 0);
    EXPECT_TRUE(logs().contains("CHECKF(idInstance)"));
}

TEST_F(InstanceMgrTest, WhichInstanceMayBeExploredNext) {
    // (mode, chapter, pass) of the sample table, as the player passes more of it.
    struct Case {
        int nMode, nChapter, nPass;
        bool bFresh, bFirstPassed, bChapterPassed, bNormalPassed;
    };
    const Case kCases[] = {
        {1, 1, 1, true, true, true, true},      {1, 1, 2, false, true, true, true},
        {2, 1, 1, false, false, true, true},    {1, 2, 1, false, false, true, true},
        {3, 1, 1, false, false, false, true},   {1, 3, 1, false, false, false, false},  // no such row
    };
    auto expectAll = [&](int nStage) {
        for (const Case& c : kCases) {
            const bool bWant[] = {c.bFresh, c.bFirstPassed, c.bChapterPassed, c.bNormalPassed};
            const int nKey = InstanceMgr::getInstanceKey(c.nMode, c.nChapter, c.nPass);
            EXPECT_EQ(mgr()->checkSearching(static_cast<uint32_t>(nKey)), bWant[nStage])
                << nKey << " at stage " << nStage;
        }
    };
    expectAll(0);
    listInstance(10011, 0, 1);
    expectAll(1);
    for (uint32_t id : {10012u, 10013u, 10014u}) listInstance(id, 0, 1);
    expectAll(2);
    listInstance(20011, 0, 1);
    expectAll(3);

    EXPECT_EQ(mgr()->getModeThroughState(1, 1), 2);
    EXPECT_EQ(mgr()->getModeThroughState(2, 1), 1);
    EXPECT_EQ(mgr()->getModeThroughState(5, 1), 0);
    EXPECT_EQ(InstanceMgr::getInstanceKey(1, 0, 1), 0);
    EXPECT_TRUE(logs().contains("CHECKF(nMode && nChapter && nPass)"));
}

TEST_F(InstanceMgrTest, TheNextPassIsOfferedWithinTheChapterOnly) {
    listInstance(10012, 1, 1);
    EXPECT_EQ(mgr()->GetGoNextInstanceID(), 10013u);
    listInstance(10013, 0, 1);
    EXPECT_EQ(mgr()->GetGoNextInstanceID(), 0u);  // the next one is passed already
    listInstance(10012, 0, 1);
    listInstance(10014, 1, 1);
    EXPECT_EQ(mgr()->GetGoNextInstanceID(), 0u);  // pass 4 ends the chapter
}

TEST_F(InstanceMgrTest, ABossFightNeedsRoomForItsAwardsBagFirst) {
    runMainScene();
    // Instance 10014 awards two of item 10001 and card 1001; the bag holds 10, the card list 50.
    for (int64_t i = 1; i <= 9; ++i) ItemMgr::getInstance()->addItem(ITEM_INFO{i, 10001, 1, 0});
    ASSERT_EQ(ItemMgr::getInstance()->getLeftPackageSize(), 1);
    for (int64_t i = 1; i <= 50; ++i) {
        MSG_POKER_INFO stPoker{};
        stPoker.idPoker = i;
        stPoker.sType = 1001;
        stPoker.sLev = 1;
        ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(stPoker));
    }
    EXPECT_FALSE(mgr()->checkFightAwardPackage(10014));
    EXPECT_EQ(hints(), std::vector<std::string>{"Your bag is full."});

    setMoney(130, 1);  // room for both items now
    EXPECT_FALSE(mgr()->checkFightAwardPackage(10014));
    EXPECT_EQ(hints().back(), "Your card storage is full.");

    setMoney(131, 1);
    EXPECT_TRUE(mgr()->checkFightAwardPackage(10014));
    EXPECT_FALSE(mgr()->checkFightAwardPackage(0));
}

TEST_F(InstanceMgrTest, TheRedDotShowsAReadyBossOrAFullBank) {
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 30, 300, 0)));
    EXPECT_FALSE(mgr()->getInstanceTips());
    passSeconds(30);
    EXPECT_TRUE(mgr()->getInstanceTips());  // the boss may be fought
    ASSERT_TRUE(mgr()->updateInstanceInfo(instanceInfo(10011, 0, 300, 10)));
    mgr()->winFight();
    EXPECT_TRUE(mgr()->isPass(10011));
    EXPECT_TRUE(mgr()->getInstanceTips());  // the bank is full
}

}  // namespace
