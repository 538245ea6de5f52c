// The furnace: its status and run time from the recipe and ore tables, the materials a recipe
// yields, the bombs that finish a run now and the monsters' life and boss cooldown.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/Mgr/GameModeWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Mgr/SmeltMgr.h"

namespace {

using testing_support::GameModeWorld;

// Drives the SmeltMgr singleton through the tables it reads and the run and monster data it holds.
// Tests either keep the sample tables or swap in small ones with useTables, then set a run with
// startRun or feed monsters, and check the derived values. Times are taken relative to serverNow,
// so the expected seconds do not depend on the date.
class SmeltMgrTest : public GameModeWorld {
protected:
    static SmeltMgr* mgr() { return SmeltMgr::getInstance(); }

    // The packaged tables with these smelting tables in place of the samples.
    void useTables(const std::map<std::string, std::string>& mapTable) {
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        for (const auto& kv : mapTable) mapMember[kv.first] = kv.second;
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        for (CONST_TABLE_TYPE eTable : {CONST_TABLE_TYPE_smelt_temp, CONST_TABLE_TYPE_smelt_ore, CONST_TABLE_TYPE_smelt_speedup})
            ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(eTable));
    }
    // Recipe and ore are set to non-zero values because an ore of 0 makes the furnace idle
    // whatever its times are.
    static void startRun(uint32_t unBegin, uint32_t unEnd) {
        mgr()->setSmeltBeginTime(unBegin);
        mgr()->setSmeltEndTime(unEnd);
        mgr()->setSmeltTemp(1);
        mgr()->setSmeltOre(5);
    }
    static SMELT_MONSTER_INFO monster(int64_t id, uint32_t unType, uint32_t unLeave) {
        SMELT_MONSTER_INFO stInfo{};
        stInfo.id = id;
        stInfo.unMonsterType = unType;
        stInfo.unLeaveTime = unLeave;
        return stInfo;
    }
};

const char kTempHeader[] =
    "temp,name,time_base,monster_rate,up_temp_range,empty,monster_ore1,monster_ore2,monster_ore3,monster_ore4,"
    "monster_ore5,monster_gem1,monster_gem2,monster_gem3,monster_gem4,monster_gem5,monster_soul1,monster_soul2,"
    "monster_soul3,monster_soul4,monster_soul5,monster_statue,monster_adva1,monster_adva2\n";

TEST_F(SmeltMgrTest, RunTimeIsWholeFiveMinuteStepsRoundedDown) {
    useTables({{"smelt_temp_type.csv", std::string(kTempHeader) +
                                           "4,Test,100,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n"},
               {"smelt_ore_type.csv", "ore,time_param\n1000,150\n1100,150\n"}});
    // The time is time_base * time_param * ore / 10000, cut down to whole steps of 300 seconds:
    // 100 * 150 * 1000 / 10000 = 1500, or 5 steps. With 1100 ore it is 1650, or 5.5 steps, which
    // still gives 1500.
    EXPECT_EQ(mgr()->calcSmeltNeedTime(4, 1000), 1500);  // 15,000,000 -> 1500 -> 5 steps
    EXPECT_EQ(mgr()->calcSmeltNeedTime(4, 1100), 1500);  // 16,500,000 -> 1650 -> still 5
    // An unknown recipe or an ore amount without a row gives 0 instead of a guess from a nearby
    // row.
    EXPECT_EQ(mgr()->calcSmeltNeedTime(0, 1000), 0);
    EXPECT_EQ(mgr()->calcSmeltNeedTime(4, 999), 0);
    EXPECT_TRUE(logs().contains("CONST_TABLE_TYPE_smelt_ore, unOre)"));

    // Only monster_adva2 is set: it is not read, so the recipe yields nothing.
    std::vector<int> vecType = {7};
    EXPECT_TRUE(mgr()->calcSmeltResultType(4, vecType));
    EXPECT_TRUE(vecType.empty());
    EXPECT_FALSE(mgr()->calcSmeltResultType(9, vecType));
}

TEST_F(SmeltMgrTest, TheSampleRecipeYieldsItsMaterials) {
    std::vector<int> vecType;
    ASSERT_TRUE(mgr()->calcSmeltResultType(1, vecType));
    EXPECT_EQ(vecType, (std::vector<int>{101, 106}));
    EXPECT_EQ(mgr()->calcSmeltNeedTime(1, 5), 1500);
}

TEST_F(SmeltMgrTest, BombsToFinishNowComeFromTheFirstSmallerKey) {
    useTables({{"smelt_speedup.csv", "left_second,need_bomb\n0,2\n600,3\n1800,4\n3600,5\n"}});
    struct Case {
        uint32_t unLeft;
        int nBombs;
    };
    // The keys are searched from the largest down for one strictly below the time left. 4000
    // passes 3600 and costs 5; exactly 3600 does not pass it and falls to 1800, costing 4; 1
    // second reaches key 0 and costs 2.
    for (const Case& c : {Case{4000, 5}, Case{3600, 4}, Case{1, 2}}) {
        startRun(serverNow() - 10, serverNow() + c.unLeft);
        EXPECT_EQ(mgr()->getNeedBombCount(), c.nBombs) << c.unLeft;
    }
    // A run of no length and a finished run both cost nothing, so the table is not applied to
    // them.
    startRun(serverNow(), serverNow());  // begin and end alike
    EXPECT_EQ(mgr()->getNeedBombCount(), 0);
    startRun(serverNow() - 100, serverNow() - 1);  // done
    EXPECT_EQ(mgr()->getNeedBombCount(), 0);
    EXPECT_EQ(mgr()->getSmeltStatus(), SMELT_STATUS_DONE);

    // Without a row for key 0, 300 seconds left lie below the smallest key, 600. No row matches
    // and the cost falls back to 1 bomb.
    useTables({{"smelt_speedup.csv", "left_second,need_bomb\n600,3\n1800,4\n"}});
    startRun(serverNow() - 10, serverNow() + 300);
    EXPECT_EQ(mgr()->getNeedBombCount(), 1);
    EXPECT_EQ(mgr()->getSmeltStatus(), SMELT_STATUS_SMELTING);
    EXPECT_EQ(mgr()->getSmeltLeftSecond(), 300);
    // Clearing the ore alone turns the status to idle, although the end time is still ahead.
    mgr()->setSmeltOre(0);
    EXPECT_EQ(mgr()->getSmeltStatus(), SMELT_STATUS_IDLE);
}

TEST_F(SmeltMgrTest, DeadMonstersStayUntilRemovedAndBossesCoolDown) {
    const uint32_t unNow = serverNow();
    mgr()->updateMonsterInfo(monster(1, 200001, unNow - 1));  // a soldier that has left
    // A leave time equal to now still counts as alive; monster 1, one second past, does not.
    mgr()->updateMonsterInfo(monster(2, 200002, unNow));
    mgr()->updateMonsterInfo(monster(3, 211001, unNow + 50));
    // The soldier count includes monster 1, which has left but is still stored. The alive count
    // takes soldier 2 and boss 3.
    EXPECT_EQ(mgr()->getSoldierCount(), 2);
    EXPECT_EQ(mgr()->getAliveMonsterCount(), 2);
    EXPECT_FALSE(mgr()->isAlive(1));
    EXPECT_TRUE(mgr()->isAlive(2));
    EXPECT_EQ(mgr()->getLeftDeleteMonsterSecond(3), 50u);
    // The seconds are unsigned, so a time already past must give 0 instead of wrapping round to a
    // huge number.
    EXPECT_EQ(mgr()->getLeftDeleteMonsterSecond(1), 0u);
    std::set<int64_t> setId;
    mgr()->enumMonsterID(setId, true);
    EXPECT_EQ(setId, (std::set<int64_t>{2, 3}));
    mgr()->enumMonsterID(setId, false);
    EXPECT_EQ(setId.size(), 3u);

    // The last boss fight 100 s ago; the sample cooldown is 600 s. Soldiers have none.
    putMask(2, 20006, unNow - 100);
    // 600 - 100 = 500 seconds remain for the boss. A soldier and an unknown id both give 0.
    EXPECT_EQ(mgr()->getLeftFightCDSecond(3), 500);
    EXPECT_EQ(mgr()->getLeftFightCDSecond(2), 0);
    EXPECT_EQ(mgr()->getLeftFightCDSecond(99), 0);

    mgr()->removeMonster(1);
    // Removing an id that is not stored changes nothing: one soldier is left, the one with id 2.
    mgr()->removeMonster(42);
    EXPECT_EQ(mgr()->getSoldierCount(), 1);
    // A removed id gives a zeroed record, so a monster type of 0 is how a caller can tell that it
    // is gone.
    EXPECT_EQ(+mgr()->getMonsterInfoByID(1).unMonsterType, 0u);
    EXPECT_EQ(+mgr()->getMonsterInfoByID(3).unMonsterType, 211001u);
    mgr()->clearData();
    EXPECT_EQ(mgr()->getAliveMonsterCount(), 0);
}

}  // namespace
