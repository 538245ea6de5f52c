// The premium shop, the black market and the VIP screen played from the main menu's buttons
// against the scripted game server: a purchase takes its gems and brings its goods, an exchange
// takes its gold and greys its offer, a redraw is refused before twelve hours and afterwards takes
// a ticket and brings a new row, and a VIP daily award is granted and marked. A purchase or a claim
// whose answer is lost with the link leaves its button working and the server's figures shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/ShopMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/Money/MsgGameShop.h"
#include "Root.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopBlack.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "ui/ListView.h"

namespace {

class ShopsRoadTest : public testing_support::LoginWorld {
protected:
    // Logs in with every feature open, the server's clock `m_pAhead` seconds ahead of the
    // system's.
    SceneMain* logIn(const std::string& strAccount) {
        gameserver::DefaultPlayer player;
        std::shared_ptr<std::atomic<uint32_t>> pAhead = m_pAhead;
        player.fnNow = [pAhead] { return static_cast<uint32_t>(std::time(nullptr)) + pAhead->load(); };
        m_pMain = logInToMainScene(strAccount, player);
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};
        EXPECT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        showMainView(m_pMain, "LayoutHome");
        Root::getInstance()->setCanTouch(true);
        return m_pMain;
    }
    template <class T>
    T* layer(const std::string& strName) const {
        return dynamic_cast<T*>(m_pMain->getChildByName(strName));
    }
    bool hinted(const std::string& strText) {
        return runUntil([&] {
            const auto v = hints();
            return std::find(v.begin(), v.end(), strText) != v.end();
        });
    }
    // The premium shop opened from the main menu, and its picker opened on the row of that key
    // (null when either is missing).
    engine::Node* openPremiumPicker(int nKey) {
        tapPath(m_pMain, {"LayerMain", "ImageViewShop"});
        auto* pShop = layer<LayerShopVas>("LayerShopVas");
        if (!pShop) return nullptr;
        advance(400);
        auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pShop, "ListViewGoods"));
        if (!pList) return nullptr;
        for (engine::ui::Widget* pItem : pList->getItems())
            if (UIHelper::seekNodeByName(pItem, "ImageViewBuy")->getTag() == nKey) m_pRow = pItem;
        if (!m_pRow) return nullptr;
        tapPath(m_pRow, {"ImageViewBuy"});
        engine::Node* pPicker = m_pMain->getChildByName("LayerBuyMore");
        advance(400);
        return pPicker;
    }
    // The VIP screen opened from the main menu on its daily tab; null when it is missing.
    LayerVip* openVipDaily() {
        tapPath(m_pMain, {"LayerMain", "ImageViewVip"});
        auto* pVip = layer<LayerVip>("LayerVip");
        if (!pVip) return nullptr;
        advance(400);
        tapPath(pVip, {"LayoutQdBtn", "ImageViewText"});
        return pVip;
    }
    // A level's row of the daily tab.
    static engine::Node* dailyRow(LayerVip* pVip, int nLevel) {
        return UIHelper::seekNodeByName(UIHelper::seekNodeByName(pVip, "ScrollView"), "Layout" + std::to_string(nLevel));
    }
    static int64_t money(int nType) { return MoneyMgr::getInstance()->getMoney(nType); }
    static int items(uint32_t idType) { return ItemMgr::getInstance()->getItemAmountByType(idType); }

    std::shared_ptr<std::atomic<uint32_t>> m_pAhead = std::make_shared<std::atomic<uint32_t>>(0);
    SceneMain* m_pMain = nullptr;
    engine::Node* m_pRow = nullptr;  // the row the picker was opened on
};

TEST_F(ShopsRoadTest, APremiumPurchaseTakesItsGemsAndBringsItsGoods) {
    ASSERT_NE(logIn("gem shop"), nullptr);
    const int64_t i64Gems = money(998);
    const int nPotions = items(10001);
    engine::Node* pPicker = openPremiumPicker(4801);
    ASSERT_NE(pPicker, nullptr);
    tapPath(pPicker, {"ImageViewAdd"});
    tapPath(pPicker, {"ImageViewBuy"});
    ASSERT_TRUE(runUntil([&] { return items(10001) == nPotions + 10; }));
    EXPECT_EQ(money(998), i64Gems - 100) << "two units of 50 gems";
}

// The server applies a purchase but its answer is lost with the link: the client reconnects, sends
// nothing again on its own, the goods and gems are the server's, and the picker buys again.
TEST_F(ShopsRoadTest, APurchaseLostWithTheLinkFreesThePickersBuyButton) {
    ASSERT_NE(logIn("shop break"), nullptr);
    // A reconnect goes to the game server's address, as the login scene keeps it once connected.
    logic()->SetMemoryStringAttr(4, "127.0.0.1");
    logic()->SetMemoryDataAttr(1, server().port());
    const int64_t i64Gems = money(998);
    const int nPotions = items(10001);
    engine::Node* pPicker = openPremiumPicker(4801);
    ASSERT_NE(pPicker, nullptr);

    const int nLinks = server().linkCount();
    server().swallowNextAndClose(5110, 1);
    // Held as soon as it is sent (before any frame, which could already bring the break).
    GuideMgr::getInstance()->closeGuide(0);
    testing_support::tap(UIHelper::seekNodeByName(pPicker, "ImageViewBuy"));
    ASSERT_TRUE(ShopGoods::buyHold().isHeld());
    ASSERT_TRUE(runUntil([&] { return server().linkCount() == nLinks + 1 && logic()->getConnectStatus() == 5; }));
    stepFrames(5);

    EXPECT_FALSE(ShopGoods::buyHold().isHeld()) << "the purchase button works again";
    EXPECT_EQ(sent(5110, 1).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(998), i64Gems - 50) << "the server took the price";
    EXPECT_EQ(items(10001), nPotions + 5) << "the goods came with the login";

    // A purchase from the open screen goes through now.
    pPicker = m_pMain->getChildByName("LayerBuyMore");
    if (!pPicker) {
        tapPath(m_pRow, {"ImageViewBuy"});
        pPicker = m_pMain->getChildByName("LayerBuyMore");
        advance(400);
    }
    ASSERT_NE(pPicker, nullptr);
    tapPath(pPicker, {"ImageViewBuy"});
    ASSERT_TRUE(runUntil([&] { return items(10001) == nPotions + 10; }));
    EXPECT_EQ(sent(5110, 1).size(), 2u);
    EXPECT_EQ(money(998), i64Gems - 100);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(ShopsRoadTest, TheBlackMarketExchangesOnceAndIsRedrawnAfterTwelveHoursWithATicket) {
    ASSERT_NE(logIn("black market"), nullptr);
    tapPath(m_pMain, {"LayerMain", "ImageViewBlack"});
    ASSERT_TRUE(runUntil([&] { return layer<LayerShopBlack>("LayerShopBlack") != nullptr; }));
    auto* pPage = layer<LayerShopBlack>("LayerShopBlack");
    advance(400);
    EXPECT_EQ(ShopMgr::getInstance()->getBlackID(), 1u);
    const int64_t i64Gold = money(501);
    const int nPotions = items(10001);
    tapPath(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST), {"ImageViewBuy"});
    ASSERT_TRUE(runUntil([] { return ShopMgr::getInstance()->checkBlackAward(SHOP_BLACK_AWARD_TYPE_FIRST); }));
    ASSERT_TRUE(runUntil([&] { return items(10001) == nPotions + 1; }));
    EXPECT_EQ(money(501), i64Gold - 1000);
    ASSERT_TRUE(runUntil([] { return !LayerShopBlack::exchangeHold().isHeld(); })) << "the answer frees it";
    // Taken: a tap only tells so.
    tapPath(pPage->getRow(SHOP_BLACK_AWARD_TYPE_FIRST), {"ImageViewBuy"});
    EXPECT_TRUE(hinted(ReadConfigText(170)));

    // Drawn an hour ago: refused.
    ASSERT_EQ(items(10005), 2) << "the server gives two tickets";
    tapPath(pPage, {"ImageViewRefresh"});
    advance(400);
    tapPath(m_pMain, {"LayerShopBlackRefresh", "ImageViewOk"});
    EXPECT_TRUE(hinted(ReadConfigText(104)));
    EXPECT_EQ(items(10005), 2);

    // Twelve hours on: a ticket for a new row, its offers open again.
    m_pAhead->store(43200);
    advance(600);
    tapPath(pPage, {"ImageViewRefresh"});
    advance(400);
    tapPath(m_pMain, {"LayerShopBlackRefresh", "ImageViewOk"});
    ASSERT_TRUE(runUntil([] { return ShopMgr::getInstance()->getBlackID() == 2; }));
    ASSERT_TRUE(runUntil([&] { return items(10005) == 1; }));
    EXPECT_FALSE(ShopMgr::getInstance()->checkBlackAward(SHOP_BLACK_AWARD_TYPE_FIRST));
    auto* pOpen = layer<LayerShopBlack>("LayerShopBlack");
    ASSERT_EQ(pOpen, pPage) << "the open page reloads";
    auto* pSource = dynamic_cast<engine::ui::ListView*>(
        UIHelper::seekNodeByName(pPage->getRow(SHOP_BLACK_AWARD_TYPE_SECOND), "ListViewSource"));
    ASSERT_NE(pSource, nullptr);
    EXPECT_EQ(pSource->getItems().size(), 2u) << "row 2's second offer has two costs";
}

TEST_F(ShopsRoadTest, AVipDailyAwardIsGrantedAndMarked) {
    ASSERT_NE(logIn("vip"), nullptr);
    ASSERT_TRUE(runUntil([] { return GreenTipsMgr::getVipLevel() == 8; }));
    LayerVip* pVip = openVipDaily();
    ASSERT_NE(pVip, nullptr);
    engine::Node* pLevel = dailyRow(pVip, 1);
    ASSERT_NE(pLevel, nullptr);
    const int64_t i64Gold = money(501);
    tapPath(pLevel, {"ImageViewSign"});
    ASSERT_TRUE(runUntil([&] { return pLevel->getChildByName("Complete")->isVisible(); }));
    EXPECT_FALSE(pLevel->getChildByName("ImageViewSign")->isVisible());
    EXPECT_EQ(money(501), i64Gold + 2000);
    ASSERT_TRUE(runUntil([] { return !LayerVip::claimHold().isHeld(); })) << "the answer frees it";
}

// The server grants a VIP daily award but its answer is lost with the link: after the reconnect
// the open screen shows the award taken, and the next claim goes through.
TEST_F(ShopsRoadTest, AVipClaimLostWithTheLinkShowsTheAwardTakenAfterTheReconnect) {
    ASSERT_NE(logIn("vip break"), nullptr);
    logic()->SetMemoryStringAttr(4, "127.0.0.1");
    logic()->SetMemoryDataAttr(1, server().port());
    ASSERT_TRUE(runUntil([] { return GreenTipsMgr::getVipLevel() == 8; }));
    LayerVip* pVip = openVipDaily();
    ASSERT_NE(pVip, nullptr);
    engine::Node* pLevel = dailyRow(pVip, 1);
    engine::Node* pLevel2 = dailyRow(pVip, 2);
    ASSERT_NE(pLevel, nullptr);
    ASSERT_NE(pLevel2, nullptr);
    const int64_t i64Gold = money(501);

    const int nLinks = server().linkCount();
    server().swallowNextAndClose(5003, MSG_SMALL_ACTION_VipSign);
    GuideMgr::getInstance()->closeGuide(0);
    testing_support::tap(UIHelper::seekNodeByName(pLevel, "ImageViewSign"));
    ASSERT_TRUE(LayerVip::claimHold().isHeld());
    ASSERT_TRUE(runUntil([&] { return server().linkCount() == nLinks + 1 && logic()->getConnectStatus() == 5; }));
    stepFrames(5);

    EXPECT_EQ(layer<LayerVip>("LayerVip"), pVip) << "the VIP screen stays open";
    EXPECT_FALSE(LayerVip::claimHold().isHeld()) << "the claim buttons work again";
    EXPECT_EQ(sent(5003, MSG_SMALL_ACTION_VipSign).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(501), i64Gold + 2000) << "the server granted the award";
    EXPECT_TRUE(pLevel->getChildByName("Complete")->isVisible()) << "the screen shows it taken";
    EXPECT_FALSE(pLevel->getChildByName("ImageViewSign")->isVisible());

    tapPath(pLevel2, {"ImageViewSign"});
    ASSERT_TRUE(runUntil([&] { return pLevel2->getChildByName("Complete")->isVisible(); }));
    EXPECT_EQ(sent(5003, MSG_SMALL_ACTION_VipSign).size(), 2u);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(ShopsRoadTest, TheServerRefusesWhatIsNotPaidOrNotReachedAndGrantsCardsAsNewCards) {
    ASSERT_NE(logIn("refusals"), nullptr);
    ASSERT_TRUE(runUntil([] { return GreenTipsMgr::getVipLevel() == 8; }));
    const int64_t i64Gems = money(998);
    auto buy = [&](int nKey) {
        CMsgGameShop msg;
        ASSERT_TRUE(msg.CreateShopGoodsMsg(EMSHOPA_BUY, nKey, 1));
        ASSERT_TRUE(ShopGoods::buyHold().send(msg));
        ASSERT_TRUE(runUntil([] { return !ShopGoods::buyHold().isHeld(); }));
    };
    // 123456 gems asked: refused, nothing taken.
    buy(4804);
    EXPECT_TRUE(hinted(ReadConfigText(4801)));
    EXPECT_EQ(money(998), i64Gems);
    // A card of the cross shop for 50 gems comes as a new card.
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    buy(4);
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 1; }));
    EXPECT_EQ(money(998), i64Gems - 50);

    auto claim = [&](int nAction, int nLevel) {
        CMsgGameSmallAction msg;
        ASSERT_TRUE(msg.createVip(nAction, nLevel));
        ASSERT_TRUE(LayerVip::claimHold().send(msg));
        ASSERT_TRUE(runUntil([] { return !LayerVip::claimHold().isHeld(); }));
    };
    claim(MSG_SMALL_ACTION_VipAward, 9);  // above VIP 8
    EXPECT_TRUE(hinted(ReadConfigText(4805)));
    EXPECT_FALSE(GreenTipsMgr::isVipCardClaimed(9));
    claim(MSG_SMALL_ACTION_VipAward, 8);
    ASSERT_TRUE(runUntil([] { return GreenTipsMgr::isVipCardClaimed(8); }));
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 2; }));
    EXPECT_TRUE(GreenTipsMgr::isVipCardToClaim()) << "VIP 7's card waits";
}

}  // namespace
