// The events screen played against the scripted game server: the main bar's Activity button
// opens it with an activity of every page kind; a progress award, a point exchange, a gift code
// and, after a top-up from the GM console, the first-pay gift are claimed and paid into the
// player's money.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/ActivitiesMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameDebug.h"
#include "Network/NetworkServe.h"
#include "Root.h"
#include "SceneMain/Activity/LayerActivityView.h"
#include "SceneMain/Activity/NodeActivityDialog.h"
#include "SceneMain/Activity/NodeActivityFirstPay.h"
#include "SceneMain/SceneMain.h"
#include "gameserver/DefaultScript.h"
#include "ui/EditBox.h"
#include "ui/TextBMFont.h"

namespace {

class EventsScreenRoadTest : public testing_support::LoginWorld {
protected:
    static int64_t money(int nType) { return MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(nType)); }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return pRoot ? UIHelper::seekNodeByName(pRoot, strName) : nullptr;
    }
    // Taps a node and lets the answers come in.
    void tapNode(engine::Node* pNode) {
        ASSERT_NE(pNode, nullptr);
        GuideMgr::getInstance()->closeGuide(0);
        testing_support::tap(pNode);
        stepFrames(5);
    }
    // The award pop-up of a grant came; it is closed so that the next tap reaches the screen.
    bool awardShownAndClosed() {
        const bool bShown = runUntil([&] { return m_pMain->getChildByName("LayerAward") != nullptr; });
        if (bShown) m_pMain->getChildByName("LayerAward")->removeFromParentAndCleanup(true);
        advance(600);  // the pop-up's opening held every touch for a moment
        return bShown;
    }
    bool hintShown(int nText) {
        return runUntil([&] {
            const auto vecHint = hints();
            return std::find(vecHint.begin(), vecHint.end(), ReadConfigText(nText)) != vecHint.end();
        });
    }
    // Drags the activity list, as a finger would, until the row stands inside it.
    void scrollIntoView(engine::Node* pRow) {
        engine::Node* pList = seek(m_pView, "ListViewActivityItem");
        const engine::Vec2 list = testing_support::worldCenter(pList);
        const float fHalf = pList->getContentSize().height / 2 - 100;
        const float fRow = testing_support::worldCenter(pRow).y;
        if (fRow < list.y - fHalf)
            testing_support::drag(list, engine::Vec2(list.x, list.y + (list.y - fHalf - fRow)), 10);
        else if (fRow > list.y + fHalf)
            testing_support::drag(list, engine::Vec2(list.x, list.y - (fRow - list.y - fHalf)), 10);
        advance(1500);
    }
    void select(uint32_t idActivity) {
        ASSERT_NE(m_pView->getRow(idActivity), nullptr) << idActivity;
        scrollIntoView(m_pView->getRow(idActivity));
        tapNode(seek(m_pView->getRow(idActivity), "ImageViewSelectBg"));
        ASSERT_EQ(m_pView->getShownActivity(), idActivity);
    }
    NodeActivityDialog* dialog() { return dynamic_cast<NodeActivityDialog*>(seek(m_pView, "NodeActivityDialog")); }

    SceneMain* m_pMain = nullptr;
    LayerActivityView* m_pView = nullptr;
};

TEST_F(EventsScreenRoadTest, ClaimsExchangesAGiftCodeAndTheFirstPayGift) {
    m_pMain = logInToMainScene("events road");
    ASSERT_NE(m_pMain, nullptr);
    advance(600);
    Root::getInstance()->setCanTouch(true);
    tapNode(seek(m_pMain, "ImageViewActivity"));
    advance(600);
    m_pView = dynamic_cast<LayerActivityView*>(m_pMain->getChildByName("LayerActivityView"));
    ASSERT_NE(m_pView, nullptr);
    // Every page kind is listed: codes, first pay, progress, goods and point exchanges, plain
    // gifts, dungeons, notes.
    for (uint32_t idActivity : {1u, 2u, 3u, 4u, 4901u, 4902u, 4903u, 4904u, 4905u, 4906u})
        EXPECT_NE(m_pView->getRow(idActivity), nullptr) << idActivity;
    EXPECT_TRUE(seek(m_pView->getRow(3), "ImageViewMark")->isVisible()) << "the power race's first award is reached";

    // A progress award: power 300 gives 5000 gold, once.
    const int64_t i64Gold = money(501);
    select(3);
    ASSERT_NE(dialog(), nullptr);
    tapNode(seek(dialog()->getRow(4), "ImageViewAward"));
    ASSERT_TRUE(awardShownAndClosed());
    ASSERT_TRUE(runUntil([&] { return seek(dialog()->getRow(4), "ImageViewFinish")->isVisible(); }));
    EXPECT_EQ(money(501), i64Gold + 5000);
    EXPECT_FALSE(seek(m_pView->getRow(3), "ImageViewMark")->isVisible());

    // A point exchange: 100 of the 600 event points for 5000 gold; the offer stays.
    select(4903);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(money(161), 600);
    tapNode(seek(dialog()->getRow(4931), "ImageViewAward"));
    ASSERT_TRUE(awardShownAndClosed());
    ASSERT_TRUE(runUntil([&] { return money(161) == 500; }));
    EXPECT_EQ(money(501), i64Gold + 10000);
    EXPECT_TRUE(seek(dialog()->getRow(4931), "ImageViewAward")->isVisible());

    // The gift code, typed in lower case, works once; the player's own user code is no invite.
    const int64_t i64Gems = money(998);
    select(1);
    auto* pField = dynamic_cast<engine::ui::EditBox*>(seek(m_pView, "editBoxCard"));
    ASSERT_NE(pField, nullptr);
    pField->setText("corvelline");
    tapNode(seek(m_pView, "ImageViewExchange"));
    ASSERT_TRUE(hintShown(180));
    ASSERT_TRUE(awardShownAndClosed());
    EXPECT_EQ(money(998), i64Gems + 100);
    tapNode(seek(m_pView, "ImageViewExchange"));
    EXPECT_TRUE(hintShown(168));
    pField->setText(gameserver::userCodeOf(gameserver::DefaultPlayer().idFirstRole));
    tapNode(seek(m_pView, "ImageViewExchange"));
    EXPECT_TRUE(hintShown(167));

    // The first-pay gift: Pay until the GM console's top-up, then Get, then Finish.
    select(2);
    auto* pFirstPay = dynamic_cast<NodeActivityFirstPay*>(seek(m_pView, "NodeActivityFirstPay"));
    ASSERT_NE(pFirstPay, nullptr);
    EXPECT_EQ(pFirstPay->getFace(), NodeActivityFirstPay::FACE_PAY);
    CMsgGameDebug msg;
    ASSERT_TRUE(msg.CreateString("pay 1"));
    ASSERT_TRUE(NetworkServe::getInstance()->sendMsg(msg));
    ASSERT_TRUE(runUntil([&] { return pFirstPay->getFace() == NodeActivityFirstPay::FACE_GET; }));
    const int64_t i64GemsPaid = money(998);
    const int64_t i64Cards = ItemMgr::getInstance()->getItemAmountByType(10003);
    tapNode(seek(pFirstPay, "ImageViewAward"));
    ASSERT_TRUE(awardShownAndClosed());
    ASSERT_TRUE(runUntil([&] { return pFirstPay->getFace() == NodeActivityFirstPay::FACE_FINISH; }));
    EXPECT_EQ(money(998), i64GemsPaid + 6);
    EXPECT_EQ(ItemMgr::getInstance()->getItemAmountByType(10003), i64Cards + 1);
    EXPECT_TRUE(server().errors().empty());
}

}  // namespace
