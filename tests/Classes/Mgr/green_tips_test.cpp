// The red-dot groups that the existing managers answer, and the two notice flags.
#include <gtest/gtest.h>

#include "Classes/Mgr/PlayerStateWorld.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"

namespace {

class GreenTipsTest : public testing_support::PlayerStateWorld {
protected:
    void SetUp() override {
        PlayerStateWorld::SetUp();
        settleEventDots();
    }
    static GreenTipsMgr* tips() { return GreenTipsMgr::getInstance(); }
    static void setMask(int nType, uint32_t unKey, int64_t i64Data) {
        USERMMASKSTRUCT stMask{};
        stMask.nMaskType = nType;
        stMask.unKey = unKey;
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = i64Data;
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    // Every VIP reward taken: bits 7..9 of the VIP card mask, 1..9 of today's mask.
    static void takeAllVipRewards() {
        setMask(1, 10004, 0x380);
        setMask(3, 30003, 0x3FE);
    }
};

TEST_F(GreenTipsTest, TheMonthCardDotShowsWithoutDaysLeftOrWithTodaysRewardWaiting) {
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const struct {
        int nLeft;
        bool bCanGet;
        bool bDot;
    } kCases[] = {{0, false, true}, {0, true, true}, {5, true, true}, {5, false, false}, {1, false, false}};
    for (const auto& c : kCases) {
        pMoney->setMonthCardLeftCount(c.nLeft);
        pMoney->setMonthCardTodayCanGet(c.bCanGet);
        EXPECT_EQ(tips()->isHaveTips(GREEN_TIPS_TYPE_card), c.bDot) << c.nLeft << " " << c.bCanGet;
        EXPECT_EQ(tips()->isHaveTips(GREEN_TIPS_TYPE_home), c.bDot) << "the card dot is part of home";
    }
}

TEST_F(GreenTipsTest, TheVipDotWaitsForEveryRewardBitAndStaysOutOfHome) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    takeAllVipRewards();
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    setMask(3, 30003, 0x3FE & ~(1 << 9));  // the last daily reward not taken
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    setMask(3, 30003, 0x3FE);
    setMask(1, 10004, 0x180);  // bit 7 of the card rewards missing
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
}

TEST_F(GreenTipsTest, TheNoticeFlagsStartClearAndTheNoticeDotFollowsItsFlag) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    EXPECT_FALSE(tips()->getNeedNotify());
    EXPECT_FALSE(tips()->getNotifyTips());
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_notify));
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
    tips()->setNotifyTips(true);
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_notify));
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
    for (GREEN_TIPS_TYPE eNever : {6, 12, 13, 14, 16, 0, 20, -1})
        EXPECT_FALSE(tips()->isHaveTips(eNever)) << eNever;
}

}  // namespace
