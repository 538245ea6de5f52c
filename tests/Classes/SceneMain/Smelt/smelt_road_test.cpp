// A smelt from start to collection against the scripted server, after a login: the furnace view
// starts it from the recipe tab, finishes it at once with bombs and collects it.
#include <gtest/gtest.h>

#include "Classes/Network/LoginWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/SmeltMgr.h"
#include "SceneMain/SceneMain.h"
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
    EXPECT_LT(pMoney->getMoney(503), i64Ore) << "the ore was paid";
}

}  // namespace
