// A smelt from start to collection against the scripted server, after a login: the furnace view
// starts it from the recipe tab, finishes it at once with bombs and collects it.
#include <gtest/gtest.h>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/BattleDataMgr.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SmeltMgr.h"
#include "SceneMain/LayerFightDialog.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerBuyMore.h"
#include "SceneMain/WidgetGoods.h"
#include "SceneBattle/SceneBattle.h"
#include "ui/ListView.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "gameserver/DefaultScript.h"
#include "support/Harness.h"

namespace {

constexpr uint32_t kServerNow = 1907755200u;


class SmeltRoadTest : public testing_support::LoginWorld {
protected:
    SceneMain* logIn() {
        gameserver::DefaultPlayer player;
        player.fnNow = [this] { return kServerNow + static_cast<uint32_t>(m_nServerSeconds); };
        gameserver::installDefaultScript(server(), player);
        runLoginScene();
        EXPECT_TRUE(startLogin(2, "ann", "pw"));
        EXPECT_TRUE(runUntil([&] {
            SceneMain* pMain = Root::getInstance()->getSceneMain();
            return logic()->getConnectStatus() == 5 && pMain &&
                   engine::Director::getInstance()->getRunningScene() == pMain;
        }));
        stepFrames(2);
        GuideMgr::getInstance()->closeGuide(0);
        return Root::getInstance()->getSceneMain();
    }
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return UIHelper::seekNodeByName(pRoot, strName);
    }
    int m_nServerSeconds = 0;
};

TEST_F(SmeltRoadTest, ASmeltIsStartedFinishedAtOnceAndCollected) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    ASSERT_EQ(pSmelt->getSmeltStatus(), SMELT_STATUS_SMELTING) << "the first furnace runs";
    ASSERT_TRUE(pMain->loadMainView("LayoutSmelt", true));
    auto* pView = dynamic_cast<LayerSmeltView*>(pMain->getChildByName("LayerSmeltView"));
    ASSERT_NE(pView, nullptr);
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    const int64_t i64Bombs = pMoney->getMoney(124);
    ASSERT_GT(i64Bombs, 0);

    // Finish now: the effect plays, then the request; the server ends the run.
    testing_support::tap(seek(seek(pView, "LayoutMain"), "ImageViewOK"));
    auto* pFinish = dynamic_cast<LayerSmeltFinishNow*>(pMain->getChildByName("LayerSmeltFinishNow"));
    ASSERT_NE(pFinish, nullptr);
    advance(300);
    pFinish->cilckOK(nullptr);
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_DONE; }));
    EXPECT_LT(pMoney->getMoney(124), i64Bombs);

    // Collect, then start anew from the recipe tab: 10 ore, twice that while soldiers are there.
    advance(300);  // the finish-now pop-up has closed
    ASSERT_EQ(pMain->getChildByName("LayerSmeltFinishNow"), nullptr);
    testing_support::tap(seek(seek(pView, "LayoutMain"), "ImageViewOK"));
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_IDLE; }));
    EXPECT_EQ(pMoney->getMoney(101), 5) << "the collected material";
    stepFrames(1);
    testing_support::tap(seek(seek(pView, "LayoutMain"), "ImageViewOK"));
    ASSERT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_recipe);
    pView->chooseTemp(1);
    pView->chooseOre(10);
    const int64_t i64Ore = pMoney->getMoney(503);
    testing_support::tap(seek(seek(pView, "LayoutPeifang"), "ImageViewOK"));
    if (pSmelt->getSoldierCount() > 0) {
        auto* pDouble = dynamic_cast<LayerSmeltDoubleOre*>(pMain->getChildByName("LayerSmeltDoubleOre"));
        ASSERT_NE(pDouble, nullptr);
        pDouble->cilckOK(nullptr);
    }
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_SMELTING; }));
    EXPECT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_main) << "the start brings the furnace back";
    // Paid twice over while the soldier stands by (ore grows a part a second meanwhile).
    const int64_t i64Paid = i64Ore - pMoney->getMoney(503);
    EXPECT_NEAR(static_cast<double>(i64Paid), (pSmelt->getSoldierCount() > 0 ? 20 : 10) * 120.0, 60.0);
    // The furnace runs for the time the recipe tab showed.
    EXPECT_EQ(static_cast<int64_t>(pSmelt->getSmeltEndTime()) - pSmelt->getSmeltBeginTime(), pSmelt->calcSmeltNeedTime(1, 10));
    EXPECT_EQ(pSmelt->calcSmeltNeedTime(1, 10), 3000) << "50 minutes";
}

// The whole road by taps: the main bar's smelting button, a soldier fought through the pre-fight
// dialog with its battle watched to the end, bombs bought on the items tab, the smelt finished
// with them and collected, and the stock tab showing what it yielded.
TEST_F(SmeltRoadTest, ASoldierIsFoughtBombsAreBoughtAndTheSmeltsMaterialsShow) {
    SceneMain* pMain = logIn();
    ASSERT_NE(pMain, nullptr);
    testing_support::tap(seek(seek(pMain->getLayerMain(), "LayoutCtrl"), "LayoutSmelt"));
    auto* pView = dynamic_cast<LayerSmeltView*>(pMain->getChildByName("LayerSmeltView"));
    ASSERT_TRUE(pView && pView->isVisible());
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    MoneyMgr* pMoney = MoneyMgr::getInstance();
    ASSERT_GT(pSmelt->getSoldierCount(), 0) << "the role's furnace has drawn a soldier";

    // The monster tab lists the soldier and the boss.
    testing_support::tap(seek(seek(pView, "LayoutSwitch"), "ImageViewEvent"));
    ASSERT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_monsters);
    advance(400);
    auto* pList = dynamic_cast<engine::ui::ListView*>(seek(seek(pView, "LayoutMonster"), "ListViewList"));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->getItems().size(), 2u);
    engine::Node* pSoldierRow = pList->getItems()[0];
    ASSERT_EQ(pSmelt->getMonsterInfoByID(std::stoll(pSoldierRow->getName())).unMonsterType, 200001u);
    const int64_t i64Gold = pMoney->getMoney(501);

    testing_support::tap(seek(pSoldierRow, "ImageViewFight"));
    auto* pDialog = dynamic_cast<LayerFightDialog*>(pMain->getChildByName("LayerFightDialog"));
    ASSERT_NE(pDialog, nullptr);
    const int64_t i64Price = pDialog->getNeedSpend();
    advance(600);
    testing_support::tap(seek(pDialog, "ImageViewFight"));
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() != nullptr; }));
    EXPECT_EQ(BattleDataMgr::getInstance()->getBattleType(), 6) << "a smelting battle";
    BattleDataMgr* pBattle = BattleDataMgr::getInstance();
    for (int i = 0; i < 600 && pBattle->getPlayState() != E_PLAY_STATE_BATTELE_END; ++i) advance(100);
    ASSERT_EQ(pBattle->getPlayState(), E_PLAY_STATE_BATTELE_END) << "the battle played to its end";
    advance(1000);
    testing_support::tapAt(540, 960);  // a tap on the end banner leaves
    ASSERT_TRUE(runUntil([] { return Root::getInstance()->getSceneBattle() == nullptr; }));
    EXPECT_EQ(pMoney->getMoney(501), i64Gold - i64Price) << "the fight's price";
    EXPECT_EQ(pSmelt->getSoldierCount(), 0) << "the beaten soldier is gone";
    advance(400);
    EXPECT_EQ(pList->getItems().size(), 1u);

    // Bombs from the items tab.
    testing_support::tap(seek(seek(pView, "LayoutSwitch"), "ImageViewItem"));
    ASSERT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_items);
    const int64_t i64Bombs = pMoney->getMoney(124);
    advance(200);
    testing_support::tap(seek(seek(pView, "LayoutMoney124"), "ImageViewBuy"));
    auto* pBuy = dynamic_cast<LayerBuyMore*>(pMain->getChildByName("LayerBuyMore"));
    ASSERT_NE(pBuy, nullptr);
    advance(600);
    testing_support::tap(seek(pBuy, "ImageViewBuy"));
    ASSERT_TRUE(runUntil([&] { return pMoney->getMoney(124) == i64Bombs + 1; }));

    // The furnace finished at once with them, and collected.
    testing_support::tap(seek(seek(pView, "LayoutSwitch"), "ImageViewSmelt"));
    ASSERT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_main);
    ASSERT_EQ(pSmelt->getSmeltStatus(), SMELT_STATUS_SMELTING);
    testing_support::tap(seek(seek(pView, "LayoutMain"), "ImageViewOK"));
    auto* pFinish = dynamic_cast<LayerSmeltFinishNow*>(pMain->getChildByName("LayerSmeltFinishNow"));
    ASSERT_NE(pFinish, nullptr);
    advance(600);
    testing_support::tap(seek(pFinish, "ImageViewOk"));
    for (int i = 0; i < 100 && pSmelt->getSmeltStatus() != SMELT_STATUS_DONE; ++i) advance(100);
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_DONE; }));
    EXPECT_LT(pMoney->getMoney(124), i64Bombs + 1);
    advance(600);
    testing_support::tap(seek(seek(pView, "LayoutMain"), "ImageViewOK"));
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_IDLE; }));

    // The stock tab shows the materials of recipe 1: 5 ore's worth of 101 and of 106.
    testing_support::tap(seek(seek(pView, "LayoutSwitch"), "ImageViewRes"));
    ASSERT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_resources);
    auto* pGreen = dynamic_cast<engine::ui::ListView*>(seek(seek(pView, "LayoutRes"), "ListViewColor2"));
    ASSERT_NE(pGreen, nullptr);
    auto* pTile = dynamic_cast<WidgetGoods*>(pGreen->getItems()[0]);
    ASSERT_TRUE(pTile && pTile->getGoodsType() == 101);
    EXPECT_EQ(pTile->getGoodsNum(), 5);
    EXPECT_FALSE(seek(pTile, "ImageViewMask")->isVisible());

    // A soldier horn bought and used calls a soldier back to the furnace.
    testing_support::tap(seek(seek(pView, "LayoutSwitch"), "ImageViewItem"));
    advance(200);
    testing_support::tap(seek(seek(pView, "LayoutMoney122"), "ImageViewBuy"));
    auto* pBuyHorn = dynamic_cast<LayerBuyMore*>(pMain->getChildByName("LayerBuyMore"));
    ASSERT_NE(pBuyHorn, nullptr);
    advance(600);
    testing_support::tap(seek(pBuyHorn, "ImageViewBuy"));
    ASSERT_TRUE(runUntil([&] { return pMoney->getMoney(122) == 1; }));
    advance(600);
    ASSERT_TRUE(seek(seek(pView, "LayoutMoney122"), "ImageViewUse1")->isVisible());
    testing_support::tap(seek(seek(pView, "LayoutMoney122"), "ImageViewUse1"));
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSoldierCount() == 1 && pMoney->getMoney(122) == 0; }));
}

}  // namespace
