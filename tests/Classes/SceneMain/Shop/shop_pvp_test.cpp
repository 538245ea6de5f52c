// The PvP shops: the rows of each shop type, prices and their colours, card goods bought at once
// and other goods through the quantity picker, the cross tab's switch and the balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Mgr/PokerMgr.h"
#include "SaveData/SaveData.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/LayerShopPvp.h"
#include "support/Harness.h"
#include "ui/ListView.h"
#include "ui/TextBMFont.h"

namespace {

using testing_support::tap;

// Each test opens the main scene once and puts a shop on it. The rows are then found by goods key,
// which each buy button carries as its tag, so a check doesn't depend on a row's place in the
// list.
class ShopPvpTest : public testing_support::ScreenWorld {
protected:
    // The last balance is a static of the shop class, so it outlives both the layer and the test.
    // Without the reset, a test would start from the figure an earlier one left.
    void SetUp() override {
        ScreenWorld::SetUp();
        LayerShopPvp::s_i64LastBalance = 0;
    }
    // The scene is made on the first call and kept, so a test can remove its shop and open another
    // on the same scene. A failed create comes back as null, which callers assert on before using
    // the shop.
    LayerShopPvp* open() {
        if (!m_pScene) m_pScene = openMain();
        LayerShopPvp* pShop = LayerShopPvp::create();
        if (pShop) m_pScene->addChild(pShop);
        advance(400);
        return pShop;
    }
    // The search goes through the page first because both pages are asked for a list of the same
    // name. The result is null when the node found is not a ListView.
    static engine::ui::ListView* list(LayerShopPvp* pShop, const char* pszPage) {
        return dynamic_cast<engine::ui::ListView*>(seek(seek(pShop, pszPage), "ListViewGoods"));
    }
    // The goods keys of a page's rows (the buy buttons' tags), in order.
    static std::vector<int> keys(LayerShopPvp* pShop, const char* pszPage) {
        std::vector<int> out;
        if (engine::ui::ListView* pList = list(pShop, pszPage))
            for (engine::ui::Widget* pRow : pList->getItems()) out.push_back(seek(pRow, "ImageViewBuy")->getTag());
        return out;
    }
    // Null when no row has the key, which is also how a row left out of the list shows up.
    static engine::Node* row(LayerShopPvp* pShop, const char* pszPage, int nKey) {
        if (engine::ui::ListView* pList = list(pShop, pszPage))
            for (engine::ui::Widget* pRow : pList->getItems())
                if (seek(pRow, "ImageViewBuy")->getTag() == nKey) return pRow;
        return nullptr;
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(ShopPvpTest, EachTabListsItsShopsRowsWithTheirPrices) {
    // 60 coins against row 4001's two prices, 50 coins and 20 chips: the first is covered and the
    // second is not, so a single row shows both colours.
    setMoney(135, 60);
    LayerShopPvp* pShop = open();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(pShop->getShopType(), 1);
    EXPECT_TRUE(shown(pShop, "LayoutWorld"));
    EXPECT_FALSE(shown(pShop, "LayoutCross"));
    // Rows of shop type 1 whose first price is a currency: 4006 and 4008 (no price) and 4007 (priced in
    // an item) are left out.
    EXPECT_EQ(keys(pShop, "LayoutWorld"), (std::vector<int>{1, 2, 4001, 4002, 4003}));
    EXPECT_TRUE(logs().contains("CHECKF(ShopGoods::isCurrency(nSpendType1))"));

    engine::Node* pTwo = row(pShop, "LayoutWorld", 4001);
    ASSERT_NE(pTwo, nullptr);
    EXPECT_EQ(textOf(pTwo, "TextGoodName"), "Exp potion");
    EXPECT_EQ(textOf(pTwo, "TextSpendNum1"), "50");
    EXPECT_EQ(textOf(pTwo, "TextSpendNum2"), "20");
    EXPECT_TRUE(shown(pTwo, "TextSpendNum2"));
    auto color = [](engine::Node* pRow, const char* pszName) {
        return dynamic_cast<engine::ui::Text*>(seek(pRow, pszName))->getTextColor();
    };
    EXPECT_EQ(color(pTwo, "TextSpendNum1"), LayerShopPvp::kPriceColor) << "60 coins held, 50 asked";
    EXPECT_EQ(color(pTwo, "TextSpendNum2"), LayerShopPvp::kPriceShortColor) << "no chips held";

    // Row 4003 has one price: the second label and icon are hidden, and the first pair moves to
    // the single-price height.
    engine::Node* pOne = row(pShop, "LayoutWorld", 4003);
    ASSERT_NE(pOne, nullptr);
    EXPECT_FALSE(shown(pOne, "TextSpendNum2"));
    EXPECT_FALSE(shown(pOne, "ImageViewSpendView2"));
    EXPECT_FLOAT_EQ(seek(pOne, "TextSpendNum1")->getPositionY(), LayerShopPvp::kSinglePriceY);
    EXPECT_FLOAT_EQ(seek(pOne, "ImageViewSpendView1")->getPositionY(), LayerShopPvp::kSinglePriceY);

    // The same tab again builds the same list.
    const std::vector<int> vecBefore = keys(pShop, "LayoutWorld");
    // Were the rows appended without clearing the list first, the keys would appear twice here.
    tap(seek(seek(pShop, "LayoutWorldBtn"), "ImageViewText"));
    EXPECT_EQ(keys(pShop, "LayoutWorld"), vecBefore);

    // The page is switched by a direct call because the cross tab's button is hidden unless
    // SAVE_DATA_debuginfo is set, as the next test checks.
    ASSERT_TRUE(pShop->updateShopView("LayoutCross"));
    EXPECT_EQ(pShop->getShopType(), 2);
    EXPECT_TRUE(shown(pShop, "LayoutCross"));
    EXPECT_FALSE(shown(pShop, "LayoutWorld"));
    EXPECT_EQ(keys(pShop, "LayoutCross"), (std::vector<int>{3, 4, 5, 4004, 4005}));
}

TEST_F(ShopPvpTest, TheCrossTabFollowsTheLadderSwitch) {
    LayerShopPvp* pShop = open();
    ASSERT_NE(pShop, nullptr);
    EXPECT_FALSE(shown(pShop, "LayoutCrossBtn"));
    // The setting is changed between two shops, so this covers what a newly opened shop shows, not
    // a change while one is open.
    pShop->removeFromParent();
    advance(400);
    SetSaveData(SAVE_DATA_debuginfo, 1);
    pShop = open();
    EXPECT_TRUE(shown(pShop, "LayoutCrossBtn"));
}

TEST_F(ShopPvpTest, CardsAreBoughtOneAtATimeWhileTheRosterHasRoomOtherGoodsOpenThePicker) {
    // Ample amounts of three currencies, so that a short balance can't be what stops a purchase in
    // this test.
    setMoney(135, 10000);
    setMoney(151, 10000);
    setMoney(119, 10000);
    LayerShopPvp* pShop = open();
    ASSERT_NE(pShop, nullptr);

    tap(seek(row(pShop, "LayoutWorld", 4002), "ImageViewBuy"));
    std::vector<gameserver::ClientFrame> vecBuy = sent(5110);
    ASSERT_EQ(vecBuy.size(), 1u) << "a card: bought at once";
    // In the 5110 body the goods key is at byte 4 and the amount at byte 8, after two 16-bit
    // fields.
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 4), 4002);
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 8), 1);
    EXPECT_EQ(m_pScene->getChildByName("LayerBuyMore"), nullptr);

    tap(seek(row(pShop, "LayoutWorld", 4001), "ImageViewBuy"));
    auto* pPicker = dynamic_cast<LayerBuyMore*>(m_pScene->getChildByName("LayerBuyMore"));
    ASSERT_NE(pPicker, nullptr) << "other goods: the picker";
    EXPECT_EQ(pPicker->getGoodsId(), 4001u);
    // sent() still counts the card's frame from above, so one means that opening the picker sent
    // nothing.
    EXPECT_EQ(sent(5110).size(), 1u);
    pPicker->removeFromParent();
    advance(300);

    // Two cards into a roster with one free place.
    ASSERT_TRUE(pShop->updateShopView("LayoutCross"));
    PokerMgr* pPoker = PokerMgr::getInstance();
    // Fills the roster to one below its maximum. With 3 cards held and room for 10, i runs from 3
    // to 8 and adds six, making 9. The ids 1000 + i differ from pass to pass, so each pass adds a
    // card and doesn't overwrite the one before.
    for (int64_t i = pPoker->getPokerCount(); i < pPoker->getPokerCountMax() - 1; ++i) {
        MSG_POKER_INFO info{};
        info.idPoker = 1000 + i;
        info.sType = 1001;
        info.sLev = 1;
        info.sStar = 1;
        ASSERT_TRUE(pPoker->updatePokerData(info));
    }
    tap(seek(row(pShop, "LayoutCross", 4005), "ImageViewBuy"));
    stepFrames(2);
    // Goods 4005 bring two cards, so one free place is not enough: the hint appears and the count
    // of buy frames stays at one.
    EXPECT_TRUE(hasHint(ReadConfigText(70)));
    EXPECT_EQ(sent(5110).size(), 1u);
}

TEST_F(ShopPvpTest, ShortCoinsShowTheirTextAndTheBalancesFollowWithin200Ms) {
    setMoney(135, 10);
    LayerShopPvp* pShop = open();
    ASSERT_NE(pShop, nullptr);
    tap(seek(row(pShop, "LayoutWorld", 4003), "ImageViewBuy"));
    stepFrames(2);
    EXPECT_EQ(m_pScene->getChildByName("LayerBuyMore"), nullptr);
    // The expected text is read from column 4 of the currency's own money_info row, so it follows
    // the table.
    EXPECT_TRUE(hasHint(ConstTableMgr::getInstance()->GetStrSingle(CONST_TABLE_TYPE_money_info, 135, 4)));

    advance(300);
    auto balance = [&](const char* pszName) {
        auto* pText = dynamic_cast<engine::ui::TextBMFont*>(seek(seek(pShop, "LayoutWorld"), pszName));
        return pText ? pText->getString() : std::string("<none>");
    };
    EXPECT_EQ(balance("TextBMFont135"), "10");
    setMoney(135, 1050);
    // 1050 is shown in thousands as 1.05K, and the label must have caught up by the end of these
    // 200 ms.
    advance(200);
    EXPECT_EQ(balance("TextBMFont135"), "1.05K");
}

}  // namespace

namespace {

TEST_F(ShopPvpTest, AnOrePriceIsComparedWithTheWholeOresHeld) {
    // A world-shop row priced in ore (money 503, held in 120ths).
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    // Key 4090 in shop type 1 sells item 10001 for 2 of money 503, with zeros for the second
    // price. The table is already loaded, so the new row counts only after the reload below.
    mapMember["shop_goods.csv"] += "4090,1,10001,1,503,2,0,0\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    ASSERT_TRUE(ConstTableMgr::getInstance()->Reload(CONST_TABLE_TYPE_shop_goods));
    struct Case {
        int64_t i64Parts;
        bool bShort;
    };
    // 239 / 120 is 1 whole ore, short of 2, while 240 / 120 is exactly 2 and enough. The case of 2
    // parts catches a comparison of raw parts with the price: 2 against 2 would pass, though no
    // whole ore is held.
    const Case kCases[] = {{239, true}, {240, false}, {2, true}, {0, true}};
    for (const Case& c : kCases) {
        setMoney(503, c.i64Parts);
        LayerShopPvp* pShop = open();
        ASSERT_NE(pShop, nullptr);
        engine::Node* pRow = row(pShop, "LayoutWorld", 4090);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(textOf(pRow, "TextSpendNum1"), "2");
        EXPECT_EQ(dynamic_cast<engine::ui::Text*>(seek(pRow, "TextSpendNum1"))->getTextColor(),
                  c.bShort ? LayerShopPvp::kPriceShortColor : LayerShopPvp::kPriceColor)
            << c.i64Parts << " parts";
        // Each case opens its own shop after the money is set, so the colour is worked out from
        // that case's amount.
        pShop->removeFromParentAndCleanup(true);
    }
}

}  // namespace
