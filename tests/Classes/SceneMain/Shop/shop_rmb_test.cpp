// The top-up list: which pay items it shows and with which price texts, the bonus marks before
// and after an item's first purchase, the purchase-done notice, and the buy button with the
// top-up switched on and off.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/ConfigText.h"
#include "Mgr/MoneyMgr.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "SceneMain/SceneMain.h"
#include "sdk/FakeSdk.h"
#include "sdk/SdkBackend.h"
#include "ui/ListView.h"
#include "ui/Widget.h"

namespace {

// The column order that payRow must follow, eleven fields to a row.
constexpr const char* kPayHeader =
    "id,name,rmb,vas,free_vas,free_des,fisrt_free_vas,fisrt_free_des,month_card,icon_item_type,hot\n";

// A pay row: (id, premium, regular bonus, first-purchase bonus, month card, hot).
std::string payRow(int id, int nVas, int nFree, int nFirstFree, int nMonthCard = 0, int nHot = 0) {
    // payRow(1, 250, 25, 0, 1) gives "1,Item 1,6,250,25,Regular 25,0,First 0,1,10001,0". Each
    // bonus text contains its own amount and the word Regular or First, so a test can tell from
    // the label which bonus was chosen.
    return std::to_string(id) + ",Item " + std::to_string(id) + ",6," + std::to_string(nVas) + "," +
           std::to_string(nFree) + ",Regular " + std::to_string(nFree) + "," + std::to_string(nFirstFree) +
           ",First " + std::to_string(nFirstFree) + "," + std::to_string(nMonthCard) + ",10001," +
           std::to_string(nHot) + "\n";
}

// A test writes its tables first and opens the shop afterwards, then finds rows by pay id.
// Purchases are simulated through the first-purchase mask and a 5103 message, without a real
// payment.
class ShopRmbTest : public testing_support::ScreenWorld {
protected:
    void SetUp() override {
        ScreenWorld::SetUp();
        m_pScene = runMainScene();
        // The mask has one bit per pay id, set once the item has been bought. Zero makes each item
        // new, whatever an earlier test left in the manager.
        MoneyMgr::getInstance()->setVasFirstMask(0);
    }
    void TearDown() override {
        // Takes out the fake SDK that the last test installs. Doing it here covers a test that a
        // failed assertion ended early.
        engine::SdkBackend::install(nullptr);
        ScreenWorld::TearDown();
    }
    // The data tables again with these pay rows and config values (id -> value).
    void useTables(const std::string& strPayRows, const std::map<int, int>& mapConfig = {}) {
        // Starts from the packaged tables on each call, so changes from an earlier call don't add
        // up. Empty pay rows leave the packaged pay table in place.
        std::map<std::string, std::string> mapMember = packagedConfigMembers();
        if (!strPayRows.empty()) mapMember["pay_config.csv"] = kPayHeader + strPayRows;
        // A reference into the map, so the edits below end up in the archive that is written.
        std::string& strConfig = mapMember["config.csv"];
        for (const auto& kv : mapConfig) {
            // The leading newline ties the id to the start of a line: "\n21," can't match inside a
            // row for 121. Only the field after the id is replaced, so with {23, 0} a line
            // "23,1,..." becomes "23,0,...".
            const std::string strHead = "\n" + std::to_string(kv.first) + ",";
            const size_t nAt = strConfig.find(strHead);
            // A failed assertion leaves only this helper, before the archive is written; the
            // calling test goes on with the tables it had.
            ASSERT_NE(nAt, std::string::npos) << "config " << kv.first;
            const size_t nValueEnd = strConfig.find(',', nAt + strHead.size());
            strConfig.replace(nAt + strHead.size(), nValueEnd - nAt - strHead.size(), std::to_string(kv.second));
        }
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, mapMember, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->ReloadAll());
    }
    LayerShopRmb* open() {
        LayerShopRmb* pShop = LayerShopRmb::create();
        if (pShop) m_pScene->addChild(pShop);
        advance(400);
        return pShop;
    }
    // The pay ids of the list's rows, top to bottom.
    static std::vector<int> rowIds(LayerShopRmb* pShop) {
        // A row's tag is its pay id. A missing list gives an empty vector, which then fails the
        // comparison in the test.
        std::vector<int> vecId;
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods"));
        if (pList)
            for (engine::ui::Widget* pRow : pList->getItems()) vecId.push_back(pRow->getTag());
        return vecId;
    }
    static void payDone(uint32_t idPay, int64_t i64Vas) {
        msg_body::Body body;
        // The pay id follows two 16-bit fields, and the premium amount comes last.
        body.i16(2).i16(0).u32(idPay).i64(i64Vas);
        msg_body::apply(5103, body);
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(ShopRmbTest, OnlyTheFirstEightKeysAreExaminedAndEachTakesTheNextPriceColumn) {
    std::string strRows;
    // Written from 11 down to 1, so the ascending list expected below shows that rows are ordered
    // by key and not by their place in the file.
    for (int id = 11; id >= 1; --id) strRows += payRow(id, id * 10, 0, 0);
    useTables(strRows);
    LayerShopRmb* pShop = open();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(rowIds(pShop), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(pShop->getRow(9), nullptr);
    // The price texts don't come from the pay rows, whose names read "Item 1" and so on. They go
    // by position: the first key takes "Small pouch", the third "Month card".
    EXPECT_EQ(textOf(pShop->getRow(1), "TextPrice"), "Small pouch");
    EXPECT_EQ(textOf(pShop->getRow(3), "TextPrice"), "Month card");
    EXPECT_EQ(textOf(pShop->getRow(4), "TextVasAward"), "40");
}

TEST_F(ShopRmbTest, TheMonthCardSwitchedOffIsSkippedButStillUsesItsPriceColumn) {
    const std::string strRows = payRow(1, 250, 25, 0, 1) + payRow(2, 300, 0, 0, 0, 1) + payRow(3, 60, 0, 0);
    // Config 23 at 0 switches the month card off, so row 1 is not listed.
    useTables(strRows, {{23, 0}});
    LayerShopRmb* pShop = open();
    ASSERT_NE(pShop, nullptr);
    EXPECT_EQ(rowIds(pShop), (std::vector<int>{2, 3}));
    // Row 2 still takes the second price column. If the columns were counted over listed rows
    // only, it would read "Small pouch".
    EXPECT_EQ(textOf(pShop->getRow(2), "TextPrice"), "Gem chest");
    EXPECT_EQ(textOf(pShop->getRow(3), "TextPrice"), "Month card");
    EXPECT_TRUE(shown(pShop->getRow(2), "ImageViewHot"));
    EXPECT_FALSE(shown(pShop->getRow(3), "ImageViewHot"));
    EXPECT_FALSE(shown(pShop->getRow(2), "ImageViewMonthCard"));

    pShop->removeFromParentAndCleanup(true);
    useTables(strRows, {{23, 1}});
    pShop = open();
    ASSERT_NE(pShop, nullptr);
    ASSERT_EQ(rowIds(pShop), (std::vector<int>{1, 2, 3}));
    engine::ui::Widget* pCard = pShop->getRow(1);
    EXPECT_FALSE(shown(pCard, "LayoutVas"));
    EXPECT_TRUE(shown(pCard, "ImageViewMonthCard"));
    // The card has no first-purchase bonus, so even unbought it shows the regular one of 25.
    EXPECT_EQ(textOf(pCard, "TextExtraGiveText"), "Regular 25");
    EXPECT_EQ(textOf(pCard, "TextExtraGive"), "25");
    EXPECT_TRUE(shown(pCard, "TextExtraGive"));
}

TEST_F(ShopRmbTest, TheFirstPurchaseBonusGivesWayToTheRegularOneOnceTheItemIsBought) {
    // Pay 1 has only a first-purchase bonus, pay 2 has both kinds and pay 4 has neither. Id 3 is
    // left out for the failing update at the end.
    useTables(payRow(1, 60, 0, 100) + payRow(2, 300, 30, 300) + payRow(4, 980, 0, 0));
    LayerShopRmb* pShop = open();
    ASSERT_NE(pShop, nullptr);
    const struct {
        unsigned idPay;
        bool bBought;
        const char* pszBonusText;  // null: no bonus shown
        const char* pszBonus;
        bool bOnce;
    } kCases[] = {
        {1, false, "First 100", "100", true}, {1, true, nullptr, nullptr, false},
        {2, false, "First 300", "300", true}, {2, true, "Regular 30", "30", false},
        {4, false, nullptr, nullptr, false},
    };
    for (const auto& c : kCases) {
        // The mask is replaced as a whole, so no case depends on the one before: pay 2 bought
        // gives 1 << 2 = 4. It has to be set before the update, which chooses the bonus from it.
        MoneyMgr::getInstance()->setVasFirstMask(c.bBought ? 1 << c.idPay : 0);
        ASSERT_TRUE(pShop->updateGoodInfo(c.idPay));
        engine::ui::Widget* pRow = pShop->getRow(c.idPay);
        ASSERT_NE(pRow, nullptr);
        SCOPED_TRACE("pay " + std::to_string(c.idPay) + (c.bBought ? " bought" : " new"));
        EXPECT_EQ(shown(pRow, "TextExtraGiveText"), c.pszBonusText != nullptr);
        EXPECT_EQ(shown(pRow, "TextExtraGive"), c.pszBonusText != nullptr);
        if (c.pszBonusText) {
            EXPECT_EQ(textOf(pRow, "TextExtraGiveText"), c.pszBonusText);
            EXPECT_EQ(textOf(pRow, "TextExtraGive"), c.pszBonus);
        }
        EXPECT_EQ(shown(pRow, "ImageViewOnce"), c.bOnce);
    }
    EXPECT_FALSE(pShop->updateGoodInfo(3)) << "no such pay item";
    EXPECT_TRUE(pShop->updateGoodInfo(4));
}

TEST_F(ShopRmbTest, APurchaseRefreshesItsRowWhileAMonthCardOnlySaysItWasBought) {
    useTables(payRow(1, 60, 0, 60) + payRow(3, 250, 0, 250, 1));
    LayerShopRmb* pShop = open();
    ASSERT_NE(pShop, nullptr);
    ASSERT_TRUE(shown(pShop->getRow(1), "ImageViewOnce"));

    // Both bits are set before either message: 8 | 2 = 10. Row 1 already counts as bought, so if
    // the month card's message redrew the rows, row 1 would lose its mark and the check below
    // would fail.
    MoneyMgr::getInstance()->setVasFirstMask(1 << 3 | 1 << 1);
    payDone(3, 0);
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(211)));
    EXPECT_FALSE(hasHint(ReadConfigText(210)));
    EXPECT_TRUE(shown(pShop->getRow(1), "ImageViewOnce")) << "a month card leaves the rows alone";

    payDone(1, 120);
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(210)));
    EXPECT_FALSE(shown(pShop->getRow(1), "ImageViewOnce"));
    // Pay 1 has a regular bonus of 0, so once it is bought nothing takes the place of the
    // first-purchase one.
    EXPECT_FALSE(shown(pShop->getRow(1), "TextExtraGive"));
}

TEST_F(ShopRmbTest, BuyingStartsTheChannelPaymentOnlyWhileTheTopUpIsOpen) {
    engine::FakeSdk* pSdk = engine::FakeSdk::install();
    for (int nOpen : {0, 1}) {
        // No pay rows are given, so the packaged pay table is used and only config 21, the top-up
        // switch, changes.
        useTables("", {{21, nOpen}});
        LayerShopRmb* pShop = open();
        ASSERT_NE(pShop, nullptr);
        // Cleared after the shop has opened, so that only calls made by the tap are counted.
        pSdk->clearCalls();
        testing_support::tap(seek(pShop->getRow(2), "ImageViewRmbGo"));
        stepFrames(2);
        SCOPED_TRACE(nOpen ? "open" : "closed");
        const auto calls = pSdk->getCalls(engine::SdkCall::Pay);
        EXPECT_EQ(hasHint(ReadConfigText(515)), nOpen == 0);
        // An assertion and not an expectation, because calls[0] is read next.
        ASSERT_EQ(calls.size(), nOpen ? 1u : 0u);
        if (nOpen) {
            EXPECT_EQ(calls[0].args.at(0), "3000") << "30 in hundredths";
            EXPECT_EQ(calls[0].args.at(1), "Gem chest");
        }
        pShop->removeFromParentAndCleanup(true);
        // The open pass expects hint 515 to be absent, and the closed pass has just shown it, so
        // frames run between the two.
        stepFrames(40);
    }
}

}  // namespace
