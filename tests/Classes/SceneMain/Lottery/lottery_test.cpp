// The gold, friend-point and premium draws: the gold price from the server's draw counter, the
// price colours, the order of a tap's tests (currency, card room, lock, 500 ms), the requests
// they send, and the small-action answer that frees each screen's lock.
#include <gtest/gtest.h>

#include <string>

#include "Classes/SceneMain/Lottery/LotteryWorld.h"
#include "Global/ConfigText.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/SceneMain.h"
#include "support/Harness.h"
#include "ui/Text.h"

namespace {

// Fixture for draws checked from both ends: a test sets money, cards or the counter, taps a
// button, then reads the requests that went out through draws(n), where 11 is the gold draw, 12
// the friend-point draw, 13 the single premium draw and 14 the ten-draw. Each entry holds that
// request's parameters.
class LotteryTest : public testing_support::LotteryWorld {
protected:
    // Feeds the counter through MaskDataMgr, so the price follows from stored data and not from a
    // value pushed into the screen. A failed ASSERT here leaves only this helper; the calling test
    // runs on.
    static void setGoldCounter(int64_t i64Counter) {
        USERMMASKSTRUCT stMask{3, 40001, 0xFFFFFFFFu, i64Counter};
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
};

TEST_F(LotteryTest, TheGoldPriceDoublesWithTheServersCounter) {
    // The price is 1000 doubled once per counted draw, with the exponent held between 0 and 30: 3
    // gives 1000 * 8 = 8000, 31 and 5000 stay at the price for 30, and -4 counts as 0. The top
    // price is over a trillion, so it needs 64 bits.
    const struct {
        int64_t i64Counter;
        int64_t i64Price;
    } kCases[] = {
        {0, 1000}, {1, 2000}, {3, 8000}, {30, 1000LL << 30}, {31, 1000LL << 30}, {5000, 1000LL << 30},
        {-4, 1000},
        {(7LL << 32) | 3, 8000},  // only the low half counts
        {0xFFFFFFFFLL, 1000},     // which is -1 as a signed number
    };
    // One screen stays open for all cases, so the price must follow a counter that changes after
    // opening.
    LayerLotteryMoney* pMoney = open<LayerLotteryMoney>();
    ASSERT_NE(pMoney, nullptr);
    for (const auto& c : kCases) {
        setGoldCounter(c.i64Counter);
        stepFrames(1);
        EXPECT_EQ(pMoney->calcNeedMoney(), c.i64Price) << c.i64Counter;
        EXPECT_EQ(textOf(pMoney, "TextNeedMoney"), MoneyMgr::getBigForamt(c.i64Price)) << c.i64Counter;
    }
}

TEST_F(LotteryTest, AGoldDrawNeedsTheGoldAndCardRoom) {
    // Three counted draws make the price 8000, so 7999 is one short and 8000 is just enough.
    setGoldCounter(3);
    setMoney(501, 7999);
    LayerLotteryMoney* pMoney = open<LayerLotteryMoney>();
    ASSERT_NE(pMoney, nullptr);
    tapDraw(pMoney, "");
    EXPECT_TRUE(draws(11).empty());
    EXPECT_TRUE(hasHint("Not enough gold."));

    setMoney(501, 8000);
    // The gold now suffices, so a refusal can only come from the full card bag, 250 of 250.
    setCards(250, 250);
    advance(600);
    tapDraw(pMoney, "");
    EXPECT_TRUE(draws(11).empty());
    EXPECT_TRUE(hasHint(ReadConfigText(70)));

    setCards(249, 250);
    // Steps past the 500 ms tap wait, so the one free card place alone decides the next tap.
    advance(600);
    tapDraw(pMoney, "");
    ASSERT_EQ(draws(11).size(), 1u);
    EXPECT_TRUE(draws(11)[0].empty()) << "no parameter";
    EXPECT_TRUE(pMoney->getLock());
}

TEST_F(LotteryTest, FriendPointsShortOfTheirPriceAreRefusedSilently) {
    setMoney(kMoneyFriend, 149);
    LayerLotteryFriend* pFriend = open<LayerLotteryFriend>();
    ASSERT_NE(pFriend, nullptr);
    stepFrames(1);
    EXPECT_EQ(textOf(pFriend, "TextNeedFriend"), "150/149");
    EXPECT_EQ(colourOf(pFriend, "TextNeedFriend"), kRed);
    // Counted before the tap, so that hints already standing don't matter.
    const size_t nHints = hints().size();
    tapDraw(pFriend, "");
    EXPECT_TRUE(draws(12).empty());
    EXPECT_EQ(hints().size(), nHints) << "no hint at all";

    setMoney(kMoneyFriend, 150);
    stepFrames(1);
    EXPECT_EQ(textOf(pFriend, "TextNeedFriend"), "150/150");
    EXPECT_EQ(colourOf(pFriend, "TextNeedFriend"), kYellow);
    advance(600);
    tapDraw(pFriend, "");
    ASSERT_EQ(draws(12).size(), 1u);
    EXPECT_TRUE(draws(12)[0].empty());
}

TEST_F(LotteryTest, ThePremiumPricesTurnRedAndTheTenDrawIsRefusedBelow880) {
    // 879 still pays for a single draw but is one short of the ten-draw.
    setMoney(998, 879);
    LayerLotteryVas* pVas = open<LayerLotteryVas>();
    ASSERT_NE(pVas, nullptr);
    stepFrames(1);
    EXPECT_EQ(colourOf(pVas, "TextNeedVas1"), kYellow);
    EXPECT_EQ(colourOf(pVas, "TextNeedVas10"), kRed);
    tapDraw(pVas, "LayoutVas10");
    EXPECT_TRUE(draws(14).empty());
    EXPECT_TRUE(hasHint("Not enough gems."));
    EXPECT_FALSE(pVas->getLock());

    setMoney(998, 880);
    stepFrames(1);
    EXPECT_EQ(colourOf(pVas, "TextNeedVas10"), kYellow);
    // No 500 ms have been let pass since the refused tap, so a refusal must neither start the
    // button's wait nor keep the lock.
    tapDraw(pVas, "LayoutVas10");
    ASSERT_EQ(draws(14).size(), 1u);
    EXPECT_EQ(draws(14)[0], (std::vector<int32_t>{1}));
}

TEST_F(LotteryTest, TenDrawsNeedRoomForTenCardsWhileOneDrawNeedsRoomForOne) {
    // Ten more cards would make 251, over the limit of 250, while one makes 242 and fits.
    setCards(241, 250);
    LayerLotteryVas* pVas = open<LayerLotteryVas>();
    ASSERT_NE(pVas, nullptr);
    tapDraw(pVas, "LayoutVas10");
    EXPECT_TRUE(draws(14).empty());
    EXPECT_TRUE(hasHint(ReadConfigText(70)));
    EXPECT_FALSE(pVas->getLock());
    tapDraw(pVas, "LayoutVas1");
    ASSERT_EQ(draws(13).size(), 1u);
    EXPECT_EQ(draws(13)[0], (std::vector<int32_t>{1}));
}

TEST_F(LotteryTest, OneLockHoldsBothPremiumButtonsUntilTheAnswerAndEachButtonWaits500Ms) {
    LayerLotteryVas* pVas = open<LayerLotteryVas>();
    ASSERT_NE(pVas, nullptr);
    tapDraw(pVas, "LayoutVas1");
    ASSERT_TRUE(pVas->getLock());
    // With the time wait over, only the lock can stop the next tap.
    advance(600);
    tapDraw(pVas, "LayoutVas10");
    EXPECT_TRUE(draws(14).empty()) << "the one-draw's lock holds the ten-draw";

    answer(MSG_SMALL_ACTION_lottery_vas);
    EXPECT_FALSE(pVas->getLock());
    // Taken just before the tap with the clock standing still, so it equals the button's stamp.
    // The ten-draw tap refused by the lock a moment ago left no stamp, or this one would fail.
    const int64_t i64Accepted = clock().utcMs();
    tapDraw(pVas, "LayoutVas10");
    EXPECT_EQ(draws(14).size(), 1u);
    answer(MSG_SMALL_ACTION_lottery_vas10);
    tapDraw(pVas, "LayoutVas10");
    EXPECT_EQ(draws(14).size(), 1u) << "within 500 ms of its last accepted tap";
    // A tap refused for time must not take the lock: it sends no request, so no answer would come
    // to free it.
    EXPECT_FALSE(pVas->getLock());

    // The stamps belong to the buttons: a screen opened again waits for them too.
    pVas->removeFromParentAndCleanup(true);
    LayerLotteryVas* pAgain = open<LayerLotteryVas>();
    ASSERT_NE(pAgain, nullptr);
    EXPECT_FALSE(pAgain->getLock());
    // The limit is strict: at exactly 500 ms the tap is still refused, and at 501 it goes through.
    clock().setUtcMs(i64Accepted + 500);
    tapDraw(pAgain, "LayoutVas10");
    EXPECT_EQ(draws(14).size(), 1u);
    clock().setUtcMs(i64Accepted + 501);
    tapDraw(pAgain, "LayoutVas10");
    EXPECT_EQ(draws(14).size(), 2u);
}

TEST_F(LotteryTest, EachDrawAnswerFreesTheLockOfItsOwnScreen) {
    LayerLotteryMoney* pMoney = open<LayerLotteryMoney>();
    LayerLotteryFriend* pFriend = open<LayerLotteryFriend>();
    LayerLotteryVas* pVas = open<LayerLotteryVas>();
    ASSERT_TRUE(pMoney && pFriend && pVas);
    // Both premium answers free the one lock those buttons share, and the bless answer, which
    // belongs to none of these screens, frees nothing.
    const struct {
        int nAction;
        bool bMoney, bFriend, bVas;  // still locked after the answer
    } kAnswers[] = {
        {MSG_SMALL_ACTION_lottery_money, false, true, true},
        {MSG_SMALL_ACTION_lottery_friend, true, false, true},
        {MSG_SMALL_ACTION_lottery_vas, true, true, false},
        {MSG_SMALL_ACTION_lottery_vas10, true, true, false},
        {MSG_SMALL_ACTION_lottery_bless_color5, true, true, true},
    };
    for (const auto& c : kAnswers) {
        // All three are locked again for each case; otherwise a lock freed by an earlier answer
        // would hide what this one does.
        pMoney->setLock(true);
        pFriend->setLock(true);
        pVas->setLock(true);
        answer(c.nAction);
        EXPECT_EQ(pMoney->getLock(), c.bMoney) << c.nAction;
        EXPECT_EQ(pFriend->getLock(), c.bFriend) << c.nAction;
        EXPECT_EQ(pVas->getLock(), c.bVas) << c.nAction;
    }
}

}  // namespace
