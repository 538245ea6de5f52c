// The premium-currency shop: which rows it lists, its short prices and their colours, the picker
// it opens, and the one purchase at a time that the answer (or a link break) frees.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/RequestHold.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "gameserver/ScriptState.h"
#include "support/Harness.h"
#include "ui/ListView.h"

namespace {

using testing_support::tap;

// The money type these rows are priced in, and the one whose new balance answerBuys sends.
constexpr int kGems = 998;

// A purchase here goes from a row to its picker and from there to a 5110 frame. The hold in
// ShopGoods then blocks the next purchase until a reply or a reconnect frees it, so each test
// decides whether the server answers.
class ShopVasTest : public testing_support::ScreenWorld {
protected:
    LayerShopVas* open() {
        if (!m_pScene) m_pScene = openMain();
        auto* pShop = CreateAutoreleased<LayerShopVas>();
        if (pShop) m_pScene->addChild(pShop);
        advance(400);
        return pShop;
    }
    static std::vector<int> keys(LayerShopVas* pShop) {
        std::vector<int> out;
        if (auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods")))
            for (engine::ui::Widget* pRow : pList->getItems()) out.push_back(seek(pRow, "ImageViewBuy")->getTag());
        return out;
    }
    // Looks the row up in the current list on each call, so a check made after a purchase reads
    // what is shown then.
    static engine::Node* row(LayerShopVas* pShop, int nKey) {
        if (auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods")))
            for (engine::ui::Widget* pRow : pList->getItems())
                if (seek(pRow, "ImageViewBuy")->getTag() == nKey) return pRow;
        return nullptr;
    }
    static engine::Color4B priceColor(engine::Node* pRow) {
        return dynamic_cast<engine::ui::Text*>(seek(pRow, "TextVasSpend"))->getTextColor();
    }
    // Buys one unit of a row through its picker.
    void buyOne(LayerShopVas* pShop, int nKey) {
        // The picker is left at its opening amount, which makes this a purchase of one. A failed
        // assertion below ends only this helper, not the calling test.
        tap(seek(row(pShop, nKey), "ImageViewBuy"));
        stepFrames(10);
        engine::Node* pPicker = m_pScene->getChildByName("LayerBuyMore");
        ASSERT_NE(pPicker, nullptr);
        tap(seek(pPicker, "ImageViewBuy"));
        advance(400);
    }
    // The server's answer to a buy: the gems left, then the buy's own answer.
    void answerBuys(int64_t i64GemsLeft, int16_t sResult = 0) {
        gameserver::BodyWriter money;
        // The fields are a fixed contract with the client's reader: the money type, then its new
        // 64-bit amount, then three zero words.
        money.i16(2).i16(1).i32(kGems).i64(i64GemsLeft).u32(0).u32(0).u32(0);
        gameserver::BodyWriter answer;
        answer.i16(1).i16(sResult).i32(0).i32(1);
        // Sets up the reply to 5110 with action 1, so it has to be called before the purchase is
        // sent. The new balance goes out ahead of the buy's own answer.
        server().on(5110, 1, {gameserver::frame(5102, money.take()), gameserver::frame(5110, answer.take())});
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(ShopVasTest, SmeltingItemsAndRowsNotPricedInACurrencyAreNeverListed) {
    // The goods table with rows of the premium shop selling the smelting items 120..124 and 139.
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    std::string& strGoods = mapMember["shop_goods.csv"];
    // Without this line break, the first added row would run on from the table's last line.
    if (!strGoods.empty() && strGoods.back() != '\n') strGoods += '\n';
    int nKey = 4900;
    // Keys go from 4901 for item 120 to 4906 for item 139. Each is priced at 10 gems, so the price
    // currency can't be the reason they are left out.
    for (int nType : {120, 121, 122, 123, 124, 139}) strGoods += std::to_string(++nKey) + ",0," + std::to_string(nType) + ",1,998,10,0,0\n";
    // And a row priced in iron ingots, which the shop cannot show.
    strGoods += "4812,0,10004,1,10010,3,0,0\n";
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());

    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    // 4812 is priced in iron ingots.
    EXPECT_EQ(keys(pShop), (std::vector<int>{6, 4801, 4802, 4803, 4804, 4805}));
    EXPECT_TRUE(logs().contains("CHECKC(ShopGoods::isCurrency(nSpendType))"));
    for (int64_t i64Type : {120, 121, 122, 123, 124, 139}) EXPECT_TRUE(LayerShopVas::isSmeltGoods(i64Type)) << i64Type;
    // The neighbours on either side of 120..124 and of 139 are tried, so a range drawn one too
    // wide, or one that joins the two groups, would fail.
    for (int64_t i64Type : {119, 125, 138, 140, 10001}) EXPECT_FALSE(LayerShopVas::isSmeltGoods(i64Type)) << i64Type;
    EXPECT_EQ(textOf(row(pShop, 4801), "TextGoodName"), "Exp potion");
}

TEST_F(ShopVasTest, PricesReadInTheirShortFormAndAreRedWhileHeldTooLittle) {
    setMoney(kGems, 1050);
    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    const struct {
        int nKey;
        const char* pszPrice;
        bool bShort;
    } kCases[] = {{4801, "50", false}, {4802, "1.05K", false}, {4803, "1K", false}, {4804, "123K", true}};
    // The usual colour is read from a row known to be affordable, and the check below makes sure
    // it isn't the short colour itself.
    const engine::Color4B normal = priceColor(row(pShop, 4801));
    EXPECT_NE(normal, LayerShopVas::kPriceShortColor);
    for (const auto& c : kCases) {
        engine::Node* pRow = row(pShop, c.nKey);
        ASSERT_NE(pRow, nullptr) << c.nKey;
        EXPECT_EQ(textOf(pRow, "TextVasSpend"), c.pszPrice) << c.nKey;
        EXPECT_EQ(priceColor(pRow), c.bShort ? LayerShopVas::kPriceShortColor : normal) << c.nKey;
    }
}

TEST_F(ShopVasTest, TooLittleCurrencyShowsTheNotEnoughTextAndOpensNoPicker) {
    // One gem below the 1050 asked for row 4802, and still plenty for the 50 of row 4801. The
    // second tap shows that a refusal doesn't block the next purchase.
    setMoney(kGems, 1049);
    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    tap(seek(row(pShop, 4802), "ImageViewBuy"));
    stepFrames(10);
    EXPECT_TRUE(hasHint("Not enough gems."));
    EXPECT_EQ(m_pScene->getChildByName("LayerBuyMore"), nullptr);
    tap(seek(row(pShop, 4801), "ImageViewBuy"));
    stepFrames(10);
    EXPECT_NE(m_pScene->getChildByName("LayerBuyMore"), nullptr);
}

TEST_F(ShopVasTest, AnAnsweredPurchaseChangesTheAmountsAndThePriceColours) {
    setMoney(kGems, 1100);
    // The answer leaves 1000, not the 1050 that 1100 - 50 would give. At 1050 row 4802 would still
    // be affordable, so its change of colour shows that the server's figure is used and not a
    // local subtraction.
    answerBuys(1000);
    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    const engine::Color4B normal = priceColor(row(pShop, 4802));
    ASSERT_NE(normal, LayerShopVas::kPriceShortColor);
    buyOne(pShop, 4801);
    const std::vector<gameserver::ClientFrame> vecBuy = sent(5110, 1);
    ASSERT_EQ(vecBuy.size(), 1u);
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 4), 4801);
    EXPECT_EQ(fieldAt<int32_t>(vecBuy[0].body, 8), 1);
    // Waits for the balance to arrive; the one frame that follows lets the row take its new
    // colour.
    ASSERT_TRUE(applyUntil([] { return MoneyMgr::getInstance()->getMoney(kGems) == 1000; }));
    stepFrames(1);
    EXPECT_EQ(priceColor(row(pShop, 4802)), LayerShopVas::kPriceShortColor) << "1000 held, 1050 asked";
    EXPECT_EQ(priceColor(row(pShop, 4801)), normal);
    EXPECT_FALSE(ShopGoods::buyHold().isHeld()) << "the answer freed the purchase";
}

TEST_F(ShopVasTest, OnePurchaseAtATimeUntilTheAnswerOrARefusalComes) {
    setMoney(kGems, 1000);
    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    // No reply has been set up with answerBuys, so the purchase stays held after this.
    buyOne(pShop, 4801);
    ASSERT_EQ(sent(5110, 1).size(), 1u);
    // No answer yet: a second purchase sends nothing and its picker stays.
    buyOne(pShop, 4801);
    EXPECT_EQ(sent(5110, 1).size(), 1u);
    EXPECT_NE(m_pScene->getChildByName("LayerBuyMore"), nullptr);

    // A refusal frees it with its hint.
    gameserver::BodyWriter refusal;
    // Result 1 is a refusal, where answerBuys sends 0 by default. The 4801 here is also the number
    // of the hint text expected below.
    refusal.i16(1).i16(1).i32(4801).i32(1);
    ASSERT_TRUE(server().push({gameserver::frame(5110, refusal.take())}));
    ASSERT_TRUE(applyUntil([] { return !ShopGoods::buyHold().isHeld(); }));
    EXPECT_TRUE(hasHint(ReadConfigText(4801)));
    // Uses the picker that stayed open, so the hold was all that stopped it: the same button now
    // sends the second frame.
    tap(seek(m_pScene->getChildByName("LayerBuyMore"), "ImageViewBuy"));
    advance(400);
    EXPECT_EQ(sent(5110, 1).size(), 2u);
}

TEST_F(ShopVasTest, ALinkBreakFreesAnUnansweredPurchase) {
    setMoney(kGems, 1000);
    LayerShopVas* pShop = open();
    ASSERT_NE(pShop, nullptr);
    buyOne(pShop, 4801);
    // Checked before the break, because otherwise the last expectation would also pass if nothing
    // had ever been held.
    ASSERT_TRUE(ShopGoods::buyHold().isHeld());
    net()->closeSocket();
    // No answer to the buy is sent on either link, so the hold can only have been freed by the
    // break and the reconnect.
    ASSERT_TRUE(connectLink());
    EXPECT_FALSE(ShopGoods::buyHold().isHeld());
}

}  // namespace
