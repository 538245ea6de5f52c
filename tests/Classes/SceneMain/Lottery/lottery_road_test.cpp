// The draws and the top-up played against the scripted game server: the card hub opens each
// draw screen (the gold, friend-point, premium, event and bless lotteries and the summon shop),
// the server takes the price and sends the new cards, which the new-card pop-up shows, and the
// answer frees the screen; the GM console's "pay N" credits a purchase, which the open top-up list
// marks; a summon-shop refresh takes a ticket and brings a new offer; a draw whose answer is lost
// with the link frees its button and shows the server's price after the reconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Lottery/LayerLotteryActivity.h"
#include "SceneMain/Lottery/LayerLotteryBless.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopCall.h"
#include "SceneMain/Shop/LayerShopCallRefresh.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

class LotteryRoadTest : public testing_support::LoginWorld {
protected:
    // Logs in with every feature open and shows the card hub.
    engine::Node* openHub(const std::string& strAccount) {
        m_pMain = logInToMainScene(strAccount);
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};
        EXPECT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        m_pHub = showMainView(m_pMain, "LayoutPoker");
        Root::getInstance()->setCanTouch(true);
        return m_pHub;
    }
    template <class T>
    T* layer(const std::string& strName) const {
        return dynamic_cast<T*>(m_pMain->getChildByName(strName));
    }
    // The new-card pop-up came.
    bool awardShown() {
        return runUntil([&] { return layer<LayerPokerAward>("LayerPokerAward") != nullptr; });
    }
    void closeAward() { layer<LayerPokerAward>("LayerPokerAward")->removeFromParentAndCleanup(true); }
    // A line of the GM console.
    static void console(const std::string& strLine) {
        CMsgGameDebug msg;
        ASSERT_TRUE(msg.CreateString(strLine.c_str()));
        ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    }
    static int64_t money(int nType) { return MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(nType)); }

    SceneMain* m_pMain = nullptr;
    engine::Node* m_pHub = nullptr;
};

TEST_F(LotteryRoadTest, GoldAndFriendDrawsTakeTheirPriceAndBringANewCard) {
    ASSERT_NE(openHub("gold draw"), nullptr);
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    const int64_t i64Gold = money(501);
    tapPath(m_pHub, {"LayoutMoney", "ImageViewMoney"});
    auto* pGold = layer<LayerLotteryMoney>("LayerLotteryMoney");
    ASSERT_NE(pGold, nullptr);
    EXPECT_EQ(pGold->calcNeedMoney(), 1000);
    tapPath(pGold, {"ImageViewOk"});
    ASSERT_TRUE(awardShown());
    ASSERT_TRUE(runUntil([&] { return !pGold->getLock(); }));
    EXPECT_EQ(money(501), i64Gold - 1000);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 1);
    EXPECT_EQ(pGold->calcNeedMoney(), 2000) << "the server counted the draw";
    layer<LayerPokerAward>("LayerPokerAward")->removeFromParentAndCleanup(true);
    pGold->removeFromParentAndCleanup(true);

    const int64_t i64Points = money(134);
    ASSERT_GE(i64Points, 150) << "the server gives friend points to draw with";
    tapPath(m_pHub, {"LayoutFriend", "ImageViewFriend"});
    auto* pFriend = layer<LayerLotteryFriend>("LayerLotteryFriend");
    ASSERT_NE(pFriend, nullptr);
    tapPath(pFriend, {"ImageViewOk"});
    ASSERT_TRUE(awardShown());
    ASSERT_TRUE(runUntil([&] { return !pFriend->getLock(); }));
    EXPECT_EQ(money(134), i64Points - 150);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 2);
}

// The server makes a gold draw but its answer is lost with the link: after the reconnect the draw
// button works again, nothing was sent again on its own, and the screen shows the server's price.
TEST_F(LotteryRoadTest, ADrawLostWithTheLinkFreesTheDrawButtonAndShowsTheServersPrice) {
    ASSERT_NE(openHub("draw break"), nullptr);
    // A reconnect goes to the game server's address, as the login scene keeps it once connected.
    logic()->SetMemoryStringAttr(4, "127.0.0.1");
    logic()->SetMemoryDataAttr(1, server().port());
    tapPath(m_pHub, {"LayoutMoney", "ImageViewMoney"});
    auto* pGold = layer<LayerLotteryMoney>("LayerLotteryMoney");
    ASSERT_NE(pGold, nullptr);
    const int64_t i64Gold = money(501);
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    auto shownPrice = [&] {
        auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pGold, "TextNeedMoney"));
        return pText ? pText->getString() : std::string("<none>");
    };
    stepFrames(1);
    EXPECT_EQ(shownPrice(), MoneyMgr::getBigForamt(1000));

    const int nLinks = server().linkCount();
    server().swallowNextAndClose(5003, MSG_SMALL_ACTION_lottery_money);
    // Held as soon as it is sent (before any frame, which could already bring the break).
    GuideMgr::getInstance()->closeGuide(0);
    testing_support::tap(UIHelper::seekNodeByName(pGold, "ImageViewOk"));
    ASSERT_TRUE(pGold->getLock());
    ASSERT_TRUE(runUntil([&] { return server().linkCount() == nLinks + 1 && logic()->getConnectStatus() == 5; }));
    stepFrames(5);

    EXPECT_EQ(layer<LayerLotteryMoney>("LayerLotteryMoney"), pGold) << "the draw screen stays open";
    EXPECT_FALSE(pGold->getLock()) << "the draw button works again";
    EXPECT_EQ(sent(5003, MSG_SMALL_ACTION_lottery_money).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(501), i64Gold - 1000) << "the server took the price";
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 1) << "the drawn card came with the login";
    EXPECT_EQ(shownPrice(), MoneyMgr::getBigForamt(2000)) << "the server counted the draw";

    tapPath(pGold, {"ImageViewOk"});
    ASSERT_TRUE(awardShown());
    EXPECT_EQ(sent(5003, MSG_SMALL_ACTION_lottery_money).size(), 2u);
    ASSERT_TRUE(runUntil([&] { return money(501) == i64Gold - 3000; }));
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(LotteryRoadTest, ATopUpCreditsThePremiumCurrencyForTenDraws) {
    ASSERT_NE(openHub("top up"), nullptr);
    ASSERT_LT(money(998), 880);
    LayerShopRmb* pShop = LayerShopRmb::create();
    ASSERT_NE(pShop, nullptr);
    m_pMain->addChild(pShop);
    ASSERT_NE(pShop->getRow(2), nullptr);
    ASSERT_TRUE(UIHelper::seekNodeByName(pShop->getRow(2), "ImageViewOnce")->isVisible());

    const int64_t i64Vas = money(998);
    CMsgGameDebug msg;
    ASSERT_TRUE(msg.CreateString("pay 2"));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    // The purchase-done notice comes last.
    ASSERT_TRUE(runUntil([&] {
        const auto vecHint = hints();
        return std::find(vecHint.begin(), vecHint.end(), ReadConfigText(210)) != vecHint.end();
    }));
    EXPECT_EQ(money(998), i64Vas + 300 + 300) << "the item and its first-purchase bonus";
    EXPECT_TRUE(MoneyMgr::getInstance()->checkVasFirstMask(2));
    EXPECT_FALSE(UIHelper::seekNodeByName(pShop->getRow(2), "ImageViewOnce")->isVisible());
    pShop->removeFromParentAndCleanup(true);

    const int nCards = PokerMgr::getInstance()->getPokerCount();
    tapPath(m_pHub, {"LayoutVas", "ImageViewVas"});
    auto* pVas = layer<LayerLotteryVas>("LayerLotteryVas");
    ASSERT_NE(pVas, nullptr);
    tapPath(pVas, {"LayoutVas10", "ImageViewOk"});
    ASSERT_TRUE(awardShown());
    ASSERT_TRUE(runUntil([&] { return !pVas->getLock(); }));
    EXPECT_EQ(money(998), i64Vas + 600 - 880);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 10);
}

TEST_F(LotteryRoadTest, TheHubsEventBlessAndSummonButtonsPlayForReal) {
    ASSERT_NE(openHub("event lottery"), nullptr);
    // The event shows on the hub once its dungeon is passed; gems for a ten-draw.
    console("lottery");
    console("pay 2");
    ASSERT_TRUE(runUntil([&] { return UIHelper::seekNodeByName(m_pHub, "LayoutVasActivity")->isVisible(); }));
    ASSERT_TRUE(runUntil([&] { return money(998) >= 800; }));

    // Event lottery: ten cards for the event's price, then the ranking with the player's score.
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    const int64_t i64Vas = money(998);
    tapPath(m_pHub, {"LayoutVasActivity", "ImageViewVasActivity"});
    auto* pEvent = layer<LayerLotteryActivity>("LayerLotteryActivity");
    ASSERT_NE(pEvent, nullptr);
    auto* pPrice = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pEvent, "TextNeedVas10"));
    ASSERT_NE(pPrice, nullptr);
    EXPECT_EQ(pPrice->getString(), "800");
    tapPath(pEvent, {"LayoutVas10", "ImageViewOk"});
    ASSERT_TRUE(awardShown());
    closeAward();
    ASSERT_TRUE(runUntil([&] { return !pEvent->getLock(); }));
    EXPECT_EQ(money(998), i64Vas - 800);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 10);
    advance(5200);  // the next ranking
    ASSERT_TRUE(runUntil([&] {
        for (const auto& row : pEvent->getRankRows())
            if (row.nScore == 10 && row.strName.find('.') != std::string::npos) return true;
        return false;
    }));
    pEvent->removeFromParentAndCleanup(true);

    // Bless lottery: a gold card for 10000 points.
    const int64_t i64Bless = money(140);
    ASSERT_GE(i64Bless, 10000);
    tapPath(m_pHub, {"ImageViewBlessBg"});
    auto* pBless = layer<LayerLotteryBless>("LayerLotteryBless");
    ASSERT_NE(pBless, nullptr);
    tapPath(pBless, {"LayoutColor6", "ImageViewOk"});
    ASSERT_TRUE(awardShown());
    closeAward();
    ASSERT_TRUE(runUntil([&] { return !pBless->getLock() && !pBless->isAnimating(); }));
    EXPECT_EQ(money(140), i64Bless - 10000);
    EXPECT_EQ(pBless->getShownPoints(), i64Bless - 10000);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 11);
    pBless->removeFromParentAndCleanup(true);

    // Summon shop: the first offer bought for card chips, then a refresh for a ticket.
    tapPath(m_pHub, {"LayoutMenu", "ImageViewHolyShopBg"});
    auto* pShop = layer<LayerShopCall>("LayerShopCall");
    ASSERT_NE(pShop, nullptr);
    ASSERT_TRUE(LayerShopCall::isInBuyWindow());
    const int64_t i64Chips = money(119);
    const int64_t i64Price = PokerMgr::getInstance()->getHolyPokerPrice(0);
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pShop, "ListViewGoods"));
    ASSERT_TRUE(pList && pList->getItems().size() == 12u);
    tapPath(pList->getItems()[0], {"ImageViewCall"});
    ASSERT_TRUE(awardShown());
    closeAward();
    ASSERT_TRUE(runUntil([&] { return !LayerShopCall::getHold().isHeld(); }));
    EXPECT_EQ(money(119), i64Chips - i64Price);
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 12);

    const int nTickets = ItemMgr::getInstance()->getItemAmountByType(LayerShopCall::kRefreshItem);
    ASSERT_GE(nTickets, 1);
    std::vector<int64_t> vecBefore, vecAfter;
    PokerMgr::getInstance()->qeuryHolyPokerType(vecBefore);
    pShop = layer<LayerShopCall>("LayerShopCall");
    ASSERT_NE(pShop, nullptr);
    tapPath(pShop, {"ImageViewRefresh"});
    auto* pConfirm = layer<LayerShopCallRefresh>("LayerShopCallRefresh");
    ASSERT_NE(pConfirm, nullptr);
    tapPath(pConfirm, {"ImageViewOk"});
    ASSERT_TRUE(runUntil([&] {
        return ItemMgr::getInstance()->getItemAmountByType(LayerShopCall::kRefreshItem) == nTickets - 1 &&
               !LayerShopCall::getHold().isHeld();
    }));
    PokerMgr::getInstance()->qeuryHolyPokerType(vecAfter);
    EXPECT_NE(vecAfter, vecBefore) << "a new offer";
    EXPECT_EQ(money(119), i64Chips - i64Price) << "a refresh costs no chips";
}

}  // namespace
