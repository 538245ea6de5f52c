// The red-dot groups that the existing managers answer, and the two notice flags.
#include <gtest/gtest.h>

#include "Classes/Mgr/PlayerStateWorld.h"
#include <functional>

#include "Mgr/AchivementMgr.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/BlessMgr.h"
#include "Mgr/ChallengeMgr.h"
#include "Mgr/FriendMgr.h"
#include "Mgr/GiftMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/MailMgr.h"
#include "Mgr/SignMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "SaveData/SaveData.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"

namespace {

// Checks what lights each red-dot group, what puts it out and whether it carries over to home.
// SetUp settles the event dots first, so a dot seen later comes from the test's own change. Tests
// alter the state of the owning managers or the reward masks and then ask isHaveTips, which
// answers from that state at each call. The tests after the first begin with five month-card days,
// because the card dot is part of home and would light it by itself. The last two run tables of
// DotCase, each pairing a cause with its undoing.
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
        // The largest 32-bit expiry keeps the mask from lapsing during a test.
        stMask.unExpiry = 0xFFFFFFFFu;
        stMask.i64Data = i64Data;
        // A failed assertion leaves this helper but not the calling test, which goes on with the
        // mask unset.
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    // Every VIP reward taken: bits 7..9 of the VIP card mask, 1..9 of today's mask.
    static void takeAllVipRewards() {
        // 0x380 is bits 7, 8 and 9, and 0x3FE is bits 1 to 9. The bit number is the VIP level
        // whose reward was taken.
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
    // With 0 days left the dot shows whether or not a reward waits. With days left it follows
    // today's reward alone, so even the last day stays dark once that is taken.
    for (const auto& c : kCases) {
        pMoney->setMonthCardLeftCount(c.nLeft);
        pMoney->setMonthCardTodayCanGet(c.bCanGet);
        EXPECT_EQ(tips()->isHaveTips(GREEN_TIPS_TYPE_card), c.bDot) << c.nLeft << " " << c.bCanGet;
        EXPECT_EQ(tips()->isHaveTips(GREEN_TIPS_TYPE_home), c.bDot) << "the card dot is part of home";
    }
}

TEST_F(GreenTipsTest, TheVipDotWaitsForEveryRewardBitAndStaysOutOfHome) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    // Level 9 puts every reward in reach, so a single clear bit in either mask is enough to light
    // the dot.
    LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, 9);
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    takeAllVipRewards();
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    setMask(3, 30003, 0x3FE & ~(1 << 9));  // the last daily reward not taken
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    setMask(3, 30003, 0x3FE);
    // 0x180 sets bits 7 and 8 and leaves bit 9 clear. The daily mask is full again, so the card
    // mask alone lights the dot here.
    setMask(1, 10004, 0x180);  // bit 7 of the card rewards missing
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_vip));
    // The VIP dot is lit at this point, so a dark home shows that it is left out of that sum.
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
}

TEST_F(GreenTipsTest, TheVipDotLeavesOutRewardsAboveThePlayersLevel) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    // At level L the daily bits 1 to L and the card bits 7 to L count. At level 7, daily 0x7E
    // covers bits 1 to 6, so bit 7 waits in both masks and the dot shows; 0xFE with card 0x80
    // covers both and it goes dark, although the bits of 8 and 9 are clear.
    const struct {
        int nLevel;
        int64_t i64Cards;
        int64_t i64Daily;
        bool bDot;
    } kCases[] = {
        {0, 0, 0, false},               // nothing reached
        {1, 0, 0, true},                // today's VIP 1 award
        {1, 0, 0x2, false},             // taken; the card rewards need VIP 7
        {6, 0, 0x7E, false},            // VIP 1..6 taken
        {7, 0, 0x7E, true},             // VIP 7's card and daily award wait
        {7, 0x80, 0xFE, false},         // both taken; 8 and 9 out of reach
        {9, 0x380, 0x3FE & ~0x200, true},  // VIP 9's daily award waits
    };
    for (const auto& c : kCases) {
        // Level and both masks are written anew for each row, so no row depends on what the one
        // before it left.
        LogicDataMgr::getInstance()->SetMemoryDataAttr(LOGIC_DATA_VipLevel, c.nLevel);
        setMask(1, 10004, c.i64Cards);
        setMask(3, 30003, c.i64Daily);
        EXPECT_EQ(tips()->isHaveTips(GREEN_TIPS_TYPE_vip), c.bDot) << c.nLevel << " " << c.i64Cards << " " << c.i64Daily;
    }
}

TEST_F(GreenTipsTest, TheNoticeFlagsStartClearAndTheNoticeDotFollowsItsFlag) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    EXPECT_FALSE(tips()->getNeedNotify());
    EXPECT_FALSE(tips()->getNotifyTips());
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_notify));
    EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
    // The five card days keep home dark until now, so the notice flag is the one cause of both
    // dots.
    tips()->setNotifyTips(true);
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_notify));
    EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_home));
    // The notice flag is still set here, so these groups also show that it does not spill over
    // into others.
    for (GREEN_TIPS_TYPE eNever : {6, 12, 13, 14, 16, 0, 20, -1})
        EXPECT_FALSE(tips()->isHaveTips(eNever)) << eNever;
}

// A red-dot group lit by a cause and put out again.
struct DotCase {
    const char* cause;
    GREEN_TIPS_TYPE eGroup;
    std::function<void()> light;
    // Rows share one world, so clear has to undo its cause fully or the next row's dark check on
    // home fails.
    std::function<void()> clear;
};

}  // namespace

// Each event and social group lit by its own cause and cleared again; each lit group lights home.
TEST_F(GreenTipsTest, EachEventAndSocialGroupLightsForItsOwnCause) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    // Today as a day number on the server clock and in its time zone, not the machine's, so it
    // matches the days the managers compare with.
    const uint32_t unToday = UtcSecondConvert(LoginMgr::getInstance()->getHeartbeatTimeZone(), TIME_DAY);
    const DotCase kCases[] = {
        {"an achievement complete and not claimed", GREEN_TIPS_TYPE_achievement,
         [] {
             setMask(2, 100, 1);
             // Called again after each change so that the manager works out its state from the new
             // mask or claim.
             AchivementMgr::getInstance()->initProcessInfo();
         },
         [] {
             AchivementMgr::getInstance()->addData(ST_USER_ACHIVEMENT{1, 1});
             AchivementMgr::getInstance()->initProcessInfo();
         }},
        {"an activity award reached", GREEN_TIPS_TYPE_activity,
         [] {
             // The attribute is raised before the activity arrives, so the award is already
             // reached when the activity is stored.
             UserAttrMgr::getInstance()->updateAttr(1, 1500);
             ActivitiesMgr::getInstance()->updateActivity(ACTIVITY_INFO{3, 101, 0, 0, 0, 0, 1}, false);
         },
         [] { setMask(1, 10023, 1); }},
        {"the black market's extra award waiting", GREEN_TIPS_TYPE_black, [] { setMask(1, 10002, 0); },
         [] { setMask(1, 10002, 1 << 3); }},
        {"a sign-in slot open", GREEN_TIPS_TYPE_sign,
         [] { SignMgr::getInstance()->endData(LoginMgr::getInstance()->GetServerStartDays()); },
         [] { setMask(3, 30001, 7); }},
        {"a blessing not made today", GREEN_TIPS_TYPE_sign, [] { BlessMgr::getInstance()->query(1, 1300101, 1); },
         [unToday] { BlessMgr::getInstance()->query(1, static_cast<int>(unToday), 1); }},
        {"a gift not taken", GREEN_TIPS_TYPE_mail,
         [] { GiftMgr::getInstance()->addInfo(GIFT_INFO{0x100000001LL, {}, 501, 10, 0, 0}); },
         [] { GiftMgr::getInstance()->notifyGetGift(0x100000001LL); }},
        {"a mail notice unread", GREEN_TIPS_TYPE_mail,
         [] {
             // The saved id has to be written before initMail, which sets up the notices; lookMail
             // then marks the notice as read.
             SetSaveData(SAVE_DATA_mail_id01, 10);
             MailMgr::getInstance()->initMail();
         },
         [] { MailMgr::getInstance()->lookMail(1); }},
        {"a friend's gift to take", GREEN_TIPS_TYPE_friend,
         [unToday] {
             // Sent and received today makes the gift ready to take. Clearing leaves this record
             // alone and raises the daily count in mask 40004 to 20, so the limit by itself puts
             // the dot out.
             ST_FRIEDN_INFO info{};
             info.idTarget = 7;
             info.unSendDay = unToday;
             info.unRecvDay = unToday;
             FriendMgr::getInstance()->addFriendInfo(info);
         },
         [] { setMask(3, 40004, 20); }},
    };
    // Sign and mail each appear in two rows with different causes. The dark check before light
    // proves that the second row's dot is its own and not left over from the first.
    for (const auto& c : kCases) {
        EXPECT_FALSE(tips()->isHaveTips(c.eGroup)) << c.cause << ": before";
        EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home)) << c.cause << ": before";
        c.light();
        EXPECT_TRUE(tips()->isHaveTips(c.eGroup)) << c.cause;
        EXPECT_TRUE(tips()->isHaveTips(GREEN_TIPS_TYPE_home)) << c.cause;
        c.clear();
        EXPECT_FALSE(tips()->isHaveTips(c.eGroup)) << c.cause << ": cleared";
    }
    // Asked after the whole table has run, so none of the causes above has lit these groups
    // either.
    const GREEN_TIPS_TYPE kNever[] = {GREEN_TIPS_TYPE_sj,  GREEN_TIPS_TYPE_pay, GREEN_TIPS_TYPE_setup,
                                      GREEN_TIPS_TYPE_shop, GREEN_TIPS_TYPE_job, 0, 20};
    for (GREEN_TIPS_TYPE eNever : kNever)
        EXPECT_FALSE(tips()->isHaveTips(eNever)) << eNever;
}

// The game-mode tabs: each lit by its own cause and cleared again; none of them lights home.
TEST_F(GreenTipsTest, EachGameModeTabLightsForItsOwnCause) {
    MoneyMgr::getInstance()->setMonthCardLeftCount(5);
    // The challenge group gathers the daily list, the world fights and the boss fights. All three
    // are put out here so that the last row lights it by the boss alone.
    setMask(3, 40007, 5);  // every world-boss fight of today made
    const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
    // The daily list just refreshed with no fight left; no world fight left today.
    ChallengeMgr::getInstance()->endChallengeData(static_cast<int>(unNow), 0, 0);
    // 100 fights made is more than the day allows, so none is left.
    setMask(3, 40002, 100);
    const DotCase kCases[] = {
        {"the current dungeon's boss ready", GREEN_TIPS_TYPE_instance, [] {},
         [] { InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10011, 1, 1}); }},
        {"a smelting run finished", GREEN_TIPS_TYPE_smelt,
         [unNow] {
             // Temperature, ore and an end time one second in the past make a finished run.
             // Clearing moves only the end 600 seconds ahead, so the same run counts as still
             // going.
             SmeltMgr* pSmelt = SmeltMgr::getInstance();
             pSmelt->setSmeltTemp(1);
             pSmelt->setSmeltOre(10);
             pSmelt->setSmeltEndTime(unNow - 1);
         },
         [unNow] { SmeltMgr::getInstance()->setSmeltEndTime(unNow + 600); }},
        {"a world-boss fight left", GREEN_TIPS_TYPE_challenge, [] { setMask(3, 40007, 4); },
         [] { setMask(3, 40007, 5); }},
    };
    // There is no dark check before light, because the dungeon row has an empty light step: its
    // dot is on from the start.
    for (const auto& c : kCases) {
        c.light();
        EXPECT_TRUE(tips()->isHaveTips(c.eGroup)) << c.cause;
        EXPECT_FALSE(tips()->isHaveTips(GREEN_TIPS_TYPE_home)) << c.cause;
        c.clear();
        EXPECT_FALSE(tips()->isHaveTips(c.eGroup)) << c.cause << ": cleared";
    }
}
