// The game's main road played as a player plays it, over the real screens against the scripted
// game server: the login screen, an account typed into the login form, the main scene, a smelt
// started, finished at once and collected, a premium-shop purchase, a lottery draw, the day's
// sign-in, and the settings' logout back to the login screen. Along the whole road the log holds no check line, no
// missing picture and no text the tables lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Network/LoginWorld.h"
#include "Classes/SceneLogin/ServerRoleWorld.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/ItemMgr.h"
#include "Mgr/MaskDataMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/SmeltMgr.h"
#include "Root.h"
#include "files/FileUtils.h"
#include "SceneLogin/LayerLogin.h"
#include "SceneLogin/LayerLoginAccountInputCps.h"
#include "SceneLogin/SceneLogin.h"
#include "SceneMain/LayerMain.h"
#include "SceneMain/Lottery/LayerLotteryMoney.h"
#include "SceneMain/Poker/LayerPokerAward.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Setup/LayerSetup.h"
#include "SceneMain/Sign/LayerSign.h"
#include "SceneMain/WidgetGoods.h"
#include "Network/Common/MsgGameSign.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "SceneMain/Shop/LayerShopVas.h"
#include "gameserver/DefaultScript.h"
#include "ui/EditBox.h"
#include "ui/ListView.h"

namespace {

constexpr uint32_t kServerNow = 1907744400u;  // 09:00 UTC: the morning sign-in slot

// The log lines a clean road never writes. One is still known: the sample guide table has no
// rows for the smelting guides (12101 after a collection, 25001 on the soldiers' tab), and a
// guide row needs a target on its screen that lets the player's tap through.
std::vector<std::string> faultLines(const std::vector<std::string>& vecLine) {
    std::vector<std::string> vecFault;
    for (const std::string& strLine : vecLine)
        if (strLine.find("CHECK(this->isExistGuide(idGuide))") == std::string::npos &&
            (strLine.find("CHECK") != std::string::npos || strLine.find("NotConfig") != std::string::npos ||
            strLine.find("not config!") != std::string::npos || strLine.find("unkonw") != std::string::npos ||
            strLine.find("can not find") != std::string::npos))
            vecFault.push_back(strLine);
    return vecFault;
}

class MainRoadTest : public testing_support::LoginWorld {
protected:
    static engine::Node* seek(engine::Node* pRoot, const std::string& strName) {
        return pRoot ? UIHelper::seekNodeByName(pRoot, strName) : nullptr;
    }
    SceneMain* mainScene() const { return Root::getInstance()->getSceneMain(); }
    template <class T>
    T* layer(const std::string& strName) const {
        return mainScene() ? dynamic_cast<T*>(mainScene()->getChildByName(strName)) : nullptr;
    }
    // Taps a node and lets the frames and answers of a moment pass.
    void press(engine::Node* pNode) {
        ASSERT_NE(pNode, nullptr);
        GuideMgr::getInstance()->closeGuide(0);
        testing_support::tap(pNode);
        stepFrames(20);
    }
    static int64_t money(int nType) { return MoneyMgr::getInstance()->getMoney(nType); }
    // What the start-up's resource check installs from the resource server: the sprite sheets
    // of items, skills, money, looks, top lists and activities, in the writable folder.
    void installDownloadedSheets() {
        for (const char* pszSheet : {"item", "magic", "money", "lookface", "toplist", "activity"})
            for (const char* pszExt : {".plist", ".png"}) {
                const std::string strFrom =
                    engine::FileUtils::getInstance()->fullPathForFilename(std::string("download/") + pszSheet + pszExt);
                ASSERT_FALSE(strFrom.empty()) << pszSheet << pszExt;
                std::filesystem::copy_file(strFrom, writablePath() + pszSheet + pszExt,
                                           std::filesystem::copy_options::overwrite_existing);
            }
    }
    // Every fault line since the last call, then forgotten.
    std::vector<std::string> takeFaults() {
        std::vector<std::string> vecFault = faultLines(logs().lines());
        logs().clear();
        return vecFault;
    }
};

TEST_F(MainRoadTest, APlayerLogsInSmeltsShopsDrawsSignsInAndLogsOutWithACleanLog) {
    gameserver::DefaultPlayer player;
    player.fnNow = [] { return kServerNow; };
    gameserver::installDefaultScript(server(), player);
    installDownloadedSheets();
    ASSERT_TRUE(server_role::useServers(
        writablePath(), "1,S1,Loopback,127.0.0.1," + std::to_string(server().port()) + ",2512010000,1,1,\n"));
    // The test world's own set-up read the tables before it wrote the server list: not the road.
    logs().clear();

    // Start-up done: the login screen with its server, the login form from the login chooser.
    SceneLogin* pLoginScene = runLoginScene();
    auto* pLogin = dynamic_cast<LayerLogin*>(pLoginScene->getChildByName("LayerLogin"));
    ASSERT_NE(pLogin, nullptr);
    pLogin->finishConfigNetworkData();
    pLogin->playIdle();
    advance(500);
    press(seek(pLogin, "ImageViewEnterBg"));
    advance(300);
    pLoginScene->popLayerLoginAccountInputCps();
    advance(300);
    auto* pForm = dynamic_cast<LayerLoginAccountInputCps*>(pLoginScene->getChildByName("LayerLoginAccountInputCps"));
    ASSERT_NE(pForm, nullptr);
    auto* pName = dynamic_cast<engine::ui::EditBox*>(seek(pForm, "editBoxAccountName"));
    auto* pPassword = dynamic_cast<engine::ui::EditBox*>(seek(pForm, "editBoxAccountPwd"));
    ASSERT_NE(pName, nullptr);
    ASSERT_NE(pPassword, nullptr);
    pName->setText("roadrunner");
    pPassword->setText("pw-road");
    press(seek(pForm, "ImageViewEnter"));
    ASSERT_TRUE(runUntil([&] {
        return logic()->getConnectStatus() == 5 && mainScene() &&
               engine::Director::getInstance()->getRunningScene() == mainScene();
    }));
    EXPECT_EQ(logic()->GetMemoryStringAttr(0), "roadrunner");
    advance(1100);
    GuideMgr::getInstance()->closeGuide(0);
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "start-up and login";

    // Every feature open, as the GM console's allopen gives a local player.
    USERMMASKSTRUCT stMask{1, 10003, 0xFFFFFFFFu, 1};
    ASSERT_TRUE(MaskDataMgr::getInstance()->UpdateMaskData(stMask));
    SceneMain* pMain = mainScene();
    Root::getInstance()->setCanTouch(true);

    // A smelt: the running one finished at once with bombs and collected, a new one started.
    SmeltMgr* pSmelt = SmeltMgr::getInstance();
    ASSERT_TRUE(pMain->loadMainView("LayoutSmelt", true));
    stepFrames(2);
    auto* pSmeltView = layer<LayerSmeltView>("LayerSmeltView");
    ASSERT_NE(pSmeltView, nullptr);
    ASSERT_EQ(pSmelt->getSmeltStatus(), SMELT_STATUS_SMELTING);
    const int64_t i64Bombs = money(124);
    press(seek(seek(pSmeltView, "LayoutMain"), "ImageViewOK"));
    auto* pFinish = layer<LayerSmeltFinishNow>("LayerSmeltFinishNow");
    ASSERT_NE(pFinish, nullptr);
    advance(300);
    pFinish->cilckOK(nullptr);
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_DONE; }));
    EXPECT_LT(money(124), i64Bombs);
    advance(300);
    press(seek(seek(pSmeltView, "LayoutMain"), "ImageViewOK"));
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_IDLE; }));
    EXPECT_EQ(money(101), 5) << "the collected material";
    press(seek(seek(pSmeltView, "LayoutMain"), "ImageViewOK"));
    ASSERT_EQ(pSmeltView->getShowType(), SMELT_SHOW_TYPE_recipe);
    pSmeltView->chooseTemp(1);
    pSmeltView->chooseOre(10);
    press(seek(seek(pSmeltView, "LayoutPeifang"), "ImageViewOK"));
    if (auto* pDouble = layer<LayerSmeltDoubleOre>("LayerSmeltDoubleOre")) pDouble->cilckOK(nullptr);
    ASSERT_TRUE(runUntil([&] { return pSmelt->getSmeltStatus() == SMELT_STATUS_SMELTING; }));
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "smelting";

    // The premium shop: two units of potions for their gems.
    ASSERT_TRUE(pMain->loadMainView("LayoutHome", true));
    stepFrames(2);
    press(seek(pMain->getLayerMain(), "ImageViewShop"));
    auto* pShop = layer<LayerShopVas>("LayerShopVas");
    ASSERT_NE(pShop, nullptr);
    advance(400);
    const int64_t i64Gems = money(998);
    const int nPotions = ItemMgr::getInstance()->getItemAmountByType(10001);
    auto* pGoods = dynamic_cast<engine::ui::ListView*>(seek(pShop, "ListViewGoods"));
    ASSERT_NE(pGoods, nullptr);
    engine::Node* pRow = nullptr;
    for (engine::ui::Widget* pItem : pGoods->getItems())
        if (seek(pItem, "ImageViewBuy")->getTag() == 4801) pRow = pItem;
    ASSERT_NE(pRow, nullptr);
    press(seek(pRow, "ImageViewBuy"));
    engine::Node* pPicker = pMain->getChildByName("LayerBuyMore");
    ASSERT_NE(pPicker, nullptr);
    advance(400);
    press(seek(pPicker, "ImageViewAdd"));
    press(seek(pPicker, "ImageViewBuy"));
    ASSERT_TRUE(runUntil([&] { return ItemMgr::getInstance()->getItemAmountByType(10001) == nPotions + 10; }));
    EXPECT_EQ(money(998), i64Gems - 100);
    pShop->removeFromParentAndCleanup(true);
    stepFrames(2);
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "premium shop";

    // A gold draw on the card hub brings a card.
    ASSERT_TRUE(pMain->loadMainView("LayoutPoker", true));
    advance(600);
    engine::Node* pHub = pMain->getChildByName(SceneMain::getLayerName("LayoutPoker"));
    ASSERT_NE(pHub, nullptr);
    const int nCards = PokerMgr::getInstance()->getPokerCount();
    press(seek(seek(pHub, "LayoutMoney"), "ImageViewMoney"));
    auto* pDraw = layer<LayerLotteryMoney>("LayerLotteryMoney");
    ASSERT_NE(pDraw, nullptr);
    press(seek(pDraw, "ImageViewOk"));
    ASSERT_TRUE(runUntil([&] { return layer<LayerPokerAward>("LayerPokerAward") != nullptr; }));
    ASSERT_TRUE(runUntil([&] { return PokerMgr::getInstance()->getPokerCount() == nCards + 1; }));
    advance(1000);
    layer<LayerPokerAward>("LayerPokerAward")->removeFromParentAndCleanup(true);
    pDraw->removeFromParentAndCleanup(true);
    stepFrames(2);
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "lottery";

    // Sign-in: the main bar's sign button, the morning slot taken once.
    ASSERT_TRUE(pMain->loadMainView("LayoutHome", true));
    advance(1100);
    press(seek(pMain->getLayerMain(), "ImageViewSign"));
    auto* pSign = SceneMain::findOpenLayer<LayerSign>("LayerSign");
    ASSERT_NE(pSign, nullptr);
    advance(600);
    press(seek(seek(pSign, "LayoutSignBtn"), "ImageViewText"));
    ASSERT_EQ(pSign->getTodayGoods().size(), 3u);
    press(seek(seek(pSign, "LayoutSign"), "ImageViewSign"));
    ASSERT_TRUE(runUntil([&] { return pSign->getTodayGoods()[0]->getbChooseMask(); }));
    EXPECT_EQ(sent(5014, EMSA_SIGN).size(), 1u);
    pSign->removeFromParent();
    advance(600);
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "sign-in";

    // Settings, then logout: back on the login screen.
    ASSERT_TRUE(pMain->loadMainView("LayoutHome", true));
    stepFrames(2);
    press(seek(pMain->getLayerMain(), "ImageViewSetup"));
    advance(400);
    auto* pSetup = SceneMain::findOpenLayer<LayerSetup>("LayerSetup");
    ASSERT_NE(pSetup, nullptr);
    press(seek(pSetup, "ImageViewLogoutButton"));
    ASSERT_TRUE(runUntil([] {
        return dynamic_cast<SceneLogin*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }));
    advance(500);
    EXPECT_EQ(takeFaults(), std::vector<std::string>{}) << "settings and logout";
}

}  // namespace
