// The black market: its countdown, the offers greyed by the server's mask, one exchange at a time,
// the answers that change it (and those that must not), and the paid redraw.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Global/RequestHold.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LoginMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/ShopMgr.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Shop/LayerShopBlackRefresh.h"
#include "SceneMain/WidgetGoods.h"
#include "gameserver/ScriptState.h"
#include "support/Harness.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

using testing_support::tap;

// Feeds the black-market page with draw times, money and offer masks through the managers, and
// reads back its rows, hints and sent frames. Handing ShopMgr a query answer opens the page,
// takeOffers() sets which offers count as taken, and exchangeAnswer() plays the server's reply.
// Money and mask have to be in place before the page opens or the reply arrives, because that is
// when the rows are painted from them. Exchanges and redraws each have a static hold that keeps a
// second request back until the first is answered.
constexpr int kGold = 501;
constexpr int kGems = 998;

class ShopBlackTest : public testing_support::ScreenWorld {
protected:
    // The server's offer of row 1, last drawn `nAgo` seconds before the server's now.
    LayerShopBlack* open(int nAgo = 0) {
        if (!m_pScene) m_pScene = openMain();
        const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
        // The page is not created here: ShopMgr puts it into the scene when the query ends, so it
        // is looked up by name afterwards and comes back null if none was opened.
        ShopMgr::getInstance()->endBlackQuery(1, static_cast<int>(unNow) - nAgo);
        advance(400);
        return dynamic_cast<LayerShopBlack*>(m_pScene->getChildByName("LayerShopBlack"));
    }
    // In the mask, 0x1 stands for the first offer, 0x2 for the second and 0x8 for the extra award.
    static void takeOffers(int64_t i64Bits) {
        USERMMASKSTRUCT stMask{1, 10002, 0xFFFFFFFFu, i64Bits};
        // A failed ASSERT leaves only this helper; the calling test goes on and records the
        // failure.
        ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    }
    static WidgetGoods* tile(engine::Node* pRow, const char* pszName) {
        // Null means there is no such tile, which a test can use to show that a row has no second
        // cost.
        return dynamic_cast<WidgetGoods*>(seek(pRow, pszName));
    }
    static bool grey(engine::Node* pRow) {
        auto* pBuy = dynamic_cast<engine::ui::ImageView*>(seek(pRow, "ImageViewBuy"));
        return pBuy && pBuy->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
    }
    static std::string caption(engine::Node* pRow) {
        auto* pText = dynamic_cast<engine::ui::ImageView*>(seek(pRow, "ImageViewBuyText"));
        return pText ? pText->getRenderFile() : "";
    }
    // The tile must not be null and must contain the number, so the caller asserts on the tile
    // first.
    static engine::Color3B numberColor(WidgetGoods* pTile) { return seek(pTile, "TextBMFontNum")->getColor(); }
    static std::vector<WidgetGoods*> extras(LayerShopBlack* pPage) {
        std::vector<WidgetGoods*> out;
        if (auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pPage, "ListViewExtraAward")))
            for (engine::ui::Widget* pItem : pList->getItems()) out.push_back(tile(pItem, "GoodsExtraAward"));
        return out;
    }
    // A result of 0 is success and 1 is used for a refusal.
    void exchangeAnswer(int32_t idBlack, int32_t nOffer, int16_t sResult = 0) {
        gameserver::BodyWriter w;
        w.i16(3).i16(sResult).i32(idBlack).i32(nOffer);
        ASSERT_TRUE(server().push({gameserver::frame(5110, w.take())}));
        // The hold's release is the sign that the reply was handled, and it comes for refusals and
        // foreign rows too. An exchange must be outstanding when this is called, otherwise the
        // wait ends at once.
        ASSERT_TRUE(applyUntil([] { return !LayerShopBlack::exchangeHold().isHeld(); }));
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(ShopBlackTest, TheCountdownRunsFromTwelveHoursAfterADrawToNothing) {
    // Twelve hours are 43200 seconds: 3600 seconds ago leaves 39600, shown as 11:00:00, and 43199
    // leaves one second. At 90000 the difference is negative and is shown as zero.
    const struct {
        int nAgo;
        const char* pszShown;
    } kCases[] = {{0, "12:00:00"}, {3600, "11:00:00"}, {43199, "00:00:01"}, {43200, "00:00:00"}, {90000, "00:00:00"}};
    m_pScene = openMain();
    for (const auto& c : kCases) {
        // Read at once: the page shows the time when it opens.
        const uint32_t unNow = LoginMgr::getInstance()->getHeartbeat();
        // open() is not used here because its advance(400) would let the countdown move before the
        // text is read.
        ShopMgr::getInstance()->endBlackQuery(1, static_cast<int>(unNow) - c.nAgo);
        auto* pPage = dynamic_cast<LayerShopBlack*>(m_pScene->getChildByName("LayerShopBlack"));
        ASSERT_NE(pPage, nullptr) << c.nAgo;
        EXPECT_EQ(textOf(pPage, "TextTime"), c.pszShown) << c.nAgo;
        // Without this the next query answer would reload the open page instead of opening a new
        // one.
        pPage->removeFromParentAndCleanup(true);
    }
    // A second answer reloads the open page instead of opening another.
    ShopMgr::getInstance()->endBlackQuery(1, 1000);
    ShopMgr::getInstance()->endBlackQuery(1, 1000);
    int nPages = 0;
    // The children are counted because a lookup by name returns a single match and would hide a
    // second page.
    for (engine::Node* pChild : m_pScene->getChildren()) nPages += pChild->getName() == "LayerShopBlack" ? 1 : 0;
    EXPECT_EQ(nPages, 1);
}

TEST_F(ShopBlackTest, TheRowsStandThirdFirstWithTheirCostsAndAwards) {
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pPage, "ListViewGoods"));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->getItems().size(), 3u);
    // The list runs opposite to the award types, so the other tests fetch a row with getRow() and
    // not by its index.
    EXPECT_EQ(pList->getItems()[0], pPage->getRow(SHOP_BLACK_AWARD_TYPE_THIRD));
    EXPECT_EQ(pList->getItems()[2], pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST));
    engine::Node* pFirst = pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST);
    ASSERT_NE(tile(pFirst, "Source_2"), nullptr);
    EXPECT_EQ(tile(pFirst, "Source_2")->getGoodsType(), kGold);
    EXPECT_EQ(tile(pFirst, "Source_2")->getGoodsNum(), 1000);
    EXPECT_EQ(tile(pFirst, "Source_4"), nullptr) << "row 1 has one cost";
    EXPECT_EQ(tile(pFirst, "ExchangeAward")->getGoodsType(), 10001);
    EXPECT_EQ(extras(pPage).size(), 1u);
    EXPECT_FALSE(grey(pFirst));
}

TEST_F(ShopBlackTest, ATakenOfferIsGreyWithItsFinishPictureAndATapOnlyTellsSo) {
    // Set before the page opens, so this checks the first painting of the rows and not a later
    // update.
    takeOffers(0x2);
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    engine::Node* pSecond = pPage->getRow(SHOP_BLACK_AWARD_TYPE_SECOND);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_TRUE(grey(pSecond));
    EXPECT_EQ(caption(pSecond), "res/TextBtn/Finish.png");
    EXPECT_TRUE(tile(pSecond, "Source_2")->getbChooseMask());
    EXPECT_TRUE(tile(pSecond, "ExchangeAward")->getbChooseMask());
    EXPECT_FALSE(grey(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST)));
    for (WidgetGoods* pExtra : extras(pPage)) EXPECT_FALSE(pExtra->getbChooseMask()) << "bit 3 not set";

    // With plenty of gold the refusal can only come from the offer being taken, not from a lack of
    // money.
    setMoney(kGold, 100000);
    tap(seek(pSecond, "ImageViewBuy"));
    stepFrames(5);
    EXPECT_TRUE(hasHint(ReadConfigText(170)));
    EXPECT_TRUE(sent(5110, 3).empty());
}

TEST_F(ShopBlackTest, ADoubleTapSendsOneExchangeAndItsAnswerGreysItAndRecoloursTheOthers) {
    // 2500 gold covers either the first offer's 1000 or the second's 2000. After the first
    // exchange 1500 is left, so the second offer's price must change colour.
    setMoney(kGold, 2500);
    setMoney(kGems, 500);
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    engine::Node* pFirst = pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST);
    WidgetGoods* pSecondCost = tile(pPage->getRow(SHOP_BLACK_AWARD_TYPE_SECOND), "Source_2");
    ASSERT_NE(pSecondCost, nullptr);
    // The colour seen while the money suffices is the reference, so the test does not depend on a
    // particular colour value.
    const engine::Color3B enough = numberColor(pSecondCost);
    tap(seek(pFirst, "ImageViewBuy"));
    // No answer has come yet, so the hold taken by the first tap is still in force and this one
    // must send nothing.
    tap(seek(pFirst, "ImageViewBuy"));
    std::vector<gameserver::ClientFrame> vecSent = sent(5110, 3);
    ASSERT_EQ(vecSent.size(), 1u);
    EXPECT_EQ(fieldAt<int32_t>(vecSent[0].body, 4), 1);
    // Offers are numbered from zero in the frame, so the first one travels as 0 at offset 8.
    EXPECT_EQ(fieldAt<int32_t>(vecSent[0].body, 8), 0);

    // The server took 1000 gold and marked the offer.
    setMoney(kGold, 1500);
    // The mask has to change before the answer is played, since the answer makes the page read it
    // again.
    takeOffers(0x1);
    exchangeAnswer(1, 0);
    EXPECT_TRUE(grey(pFirst));
    EXPECT_EQ(caption(pFirst), "res/TextBtn/Finish.png");
    EXPECT_TRUE(tile(pFirst, "ExchangeAward")->getbChooseMask());
    EXPECT_NE(numberColor(pSecondCost), enough) << "1500 gold held, 2000 asked";

    // Freed: the next offer goes out.
    tap(seek(pPage->getRow(SHOP_BLACK_AWARD_TYPE_THIRD), "ImageViewBuy"));
    EXPECT_EQ(sent(5110, 3).size(), 2u);
}

TEST_F(ShopBlackTest, AnAnswerForAnotherRowOrARefusalChangesNothing) {
    setMoney(kGold, 5000);
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    tap(seek(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST), "ImageViewBuy"));
    ASSERT_EQ(sent(5110, 3).size(), 1u);
    // The page shows row 1, so an answer for row 2 is logged and not applied, though it still
    // frees the hold.
    exchangeAnswer(2, 0);
    EXPECT_FALSE(grey(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST)));
    EXPECT_TRUE(logs().contains("CHECK(idBlack == m_idBlack)"));

    tap(seek(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST), "ImageViewBuy"));
    // A second frame going out proves that the mismatched answer did not leave the exchange
    // blocked.
    ASSERT_EQ(sent(5110, 3).size(), 2u);
    exchangeAnswer(1, 0, 1);
    EXPECT_FALSE(grey(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST)));
    EXPECT_TRUE(hasHint(ReadConfigText(4802)));
}

TEST_F(ShopBlackTest, TheExtraAwardIsMaskedOnceTheServerSetsItsBit) {
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    takeOffers(0x7);
    // takeOffers() changes only the mask; updateAward() makes the page read it. With 0x7 the extra
    // award's own bit is still missing, so its tiles stay unmasked.
    ASSERT_TRUE(pPage->updateAward(SHOP_BLACK_AWARD_TYPE_THIRD));
    for (WidgetGoods* pExtra : extras(pPage)) EXPECT_FALSE(pExtra->getbChooseMask());
    takeOffers(0xF);
    ASSERT_TRUE(pPage->updateAward(SHOP_BLACK_AWARD_TYPE_THIRD));
    // The loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(extras(pPage).empty());
    for (WidgetGoods* pExtra : extras(pPage)) EXPECT_TRUE(pExtra->getbChooseMask());
}

TEST_F(ShopBlackTest, TheRedrawTakesATicketAndWithoutOneTellsThePlayer) {
    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    tap(seek(pPage, "ImageViewRefresh"));
    advance(400);
    auto* pDialog = dynamic_cast<LayerShopBlackRefresh*>(m_pScene->getChildByName("LayerShopBlackRefresh"));
    ASSERT_NE(pDialog, nullptr);
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pDialog, "ListViewSpend"));
    ASSERT_EQ(pList->getItems().size(), 1u);
    // The redraw is paid with an item of type 10005, and none is held yet, so OK leads to a hint
    // and no frame.
    EXPECT_EQ(dynamic_cast<WidgetGoods*>(pList->getItems()[0])->getGoodsType(), 10005);
    tap(seek(pDialog, "ImageViewOk"));
    advance(600);
    EXPECT_TRUE(hasHint(ReadConfigText(140)));
    EXPECT_TRUE(sent(5110, 4).empty());
    EXPECT_EQ(m_pScene->getChildByName("LayerShopBlackRefresh"), nullptr) << "the dialog closes";

    // Only the id and type are filled in; the other fields stay zero, and the item still counts as
    // one ticket, as the amount check confirms.
    ITEM_INFO stTicket{};
    stTicket.i64ID = 77;
    stTicket.idItemType = 10005;
    ItemMgr::getInstance()->addItem(stTicket);
    ASSERT_EQ(ItemMgr::getInstance()->getItemAmountByType(10005), 1);
    // No answer is played between the two rounds, so the dialog opens and closes twice but the
    // hold from the first redraw keeps the second from being sent.
    for (int i = 0; i < 2; ++i) {
        tap(seek(pPage, "ImageViewRefresh"));
        advance(400);
        tap(seek(m_pScene->getChildByName("LayerShopBlackRefresh"), "ImageViewOk"));
        advance(600);
    }
    EXPECT_EQ(sent(5110, 4).size(), 1u) << "the second redraw waits for the first's answer";
    gameserver::BodyWriter w;
    // Action 4 with result 1 is a refused redraw; even a refusal has to free the redraw hold.
    w.i16(4).i16(1).i32(0).i32(0);
    ASSERT_TRUE(server().push({gameserver::frame(5110, w.take())}));
    ASSERT_TRUE(applyUntil([] { return !LayerShopBlackRefresh::resetHold().isHeld(); }));
    EXPECT_TRUE(hasHint(ReadConfigText(104))) << "a redraw refused before its time";
}

TEST_F(ShopBlackTest, WithoutATicketTypeTheRedrawRefusesWithAHintAndThePageStillWorks) {
    // config.csv with value 20 at 0.
    std::map<std::string, std::string> mapMember = packagedConfigMembers();
    std::string& strConfig = mapMember["config.csv"];
    // The leading newline and trailing comma tie the match to a line whose key is exactly 20, not
    // to a 20 inside another key or value.
    const size_t nAt = strConfig.find("\n20,");
    ASSERT_NE(nAt, std::string::npos);
    // Four characters, the newline, two digits and the comma, come before the value; the
    // replacement runs from there to the next comma.
    strConfig.replace(nAt + 4, strConfig.find(',', nAt + 4) - (nAt + 4), "0");
    writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
    // The tables already in memory keep the old value until they are reloaded, so this has to come
    // before the page opens.
    ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    ASSERT_EQ(LayerShopBlackRefresh::getResetItemType(), 0);

    LayerShopBlack* pPage = open();
    ASSERT_NE(pPage, nullptr);
    tap(seek(pPage, "ImageViewRefresh"));
    advance(400);
    EXPECT_TRUE(hasHint(ReadConfigText(4803)));
    EXPECT_EQ(m_pScene->getChildByName("LayerShopBlackRefresh"), nullptr);
    // Creating the dialog directly fails as well, so the refusal does not rest on the page's
    // button alone.
    EXPECT_EQ(LayerShopBlackRefresh::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(nType != 0)"));
    advance(400);
    // The page goes on working: its exchanges go out.
    setMoney(kGold, 5000);
    // An exchange going out shows that the refused redraw left neither a hold nor a covering
    // dialog in the way.
    tap(seek(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST), "ImageViewBuy"));
    EXPECT_EQ(sent(5110, 3).size(), 1u);
}

}  // namespace
