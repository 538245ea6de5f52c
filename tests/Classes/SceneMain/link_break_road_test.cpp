// Paid requests whose answer is lost with the link, played against the scripted game server: the
// server applies the request, drops its answer and cuts the link. The client reconnects, sends
// nothing again on its own, the paid button works again, and the open screen shows the figures
// the server has.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/RequestHold.h"
#include "Global/UIHelper.h"
#include "Mgr/GreenTipsMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Root.h"
#include "SceneMain/LayerVip.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "SceneMain/Shop/ShopGoods.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

// Plays a draw, a shop purchase and a VIP claim whose answers never arrive, and checks the
// client's state after it reconnects. Each test notes the figures, calls loseTheAnswerTo(), taps,
// makes sure the button's lock or hold is set, and waits in reconnected(). It then expects the
// lock released, one request sent and the server's new figures in the managers, which can only
// have come with the new login. A second request that is answered normally ends each test. The
// text helper returns "<no name>" for a missing node, so comparisons fail readably.
std::string text(engine::Node* pRoot, const std::string& strName) {
    auto* pText = dynamic_cast<engine::ui::Text*>(UIHelper::seekNodeByName(pRoot, strName));
    return pText ? pText->getString() : "<no " + strName + ">";
}

class LinkBreakRoadTest : public testing_support::LoginWorld {
protected:
    // Logs in with every feature open, on the home view.
    SceneMain* logIn(const std::string& strAccount) {
        m_pMain = logInToMainScene(strAccount);
        // EXPECT with an early return, because ASSERT cannot be used in a method that returns a
        // value. The tests assert on the null instead.
        EXPECT_NE(m_pMain, nullptr);
        if (!m_pMain) return nullptr;
        // The address of the game server, as the login scene keeps it once connected.
        logic()->SetMemoryStringAttr(4, "127.0.0.1");
        logic()->SetMemoryDataAttr(1, server().port());
        // The mask has all 32 bits set, which opens every feature at once, so the tests can reach
        // their screens without playing up to them.
        USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};
        EXPECT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
        Root::getInstance()->setCanTouch(true);
        return m_pMain;
    }
    // The next request of that type and action is applied, its answer lost and the link cut.
    void loseTheAnswerTo(uint16_t usType, int nAction) {
        // The count is taken before the cut, as reconnected() measures against it. Call this just
        // before the tap, since it is the next matching request that gets swallowed.
        m_nLinks = server().linkCount();
        server().swallowNextAndClose(usType, nAction);
    }
    // The client has opened a new link and run its login chain again.
    bool reconnected() {
        // The link count has to rise by exactly one: from 1 it must reach 2, and a client that
        // reconnected twice would miss the condition. The status check also waits for the login to
        // finish, not just for the new link.
        const bool bBack = runUntil([&] { return server().linkCount() == m_nLinks + 1 && logic()->getConnectStatus() == 5; });
        stepFrames(5);
        // The main scene must be the same object as before. The tests go on using pointers to its
        // screens, which a rebuilt scene would leave dangling.
        return bBack && Root::getInstance()->getSceneMain() == m_pMain;
    }
    template <class T>
    T* layer(const std::string& strName) const {
        // Gives null both when no such child is open and when it has another type. Comparing the
        // result with an earlier pointer shows whether the same screen stayed open.
        return dynamic_cast<T*>(m_pMain->getChildByName(strName));
    }
    static int64_t money(int nType) { return MoneyMgr::getInstance()->getMoney(nType); }
    static int items(uint32_t idType) { return ItemMgr::getInstance()->getItemAmountByType(idType); }

    SceneMain* m_pMain = nullptr;
    int m_nLinks = 0;
};

TEST_F(LinkBreakRoadTest, ADrawLostWithTheLinkFreesTheDrawButtonAndShowsTheServersPrice) {
    ASSERT_NE(logIn("draw break"), nullptr);
    engine::Node* pHub = showMainView(m_pMain, "LayoutPoker");
    ASSERT_NE(pHub, nullptr);
    tapPath(pHub, {"LayoutMoney", "ImageViewMoney"});
    auto* pGold = layer<LayerLotteryMoney>("LayerLotteryMoney");
    ASSERT_NE(pGold, nullptr);
    const int64_t i64Gold = money(501);
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    stepFrames(1);
    // Read after a stepped frame and kept, so that the end of the test can show the label itself
    // changed and not only the computed price.
    const std::string strFirstPrice = text(pGold, "TextNeedMoney");

    loseTheAnswerTo(5003, 11);
    tapPath(pGold, {"ImageViewOk"});
    // Checked before the reconnect, because finding the lock open later proves nothing unless the
    // tap had closed it.
    ASSERT_TRUE(pGold->getLock());
    ASSERT_TRUE(reconnected());

    EXPECT_EQ(layer<LayerLotteryMoney>("LayerLotteryMoney"), pGold) << "the draw screen stays open";
    EXPECT_FALSE(pGold->getLock()) << "the draw button works again";
    EXPECT_EQ(sent(5003, 11).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(501), i64Gold - 1000) << "the server took the price";
    EXPECT_EQ(PokerMgr::getInstance()->getPokerCount(), nCards + 1) << "the drawn card came with the login";
    // The price rises with the number of draws: the lost one cost 1000 and the next costs 2000. A
    // client that missed the server's count would still offer the first price.
    EXPECT_EQ(pGold->calcNeedMoney(), 2000) << "the server counted the draw";
    EXPECT_EQ(text(pGold, "TextNeedMoney"), MoneyMgr::getBigForamt(2000));
    EXPECT_NE(text(pGold, "TextNeedMoney"), strFirstPrice);

    // The next tap draws for real.
    tapPath(pGold, {"ImageViewOk"});
    ASSERT_TRUE(runUntil([&] { return layer<LayerPokerAward>("LayerPokerAward") != nullptr; }));
    EXPECT_EQ(sent(5003, 11).size(), 2u);
    // Both draws are paid by now: 1000 + 2000 = 3000 below the starting gold.
    EXPECT_EQ(money(501), i64Gold - 3000);
    EXPECT_TRUE(server().errors().empty());
}

TEST_F(LinkBreakRoadTest, APurchaseLostWithTheLinkFreesThePickersBuyButton) {
    ASSERT_NE(logIn("shop break"), nullptr);
    showMainView(m_pMain, "LayoutHome");
    tapPath(m_pMain, {"LayerMain", "ImageViewShop"});
    auto* pShop = layer<LayerShopVas>("LayerShopVas");
    ASSERT_NE(pShop, nullptr);
    advance(400);
    const int64_t i64Gems = money(998);
    // Gems and potions are noted before buying. Each purchase here costs 50 gems and brings 5
    // potions, so the checks expect 50 and 5 after the lost one, then 100 and 10 after both.
    const int nPotions = items(10001);
    engine::Node* pRow = nullptr;
    auto* pList = dynamic_cast<engine::ui::ListView*>(UIHelper::seekNodeByName(pShop, "ListViewGoods"));
    ASSERT_NE(pList, nullptr);
    // The wanted goods are recognised by the tag on the row's buy button, not by position, so the
    // order of the list does not matter.
    for (engine::ui::Widget* pItem : pList->getItems())
        if (UIHelper::seekNodeByName(pItem, "ImageViewBuy")->getTag() == 4801) pRow = pItem;
    ASSERT_NE(pRow, nullptr);
    tapPath(pRow, {"ImageViewBuy"});
    engine::Node* pPicker = m_pMain->getChildByName("LayerBuyMore");
    ASSERT_NE(pPicker, nullptr);
    advance(400);

    loseTheAnswerTo(5110, 1);
    tapPath(pPicker, {"ImageViewBuy"});
    // The hold is reached through ShopGoods and not through the picker, so it can be checked even
    // if the picker has closed in the meantime.
    ASSERT_TRUE(ShopGoods::buyHold().isHeld());
    ASSERT_TRUE(reconnected());

    EXPECT_FALSE(ShopGoods::buyHold().isHeld()) << "the purchase button works again";
    EXPECT_EQ(sent(5110, 1).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(998), i64Gems - 50) << "the server took the price";
    EXPECT_EQ(items(10001), nPotions + 5) << "the goods came with the login";

    // A purchase from the open screen goes through now.
    pPicker = m_pMain->getChildByName("LayerBuyMore");
    if (!pPicker) {
        tapPath(pRow, {"ImageViewBuy"});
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

TEST_F(LinkBreakRoadTest, AVipClaimLostWithTheLinkShowsTheAwardTakenAfterTheReconnect) {
    ASSERT_NE(logIn("vip break"), nullptr);
    // The VIP level must have arrived before the screen is opened; level 8 covers the awards of
    // levels 1 and 2 claimed below.
    ASSERT_TRUE(runUntil([] { return GreenTipsMgr::getVipLevel() == 8; }));
    showMainView(m_pMain, "LayoutHome");
    tapPath(m_pMain, {"LayerMain", "ImageViewVip"});
    auto* pVip = layer<LayerVip>("LayerVip");
    ASSERT_NE(pVip, nullptr);
    advance(400);
    tapPath(pVip, {"LayoutQdBtn", "ImageViewText"});
    // The level panels are sought inside the scroll view, so a node of the same name elsewhere on
    // the screen cannot be picked up.
    engine::Node* pLevel = UIHelper::seekNodeByName(UIHelper::seekNodeByName(pVip, "ScrollView"), "Layout1");
    engine::Node* pLevel2 = UIHelper::seekNodeByName(UIHelper::seekNodeByName(pVip, "ScrollView"), "Layout2");
    ASSERT_NE(pLevel, nullptr);
    ASSERT_NE(pLevel2, nullptr);
    const int64_t i64Gold = money(501);

    loseTheAnswerTo(5003, 23);
    tapPath(pLevel, {"ImageViewSign"});
    // Shows that the tap really started a claim, without which the released hold after the
    // reconnect would mean nothing.
    ASSERT_TRUE(LayerVip::claimHold().isHeld());
    ASSERT_TRUE(reconnected());

    EXPECT_EQ(layer<LayerVip>("LayerVip"), pVip) << "the VIP screen stays open";
    EXPECT_FALSE(LayerVip::claimHold().isHeld()) << "the claim buttons work again";
    EXPECT_EQ(sent(5003, 23).size(), 1u) << "nothing sent again on its own";
    EXPECT_EQ(money(501), i64Gold + 2000) << "the server granted the award";
    // Uses the panel pointer from before the cut, so the open screen must update its existing
    // panels. Both halves of the change are checked: the mark appears and the claim button goes.
    EXPECT_TRUE(pLevel->getChildByName("Complete")->isVisible()) << "the screen shows it taken";
    EXPECT_FALSE(pLevel->getChildByName("ImageViewSign")->isVisible());

    // The next level's claim goes through.
    tapPath(pLevel2, {"ImageViewSign"});
    ASSERT_TRUE(runUntil([&] { return pLevel2->getChildByName("Complete")->isVisible(); }));
    EXPECT_EQ(sent(5003, 23).size(), 2u);
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
