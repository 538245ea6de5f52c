// The screen walk's legibility check on small made-up screens: each rule catches its fault,
// names the node, and stays quiet on the mended screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Director.h"
#include "platform/ui/UiFixture.h"
#include "render/SdlRenderer.h"
#include "support/Legibility.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Size;
using engine::ui::Layout;
using engine::ui::Text;
using testing_support::LegibilityFault;

// Builds small node trees by hand, runs the legibility check over them and compares the faults it
// returns. SetUp puts a renderer in the Director and an empty screen panel in the scene. A test
// then fills the panel, calls faults() and reads rule, node path and wording from the result. Each
// faulty screen must give exactly one fault, and the same nodes, once mended, must give none. The
// layout rules run without a renderer readback; the contrast rule needs one.
class LegibilityTest : public ui_test::UiWorld {
protected:
    // The null check stops SetUp before the raw renderer pointer reaches the Director. The target
    // is a tenth of the design size on each side, so a readback handles 108 by 192 pixels instead
    // of 1080 by 1920.
    void SetUp() override {
        UiWorld::SetUp();
        m_pRenderer = engine::SdlRenderer::create(108, 192, Size(1080, 1920));
        ASSERT_NE(m_pRenderer, nullptr);
        engine::Director::getInstance()->setRenderer(m_pRenderer.get());
        m_pScreen = panel("LayerTest", 0, 0, 1080, 1920);
        scene()->addChild(m_pScreen);
    }
    // The order matters: the Director holds only a raw pointer, so it is cleared first, and the
    // renderer is destroyed last, after the base class has taken its world down.
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        UiWorld::TearDown();
        m_pRenderer.reset();
    }
    // Static, so that the captureless lambdas in the case table can call it. The caller must add
    // the returned text to a parent.
    static Text* text(const std::string& strName, const std::string& strText, float x, float y, float fSize = 30) {
        Text* pText = Text::create(strText, "", fSize);
        pText->setName(strName);
        pText->setPosition(x, y);
        return pText;
    }
    // Without bPixels fnFrame stays unset and the check has no pixels to judge. With it, the check
    // can ask for a fresh frame, and the callback steps the world once to draw it.
    std::vector<LegibilityFault> faults(bool bMainView, bool bPixels) {
        testing_support::LegibilityInput input;
        input.pScene = scene();
        input.pScreen = m_pScreen;
        input.bMainView = bMainView;
        if (bPixels)
            input.fnFrame = testing_support::redrawAndRead(m_pRenderer.get(), [this] { stepFrames(1); });
        return testing_support::legibilityFaults(input);
    }
    // Gives one line per fault, so an empty string means no faults. Comparing with "" therefore
    // prints every unexpected fault when a test fails.
    static std::string all(const std::vector<LegibilityFault>& vecFaults) {
        std::string str;
        for (const LegibilityFault& fault : vecFaults) str += fault.describe() + "\n";
        return str;
    }

    std::unique_ptr<engine::SdlRenderer> m_pRenderer;
    Layout* m_pScreen = nullptr;
};

// Table-driven: each case builds its fault on an empty screen, then mends the same nodes in place.
// The mend finds them by name, so a name in fnBuild and in fnMend must match.
TEST_F(LegibilityTest, EachRuleNamesItsNodeAndTheMendedScreenPasses) {
    const struct {
        const char* pszCase;
        std::function<void(Layout*)> fnBuild;  // the faulty screen
        std::function<void(Layout*)> fnMend;   // the same screen mended
        const char* pszRule;
        const char* pszNode;
    } kCases[] = {
        {"two texts cross",
         [](Layout* p) {
             p->addChild(text("TextLabel", "Fights left:", 300, 900));
             p->addChild(text("TextCount", "10", 380, 900));
         },
         [](Layout* p) { p->getChildByName("TextCount")->setPositionX(420); }, "overlap", "LayerTest/TextLabel"},
        {"a text overruns its text area",
         [](Layout* p) {
             Text* pText = text("TextNote", "A long note that will not fit", 500, 900);
             // Without this the text would size itself to its string and the fixed 200 by 30 box
             // set next would not hold.
             pText->ignoreContentAdaptWithSize(false);
             pText->setContentSize(Size(200, 30));
             pText->setTextAreaSize(Size(200, 30));
             p->addChild(pText);
         },
         [](Layout* p) {
             auto* pText = static_cast<Text*>(p->getChildByName("TextNote"));
             // Content size and text area change together, as in the build step. The width stays
             // 200 and only the height grows, from 30 to 300, which gives the wrapped lines room.
             pText->setContentSize(Size(200, 300));
             pText->setTextAreaSize(Size(200, 300));
         },
         "overflow", "LayerTest/TextNote"},
        {"a label is wider than its button",
         [](Layout* p) {
             engine::ui::ImageView* pButton = engine::ui::ImageView::create();
             pButton->setName("ImageViewAchievement");
             pButton->ignoreContentAdaptWithSize(false);
             pButton->setContentSize(Size(120, 120));
             pButton->setPosition(540, 900);
             // The label sits at x 60, the middle of the 120 wide image. A plain ImageView counts
             // as the button here, and the mend shortens the string instead of resizing anything.
             pButton->addChild(text("TextTitle", "Achievement", 60, 20, 22));
             p->addChild(pButton);
         },
         [](Layout* p) {
             static_cast<Text*>(p->getChildByName("ImageViewAchievement")->getChildByName("TextTitle"))->setString("Trophies");
         },
         "overflow", "LayerTest/ImageViewAchievement/TextTitle"},
        {"a table row is missing",
         [](Layout* p) { p->addChild(text("TextTip", "ConfigText[309] NotConfig", 540, 900)); },
         [](Layout* p) { static_cast<Text*>(p->getChildByName("TextTip"))->setString("Explore"); }, "missing row",
         "LayerTest/TextTip"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszCase);
        // Nodes left from the previous case would add faults of their own and break the count of
        // exactly one.
        m_pScreen->removeAllChildren();
        c.fnBuild(m_pScreen);
        const std::vector<LegibilityFault> vecFaults = faults(false, false);
        // Must be an ASSERT, because the next lines index element 0. A failure here also ends the
        // test before the remaining cases run.
        ASSERT_EQ(vecFaults.size(), 1u) << all(vecFaults);
        EXPECT_EQ(vecFaults[0].strRule, c.pszRule);
        EXPECT_EQ(vecFaults[0].strNode, c.pszNode);
        c.fnMend(m_pScreen);
        EXPECT_EQ(all(faults(false, false)), "");
    }
}

TEST_F(LegibilityTest, AMainViewKeepsItsButtonsAndTextsClearOfTheSideButtons) {
    Layout* pFrame = panel("LayoutFrame", 0, 0, 1080, 1920);
    // The frame hangs on the scene beside the screen, not inside it, so the check has to compare
    // nodes from two separate trees.
    scene()->addChild(pFrame);
    engine::ui::ImageView* pSide = engine::ui::ImageView::create();
    pSide->setName("ImageViewShop");
    pSide->ignoreContentAdaptWithSize(false);
    pSide->setContentSize(Size(120, 120));
    pSide->setPosition(1010, 1080);
    pFrame->addChild(pSide);
    engine::ui::Button* pTeam = engine::ui::Button::create();
    pTeam->setName("ButtonTeam");
    pTeam->ignoreContentAdaptWithSize(false);
    pTeam->setContentSize(Size(150, 80));
    // With positions taken as centres, the side button covers x 950 to 1070 and this one 825 to
    // 975, so they share 25 units. Moved to 800 it ends at 875 and is clear.
    pTeam->setPosition(900, 1080);
    m_pScreen->addChild(pTeam);

    std::vector<LegibilityFault> vecFaults = faults(true, false);
    ASSERT_EQ(vecFaults.size(), 1u) << all(vecFaults);
    EXPECT_EQ(vecFaults[0].strRule, "under the bar");
    EXPECT_EQ(vecFaults[0].strNode, "LayerTest/ButtonTeam");
    EXPECT_NE(vecFaults[0].strWhat.find("LayoutFrame/ImageViewShop"), std::string::npos);
    // A pop-up may cover the bar; only a main view keeps clear of it.
    EXPECT_EQ(all(faults(false, false)), "");
    pTeam->setPositionX(800);
    EXPECT_EQ(all(faults(true, false)), "");
}

TEST_F(LegibilityTest, ATextKeepsThreeToOneAgainstThePixelsDrawnUnderIt) {
    Layout* pPlate = panel("LayoutPlate", 200, 800, 600, 300);
    pPlate->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    pPlate->setBackGroundColor(Color3B(230, 219, 194));  // cream
    m_pScreen->addChild(pPlate);
    Text* pText = text("TextPoint", "0/100", 300, 150, 40);
    // White on this cream has a contrast of about 1.4 to 1, well under three. The dark brown set
    // later reaches about 9 to 1.
    pText->setTextColor(Color4B(255, 255, 255, 255));
    pPlate->addChild(pText);

    std::vector<LegibilityFault> vecFaults = faults(false, true);
    ASSERT_EQ(vecFaults.size(), 1u) << all(vecFaults);
    EXPECT_EQ(vecFaults[0].strRule, "contrast");
    EXPECT_EQ(vecFaults[0].strNode, "LayerTest/LayoutPlate/TextPoint");
    // The exact plate colour must appear in the wording, which shows that the ground was measured
    // without the white glyphs mixed in.
    EXPECT_NE(vecFaults[0].strWhat.find("on (230,219,194)"), std::string::npos) << vecFaults[0].strWhat;
    EXPECT_TRUE(pText->isVisible()) << "the check leaves the screen as it found it";

    pText->setTextColor(Color4B(80, 40, 10, 255));
    EXPECT_EQ(all(faults(false, true)), "");
    // Black against white is the top of the scale: (1 + 0.05) / (0 + 0.05) = 21.
    EXPECT_NEAR(testing_support::contrastRatio(Color3B(255, 255, 255), Color3B(0, 0, 0)), 21.0, 1e-9);
}

}  // namespace
