// A top-up bought with the buy button, end to end on loopback: the desktop channel hands the
// signed order to the account service, which hands it to the game server of the order's group;
// the game server credits the pay item and the client shows it. With no payment address, or an
// item the game server does not sell, the channel's failure hint comes and nothing is credited.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Classes/Network/LoginWorld.h"
#include "Global/ConfigText.h"
#include "Global/UIHelper.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/MoneyMgr.h"
#include "Root.h"
#include "SceneMain/SceneMain.h"
#include "SceneMain/Shop/LayerShopRmb.h"
#include "config/DeploySettings.h"
#include "resserver/PayNotice.h"
#include "resserver/ResServer.h"
#include "sdk/DesktopSdk.h"
#include "sdk/SdkBackend.h"
#include "support/GameWorld.h"

namespace {

constexpr int kMoneyVas = 998;
constexpr int kTextPayDone = 210;
constexpr int kTextPayFailed = 513;

class TopUpRoadTest : public testing_support::LoginWorld {
protected:
    void TearDown() override {
        if (m_pSdk) m_pSdk->waitForAnswers();
        engine::SdkBackend::install(nullptr);
        LoginWorld::TearDown();
        m_account.stop();
        m_notices.stop();
    }

    // Logs in, then points the channel's payment address at a local account service whose
    // group 1 is this test's game server (or at nothing, with bServices false).
    LayerShopRmb* openTopUp(bool bServices) {
        SceneMain* pMain = logInToMainScene("buyer");
        if (!pMain) return nullptr;
        Root::getInstance()->setCanTouch(true);
        auto pDesktop = std::make_unique<engine::DesktopSdk>(engine::DesktopSdkSettings());
        m_pSdk = pDesktop.get();
        engine::SdkBackend::install(std::move(pDesktop));
        std::string strHost = "http://127.0.0.1:1";
        if (bServices) {
            m_notices.setPrefix("/");
            m_notices.setService("pay", [this](const std::map<std::string, std::string>& q) {
                return std::string(server().notice("pay", {{"role", q.at("role")}, {"item", q.at("item")}}) ? "success"
                                                                                                             : "fail");
            });
            EXPECT_TRUE(m_notices.start());
            m_account.setPrefix("/");
            m_account.setService(
                "f/paycallback.php",
                resserver::payCallbackService(engine::DeploySettings::getInstance()->getDigestSalts()[2],
                                              {{1, m_notices.host()}}));
            EXPECT_TRUE(m_account.start());
            strHost = m_account.host();
        }
        testing_support::loadDeploySettingsWith({{"hosts.checkLogin", strHost}});
        LayerShopRmb* pShop = LayerShopRmb::create();
        if (pShop) pMain->addChild(pShop);
        stepFrames(20);
        // The newbie guide's hand would take the tap.
        GuideMgr::getInstance()->closeGuide(0);
        return pShop;
    }
    bool hintShown(int nText) {
        const auto vecHint = hints();
        return std::find(vecHint.begin(), vecHint.end(), ReadConfigText(nText)) != vecHint.end();
    }
    static int64_t vas() { return MoneyMgr::getInstance()->getMoney(static_cast<USER_MONEY_TYPE>(kMoneyVas)); }

    engine::DesktopSdk* m_pSdk = nullptr;
    resserver::ResServer m_account, m_notices;
};

TEST_F(TopUpRoadTest, TheBuyButtonCreditsThePayItem) {
    LayerShopRmb* pShop = openTopUp(true);
    ASSERT_NE(pShop, nullptr);
    ASSERT_NE(pShop->getRow(2), nullptr);
    const int64_t i64Vas = vas();
    testing_support::tap(UIHelper::seekNodeByName(pShop->getRow(2), "ImageViewRmbGo"));
    ASSERT_TRUE(runUntil([&] { return hintShown(kTextPayDone); }));
    EXPECT_EQ(vas(), i64Vas + 300 + 300) << "the item and its first-purchase bonus";
    EXPECT_TRUE(MoneyMgr::getInstance()->checkVasFirstMask(2));
    EXPECT_FALSE(UIHelper::seekNodeByName(pShop->getRow(2), "ImageViewOnce")->isVisible());
    EXPECT_FALSE(hintShown(kTextPayFailed));
}

TEST_F(TopUpRoadTest, WithoutAPaymentAddressThePaymentFailsAndNothingIsCredited) {
    LayerShopRmb* pShop = openTopUp(false);
    ASSERT_NE(pShop, nullptr);
    const int64_t i64Vas = vas();
    testing_support::tap(UIHelper::seekNodeByName(pShop->getRow(2), "ImageViewRmbGo"));
    ASSERT_TRUE(runUntil([&] { return hintShown(kTextPayFailed); })) << (hints().empty() ? "no hint" : hints().back());
    stepFrames(30);
    EXPECT_EQ(vas(), i64Vas);
    EXPECT_FALSE(hintShown(kTextPayDone));
}

}  // namespace
