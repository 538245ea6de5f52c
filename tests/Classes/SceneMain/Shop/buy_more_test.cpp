// The quantity picker: the count's steps and limits, the totals it shows, the purchase it sends,
// and its long presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "Classes/SceneMain/ScreenWorld.h"
#include "Global/ConfigText.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/WidgetGoods.h"
#include "input/EventDispatcher.h"
#include "input/Touch.h"
#include "support/Harness.h"
#include "ui/ListView.h"

namespace {

using testing_support::tap;

// Sample rows: 4001 sells 10 exp potions for 50 PvP coins (135) and 20 card chips (119); 4006
// sells one ticket for nothing; 4008 a million tickets for nothing.
constexpr unsigned kTwoPrices = 4001;
constexpr unsigned kFree = 4006;
constexpr unsigned kHuge = 4008;

// Tests here usually set the money first, open the picker with open(), and then either call its
// count methods directly or tap its named widgets, so both the arithmetic and the button wiring
// are exercised.
class BuyMoreTest : public testing_support::ScreenWorld {
protected:
    // The main scene is made on the first call and reused afterwards. A null picker is handed back
    // rather than added to the scene, so the caller has to assert on the result before using it.
    LayerBuyMore* open(unsigned idGoods) {
        if (!m_pScene) m_pScene = openMain();
        LayerBuyMore* pPicker = LayerBuyMore::createWithGoodId(idGoods);
        if (pPicker) m_pScene->addChild(pPicker);
        advance(300);
        return pPicker;
    }
    // The numbers of the price tiles, in list order.
    static std::vector<int64_t> prices(LayerBuyMore* pPicker) {
        // The result is empty both when the list is not found and when it holds no goods tiles.
        std::vector<int64_t> out;
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pPicker, "ListViewSpend"));
        if (!pList) return out;
        for (engine::ui::Widget* pItem : pList->getItems())
            if (auto* pTile = dynamic_cast<WidgetGoods*>(pItem)) out.push_back(pTile->getGoodsNum());
        return out;
    }
    // Null until a scene is running, which is how open() knows whether it has to make one.
    SceneMain* m_pScene = nullptr;
};

TEST_F(BuyMoreTest, TheCountStaysWithinOneAndWhatThePlayerCanPayAndTheTotalsFollowIt) {
    // The scarcer currency sets the limit: 200 / 50 pays for 4 units and 1000 / 20 for 50, so the
    // count may reach 4.
    setMoney(135, 200);   // 4 units
    setMoney(119, 1000);  // 50 units
    LayerBuyMore* pPicker = open(kTwoPrices);
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(pPicker->getBuyNum(), 1);
    EXPECT_EQ(prices(pPicker), (std::vector<int64_t>{50, 20}));

    // The rows build on each other, so their order matters: 1, 2, 3, then 3 + 17 = 20 is cut to 4,
    // it stays at 4, then 4 - 101 = -97 is raised to 1, it stays at 1, and the last step gives 3.
    const struct {
        const char* pszStep;
        bool bAdd;
        int nStep;
        int nCount;
    } kSteps[] = {
        {"+1", true, 1, 2},    {"+1", true, 1, 3},          {"+17 stops at the 4 affordable", true, 17, 4},
        {"+1 at the top", true, 1, 4}, {"-101", false, 101, 1}, {"-1 at 1", false, 1, 1},
        {"+2", true, 2, 3},
    };
    for (const auto& s : kSteps) {
        SCOPED_TRACE(s.pszStep);
        if (s.bAdd)
            pPicker->addBuyNum(s.nStep);
        else
            pPicker->decBuyNum(s.nStep);
        EXPECT_EQ(pPicker->getBuyNum(), s.nCount);
        EXPECT_EQ(textOf(pPicker, "TextAddNum"), std::to_string(s.nCount));
        // One unit of the row is 10 potions, so at a count of 4 the name shows x40 and the two
        // price tiles show 200 and 80.
        EXPECT_EQ(textOf(pPicker, "TextBuyGoodsName"), "Exp potion x" + std::to_string(10 * s.nCount));
        EXPECT_EQ(prices(pPicker), (std::vector<int64_t>{50 * s.nCount, 20 * s.nCount}));
    }

    // The coins dropped to 3 units' worth since: the next tap on "+" brings the count down to 3.
    pPicker->addBuyNum(1);
    ASSERT_EQ(pPicker->getBuyNum(), 4);
    setMoney(135, 150);
    // The limit is worked out at the tap from the money held then: 4 + 1 = 5 is cut to 150 / 50 =
    // 3, so a tap on "+" can also lower the count.
    tap(seek(pPicker, "ImageViewAdd"));
    EXPECT_EQ(pPicker->getBuyNum(), 3);
    tap(seek(pPicker, "ImageViewDec"));
    EXPECT_EQ(pPicker->getBuyNum(), 2);
}

TEST_F(BuyMoreTest, ALongPressStepsBy1Then7Then17Then101) {
    const struct {
        // The times stand in pairs on either side of each threshold, which shows that a step
        // begins exactly at 1000, 3000 and 7000 ms.
        int nMs, nStep;
    } kCases[] = {{0, 1}, {999, 1}, {1000, 7}, {2999, 7}, {3000, 17}, {6999, 17}, {7000, 101}, {60000, 101}};
    LayerBuyMore* pPicker = open(kFree);
    ASSERT_NE(pPicker, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nMs);
        EXPECT_EQ(LayerBuyMore::getLongPressStep(c.nMs), c.nStep);
        // Adding and then taking away the same step brings the count back to where it was, so
        // these rows do not depend on each other.
        const int nBefore = pPicker->getBuyNum();
        pPicker->pressedLongAddBuyNum(nullptr, c.nMs);
        EXPECT_EQ(pPicker->getBuyNum(), nBefore + c.nStep) << "no price: no upper limit";
        pPicker->pressedLongDecBuyNum(nullptr, c.nMs);
        EXPECT_EQ(pPicker->getBuyNum(), nBefore);
    }
    // Puts the count at its minimum of 1, whatever the loop left, so that the check after the hold
    // measures the hold alone.
    pPicker->decBuyNum(1000);
    // Held on the "+" button for 1.6 s: the repeats start after half a second.
    testing_support::hold(seek(pPicker, "ImageViewAdd"), 1600);
    // Going from 1 to more than 3 takes more than two single steps, which one plain tap could not
    // give.
    EXPECT_GT(pPicker->getBuyNum(), 3);
    EXPECT_TRUE(prices(pPicker).empty());
}

TEST_F(BuyMoreTest, ALongPressEndsWhenThePickerCloses) {
    LayerBuyMore* pPicker = open(kFree);
    ASSERT_NE(pPicker, nullptr);
    engine::Node* pAdd = seek(pPicker, "ImageViewAdd");
    // Taken while the button is still in the scene, because the same point is needed for the
    // release after the picker has left it.
    const engine::Vec2 at = testing_support::worldCenter(pAdd);
    auto* pDispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Pressed and held; the picker closes under the finger (as when the server's answer closes
    // it) and the repeats stop with it.
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, 1, at);
    advance(900);
    const int nCount = pPicker->getBuyNum();
    // Shows that the repeats had begun; without this, the unchanged count checked later would
    // prove nothing.
    EXPECT_GT(nCount, 1);
    // Removing the picker drops its parent's reference. This extra one keeps the object alive so
    // that its count can still be read, and release() at the end balances it.
    pPicker->retain();
    pPicker->removeFromParent();
    advance(3000);
    EXPECT_EQ(pPicker->getBuyNum(), nCount);
    pDispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, 1, at);
    pPicker->release();
}

TEST_F(BuyMoreTest, TotalsAreSixtyFourBitAndTheCountNeverWraps) {
    LayerBuyMore* pPicker = open(kHuge);
    ASSERT_NE(pPicker, nullptr);
    pPicker->addBuyNum(INT_MAX);
    EXPECT_EQ(pPicker->getBuyNum(), INT_MAX) << "1 + INT_MAX stops at INT_MAX";
    // The total is 2147483647 * 1000000, far beyond 32 bits, so it has to be multiplied as a
    // 64-bit number although the count itself is an int.
    EXPECT_EQ(textOf(pPicker, "TextBuyGoodsName"), "Market ticket x2147483647000000");
    pPicker->addBuyNum(101);
    EXPECT_EQ(pPicker->getBuyNum(), INT_MAX);
}

TEST_F(BuyMoreTest, BuySendsTheWholeCountOnceAndShortMoneySendsNothing) {
    setMoney(135, 10);  // not even one unit
    setMoney(119, 1000);
    LayerBuyMore* pPicker = open(kTwoPrices);
    ASSERT_NE(pPicker, nullptr);
    pPicker->addBuyNum(5);
    // 10 coins pay for 10 / 50 = 0 units, yet the count never goes below 1, so refusing the
    // purchase is left to the buy button.
    EXPECT_EQ(pPicker->getBuyNum(), 1);
    tap(seek(pPicker, "ImageViewBuy"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_money_info, 135, 4)));
    EXPECT_TRUE(sent(5110).empty());
    EXPECT_EQ(m_pScene->getChildByName("LayerBuyMore"), pPicker);

    // Now 500 / 50 = 10 units are affordable, so 1 + 2 = 3 is not cut.
    setMoney(135, 500);
    pPicker->addBuyNum(2);
    tap(seek(pPicker, "ImageViewBuy"));
    const std::vector<gameserver::ClientFrame> vecBuy = sent(5110);
    // Three units travel as one frame with the count at offset 8, not as three frames.
    ASSERT_EQ(vecBuy.size(), 1u);
    EXPECT_EQ(fieldAt<int16_t>(vecBuy[0].body, 0), 1) << "buy";
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 4), static_cast<int32_t>(kTwoPrices));
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 8), 3);
    advance(300);
    EXPECT_EQ(m_pScene->getChildByName("LayerBuyMore"), nullptr) << "closed once sent";
}

TEST_F(BuyMoreTest, AnOrePriceCountsInWholeOre) {
    // Row 4009 costs 10 ore; the money manager keeps ore in 1/120 parts.
    setMoney(503, 50 * 120 + 119);
    LayerBuyMore* pPicker = open(4009);
    ASSERT_NE(pPicker, nullptr);
    // 50 * 120 + 119 parts make 50 whole ore with 119 parts left over, and 50 / 10 = 5, so 1 + 100
    // is cut to 5.
    pPicker->addBuyNum(100);
    EXPECT_EQ(pPicker->getBuyNum(), 5) << "50 whole ore pay for 5";
    tap(seek(pPicker, "ImageViewBuy"));
    const std::vector<gameserver::ClientFrame> vecBuy = sent(5110);
    ASSERT_EQ(vecBuy.size(), 1u);
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 8), 5);
}

TEST_F(BuyMoreTest, AKeyThatIsNoRowOpensNothing) {
    m_pScene = runMainScene();
    EXPECT_EQ(LayerBuyMore::createWithGoodId(0), nullptr);
    EXPECT_EQ(LayerBuyMore::createWithGoodId(999999), nullptr);
    // This log line belongs to key 0, which is stopped by a precondition; 999999 passes that check
    // and still yields null.
    EXPECT_TRUE(logs().contains("CHECKF(idGoods != 0)"));
}

}  // namespace
