#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/MaskDataMgr.h"

namespace {

const char kBadType[] = "CHECKF(unMaskType > EUMT_Begin && unMaskType < EUMT_End)";

class MaskTest : public testing_support::PlayerStateWorld {
protected:
    static MaskDataMgr* masks() { return MaskDataMgr::getInstance(); }
    static bool put(int nType, uint32_t unKey, int64_t i64Data, uint32_t unExpiry) {
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = nType;
        stMask.unKey = unKey;
        stMask.unExpiry = unExpiry;
        stMask.i64Data = i64Data;
        return masks()->UpdateMaskData(stMask);
    }
};

TEST_F(MaskTest, ReadsThroughItsExpirySecondAndNotAfter) {
    ASSERT_TRUE(put(2, 20001, 3, serverNow() + 10));
    passSeconds(10);
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), 3);
    EXPECT_TRUE(masks()->ChkUserMaskData(2, 20001, 0));
    passSeconds(1);
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), 0);
    EXPECT_FALSE(masks()->ChkUserMaskData(2, 20001, 0));
    EXPECT_TRUE(masks()->IsExist(2, 20001));  // still stored

    // The same key in another category is another mask.
    EXPECT_FALSE(masks()->IsExist(1, 20001));
    EXPECT_EQ(masks()->GetUserMaskData(4, 1), 0);

    masks()->ClearData();
    EXPECT_FALSE(masks()->IsExist(2, 20001));
}

TEST_F(MaskTest, DailyCountersResetAtTheServersDayBoundary) {
    // 2030-06-15 23:59:58 UTC; the server's daily masks run out at the day's last second.
    setServerNow(1907798398u);
    const uint32_t unDayEnd = 1907798399u;
    ASSERT_TRUE(put(3, 40002, 4, unDayEnd));         // world fights made today
    ASSERT_TRUE(put(3, 30001, 0b10110, unDayEnd));   // sign-in days taken
    ASSERT_TRUE(put(1, 10001, 0b1011, 2000000000u));  // leader weapons: not daily

    passSeconds(1);  // 23:59:59
    EXPECT_EQ(masks()->GetUserMaskData(3, 40002), 4);
    EXPECT_TRUE(masks()->ChkUserMaskData(3, 30001, 4));
    EXPECT_EQ(masks()->GetMaskDataBitCount(3, 30001, 64), 3);

    passSeconds(1);  // the next day, before the server sends its new masks
    EXPECT_EQ(masks()->GetUserMaskData(3, 40002), 0);
    EXPECT_FALSE(masks()->ChkUserMaskData(3, 40002, 0));
    EXPECT_FALSE(masks()->ChkUserMaskData(3, 30001, 4));
    EXPECT_EQ(masks()->GetMaskDataBitCount(3, 30001, 64), 0);
    EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10001, 3), 2);

    // A counter counted up on the client over the boundary starts from 0, not yesterday's 4.
    EXPECT_TRUE(masks()->AddUserMaskDataOnlyClient(3, 40002, 1));
    EXPECT_EQ(masks()->GetUserMaskData(3, 40002), 1);

    // The new day's record from the server replaces it.
    ASSERT_TRUE(put(3, 40002, 2, unDayEnd + 86400));
    passSeconds(86399);
    EXPECT_EQ(masks()->GetUserMaskData(3, 40002), 2);
    passSeconds(1);
    EXPECT_EQ(masks()->GetUserMaskData(3, 40002), 0);
}

TEST_F(MaskTest, FlagKeysAndCounterKeys) {
    struct Case {
        uint32_t key;
        bool flags;
    };
    const std::vector<Case> cases = {
        {9999, false},   {10000, true},   {19219, true},   {19220, false},  {20001, false},
        {29999, false},  {30000, true},   {30003, true},   {30004, false},  {40001, false},
        {50000, true},   {50001, false},  {60000, false},  {70000, true},   {99999, false},
        {100000, true},  {199998, true},  {199999, false}, {300000, true},  {399999, false},
        {500000, true},  {599998, true},  {700000, true},  {799998, true},  {799999, false},
        {0, false},      {0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskDataMgr::IsBitUserMask(c.key), c.flags) << c.key;
}

TEST_F(MaskTest, BitAndCounterQuestions) {
    const uint32_t unLater = serverNow() + 1000;
    put(1, 10001, 0b1011, unLater);
    put(2, 20001, 5, unLater);
    put(3, 30001, std::numeric_limits<int64_t>::min(), unLater);  // only bit 63
    put(2, 29014, -3, unLater);

    EXPECT_TRUE(masks()->ChkUserMaskData(1, 10001, 3));
    EXPECT_FALSE(masks()->ChkUserMaskData(1, 10001, 2));
    EXPECT_TRUE(masks()->ChkUserMaskData(3, 30001, 63));
    EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10001, 3), 2);
    EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10001, 1), 1);
    EXPECT_EQ(masks()->GetMaskDataBitCount(3, 30001, 64), 1);
    EXPECT_EQ(masks()->GetMaskDataBitCount(3, 30001, 63), 0);

    // A counter ignores the index; a negative counter is not "above 0".
    EXPECT_TRUE(masks()->ChkUserMaskData(2, 20001, 64));
    EXPECT_FALSE(masks()->ChkUserMaskData(2, 29014, 0));

    // Indexes outside the 64 bits are refused and logged.
    for (int nIdx : {64, -1, 1000}) {
        logs().clear();
        EXPECT_FALSE(masks()->ChkUserMaskData(3, 30001, nIdx)) << nIdx;
        EXPECT_TRUE(logs().contains("CHECKF(nIdx >= 0 && nIdx < 64)")) << nIdx;
    }
    for (int nEnd : {0, 65, -1}) {
        logs().clear();
        EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10001, nEnd), 0) << nEnd;
        EXPECT_TRUE(logs().contains("CHECKF(nEndIndex > 0 && nEndIndex <= 64)")) << nEnd;
    }
}

TEST_F(MaskTest, CategoriesOutsideOneToFiveAreRefused) {
    for (int nType : {0, 6, -1, 1000}) {
        logs().clear();
        EXPECT_FALSE(put(nType, 20001, 1, 2000000000u)) << nType;
        EXPECT_FALSE(masks()->IsExist(nType, 20001));
        EXPECT_EQ(masks()->GetUserMaskData(nType, 20001), 0);
        EXPECT_FALSE(masks()->ChkUserMaskData(nType, 20001, 0));
        EXPECT_EQ(masks()->GetMaskDataBitCount(nType, 10001, 3), 0);
        EXPECT_FALSE(masks()->AddUserMaskDataOnlyClient(nType, 20001, 1));
        EXPECT_EQ(logs().count(kBadType), 6u) << nType;
    }
    for (int nType = 1; nType <= 5; ++nType) EXPECT_TRUE(put(nType, 1, 1, 2000000000u)) << nType;
}

TEST_F(MaskTest, ClientOnlyChangesStartFromWhatIsReadNow) {
    // An expired flag set: bit 5 alone, not the old flags plus bit 5.
    put(1, 10003, 0b111, serverNow() - 1);
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(1, 10003, 5));
    EXPECT_EQ(masks()->GetUserMaskData(1, 10003), 32);
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(1, 10003, 0));
    EXPECT_EQ(masks()->GetUserMaskData(1, 10003), 33);
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(1, 10003, 63));
    EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10003, 64), 3);

    // Counters add, from 0 when absent, and stop at the ends of the range.
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(2, 20001, 2));
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(2, 20001, -5));
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), -3);
    put(2, 20006, std::numeric_limits<int64_t>::max() - 1, serverNow() + 100);
    ASSERT_TRUE(masks()->AddUserMaskDataOnlyClient(2, 20006, 10));
    EXPECT_EQ(masks()->GetUserMaskData(2, 20006), std::numeric_limits<int64_t>::max());

    // A bit index outside the 64 bits changes nothing.
    logs().clear();
    EXPECT_FALSE(masks()->AddUserMaskDataOnlyClient(1, 10003, 64));
    EXPECT_TRUE(logs().contains("CHECKF(nIdx >= 0 && nIdx < 64)"));
    EXPECT_EQ(masks()->GetMaskDataBitCount(1, 10003, 64), 3);

    // The client's value lasts until 2000000000 (its last readable second).
    setServerNow(2000000000u);
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), -3);
    passSeconds(1);
    EXPECT_EQ(masks()->GetUserMaskData(2, 20001), 0);
}

}  // namespace
