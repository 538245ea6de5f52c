/*
 * Checks how PokerHeartMgr keeps one tower record per card: the byte layout of ST_HEART_INFO, the
 * highest cleared floor, the replacing and clearing of records, and the report of a won floor to
 * the screens. Records go in through AddHeartInfo and come back through getHeartInfo and
 * getHeartMaxFloor. A floor counts as cleared when its nAttr is above zero, whatever its boss
 * life. Refused calls are recognised by the logged text of the failed check.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/PokerHeartMgr.h"

namespace {

class PokerHeartTest : public testing_support::PlayerStateWorld {
protected:
    static PokerHeartMgr* mgr() { return PokerHeartMgr::getInstance(); }
    // A tower record with the attribute won on each floor.
    static ST_HEART_INFO tower(int64_t idPoker, int32_t nAttr1, int32_t nAttr2, int32_t nAttr3) {
        ST_HEART_INFO info{};
        info.idPoker = idPoker;
        info.stFloor[0].nAttr = nAttr1;
        info.stFloor[1].nAttr = nAttr2;
        info.stFloor[2].nAttr = nAttr3;
        return info;
    }
};

TEST_F(PokerHeartTest, WireRecordPutsTheFloorsAt8_20And32) {
    unsigned char body[44] = {};
    const int64_t idPoker = 0x700000002ll;
    std::memcpy(body, &idPoker, 8);
    const int64_t life[3] = {500, 0, 123456789012ll};
    const int32_t attr[3] = {1010, 0, -1};
    // A floor takes 12 bytes, 8 of life and then 4 of attribute, so the lives start at 8, 20 and
    // 32 and the attributes at 16, 28 and 40.
    for (int i = 0; i < 3; ++i) {
        std::memcpy(body + 8 + 12 * i, &life[i], 8);
        std::memcpy(body + 16 + 12 * i, &attr[i], 4);
    }
    ST_HEART_INFO info;
    std::memcpy(&info, body, sizeof(info));
    mgr()->AddHeartInfo(info);

    ST_HEART_INFO out{};
    mgr()->getHeartInfo(idPoker, out);
    // Fields of the packed record are copied out before they are compared.
    const int64_t idOut = out.idPoker;
    EXPECT_EQ(idOut, idPoker);
    for (int i = 0; i < 3; ++i) {
        const int64_t i64Life = out.stFloor[i].i64BossLife;
        const int32_t nAttr = out.stFloor[i].nAttr;
        EXPECT_EQ(i64Life, life[i]) << "floor " << i + 1;
        EXPECT_EQ(nAttr, attr[i]) << "floor " << i + 1;
    }
    // Floor 3 holds -1, which is not a win, so floor 1 with 1010 stays the highest.
    EXPECT_EQ(mgr()->getHeartMaxFloor(idPoker), 1);
}

TEST_F(PokerHeartTest, HighestClearedFloor) {
    struct Case {
        int32_t a1, a2, a3;
        int floor;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  {1010, 0, 0, 1}, {1010, 2005, 0, 2}, {1010, 0, 3002, 3},  // floor 2 not cleared: still 3
        {-4, 0, 0, 0}, {0, 0, 5001, 3},
    };
    // A new id for each case keeps an earlier record from supplying the answer.
    int64_t idPoker = 1;
    for (const Case& c : cases) {
        mgr()->AddHeartInfo(tower(idPoker, c.a1, c.a2, c.a3));
        EXPECT_EQ(mgr()->getHeartMaxFloor(idPoker), c.floor) << c.a1 << "/" << c.a2 << "/" << c.a3;
        ++idPoker;
    }
    EXPECT_EQ(mgr()->getHeartMaxFloor(999), 0) << "no record: only floor 1 can be fought";
    EXPECT_EQ(mgr()->getHeartMaxFloor(0), 0);
    EXPECT_TRUE(logs().contains("CHECKF(idPoker)"));
}

TEST_F(PokerHeartTest, RecordsAreReplacedWholeAndClearedOnLogin) {
    mgr()->AddHeartInfo(tower(5, 1010, 2005, 0));
    // Floor 2 is zero in the newer record; merging the two would keep 2005 and answer 2.
    mgr()->AddHeartInfo(tower(5, 1010, 0, 0));
    EXPECT_EQ(mgr()->getHeartMaxFloor(5), 1);

    mgr()->AddHeartInfo(tower(0, 1010, 0, 0));
    EXPECT_TRUE(logs().contains("CHECK(info.idPoker)"));

    // Without a record the caller's copy stays as it was.
    ST_HEART_INFO out = tower(77, 9, 9, 9);
    mgr()->getHeartInfo(6, out);
    mgr()->getHeartInfo(0, out);
    EXPECT_TRUE(logs().contains("CHECK(idPoker)"));
    const int64_t idOut = out.idPoker;
    const int32_t nAttr = out.stFloor[0].nAttr;
    EXPECT_EQ(idOut, 77);
    EXPECT_EQ(nAttr, 9);

    mgr()->clearData();
    EXPECT_EQ(mgr()->getHeartMaxFloor(5), 0);
}

TEST_F(PokerHeartTest, WonFloorTellsTheScreensOnlyOnTheMainScene) {
    mgr()->AddHeartInfo(tower(5, 0, 0, 0));
    EXPECT_FALSE(mgr()->updateHeartFloor(5, 1)) << "no main scene";
    runMainScene();
    for (int nFloor = 1; nFloor <= 3; ++nFloor) EXPECT_TRUE(mgr()->updateHeartFloor(5, nFloor));
    EXPECT_FALSE(mgr()->updateHeartFloor(5, 4));
    EXPECT_FALSE(mgr()->updateHeartFloor(5, 0));
    // Only floors 4 and 0 count here; the earlier refusal without a scene did not trip this check.
    EXPECT_EQ(logs().count("CHECKF(nFloor > 0 && nFloor <= 3)"), 2u);
    EXPECT_FALSE(mgr()->updateHeartFloor(0, 1));
    // The record waits for the server's next list.
    EXPECT_EQ(mgr()->getHeartMaxFloor(5), 0);
}

}  // namespace
