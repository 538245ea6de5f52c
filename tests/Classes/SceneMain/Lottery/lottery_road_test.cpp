// The draws and the top-up played against the scripted game server: the card hub opens each
// draw screen, the server takes the price and sends the new cards, which the new-card pop-up
// shows, and the answer frees the screen; the GM console's "pay N" credits a purchase, which the
// open top-up list marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Lottery/LayerLotteryFriend.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Lottery/LayerLotteryVas.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopRmb.h"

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

}  // namespace
