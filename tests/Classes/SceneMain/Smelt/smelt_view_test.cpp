// The smelting view on the manual clock: the ore bar, the furnace through a whole run (idle,
// running, done, collected), the recipe carousel and the ore chooser with their need time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Network/MsgBody.h"
#include "Classes/SceneMain/ScreenWorld.h"
#include "Classes/SceneMain/Smelt/SmeltWorld.h"
#include "Mgr/SmeltMgr.h"
#include "SceneMain/Smelt/LayerSmeltDoubleOre.h"
#include "SceneMain/Smelt/LayerSmeltFinishNow.h"
#include "SceneMain/Smelt/LayerSmeltView.h"
#include "SceneMain/WidgetGoods.h"
#include "support/Harness.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"
#include "Spine/SpineModel.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

namespace {

using msg_body::Body;
using testing_support::applySmelt;
using testing_support::tap;


// Plays the smelting screen against a controlled clock and fed-in server messages, and checks what
// the player sees and what the client sends. A test seeds money or ore where it needs to, opens
// the view through the fixture, then changes state by messages, taps, direct setters or passing
// time. Labels, tiles, number texts and captured 5008 frames are read back by node name or byte
// offset. The scene pointer is filled by opening the view, so that call comes before any lookup of
// a pop-up on the scene.
class SmeltViewTest : public testing_support::ScreenWorld {
protected:
    // s_i64LastOreBar is static and outlives a single view, so without the reset a value left by
    // one test would reach the next.
    void SetUp() override {
        ScreenWorld::SetUp();
        LayerSmeltView::s_i64LastOreBar = 0;
    }
    // Also sets m_pScene. The cast gives null when the child is missing or has another type, which
    // is why the tests assert the result before using it.
    LayerSmeltView* open() {
        m_pScene = openMain();
        m_pScene->loadMainView("LayoutSmelt", true);
        stepFrames(2);
        return dynamic_cast<LayerSmeltView*>(m_pScene->getChildByName("LayerSmeltView"));
    }
    static std::string bm(engine::Node* pRoot, const std::string& strParent, const std::string& strName) {
        auto* p = dynamic_cast<engine::ui::TextBMFont*>(seek(seek(pRoot, strParent), strName));
        return p ? p->getString() : "<none>";
    }
    // Goods types in list order, skipping items that are not WidgetGoods. A missing list gives an
    // empty vector too, so an emptiness check means something only after the same list has been
    // seen filled, as in the furnace test.
    static std::vector<int> tiles(engine::Node* pRoot, const std::string& strTab) {
        std::vector<int> out;
        auto* pList = dynamic_cast<engine::ui::ListView*>(seek(seek(pRoot, strTab), "ListViewGetRes"));
        if (pList)
            for (engine::ui::Widget* pItem : pList->getItems())
                if (auto* pTile = dynamic_cast<WidgetGoods*>(pItem)) out.push_back(pTile->getGoodsType());
        return out;
    }
    // The furnace button carries several caption images, and the visible one tells which state the
    // view believes it is in.
    static bool label(engine::Node* pView, const char* pszName) {
        return shown(seek(seek(pView, "LayoutMain"), "ImageViewOK"), pszName);
    }
    // Null until open() runs. Pop-ups are looked up on the scene, not on the smelting view.
    SceneMain* m_pScene = nullptr;
};

TEST_F(SmeltViewTest, TheFurnaceRunsFromIdleThroughSmeltingAndDoneToCollected) {
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_main);
    engine::Node* pMain = seek(pView, "LayoutMain");
    EXPECT_TRUE(label(pView, "ImageViewSmelt"));
    EXPECT_FALSE(shown(pMain, "LayoutLeftTime"));
    EXPECT_FALSE(shown(pMain, "LayoutResult"));

    // An idle furnace's button shows the recipe tab.
    tap(seek(pMain, "ImageViewOK"));
    EXPECT_EQ(pView->getShowType(), SMELT_SHOW_TYPE_recipe);
    pView->setShowType(SMELT_SHOW_TYPE_main);

    applySmelt(2, serverNow(), serverNow() + 600, 1, 5);
    stepFrames(1);
    EXPECT_TRUE(label(pView, "ImageViewFinishNow"));
    EXPECT_FALSE(label(pView, "ImageViewSmelt"));
    EXPECT_TRUE(shown(pMain, "LayoutSpineClock"));
    EXPECT_EQ(bm(pMain, "LayoutLeftTime", "TextBMFontLeftTime"), "00:10:00");
    EXPECT_EQ(tiles(pView, "LayoutMain"), (std::vector<int>{101, 106})) << "recipe 1's results";

    // 600 - 61 = 539 seconds remain, which is 8 minutes 59.
    passSeconds(61);
    stepFrames(1);
    EXPECT_EQ(bm(pMain, "LayoutLeftTime", "TextBMFontLeftTime"), "00:08:59");

    // 661 seconds have now passed against a run of 600. No message arrives in between, so the view
    // reaches the done state from the clock alone, and the time left stops at zero instead of
    // going negative.
    passSeconds(600);
    stepFrames(1);
    EXPECT_TRUE(label(pView, "ImageViewFinish"));
    EXPECT_FALSE(shown(pMain, "LayoutSpineClock"));
    EXPECT_EQ(bm(pMain, "LayoutLeftTime", "TextBMFontLeftTime"), "00:00:00");
    EXPECT_EQ(pView->getSpineSmelt()->getAnimation(), SPINE_ANIMATION_ATTACK2);

    // The same button that opened the recipe tab while idle; its action follows the furnace state.
    tap(seek(pMain, "ImageViewOK"));
    EXPECT_EQ(sent(5008, 3).size(), 1u) << "done: collect";
    EXPECT_TRUE(sent(5008, 5).empty()) << "not finish-now";
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltFinishNow"), nullptr);

    applySmelt(3, 0, 0, 0, 0);
    stepFrames(1);
    EXPECT_TRUE(label(pView, "ImageViewSmelt"));
    EXPECT_TRUE(tiles(pView, "LayoutMain").empty());
}

TEST_F(SmeltViewTest, TheOreBarCountsWholeOreAndTheSecondsToFull) {
    setMoney(133, 0);  // a cap of 40 ore
    // Ore is stored in parts, 120 to one ore: 39 * 120 + 60 = 4740 parts shows as 39 whole ore.
    // The cap is 40 * 120 = 4800, so 60 parts are missing, and at one part a second the bar fills
    // after 60 seconds.
    MoneyMgr::getInstance()->updateMoneyData(503, 39 * 120 + 60, serverNow(), 1, 0);
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    advance(200);
    EXPECT_EQ(bm(pView, "LayoutOre", "TextBMFontOre"), "39/40");
    EXPECT_EQ(bm(pView, "LayoutOre", "TextBMFontLeftSecond"), " 0: 1:00") << "60 parts to go";
    EXPECT_TRUE(shown(seek(pView, "LayoutOre"), "TextBMFontLeftSecond"));
    passSeconds(60);
    advance(200);
    EXPECT_EQ(bm(pView, "LayoutOre", "TextBMFontOre"), "40/40");
    EXPECT_FALSE(shown(seek(pView, "LayoutOre"), "TextBMFontLeftSecond")) << "full";
}

TEST_F(SmeltViewTest, TheCarouselAndTheOreChooserSetTheNeedTime) {
    setMoney(138, 10);      // every sample recipe open
    setMoney(503, 120 * 100);  // 100 ore
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    pView->setShowType(SMELT_SHOW_TYPE_recipe);
    stepFrames(2);
    // The centred card of an unscrolled carousel is the first recipe; ore 40 from the start.
    EXPECT_EQ(pView->getChooseTemp(), 1);
    EXPECT_EQ(pView->getChooseOre(), 40);
    engine::Node* pPeifang = seek(pView, "LayoutPeifang");
    // Expected times are split into hours and minutes: 12000 s is 200 minutes, so "3" and "20".
    // The 2250 s case is the one that shows rounding: 37.5 minutes drops to 35, a whole multiple
    // of five minutes, while the other results already are such multiples.
    const struct {
        int nTemp, nOre;
        const char *pszHour, *pszMinute;
    } kCases[] = {
        {1, 40, "3", "20"},  // 10000 x 300 x 40 / 10000 = 12000 s
        {1, 5, "0", "25"},   // 1500 s
        {2, 5, "0", "35"},   // 15000 x 300 x 5 / 10000 = 2250 s, down to 2100
        {3, 10, "1", "40"},  // 6000 s
    };
    // No frame is stepped between the setters and the reads, so chooseTemp and chooseOre must
    // update the texts at once.
    for (const auto& c : kCases) {
        // Names the failing case as one number: recipe 2 with 5 ore reads 2005.
        SCOPED_TRACE(c.nTemp * 1000 + c.nOre);
        pView->chooseTemp(c.nTemp);
        pView->chooseOre(c.nOre);
        EXPECT_EQ(bm(pView, "LayoutPeifang", "TextBMFontNeedHour"), c.pszHour);
        EXPECT_EQ(bm(pView, "LayoutPeifang", "TextBMFontNeedMinute"), c.pszMinute);
    }
    // Recipe 3 is still chosen from the last case of the loop.
    EXPECT_EQ(textOf(pPeifang, "TextPeifangName"), "Blazing");

    // The carousel scrolled by one card: the next recipe stands in the middle and is chosen.
    auto* pScroll = dynamic_cast<engine::ui::ScrollView*>(seek(pPeifang, "ScrollViewChooseTemp"));
    ASSERT_NE(pScroll, nullptr);
    // Measured from the template, so the offsets below stay whole cards if the layout width
    // changes.
    const float fCard = seek(pView, "LayoutPeifangTemplate")->getContentSize().width;
    pScroll->getInnerContainer()->setPositionX(-fCard);
    stepFrames(1);
    EXPECT_EQ(pView->getChooseTemp(), 2);
    EXPECT_EQ(textOf(pPeifang, "TextPeifangName"), "Hot");
    // Three cards along stands the fourth card, whose id is 500: the choice is a recipe id, not a
    // position in the carousel.
    pScroll->getInnerContainer()->setPositionX(-3 * fCard);
    stepFrames(1);
    EXPECT_EQ(pView->getChooseTemp(), 500) << "the last recipe";

    // The arrows walk the ore amounts 1, 5, 10, 40 and stop at both ends; a short swipe does nothing.
    pView->chooseOre(1);
    tap(seek(pPeifang, "ImageViewArrowLeft"));
    EXPECT_EQ(pView->getChooseOre(), 1);
    for (int nOre : {5, 10, 40, 40}) {
        tap(seek(pPeifang, "ImageViewArrowRight"));
        EXPECT_EQ(pView->getChooseOre(), nOre);
    }
    engine::Node* pChooser = seek(pPeifang, "LayoutChooseOre");
    const engine::Vec2 c = testing_support::worldCenter(pChooser);
    // Together the two drags pin the swipe threshold between 90 and 120 px.
    testing_support::drag(c, c + engine::Vec2(90, 0));
    EXPECT_EQ(pView->getChooseOre(), 40) << "a 90 px swipe";
    testing_support::drag(c, c + engine::Vec2(120, 0));
    EXPECT_EQ(pView->getChooseOre(), 10) << "a swipe to the right: the amount before";
}

TEST_F(SmeltViewTest, StartingSendsTheChoiceOrAsksForDoubleOreWhileSoldiersAreThere) {
    setMoney(138, 10);
    setMoney(503, 120 * 60);  // 60 ore
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    pView->setShowType(SMELT_SHOW_TYPE_recipe);
    stepFrames(2);
    pView->chooseTemp(2);
    pView->chooseOre(40);
    engine::Node* pPeifang = seek(pView, "LayoutPeifang");
    tap(seek(pPeifang, "ImageViewOK"));
    const std::vector<gameserver::ClientFrame> vecStart = sent(5008, 2);
    ASSERT_EQ(vecStart.size(), 1u);
    // The body starts with two 16-bit fields and two 32-bit ones, 12 bytes in all; the recipe id
    // follows at 12 and the ore amount at 16.
    EXPECT_EQ(fieldAt<uint32_t>(vecStart[0].body, 12), 2u);
    EXPECT_EQ(fieldAt<uint32_t>(vecStart[0].body, 16), 40u);

    // A soldier monster (type 200001) arrives: the ore text reads "40x2" in red (60 < 80) and the
    // start opens the doubled-ore confirmation, which refuses with less than 80 ore.
    msg_body::apply(5009, Body().i16(1).i16(1).i64(77).u32(200001).u32(serverNow() + 3600).u32(0).i32(0).i32(0));
    // Called directly because the text is read below without stepping a frame.
    pView->refreshPeifangResult();
    EXPECT_EQ(bm(pPeifang, "LayoutChooseOre", "TextBMFontNeedOre"), "40x2");
    EXPECT_EQ(seek(seek(pPeifang, "LayoutChooseOre"), "TextBMFontNeedOre")->getColor(), engine::Color3B(255, 0, 0));
    tap(seek(pPeifang, "ImageViewOK"));
    stepFrames(2);
    EXPECT_EQ(m_pScene->getChildByName("LayerSmeltDoubleOre"), nullptr) << "60 ore is short of 80: a hint";

    // Exactly 2 * 40 ore, the boundary: an equal amount is enough to open the confirmation.
    setMoney(503, 120 * 80);
    tap(seek(pPeifang, "ImageViewOK"));
    auto* pDouble = dynamic_cast<LayerSmeltDoubleOre*>(m_pScene->getChildByName("LayerSmeltDoubleOre"));
    ASSERT_NE(pDouble, nullptr);
    EXPECT_EQ(pDouble->getOre(), 40);
    // The stock falls after the pop-up has opened, so confirming has to check the ore again.
    // pDouble is used once more below, which relies on the refused confirm leaving the pop-up
    // alive.
    setMoney(503, 120 * 79);
    pDouble->cilckOK(nullptr);
    EXPECT_EQ(sent(5008, 2).size(), 1u) << "79 ore: nothing, and the pop-up stays";
    setMoney(503, 120 * 80);
    pDouble->cilckOK(nullptr);
    const std::vector<gameserver::ClientFrame> vecDouble = sent(5008, 2);
    // sent() still includes the plain start from earlier, so the doubled start is the second
    // frame, at index 1.
    ASSERT_EQ(vecDouble.size(), 2u);
    EXPECT_EQ(fieldAt<uint32_t>(vecDouble[1].body, 16), 40u) << "the chosen amount, not the doubled one";
}

TEST_F(SmeltViewTest, ATapOnARecipeCardBringsItToTheMiddleAndChoosesIt) {
    setMoney(138, 10);
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    pView->setShowType(SMELT_SHOW_TYPE_recipe);
    stepFrames(2);
    ASSERT_EQ(pView->getChooseTemp(), 1);
    auto* pScroll = dynamic_cast<engine::ui::ScrollView*>(seek(seek(pView, "LayoutPeifang"), "ScrollViewChooseTemp"));
    ASSERT_NE(pScroll, nullptr);
    // Cards are tagged with their recipe id, so tag 2 is the card of recipe 2.
    engine::Node* pSecond = pScroll->getInnerContainer()->getChildByTag(2);
    ASSERT_NE(pSecond, nullptr);
    tap(pSecond);
    stepFrames(1);
    EXPECT_EQ(pView->getChooseTemp(), 2);
    EXPECT_EQ(textOf(seek(pView, "LayoutPeifang"), "TextPeifangName"), "Hot");
    tap(pScroll->getInnerContainer()->getChildByTag(1));
    stepFrames(1);
    EXPECT_EQ(pView->getChooseTemp(), 1) << "and back";
}

TEST_F(SmeltViewTest, AFinishNowAnswerSetsTheEndAndARefusalIsTold) {
    LayerSmeltView* pView = open();
    ASSERT_NE(pView, nullptr);
    // The run still has 600 seconds left and the clock is not moved, so the done status below can
    // come only from the answer.
    applySmelt(1, serverNow() - 60, serverNow() + 600, 1, 5);
    // Cleared so that the log check covers just the answer that follows.
    logs().clear();
    // Action 5 with result 0, then start, end, recipe and ore. The end equals the current server
    // time, and that already counts as done.
    msg_body::apply(5008, Body().i16(5).i16(0).u32(serverNow() - 60).u32(serverNow()).u32(1).u32(5).u32(0).u32(0));
    EXPECT_EQ(SmeltMgr::getInstance()->getSmeltStatus(), SMELT_STATUS_DONE);
    EXPECT_FALSE(logs().contains("CMsgGameSmelt::Process error")) << "the client knows the answer it asked for";
    // Result 1 is the refusal. The 24 zero bytes stand in for the six 32-bit fields, keeping the
    // body as long as the granted one.
    msg_body::apply(5008, Body().i16(5).i16(1).zeros(24));
    EXPECT_TRUE(hasHint("The smelt could not be finished now."));
}

}  // namespace
