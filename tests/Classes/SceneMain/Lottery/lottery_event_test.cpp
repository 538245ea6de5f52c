// The event lottery, the bless lottery and the summon shop: what each tap checks and sends, the
// one request at a time that the answer, a link break or a time-out frees, the reward tiers and
// the ranking, the bless bar, and the shop's buying window, prices and refresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/SceneMain/Lottery/LotteryWorld.h"
#include "Global/ConfigText.h"
#include "Global/RequestHold.h"
#include "Global/TimeHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/InstanceMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/Lottery/LayerLotteryBless.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/Lottery/LotteryDraw.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "SceneMain/Shop/LayerShopCallRefresh.h"
#include "Spine/ShaderEffect.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

namespace {

// Drives the draw screens and the summon shop with taps, then checks the requests that reach the
// scripted server, the hints raised and what the screens show. A test first stores the state a
// screen reads (event, money, cards or shop data), opens the screen, taps, and plays the server's
// part with a hand-made answer or a link break. Two separate guards run through the tests: a short
// interval between taps, and a lock or hold that lasts while a request is out. Both outlive the
// screen, so the waits between taps are chosen to let one guard lapse and show the other alone.
// The bless and shop fixtures build on the event fixture for its link and colour helpers.
constexpr int kMoneyBless = 140;
constexpr int kMoneyChips = 119;

class LotteryEventTest : public testing_support::LotteryWorld {
protected:
    // Event 1008 with these prices, running (and dungeon 10024, which it needs, passed).
    static void runEvent(int32_t nOne, int32_t nTen, bool bRunning = true) {
        ACTIVITY_INFO info{};
        info.nId = 1008;
        info.type = 1008;
        info.nStartSecond = 0;
        // The end lies a day after the present heartbeat and the start is 0, so the event is
        // within its time whenever a test calls this; only nRunning then decides whether it runs.
        info.nEndSecond = LoginMgr::getInstance()->getHeartbeat() + 86400;
        info.param1 = nOne;
        info.param2 = nTen;
        info.nRunning = bRunning ? 1 : 0;
        ActivitiesMgr::getInstance()->updateActivity(info, false);
        InstanceMgr::getInstance()->addInstanceInfo(ST_INSTANCE_LIST_INFO{10024, 0, 1});
    }
    static bool grey(engine::Node* pRoot, const std::string& strName) {
        auto* pView = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        // A missing image gives false too, the same as one in its normal colours.
        return pView && pView->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
    }
    // The link breaks (the network service's break); with bReconnect a new one comes up.
    void breakLink(bool bReconnect) {
        // The service's close handler is called directly, so what hangs on a break is freed before
        // this returns and no frames are needed.
        net()->onClosed();
        if (bReconnect) {
            EXPECT_TRUE(connectLink());
        }
    }
};

// --- event lottery ---------------------------------------------------------------------------

TEST_F(LotteryEventTest, TheEventsPricesAreShownAndSentWithParameter2) {
    runEvent(120, 1000);
    // One gem short of ten draws at 1000, but plenty for one at 120, so the two prices must differ
    // in colour.
    setMoney(998, 999);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(textOf(pLayer, "TextNeedVas1"), "120");
    EXPECT_EQ(textOf(pLayer, "TextNeedVas10"), "1000");
    EXPECT_EQ(colourOf(pLayer, "TextNeedVas1"), engine::Color3B(120, 80, 0));
    EXPECT_EQ(colourOf(pLayer, "TextNeedVas10"), engine::Color3B(190, 0, 0));

    tapDraw(pLayer, "LayoutVas10", "ImageViewOk");
    EXPECT_TRUE(draws(14).empty());
    EXPECT_TRUE(hasHint("Not enough gems."));
    // The refused ten-card draw took no lock, so the single draw can go out straight after it.
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    ASSERT_EQ(draws(13).size(), 1u);
    EXPECT_EQ(draws(13)[0], (std::vector<int32_t>{2}));
}

TEST_F(LotteryEventTest, TenDrawsNeedRoomForTenCardsAndOneDrawRoomForOne) {
    runEvent(120, 1000);
    // The limit is 250 cards. 240 + 10 fits exactly and 241 + 10 = 251 does not; for one draw 249
    // + 1 still fits and 250 + 1 does not.
    const struct {
        int nCards;
        bool bTen;
        bool bSent;
    } kCases[] = {
        {240, true, true}, {241, true, false}, {241, false, true}, {249, false, true}, {250, false, false},
    };
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    // Kept as a running total, because draws() returns the requests of the earlier cases as well.
    size_t nSent = 0;
    for (const auto& c : kCases) {
        setCards(c.nCards, 250);
        // No answer is played here, so the lock of the previous case is lifted by hand, and the
        // wait lets the tap interval pass. Without both, a later case would be silent for a reason
        // other than room.
        pLayer->setLock(false);
        advance(600);
        // Counted before the tap, so a draw that goes out can be shown to raise no new hint.
        const size_t nHints = hints().size();
        tapDraw(pLayer, c.bTen ? "LayoutVas10" : "LayoutVas1", "ImageViewOk");
        nSent += c.bSent ? 1 : 0;
        EXPECT_EQ(draws(13).size() + draws(14).size(), nSent) << c.nCards << (c.bTen ? " ten" : " one");
        if (c.bSent) {
            EXPECT_EQ(hints().size(), nHints) << c.nCards;
        } else {
            EXPECT_TRUE(hasHint(ReadConfigText(70))) << c.nCards;
        }
    }
}

TEST_F(LotteryEventTest, OneRequestPerTapUntilTheAnswerOrALinkBreakSharedWithThePremiumLottery) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    advance(400);
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    EXPECT_EQ(draws(13).size(), 1u) << "two taps 400 ms apart";
    // This is now a second after the first tap, past the tap interval, so only the lock can keep
    // the ten-card button silent.
    advance(600);
    tapDraw(pLayer, "LayoutVas10", "ImageViewOk");
    EXPECT_TRUE(draws(14).empty()) << "the other button is silent while the draw is out";
    EXPECT_TRUE(pLayer->getLock());

    // The premium lottery shares the lock: it stays silent too, also when opened now.
    LayerLotteryVas* pVas = open<LayerLotteryVas>();
    ASSERT_NE(pVas, nullptr);
    EXPECT_TRUE(pVas->getLock());
    tapDraw(pVas, "LayoutVas10", "ImageViewOk");
    EXPECT_TRUE(draws(14).empty());
    // Taken away before the event screen is reopened; the lock must not go with it.
    pVas->removeFromParentAndCleanup(true);

    // Closing and opening again keeps the draw out.
    pLayer->removeFromParentAndCleanup(true);
    pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(pLayer->getLock());

    // The answer frees the lock for the reopened screen, although the request was sent by the one
    // already removed.
    answer(MSG_SMALL_ACTION_lottery_vas, 0, 2);
    EXPECT_FALSE(pLayer->getLock());
    tapDraw(pLayer, "LayoutVas10", "ImageViewOk");
    ASSERT_EQ(draws(14).size(), 1u);
    EXPECT_EQ(draws(14)[0], (std::vector<int32_t>{2}));

    // A link break frees it, with no hint.
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    ASSERT_TRUE(pLayer->getLock());
    // The hints are counted to show that a break frees the lock silently, unlike the time-out,
    // which tells the player.
    const size_t nHints = hints().size();
    breakLink(false);
    EXPECT_FALSE(pLayer->getLock());
    EXPECT_EQ(hints().size(), nHints);
}

TEST_F(LotteryEventTest, AnAnswerThatNeverComesFreesTheDrawAfterItsTimeOutWithAHint) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    ASSERT_TRUE(pLayer->getLock());
    // Two waits bracket the time-out: still locked after 14 s, free after 15.3 s.
    advance(14000);
    EXPECT_TRUE(pLayer->getLock());
    advance(1300);
    EXPECT_FALSE(pLayer->getLock());
    // One more frame lets the hint raised by the time-out reach the screen.
    stepFrames(1);
    EXPECT_TRUE(hasHint(ReadConfigText(18)));
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    // Two in all: the first request, which was never answered, and the new one.
    EXPECT_EQ(draws(13).size(), 2u) << "the button works again";
}

TEST_F(LotteryEventTest, AClockSetBackDoesNotHoldTheButtonsUntilItCatchesUp) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    // Answered at once, so the lock is free and only the stamp of the last tap could still hold
    // the button.
    answer(MSG_SMALL_ACTION_lottery_vas, 0, 2);
    ASSERT_EQ(draws(13).size(), 1u);
    // The stamp now lies an hour in the future. A plain "now minus stamp" would be about -3600000
    // ms, below the interval, and would keep the button silent for an hour.
    clock().setUtcMs(clock().utcMs() - 3600000LL);
    // Stores the event again with its end counted from the heartbeat as it is after the clock
    // moved.
    runEvent(120, 1000);
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    EXPECT_EQ(draws(13).size(), 2u);
}

// Read as an unsigned 32-bit number, -5 would be 4294967291. The screen shows "-" in the red of a
// price that cannot be paid, and a tap neither sends nor takes the lock.
TEST_F(LotteryEventTest, APriceBelowZeroIsRefusedAndNeverShownAsAHugeNumber) {
    runEvent(-5, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(textOf(pLayer, "TextNeedVas1"), "-");
    EXPECT_TRUE(logs().contains("CHECKF(nPrice >= 0)"));
    EXPECT_EQ(colourOf(pLayer, "TextNeedVas1"), engine::Color3B(190, 0, 0));
    tapDraw(pLayer, "LayoutVas1", "ImageViewOk");
    EXPECT_TRUE(draws(13).empty());
    EXPECT_FALSE(pLayer->getLock());
}

TEST_F(LotteryEventTest, TheRewardTiersReadByRankStart) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pLayer, "ListViewAwardList"));
    ASSERT_NE(pList, nullptr);
    std::vector<std::string> vecRank;
    std::vector<size_t> vecAwards;
    for (engine::ui::Widget* pRow : pList->getItems()) {
        vecRank.push_back(textOf(pRow, "TextRank"));
        auto* pAwards = dynamic_cast<engine::ui::ListView*>(seek(pRow, "ListViewAward"));
        // 99 marks a row without an award list, so it cannot pass for a real count.
        vecAwards.push_back(pAwards ? pAwards->getItems().size() : 99);
    }
    const std::string strRank = ReadConfigText(225);
    // A tier that covers a single rank shows one number, the others a range. The configured text
    // goes into the failure message, as the wording comes from it.
    EXPECT_EQ(vecRank, (std::vector<std::string>{"Rank 1", "Rank 2-3", "Rank 4-10", "Rank 11-50"})) << strRank;
    EXPECT_EQ(vecAwards, (std::vector<size_t>{2, 2, 3, 1})) << "pairs with a type and a count";
}

TEST_F(LotteryEventTest, ThePoolShowsItsCardsInARowFourAndAHalfTilesWide) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    auto* pScroll = dynamic_cast<engine::ui::ScrollView*>(seek(pLayer, "ScrollViewPokerList"));
    ASSERT_NE(pScroll, nullptr);
    ASSERT_EQ(pScroll->getChildrenCount(), 6u) << "six cards, six empty slots";
    // The inner container is as wide as its six cards, so a sixth of it is one tile.
    const float fTile = pScroll->getInnerContainerSize().width / 6;
    // The view is 4.6 tiles wide, which leaves a tile cut off at the edge: with tiles of 100, 460
    // of 600 can be seen.
    EXPECT_FLOAT_EQ(pScroll->getContentSize().width, fTile * 4.6f);

    testing_support::tap(pScroll->getChildren().at(0));
    stepFrames(1);
    EXPECT_NE(m_pScene->getChildByName("LayerPokerBook"), nullptr) << "a card's icon opens its page";
}

TEST_F(LotteryEventTest, TheFirstRankingPageReplacesTheListAndLaterPagesAppend) {
    runEvent(120, 1000);
    // Set before the screen opens, since the player's own row takes its name from here and not
    // from the ranking answer.
    LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Me");
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    // Builds one ranking page. nSelf is the player's own score, the byte after it tells a first
    // page from a later one, and nRank is the rank of the first row, counted up row by row.
    auto page = [](int32_t nSelf, bool bFirst, std::initializer_list<std::pair<const char*, int32_t>> rows, int nRank) {
        msg_body::Body body;
        body.i16(1).i16(0).i32(nSelf).i8(bFirst ? 1 : 0).i8(0).i16(static_cast<int16_t>(rows.size()));
        for (const auto& row : rows) body.zeros(12).i32(nRank++).i32(row.second).text(row.first, 32);
        msg_body::apply(5206, body);
    };
    // Reads the list as it stands at each call, one string per row: the rank and name share a
    // text, so Ann's row gives "1.Ann 30".
    auto rows = [&] {
        std::vector<std::string> out;
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pLayer, "ListViewRank"));
        if (pList)
            for (engine::ui::Widget* pRow : pList->getItems())
                out.push_back(textOf(pRow, "TextRankName") + " " + textOf(pRow, "TextScore"));
        return out;
    };
    page(7, true, {{"Ann", 30}, {"Bo", 20}}, 1);
    // Not marked as first, so Cy is added below the two rows already there, with rank 3 carrying
    // on from them.
    page(7, false, {{"Cy", 10}}, 3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1.Ann 30", "2.Bo 20", "3.Cy 10"}));
    EXPECT_EQ(textOf(seek(pLayer, "LayoutMyInfo"), "TextRankName"), "Me");
    EXPECT_EQ(textOf(seek(pLayer, "LayoutMyInfo"), "TextScore"), "7");
    // A first page again: the three old rows go, and the own score changes from 7 to 9 with it.
    page(9, true, {{"Dee", 50}}, 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"1.Dee 50"}));
    EXPECT_EQ(textOf(seek(pLayer, "LayoutMyInfo"), "TextScore"), "9");
}

TEST_F(LotteryEventTest, TheRankingIsAskedForEveryFiveSecondsOnlyWhileShown) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(sent(5206, 1).size(), 1u) << "the first frame asks at once";
    // Opening already took 300 ms, so this stands at 4.3 s, short of the five; the next wait
    // brings it to 5.5 s and the second request.
    advance(4000);
    EXPECT_EQ(sent(5206, 1).size(), 1u);
    advance(1200);
    EXPECT_EQ(sent(5206, 1).size(), 2u);
    pLayer->setVisible(false);
    // Twelve seconds would be time for two more requests if the hidden screen still asked.
    advance(12000);
    EXPECT_EQ(sent(5206, 1).size(), 2u) << "hidden: no polling";
    pLayer->setVisible(true);
    // The interval ran out while hidden, so a single frame is enough for the next request.
    stepFrames(1);
    EXPECT_EQ(sent(5206, 1).size(), 3u);
}

TEST_F(LotteryEventTest, TheEventsEndClosesTheScreenWithinASecond) {
    runEvent(120, 1000);
    LayerLotteryActivity* pLayer = open<LayerLotteryActivity>();
    ASSERT_NE(pLayer, nullptr);
    // Two seconds cover more than one of the screen's checks, so it is shown to stay open while
    // the event runs.
    advance(2000);
    EXPECT_EQ(m_pScene->getChildByName("LayerLotteryActivity"), pLayer);
    // The end time is still a day away; the cleared running flag alone closes the screen.
    runEvent(120, 1000, false);
    advance(1500);
    EXPECT_EQ(m_pScene->getChildByName("LayerLotteryActivity"), nullptr);
}

// --- bless lottery ---------------------------------------------------------------------------

class LotteryBlessTest : public LotteryEventTest {
protected:
    static float barPercent(engine::Node* pLayer) {
        auto* pBar = dynamic_cast<engine::ui::LoadingBar*>(seek(pLayer, "LoadingBarBless"));
        // -1 marks a missing bar, which no real percentage can match.
        return pBar ? pBar->getPercent() : -1;
    }
};

TEST_F(LotteryBlessTest, ThePricesTurnRedBelowTheirPointsAndAShortDrawIsRefused) {
    // One point below the 3000 of the orange draw, so both prices are out of reach.
    setMoney(kMoneyBless, 2999);
    LayerLotteryBless* pLayer = open<LayerLotteryBless>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(colourOf(pLayer, "TextNeedBlessColor5"), engine::Color3B(190, 0, 0));
    EXPECT_EQ(colourOf(pLayer, "TextNeedBlessColor6"), engine::Color3B(190, 0, 0));
    EXPECT_EQ(textOf(pLayer, "TextBless"), "2999");
    EXPECT_FALSE(shown(pLayer, "ImageViewMax"));
    tapDraw(pLayer, "LayoutColor5", "ImageViewOk");
    EXPECT_TRUE(hasHint("Not enough blessing."));
    EXPECT_FALSE(pLayer->isAnimating());
    // A draw is sent only after the bar has run down, so the test waits longer than that run
    // before it says nothing went out.
    advance(600);
    EXPECT_TRUE(draws(15).empty());

    // Having exactly the price is enough: 3000 clears the orange draw, while the gold one still
    // needs 10000.
    setMoney(kMoneyBless, 3000);
    stepFrames(1);
    EXPECT_EQ(colourOf(pLayer, "TextNeedBlessColor5"), engine::Color3B(120, 80, 0));
    EXPECT_EQ(colourOf(pLayer, "TextNeedBlessColor6"), engine::Color3B(190, 0, 0));
}

TEST_F(LotteryBlessTest, AGoldDrawRunsTheBarDownAndThenSendsOnce) {
    // 10000 fills the bar, and the full mark takes the place of the number until the bar starts to
    // move.
    setMoney(kMoneyBless, 10000);
    LayerLotteryBless* pLayer = open<LayerLotteryBless>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_TRUE(shown(pLayer, "ImageViewMax"));
    EXPECT_FALSE(shown(pLayer, "TextBless"));
    EXPECT_FLOAT_EQ(barPercent(pLayer), 100.0f);

    tapDraw(pLayer, "LayoutColor6", "ImageViewOk");
    EXPECT_TRUE(pLayer->isAnimating());
    EXPECT_FALSE(shown(pLayer, "ImageViewMax"));
    EXPECT_TRUE(shown(pLayer, "TextBless"));
    advance(100);
    EXPECT_TRUE(draws(16).empty()) << "nothing is sent while the bar runs";
    EXPECT_GT(barPercent(pLayer), 0.0f);
    tapDraw(pLayer, "LayoutColor6", "ImageViewOk");  // 300 ms after the first: ignored
    advance(300);
    EXPECT_FALSE(pLayer->isAnimating());
    EXPECT_FLOAT_EQ(barPercent(pLayer), 0.0f);
    // The screen already shows 10000 - 10000 = 0 although the stored money is unchanged; the
    // answer decides whether that stands.
    EXPECT_EQ(textOf(pLayer, "TextBless"), "0");
    ASSERT_EQ(draws(16).size(), 1u);
    EXPECT_TRUE(draws(16)[0].empty()) << "no parameter";
    EXPECT_TRUE(pLayer->getLock());
    // A second later the tap interval no longer counts, so the lock alone has to stop this tap;
    // the 400 ms after it would be enough for a bar to run and send.
    advance(1000);
    tapDraw(pLayer, "LayoutColor6", "ImageViewOk");
    advance(400);
    EXPECT_EQ(draws(16).size(), 1u) << "locked until the answer";

    // Confirmed: the points the server reports, and the buttons work again.
    setMoney(kMoneyBless, 0);
    answer(MSG_SMALL_ACTION_lottery_bless_color6);
    stepFrames(1);
    EXPECT_FALSE(pLayer->getLock());
    EXPECT_EQ(textOf(pLayer, "TextBless"), "0");
}

TEST_F(LotteryBlessTest, AnOrangeDrawRunsTheBarFromHalfToAFifth) {
    // The bar counts to 10000: 5000 is 50 percent, and 5000 - 3000 = 2000 leaves 20.
    setMoney(kMoneyBless, 5000);
    LayerLotteryBless* pLayer = open<LayerLotteryBless>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_FLOAT_EQ(barPercent(pLayer), 50.0f);
    tapDraw(pLayer, "LayoutColor5", "ImageViewOk");
    advance(400);
    EXPECT_FLOAT_EQ(barPercent(pLayer), 20.0f);
    EXPECT_EQ(draws(15).size(), 1u);
}

TEST_F(LotteryBlessTest, ARefusedOrLostDrawPutsTheBarBackWhereItWas) {
    // More than the bar can hold: the bar stops at 100 percent, but the number is worked out from
    // the real points, 12000 - 10000 = 2000.
    setMoney(kMoneyBless, 12000);
    LayerLotteryBless* pLayer = open<LayerLotteryBless>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_FLOAT_EQ(barPercent(pLayer), 100.0f) << "clamped to the bar";
    tapDraw(pLayer, "LayoutColor6", "ImageViewOk");
    advance(400);
    ASSERT_EQ(draws(16).size(), 1u);
    EXPECT_EQ(textOf(pLayer, "TextBless"), "2000");
    // Result 1 refuses the draw. No points were taken from the stored money, so the number, the
    // bar and the full mark all go back to 12000.
    answer(MSG_SMALL_ACTION_lottery_bless_color6, 1);
    stepFrames(1);
    EXPECT_EQ(textOf(pLayer, "TextBless"), "12000");
    EXPECT_FLOAT_EQ(barPercent(pLayer), 100.0f);
    EXPECT_TRUE(shown(pLayer, "ImageViewMax"));

    // Lets the tap interval pass, so that the next draw is not dropped.
    advance(600);
    tapDraw(pLayer, "LayoutColor5", "ImageViewOk");
    advance(400);
    ASSERT_EQ(draws(15).size(), 1u);
    EXPECT_EQ(textOf(pLayer, "TextBless"), "9000");
    // No answer will come for this draw, so the break has to undo the shown 12000 - 3000 = 9000
    // and free the lock.
    breakLink(false);
    stepFrames(1);
    EXPECT_FALSE(pLayer->getLock());
    EXPECT_EQ(textOf(pLayer, "TextBless"), "12000");
}

TEST_F(LotteryBlessTest, AFullRosterIsRefusedBeforeTheBarMoves) {
    // There are points enough for either draw, so the full roster is the only ground for refusal.
    setMoney(kMoneyBless, 10000);
    setCards(250, 250);
    LayerLotteryBless* pLayer = open<LayerLotteryBless>();
    ASSERT_NE(pLayer, nullptr);
    tapDraw(pLayer, "LayoutColor5", "ImageViewOk");
    EXPECT_TRUE(hasHint(ReadConfigText(70)));
    EXPECT_FALSE(pLayer->isAnimating());
    EXPECT_FLOAT_EQ(barPercent(pLayer), 100.0f);
}

// --- summon shop -----------------------------------------------------------------------------

class ShopCallTest : public LotteryEventTest {
protected:
    // The shop's data as the 5203 answer stores it: open for buying unless bClosed, the offer
    // running out in nLeft seconds.
    static void setShop(bool bClosed, uint32_t unLeft, uint32_t unFirstPrice = 500, int16_t sAction = 1) {
        const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
        msg_body::Body body;
        // Two times follow the header: when buying opens and when the offer runs out. Closed puts
        // both unLeft seconds ahead; open puts the first 10 seconds in the past.
        body.i16(sAction).i16(0).u32(bClosed ? unNow + unLeft : unNow - 10).u32(unNow + unLeft);
        for (int i = 0; i < 12; ++i) body.u32(i % 2 ? 2001 : 3001);
        // Offer 0 takes the price under test and the others cost 100 times their place counted
        // from one: offer 1 costs 200 and offer 3 costs 400.
        for (int i = 0; i < 12; ++i) body.u32(i == 0 ? unFirstPrice : 100u * static_cast<uint32_t>(i + 1));
        msg_body::apply(5203, body);
    }
    static void giveTicket() { ItemMgr::getInstance()->addItem(ITEM_INFO{700001, 10039, 1, 0}); }
    static engine::ui::Widget* row(engine::Node* pShop, int nIndex) {
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods"));
        // An index past the end, or a shop without its list, gives null.
        return pList && nIndex < static_cast<int>(pList->getItems().size()) ? pList->getItems()[static_cast<size_t>(nIndex)]
                                                                             : nullptr;
    }
};

TEST_F(ShopCallTest, OutsideTheBuyingWindowEveryOfferIsGreyAndNothingIsSent) {
    // 5 * 3600 + 7 * 60 + 9 = 18429 seconds, which the countdown must show as 05:07:09.
    setShop(true, 5 * 3600 + 7 * 60 + 9);
    // With a ticket in hand, the grey refresh button and its hint can only come from the closed
    // window.
    giveTicket();
    LayerShopCall* pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    ASSERT_EQ(dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods"))->getItems().size(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(grey(row(pShop, i), "ImageViewCall")) << i;
    EXPECT_TRUE(shown(pShop, "LayoutTime"));
    EXPECT_FALSE(shown(pShop, "LayoutCount"));
    EXPECT_EQ(textOf(pShop, "TextTime"), "05:07:09");
    EXPECT_TRUE(grey(pShop, "ImageViewRefresh"));

    tapDraw(pShop, "", "ImageViewRefresh");
    EXPECT_TRUE(hasHint(ReadConfigText(104)));
    EXPECT_EQ(m_pScene->getChildByName("LayerShopCallRefresh"), nullptr);
    tapDraw(row(pShop, 1), "", "ImageViewCall");
    EXPECT_TRUE(hasHint(ReadConfigText(177)));
    EXPECT_TRUE(sent(5203).empty());

    // Past the refresh time, before new data: the countdown stands at zero. The clock jumps
    // (six hours of frames would take minutes under the sanitizers), then a second of frames.
    clock().advance(6 * 3600 * 1000LL);
    // The countdown needs frames to catch up with the jump, and it must stop at zero instead of
    // going negative.
    advance(1000);
    EXPECT_EQ(textOf(pShop, "TextTime"), "00:00:00");
}

TEST_F(ShopCallTest, TheRefreshNeedsATicketAndThenAsksFirst) {
    setShop(false, 3600);
    LayerShopCall* pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    EXPECT_TRUE(shown(pShop, "LayoutCount"));
    EXPECT_FALSE(shown(pShop, "LayoutTime"));
    // The window is open here, so the button is grey for want of a ticket, and the hint differs
    // from the one for a closed shop.
    EXPECT_TRUE(grey(pShop, "ImageViewRefresh"));
    tapDraw(pShop, "", "ImageViewRefresh");
    EXPECT_TRUE(hasHint(ReadConfigText(192)));
    EXPECT_EQ(m_pScene->getChildByName("LayerShopCallRefresh"), nullptr);

    giveTicket();
    stepFrames(1);
    EXPECT_FALSE(grey(pShop, "ImageViewRefresh")) << "back to its normal look once a refresh can be had";
    tapDraw(pShop, "", "ImageViewRefresh");
    auto* pDialog = dynamic_cast<LayerShopCallRefresh*>(m_pScene->getChildByName("LayerShopCallRefresh"));
    ASSERT_NE(pDialog, nullptr);
    // Time passes with the dialog open, to show that opening it sends nothing even late.
    advance(400);
    EXPECT_TRUE(sent(5203).empty()) << "only the confirmation sends";
    tapDraw(pDialog, "", "ImageViewOk");
    const auto vecSent = sent(5203);
    ASSERT_EQ(vecSent.size(), 1u);
    EXPECT_EQ(vecSent[0].action(), 3);
    EXPECT_EQ(fieldAt<int32_t>(vecSent[0].body, 4), 0);
    EXPECT_EQ(vecSent[0].body.size(), 108u);
    advance(600);
    EXPECT_EQ(m_pScene->getChildByName("LayerShopCallRefresh"), nullptr) << "the dialog closes";
    // The hold belongs to the class and not to the dialog or one shop screen, so it is still out
    // after the dialog has gone.
    EXPECT_TRUE(LayerShopCall::getHold().isHeld());
    // New shop data frees the hold, though it comes as action 1 and the request was action 3.
    setShop(false, 6 * 3600);  // the new offer
    EXPECT_FALSE(LayerShopCall::getHold().isHeld());
}

TEST_F(ShopCallTest, PricesUseThousandsSeparatorsAndTurnRedWhenShort) {
    // One chip short of offer 0 at 1234567, so the check is made at its very edge.
    setMoney(kMoneyChips, 1234566);
    setShop(false, 3600, 1234567);
    LayerShopCall* pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(textOf(row(pShop, 0), "TextSpend"), "1,234,567");
    EXPECT_EQ(colourOf(row(pShop, 0), "TextSpend"), engine::Color3B(0xFE, 0x42, 0x02));
    EXPECT_TRUE(grey(row(pShop, 0), "ImageViewCall"));
    // Price colour and button are settled row by row: offer 1 at 200 stays as it was beside the
    // one that is too dear.
    EXPECT_NE(colourOf(row(pShop, 1), "TextSpend"), engine::Color3B(0xFE, 0x42, 0x02));
    EXPECT_FALSE(grey(row(pShop, 1), "ImageViewCall"));
    EXPECT_EQ(textOf(pShop, "TextMaxSpend"), MoneyMgr::getBigForamt(1234566));
    EXPECT_EQ(textOf(row(pShop, 1), "TextGoodName"), "Ranger");

    tapDraw(row(pShop, 0), "", "ImageViewCall");
    EXPECT_TRUE(hasHint("Not enough card chips."));
    EXPECT_TRUE(sent(5203).empty());
}

TEST_F(ShopCallTest, ADoubleTapBuysOnceAndTheAnswerOrABreakFreesTheShop) {
    setShop(false, 3600);
    LayerShopCall* pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    tapDraw(row(pShop, 3), "", "ImageViewCall");
    advance(200);
    tapDraw(row(pShop, 3), "", "ImageViewCall");
    auto vecSent = sent(5203, 2);
    ASSERT_EQ(vecSent.size(), 1u);
    // The request names the offer by its index in the list, counted from zero.
    EXPECT_EQ(fieldAt<int32_t>(vecSent[0].body, 4), 3);

    setShop(false, 3600, 500, 2);  // the purchase's answer
    // No wait is needed after an answer: the tap that was dropped before it goes through right
    // away.
    tapDraw(row(pShop, 3), "", "ImageViewCall");
    EXPECT_EQ(sent(5203, 2).size(), 2u);
    // A new link is brought up at once, since the next purchase needs one to reach the server.
    breakLink(true);
    tapDraw(row(pShop, 3), "", "ImageViewCall");
    EXPECT_EQ(sent(5203, 2).size(), 3u) << "a break frees the shop";

    // Closed and opened again with the purchase out: still held.
    pShop->removeFromParentAndCleanup(true);
    pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    tapDraw(row(pShop, 3), "", "ImageViewCall");
    // Still three: the hold of the third purchase outlives the screen that sent it.
    EXPECT_EQ(sent(5203, 2).size(), 3u);
}

TEST_F(ShopCallTest, AFullRosterBuysNothing) {
    setCards(250, 250);  // (which forgets the shop too)
    setShop(false, 3600);
    LayerShopCall* pShop = open<LayerShopCall>();
    ASSERT_NE(pShop, nullptr);
    // Offer 2 costs 300 against the 5000 chips of the set-up and the window is open, so only the
    // lack of room can refuse it.
    tapDraw(row(pShop, 2), "", "ImageViewCall");
    EXPECT_TRUE(hasHint(ReadConfigText(70)));
    EXPECT_TRUE(sent(5203).empty());
}

}  // namespace
