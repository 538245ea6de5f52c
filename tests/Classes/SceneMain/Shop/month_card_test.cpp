// The month-card page and the suggestion to buy one: what each card state shows, today's claim
// sent once and refused once taken, the grey looks of the pool claims.
#include <gtest/gtest.h>

#include <algorithm>

#include "Classes/SceneMain/ScreenWorld.h"
#include "Global/ConfigText.h"
#include "Global/CreateHelper.h"
#include "Global/WidgetPress.h"
#include "Mgr/MoneyMgr.h"
#include "Network/Common/MsgGameSmallAction.h"
#include "gameserver/DefaultScript.h"
#include "SceneMain/Shop/LayerMonthCardDetail.h"
#include "SceneMain/Shop/LayerMonthCardTips.h"
#include "SceneMain/WidgetGoods.h"
#include "Spine/ShaderEffect.h"
#include "support/Harness.h"
#include "ui/ImageView.h"

namespace {

using testing_support::tap;

// Drives the month-card page and its suggestion dialog by writing the card's state straight into
// MoneyMgr, then reads what the widgets show, which claims go out and which hints appear. A test
// must store a running scene in m_pScene before it calls openPage(), which adds the page there.
// The page does not change at the moment the state is written, so a test either steps a frame or
// calls checkGotState() before it looks again. One test lets the default server script answer, to
// follow a claim through to the reward.
class MonthCardTest : public testing_support::ScreenWorld {
protected:
    static void setCard(int nDaysLeft, bool bTodayCanGet) {
        MoneyMgr* p = MoneyMgr::getInstance();
        // The card id follows from the days left, so the two cannot disagree: setCard(0, false)
        // means no card, and setCard(3, false) a card whose reward for today is taken.
        p->setMonthCardID(nDaysLeft > 0 ? 1 : 0);
        p->setMonthCardLeftCount(nDaysLeft);
        p->setMonthCardTodayCanGet(bTodayCanGet);
    }
    LayerMonthCardDetail* openPage() {
        LayerMonthCardDetail* pPage = CreateAutoreleased<LayerMonthCardDetail>();
        if (!pPage) return nullptr;
        // The page is created autoreleased, so it is the scene's reference that keeps it alive
        // once advance() runs frames.
        m_pScene->addChild(pPage);
        advance(400);
        return pPage;
    }
    static bool grey(engine::Node* pRoot, const std::string& strName) {
        // A missing widget, or one that is not an ImageView, also gives false, so only a true
        // answer proves that the picture was found.
        auto* pView = dynamic_cast<engine::ui::ImageView*>(seek(pRoot, strName));
        return pView && pView->getColorEffect() == MY_SHADER_EFFECT_BLACK_AND_WHITE;
    }
    SceneMain* m_pScene = nullptr;
};

TEST_F(MonthCardTest, WithoutACardThePageOffersTheCardAndBuyingClosesIt) {
    m_pScene = runMainScene();
    setCard(0, false);
    LayerMonthCardDetail* pPage = openPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(shown(pPage, "TextNoBuy"));
    EXPECT_TRUE(shown(pPage, "ImageViewRmbGo"));
    for (const char* pszName : {"TextAlreadyBuy", "ImageViewAward", "ImageViewGetExp", "ImageViewGetMoney"})
        EXPECT_FALSE(shown(pPage, pszName)) << pszName;
    // Both gift layouts contain a child called TextNum, so the search starts from the layout; from
    // the page itself it could not tell 880 from 3000.
    EXPECT_EQ(textOf(seek(pPage, "LayoutGiftVas"), "TextNum"), "880");
    EXPECT_EQ(textOf(seek(pPage, "LayoutGiftVas"), "TextName"), "Gems");
    EXPECT_NE(dynamic_cast<WidgetGoods*>(seek(seek(pPage, "LayoutGiftData"), "LayoutView")->getChildren().at(0)), nullptr);
    EXPECT_EQ(textOf(seek(pPage, "LayoutGiftData"), "TextNum"), "3000");

    tap(seek(pPage, "ImageViewRmbGo"));
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerMonthCardDetail"), nullptr) << "the page closes before the payment";
}

TEST_F(MonthCardTest, TodaysRewardIsClaimedOnceAndThenRefusedWithAHint) {
    // openMain() rather than runMainScene() is used in the tests here that look at sent frames or
    // wait for an answer.
    m_pScene = openMain();
    setCard(12, true);
    LayerMonthCardDetail* pPage = openPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(textOf(pPage, "TextLeftDays"), "12");
    EXPECT_FALSE(shown(pPage, "TextNoBuy"));
    EXPECT_FALSE(shown(pPage, "ImageViewRmbGo"));
    EXPECT_FALSE(grey(pPage, "ImageViewAward"));

    tap(seek(pPage, "ImageViewAward"));
    ASSERT_EQ(sent(5003, 2).size(), 1u);

    // The claim answer comes after the premium-currency information that says it is taken.
    pPage->checkGotState();
    // checkGotState() goes by what the money manager says, so calling it before that state changes
    // leaves the button in colour.
    EXPECT_FALSE(grey(pPage, "ImageViewAward")) << "the money manager still says it can be taken";
    setCard(12, false);
    pPage->checkGotState();
    EXPECT_TRUE(grey(pPage, "ImageViewAward"));

    tap(seek(pPage, "ImageViewAward"));
    stepFrames(2);
    EXPECT_TRUE(hasHint(ReadConfigText(CONFIG_TEXT_ID_AWARD_ALREADY)));
    // Sent frames add up over the test, so a size of 1 is still the first claim.
    EXPECT_EQ(sent(5003, 2).size(), 1u) << "no second claim";
}

TEST_F(MonthCardTest, TheScriptedServerGrantsTodaysRewardOnceAndThePageTurnsGrey) {
    gameserver::installDefaultScript(server());
    m_pScene = openMain();
    setCard(30, true);
    LayerMonthCardDetail* pPage = openPage();
    ASSERT_NE(pPage, nullptr);
    tap(seek(pPage, "ImageViewAward"));
    // The answer arrives some frames later, so the test runs until the button turns grey; the
    // balance checked below is only meaningful after that.
    ASSERT_TRUE(applyUntil([&] { return grey(pPage, "ImageViewAward"); }));
    EXPECT_FALSE(MoneyMgr::getInstance()->getMonthCardTodayCanGet());
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(998), 300 + 880) << "the default 300 and the reward";
    // Asked again the same day (a page opened before the news), the server refuses.
    CMsgGameSmallAction msg;
    // The claim is built by hand because the greyed page answers a tap with a hint and sends
    // nothing, so a tap would never put the server's own refusal to the test.
    ASSERT_TRUE(msg.createSmallAction(MSG_SMALL_ACTION_GET_MONTH_CARD));
    ASSERT_TRUE(net()->sendMsg(msg));
    ASSERT_TRUE(applyUntil([&] { return hasHint(ReadConfigText(79)); }));
    EXPECT_EQ(MoneyMgr::getInstance()->getMoney(998), 300 + 880) << "the default 300 and the reward";
}

TEST_F(MonthCardTest, ACardWhoseRewardIsTakenOpensGreyAndThePoolClaimsGreyAboveTheirLimit) {
    m_pScene = openMain();
    setCard(3, false);
    LayerMonthCardDetail* pPage = openPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_TRUE(grey(pPage, "ImageViewAward"));

    // The limit is 1000000000: one less keeps the colour, the value itself turns grey. Each pool
    // is judged alone, and the last row also shows that the experience button regains its colour
    // when its amount drops to 5.
    const struct {
        int64_t i64Exp, i64Gold;
        bool bExpGrey, bGoldGrey;
    } kCases[] = {
        {0, 0, false, false},
        {999999999, 999999999, false, false},
        {1000000000, 999999999, true, false},
        {5, 1000000000, false, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.i64Exp);
        setMoney(502, c.i64Exp);
        setMoney(501, c.i64Gold);
        stepFrames(1);
        EXPECT_EQ(grey(pPage, "ImageViewGetExp"), c.bExpGrey);
        EXPECT_EQ(grey(pPage, "ImageViewGetMoney"), c.bGoldGrey);
    }
    // Grey or not, both claims go out: the server decides.
    tap(seek(pPage, "ImageViewGetExp"));
    // The last row left gold at its limit and experience below it, so these two taps cover one
    // grey and one coloured button.
    tap(seek(pPage, "ImageViewGetMoney"));
    EXPECT_EQ(sent(5003, 8).size(), 1u);
    EXPECT_EQ(sent(5003, 9).size(), 1u);
}

TEST_F(MonthCardTest, TheCardStateIsFollowedEveryFrame) {
    m_pScene = runMainScene();
    setCard(0, false);
    LayerMonthCardDetail* pPage = openPage();
    ASSERT_NE(pPage, nullptr);
    setCard(30, true);  // the card bought while the page is open
    // Nothing tells the page about the new card; one frame has to be enough for it to notice.
    stepFrames(1);
    EXPECT_FALSE(shown(pPage, "TextNoBuy"));
    EXPECT_FALSE(shown(pPage, "ImageViewRmbGo"));
    EXPECT_TRUE(shown(pPage, "TextAlreadyBuy"));
    EXPECT_TRUE(shown(pPage, "ImageViewAward"));
}

TEST_F(MonthCardTest, TheSuggestionOpensThePageInItsPlaceOrJustCloses) {
    m_pScene = runMainScene();
    LayerMonthCardTips* pTips = LayerMonthCardTips::create();
    ASSERT_NE(pTips, nullptr);
    m_pScene->addChild(pTips);
    EXPECT_EQ(pTips->getPopLayoutMode(), TOUCH_LAYER_POP_MODE_SCALE);
    advance(400);
    tap(seek(pTips, "ImageViewOk"));
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerMonthCardTips"), nullptr);
    ASSERT_NE(m_pScene->getChildByName("LayerMonthCardDetail"), nullptr);

    // The page opened by the first suggestion is still in the scene, so after the cancel only the
    // suggestion's own absence is checked.
    pTips = LayerMonthCardTips::create();
    m_pScene->addChild(pTips);
    advance(400);
    tap(seek(pTips, "ImageViewCancel"));
    advance(400);
    EXPECT_EQ(m_pScene->getChildByName("LayerMonthCardTips"), nullptr);
}

}  // namespace
