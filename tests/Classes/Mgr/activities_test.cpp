// The activities state: the events screen's list and its order, time windows at their edges on
// the server and device clocks, progress, claims, exchanges and the room check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/Mgr/EventsWorld.h"
#include "ConstTable/ConfigNetworkMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/InstanceMgr.h"
#include "SceneMain/Activity/LayerActivityView.h"

using testing_support::EventsWorld;

namespace {

// Award masks of the sample activities (type_transform.csv rows (2, type)).
constexpr uint32_t kMaskFirstPay = 10022;
constexpr uint32_t kMaskPower = 10023;
constexpr uint32_t kMaskFestival = 10025;

// An activities.csv row: id, type, award type, time type, opening and closing minute.
std::string activityRow(int nId, int nType, int nAwardType, int nTimeType, const std::string& strOpen,
                        const std::string& strClose) {
    return std::to_string(nId) + "," + std::to_string(nType) + "," + std::to_string(nAwardType) + "," +
           std::to_string(nTimeType) + ",0,235959," + strOpen + "," + strClose + ",0,0,7,8,0,0,Test,Test";
}

// The sample free transfer (type 1022 as well) made one that the table does not time.
const std::string kUntimedTransfer = activityRow(4905, 1022, 0, 1, "2601010000", "3912312359");

// Holds the shared shorthand of these tests. An activity reaches the list either as an entry given
// to updateActivity or as a table-timed row that needs no entry, so a test that compares the whole
// list has to control both.
class ActivitiesTest : public EventsWorld {
protected:
    static ActivitiesMgr* mgr() { return ActivitiesMgr::getInstance(); }
    // The default window runs from 0 to the largest 32-bit second, so the server clock does not
    // shut an entry out unless a test passes its own times.
    static ACTIVITY_INFO entry(uint32_t nId, uint32_t nType, int nRunning, uint32_t unStart = 0,
                               uint32_t unEnd = 0xFFFFFFFFu) {
        return ACTIVITY_INFO{nId, nType, unStart, unEnd, 0, 0, nRunning};
    }
    // Keeps the order enumActivityType gave, so a comparison checks the sorting as well as the
    // membership. The call must return true even when the list comes back empty.
    static std::vector<uint32_t> listedIds() {
        std::vector<ACTIVITY_INFO> vecList;
        EXPECT_TRUE(mgr()->enumActivityType(vecList));
        std::vector<uint32_t> vecId;
        for (const ACTIVITY_INFO& info : vecList) vecId.push_back(info.nId);
        return vecId;
    }
};

// Row 1 gets time type 7, the same as the timed rows in the tests below, because a stopped
// activity that is not table-timed would drop out of the list instead of sorting last.
TEST_F(ActivitiesTest, TheListPutsRunningActivitiesFirstThenOrdersById) {
    // Row 1 made a table-timed one that is open now; row 7 a kind of its own.
    installTables({{"activities.csv", activityRow(7, 3000, 3, 1, "2601010000", "3912312359") + "\n"}},
                  {{"activities.csv", {{"1", activityRow(1, 1, 1, 7, "2601010000", "3912312359")}}}});
    mgr()->updateActivity(entry(7, 3000, 1), false);
    mgr()->updateActivity(entry(3, 101, 1), false);
    mgr()->updateActivity(entry(1, 1, 0), false);
    // The sample festival (row 5) and free transfer (row 4905), both of type 1022, are table-timed
    // too and the server sent nothing of them.
    setDeviceNow(localSeconds(2027, 3, 1, 12, 0, 0));
    // Id 1 is the smallest but its entry has nRunning 0, so it comes after the running 3, 5, 7 and
    // 4905. Ids 5 and 4905 count as running through their table window alone.
    EXPECT_EQ(listedIds(), (std::vector<uint32_t>{3, 5, 7, 4905, 1}));
}

TEST_F(ActivitiesTest, TheListLeavesOutWhatThePlayerMayNotSee) {
    setMask(1, kMaskFirstPay, 0);
    const struct {
        const char* what;
        ACTIVITY_INFO info;
        // Runs after the resets of the loop and before the entry is sent, so it can set up the one
        // condition its case is about.
        std::function<void()> arrange;
        bool bListed;
    } kCases[] = {
        {"a kind of the table", entry(3, 101, 1), [] {}, true},
        {"an id the table lacks", entry(99, 101, 1), [] {}, false},
        {"the daily login", entry(1, 1, 1), [] {}, true},
        {"the daily login in review mode", entry(1, 1, 1), [] { ConfigNetworkMgr::getInstance()->verify = true; },
         false},
        {"the first payment not taken", entry(2, 2, 1), [] {}, true},
        // Its first award row (3) has mask_index 2.
        {"the first payment taken", entry(2, 2, 1), [] { setMask(1, kMaskFirstPay, 1 << 2); }, false},
        {"a stopped activity that is not table-timed", entry(3, 101, 0), [] {}, false},
    };
    // Each case compares the whole list, so an open festival would add id 5 to every expected
    // result.
    setDeviceNow(localSeconds(2025, 3, 1, 12, 0, 0));  // before the festival opens
    for (const auto& c : kCases) {
        // The managers keep their state between cases. Without these resets an earlier entry, the
        // review switch or the taken bit would leak into the next case and change its list.
        mgr()->clearData();
        ConfigNetworkMgr::getInstance()->verify = false;
        setMask(1, kMaskFirstPay, 0);
        c.arrange();
        mgr()->updateActivity(c.info, false);
        EXPECT_EQ(listedIds(), c.bListed ? std::vector<uint32_t>{c.info.nId} : std::vector<uint32_t>{}) << c.what;
    }
    ConfigNetworkMgr::getInstance()->verify = false;
}

TEST_F(ActivitiesTest, ATableTimedActivityRunsFromItsOpeningMinuteToItsCloseInclusive) {
    // A timed row lists without any entry, so 4905 is given time type 1 here. Otherwise it could
    // stand beside row 5 and break the comparisons with a single id.
    installTables({}, {{"activities.csv",
                        {{"5", activityRow(5, 1022, 5, 7, "2701011200", "2701011230")}, {"4905", kUntimedTransfer}}}});
    // The minute is written as two digits each for year, month, day, hour and minute: 2701011200
    // is 2027-01-01 12:00, read as local time.
    const int64_t kOpen = ActivitiesMgr::getUtcSecondFromMinute(2701011200u);
    const int64_t kClose = ActivitiesMgr::getUtcSecondFromMinute(2701011230u);
    EXPECT_EQ(static_cast<uint32_t>(kOpen), localSeconds(2027, 1, 1, 12, 0, 0));
    EXPECT_EQ(kClose - kOpen, 30 * 60);
    // Minutes after January 2038 still come after the ones before.
    EXPECT_GT(ActivitiesMgr::getUtcSecondFromMinute(3912312359u), ActivitiesMgr::getUtcSecondFromMinute(3712312359u));
    // The four probes sit one second outside and exactly on each edge. As offsets from the opening
    // they are -1, 0, 1800 and 1801 seconds, and only 0 and 1800 list the row.
    const struct {
        int64_t nAt;
        bool bListed;
    } kCases[] = {{kOpen - 1, false}, {kOpen, true}, {kClose, true}, {kClose + 1, false}};
    for (const auto& c : kCases) {
        // The device clock is moved here and the server clock is left alone, because table-timed
        // rows follow the device.
        setDeviceNow(static_cast<uint32_t>(c.nAt));
        const std::vector<uint32_t> vecId = listedIds();
        EXPECT_EQ(vecId, c.bListed ? std::vector<uint32_t>{5} : std::vector<uint32_t>{}) << c.nAt - kOpen;
    }
    // The row lists with its own parameters, as running.
    setDeviceNow(static_cast<uint32_t>(kOpen));
    std::vector<ACTIVITY_INFO> vecList;
    ASSERT_TRUE(mgr()->enumActivityType(vecList));
    ASSERT_EQ(vecList.size(), 1u);
    EXPECT_EQ(vecList[0].type, 1022u);
    // The values 7 and 8 are the ones activityRow writes into every row. No entry was sent for id
    // 5, so they can only have come from the table.
    EXPECT_EQ(vecList[0].param1, 7);
    EXPECT_EQ(vecList[0].param2, 8);
    EXPECT_EQ(vecList[0].nRunning, 1);
}

TEST_F(ActivitiesTest, ARowThatClosesBeforeItOpensNeverRunsAndIsLoggedOnce) {
    installTables({}, {{"activities.csv",
                        {{"5", activityRow(5, 1022, 5, 7, "2701011230", "2701011200")}, {"4905", kUntimedTransfer}}}});
    // 12:15 lies between the two swapped minutes, so a check that quietly put them in order would
    // list the row.
    setDeviceNow(static_cast<uint32_t>(ActivitiesMgr::getUtcSecondFromMinute(2701011215u)));
    logs().clear();
    EXPECT_TRUE(listedIds().empty());
    // The second pass meets the same bad row again. It must stay out of the list, and the log
    // count below must still be one.
    EXPECT_TRUE(listedIds().empty());
    EXPECT_EQ(logs().count("activity[5] closes at"), 1u);
}

TEST_F(ActivitiesTest, AnActivityRunsOnTheServerClockWithBothEndsIncluded) {
    // All windows are built from this one reading, so the one-second differences in the cases are
    // exact.
    const uint32_t unNow = serverNow();
    const struct {
        const char* what;
        ACTIVITY_INFO info;
        bool bRunning;
    } kCases[] = {
        {"opens next second", entry(3, 101, 1, unNow + 1, unNow + 100), false},
        {"opens now", entry(3, 101, 1, unNow, unNow + 100), true},
        {"closes now", entry(3, 101, 1, unNow - 100, unNow), true},
        {"closed a second ago", entry(3, 101, 1, unNow - 100, unNow - 1), false},
        {"not running", entry(3, 101, 0, unNow - 100, unNow + 100), false},
        {"closes before it opens", entry(3, 101, 1, unNow + 100, unNow - 100), false},
    };
    for (const auto& c : kCases) {
        // Every case sends id 3 again and so replaces the entry before it. That is why this loop
        // needs no clearData.
        mgr()->updateActivity(c.info, false);
        EXPECT_EQ(mgr()->isActivityRunning(101), c.bRunning) << c.what;
    }
    EXPECT_FALSE(mgr()->isActivityRunning(102)) << "no entry";

    // The event lottery waits for dungeon 10024; the official-channel event for that channel.
    mgr()->updateActivity(entry(9, 1008, 1, unNow - 10, unNow + 10), false);
    // Both entries are marked running and their windows are open for ten seconds either way, so
    // only the extra condition of each type can hold it back.
    mgr()->updateActivity(entry(10, 1014, 1, unNow - 10, unNow + 10), false);
    EXPECT_FALSE(mgr()->isActivityRunning(1008));
    // Adding the dungeon record is the only change between the two checks of type 1008, so it
    // alone turns the answer to true. Type 1014 is unaffected and stays off.
    InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10024, 0, 1});
    EXPECT_TRUE(mgr()->isActivityRunning(1008));
    EXPECT_FALSE(mgr()->isActivityRunning(1014));
}

// Progress and the right to claim are checked side by side because they can differ: a taken award
// still reports 1500, and a row without a need point reports 1 but cannot be claimed.
TEST_F(ActivitiesTest, ProgressAndClaimsFollowTheAwardRows) {
    // Weekly one-time pay (type 1020): rows with a pay money in and out of 750..760.
    installTables({{"activities_award.csv",
                    "90,20,0,99999,755,0,Week pay,501,1,0,0,0,0,0,0,0,0,0,0\n"
                    "91,20,0,1,749,1,Week pay out of range,501,1,0,0,0,0,0,0,0,0,0,0\n"
                    "92,20,0,0,755,2,No need point,501,1,0,0,0,0,0,0,0,0,0,0\n"}});
    // Money 755 lies in the weekly range and its amount of 1 becomes the progress. The 5 of money
    // 749 must be ignored, which gives progress 0 and the check line looked for after the loop.
    setMoney(755, 1);
    setMoney(749, 5);
    UserAttrMgr::getInstance()->updateAttr(1, 1500);  // highest power reached
    setMoney(501, 10);
    const struct {
        const char* what;
        ACTIVITY_TYPE eType;
        uint32_t idAward;
        std::function<void()> arrange;
        int64_t i64Progress;
        bool bCan;
    } kCases[] = {
        {"week pay whatever the need point", 1020, 90, [] {}, 1, true},
        {"week pay with a money out of range", 1020, 91, [] {}, 0, false},
        {"a row without a need point", 1020, 92, [] {}, 1, false},
        {"power reached", 101, 4, [] {}, 1500, true},
        {"power not reached", 101, 5, [] {}, 1500, false},
        {"power award taken", 101, 4, [] { setMask(1, kMaskPower, 1); }, 1500, false},
        // Row 8 has sort 2: never taken, whatever its bit says; progress is gold (type_transform).
        {"a sort-2 row with its bit set", 1022, 8, [] { setMask(1, kMaskFestival, 1 << 2); }, 10, true},
    };
    for (const auto& c : kCases) {
        // Award 4 uses bit 0 of this mask. Clearing it first keeps the taken case from blocking a
        // power case placed after it.
        setMask(1, kMaskPower, 0);
        c.arrange();
        EXPECT_EQ(mgr()->GetActivityProcess(c.eType, c.idAward), c.i64Progress) << c.what;
        EXPECT_EQ(mgr()->isCanAward(c.eType, c.idAward, false), c.bCan) << c.what;
    }
    EXPECT_TRUE(logs().contains("CHECKF(nPayMoneyType >= USER_MONEY_TYPE_Week_Once_Pay_Begin"));

    // A taken award answers with its text when asked to.
    runMainScene();
    setMask(1, kMaskPower, 1);
    // Removes whatever hints the opening scene left, so the next comparison sees just the one that
    // isCanAward raises.
    takeHints();
    EXPECT_FALSE(mgr()->isCanAward(101, 4, true));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(168)});
    EXPECT_FALSE(mgr()->isCanAward(101, 0, true));
    EXPECT_TRUE(logs().contains("CHECKF(idAward)"));
}

TEST_F(ActivitiesTest, AnExchangeCountsOnlyCardsOutsideTheFightGroups) {
    runMainScene();
    // Row 6 asks for two cards of type 1001 and 100 gold.
    MSG_POKER_INFO inGroup = card(501, 1001, 1, 1);
    // A group number in one slot is enough to take the card out of the count. Card 501 is still
    // owned but cannot be spent.
    inGroup.cFightGroup[0] = 1;
    add(inGroup);
    add(card(502, 1001, 1, 1));
    // Exactly the gold the row asks for, so the refusal below can only come from the cards: 502
    // counts, 501 does not, and two are needed.
    setMoney(501, 100);
    takeHints();
    EXPECT_FALSE(mgr()->isCanAward(1013, 6, true));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(108)});

    // Cards 502 and 503 now make the two that are asked for, with 501 still left out.
    add(card(503, 1001, 1, 1));
    EXPECT_TRUE(mgr()->isCanAward(1013, 6, true));
    // One gold short, with the cards still enough, so the gold is tested by itself.
    setMoney(501, 99);
    EXPECT_FALSE(mgr()->isCanAward(1013, 6, false));
    // Row 7 asks for one item of type 10003.
    EXPECT_FALSE(mgr()->isCanAward(1013, 7, false));
    addItems(10003, 1, 900);
    EXPECT_TRUE(mgr()->isCanAward(1013, 7, false));
    EXPECT_TRUE(takeHints().empty()) << "no hint without bHint";
}

// The bag and the card storage fill up step by step and are not emptied in between. At the end the
// storage is full while the bag holds nine of ten, so an award of one item still passes.
TEST_F(ActivitiesTest, AClaimNeedsRoomInTheBagAndTheCardStorage) {
    runMainScene();
    takeHints();
    // Row 2 gives two items: the bag holds 10.
    addItems(10001, 8, 900);
    // 8 held and 2 awarded make exactly 10, which still fits. One more item makes 11 and is
    // refused with a hint.
    EXPECT_TRUE(mgr()->checkAwardPackageSize(2));
    addItems(10001, 1, 950);
    EXPECT_FALSE(mgr()->checkAwardPackageSize(2));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(81)});

    // Row 7 (an exchange) gives one card of type 1001; the storage holds 50.
    for (int i = 0; i < 49; ++i) add(card(600 + i, 1001, 1, 1));
    EXPECT_TRUE(mgr()->checkAwardPackageSize(7));
    // Id 700 lies outside 600 to 648, so this is a fiftieth card and not an update of a stored
    // one. The award would then be the fifty-first.
    add(card(700, 1001, 1, 1));
    EXPECT_FALSE(mgr()->checkAwardPackageSize(7));
    EXPECT_EQ(takeHints(), std::vector<std::string>{configText(70)});
    // Row 6 (an exchange) gives an item, so only the bag counts.
    EXPECT_TRUE(mgr()->checkAwardPackageSize(6));
}

TEST_F(ActivitiesTest, TheDotLightsForAClaimableAwardOfARunningActivity) {
    // 1500 is enough for award 4 but not for award 5, so a single mask bit decides whether the dot
    // lights.
    UserAttrMgr::getInstance()->updateAttr(1, 1500);
    mgr()->updateActivity(entry(3, 101, 0), false);
    EXPECT_FALSE(mgr()->getActivityTips()) << "not running";
    mgr()->updateActivity(entry(3, 101, 1), false);
    EXPECT_TRUE(mgr()->getActivityTips());
    setMask(1, kMaskPower, 1);
    EXPECT_FALSE(mgr()->getActivityTips()) << "award 4 taken, award 5 out of reach";
    // The first payment never lights it, even with its award waiting.
    installTables({}, {{"activities_award.csv", {{"3", "3,2,0,1,998,2,First pay,998,6,10003,1,0,0,0,0,0,0,0,0"}}}});
    MoneyMgr::getInstance()->setVasFirstMask(1);
    mgr()->updateActivity(entry(2, 2, 1), false);
    // Shows that the award really can be claimed. Without this the dark dot below could simply
    // mean that nothing was waiting.
    EXPECT_TRUE(mgr()->checkActivityAward(2));
    EXPECT_FALSE(mgr()->getActivityTips());
}

TEST_F(ActivitiesTest, TheOpenEventsScreenIsToldOfChanges) {
    SceneMain* pScene = runMainScene();
    LayerActivityView* pLayer = LayerActivityView::create();
    ASSERT_TRUE(pLayer);
    pScene->addChild(pLayer);
    // Keeps the table-timed rows closed, so the screen's list holds only the entries sent here.
    setDeviceNow(localSeconds(2025, 3, 1, 12, 0, 0));
    logs().clear();
    // With false the entry is stored but the screen is not told. The next update passes true, and
    // the reload it causes shows two activities, this one included.
    mgr()->updateActivity(entry(3, 101, 1), false);
    EXPECT_EQ(logs().count("LayerActivityView::loadActivityList"), 0u);
    mgr()->updateActivity(entry(4, 1013, 1), true);
    EXPECT_EQ(logs().count("LayerActivityView::loadActivityList [2]"), 1u);
    // Deletion goes by type (101), while awardActivity below takes the activity's id (4) and then
    // the award's id (6).
    mgr()->deleteActivity(101);
    ASSERT_EQ(pLayer->getActivityList().size(), 1u);
    EXPECT_EQ(pLayer->getActivityList()[0].nId, 4u);
    EXPECT_TRUE(mgr()->awardActivity(4, 6));
    EXPECT_TRUE(logs().contains("LayerActivityView::awardActivity [4] [6]"));
    EXPECT_FALSE(mgr()->awardActivity(0, 6));
    EXPECT_TRUE(logs().contains("CHECKF(idActivity)"));
}

TEST_F(ActivitiesTest, TheFirstPaymentAwardKeyAndTheLotteryWeights) {
    EXPECT_EQ(mgr()->getFirstPayAwardKey(), 0) << "no first-payment entry";
    mgr()->updateActivity(entry(2, 2, 1), false);
    // The key is the id of the first award row of type 2, which is row 3.
    EXPECT_EQ(mgr()->getFirstPayAwardKey(), 3);
    // The 42 is there to be lost: the call must replace what the vector holds, not append to it.
    std::vector<int> vecWeight = {42};
    ASSERT_TRUE(mgr()->getLotteryActivityAwardWeight(1013, vecWeight));
    // Row 6 as six pairs of type and amount: two cards of type 1001, 100 of money 501, then zeros
    // for the unused pairs.
    EXPECT_EQ(vecWeight, (std::vector<int>{1001, 2, 501, 100, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mgr()->GetMoneyTypeByActivity(1022), 501);
    mgr()->updateActivity(entry(4, 1013, 1), false);
    EXPECT_EQ(mgr()->GetMoneyTypeByActivity(1013), 1001) << "the first pair of its first row";
    // A type with neither an entry nor award rows gives 0 instead of failing.
    EXPECT_EQ(mgr()->GetMoneyTypeByActivity(3000), 0);
}

}  // namespace
