// The tutorial overlay: its mask, hand, hint and talker, and what a tap does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Mgr/GuideWorld.h"
#include "Mgr/GuideMgr.h"
#include "Mgr/LogicDataMgr.h"
#include "Mgr/Poker.h"
#include "Mgr/PokerMgr.h"
#include "Mgr/UserAttrMgr.h"
#include "Spine/SpineModel.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "input/EventListener.h"
#include "layout/Timeline.h"
#include "scene/ClippingNode.h"
#include "scene/Scene.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using namespace testing_support;

namespace {

// Every row has next_id 0, so one step is a whole chain and ending it finishes the chain. The rows
// differ in what the tests compare: 501 has a 200 by 100 target and no talker, 502 a target width
// of 0 and no hand, 503 has talker 1 and hand mode 2, and 504 has talker 99. Values must line up
// with the 19 header columns, including the empty say_text that closes rows 501 and 502.
const char* const kGuideCsv =
    "id,next_id,comment,need_mask,need_bit,set_mask,set_bit,invalid,ex_action,click,target_width,"
    "target_height,target_x,target_y,hand_show,simple_text,simple_y,say_spine,say_text\n"
    "501,0,plain,0,0,1,9,0,0,1,200,100,540,300,1,Tap the gate.,700,0,\n"
    "502,0,no hole,0,0,0,0,0,0,0,0,100,540,300,0,Look around.,700,0,\n"
    "503,0,talker,0,0,0,0,0,0,0,200,200,300,400,2,Listen.,800,1,Hello name! The gate is open for you name.\n"
    "504,0,leader,0,0,0,0,0,0,0,200,200,300,400,1,Listen.,800,99,Onward.\n";

// Records the touches that reach it; it claims none.
class TouchProbe : public engine::Node {
public:
    // Builds the node and binds its listener to it. The caller has to add the result to a parent
    // soon, because nothing else holds on to it.
    static TouchProbe* create() {
        auto* pProbe = new TouchProbe();
        pProbe->init();
        auto* pListener = engine::EventListenerTouchOneByOne::create();
        // The count goes up before the touch is refused. The lambda captures a raw pointer, so the
        // listener must not outlive the node it is bound to.
        pListener->onTouchBegan = [pProbe](engine::Touch*, engine::Event*) {
            ++pProbe->nBegan;
            return false;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(pListener,
                                                                                                      pProbe);
        // Gives up the reference from new; from here the parent that adopts the probe keeps it
        // alive.
        pProbe->autorelease();
        return pProbe;
    }
    int nBegan = 0;
};

// Tests work on an overlay that GuideMgr creates and removes. They show a step by its id, look the
// layer up again by name, and take a null lookup as the sign that the step has ended.
class GuideLayerTest : public GuideWorld {
protected:
    void SetUp() override {
        GuideWorld::SetUp();
        installTables({{"guide.csv", kGuideCsv}});
        // The name has to be in place before step 503 is shown, since its text is checked for
        // "Ayla" right after the overlay appears.
        LogicDataMgr::getInstance()->SetMemoryStringAttr(LOGIC_STRING_UserName, "Ayla");
    }

    // The main scene with the step's overlay just shown on it.
    LayerGuide* show(unsigned idGuide) {
        // Starts the main scene when there is none yet, so a test may run it first to add a probe
        // or a recorder, or call this twice in a row.
        if (!Root::getInstance()->getSceneMain()) runMainScene();
        GuideMgr::getInstance()->addGuide(idGuide);
        return guide();
    }
    // Null when there is no main scene or no child of that name and type. Fetching the layer anew
    // matters after a tap, when an earlier pointer may refer to a removed node.
    static LayerGuide* guide() {
        SceneMain* pScene = Root::getInstance()->getSceneMain();
        return pScene ? dynamic_cast<LayerGuide*>(pScene->getChildByName("LayerGuide")) : nullptr;
    }
    static engine::Node* part(LayerGuide* pLayer, const std::string& name) {
        return UIHelper::seekNodeByName(pLayer, name);
    }
    static engine::ui::Text* sayText(LayerGuide* pLayer) {
        return dynamic_cast<engine::ui::Text*>(part(pLayer, "TextSay"));
    }
    // Looks through direct children and returns the first model. The parent must not be null.
    static SpineModel* modelIn(engine::Node* pParent) {
        for (engine::Node* pChild : pParent->getChildren())
            if (auto* pModel = dynamic_cast<SpineModel*>(pChild)) return pModel;
        return nullptr;
    }
};

TEST_F(GuideLayerTest, TheMaskDarkensEverythingButTheTarget) {
    LayerGuide* pLayer = show(501);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(pLayer->getTag(), 501);
    engine::Node* pBG = part(pLayer, "LayoutBG");
    ASSERT_NE(pBG, nullptr);
    ASSERT_EQ(pBG->getChildren().size(), 1u);
    auto* pClip = dynamic_cast<engine::ClippingNode*>(pBG->getChildren().front());
    ASSERT_NE(pClip, nullptr);
    EXPECT_TRUE(pClip->isInverted());
    EXPECT_FLOAT_EQ(pClip->getAlphaThreshold(), 0.5f);
    // The target position is its centre: 540 - 200 / 2 = 440 and 300 - 100 / 2 = 250 give the
    // lower left corner of the hole.
    const engine::Rect hole = pClip->getStencilWorldRect();
    EXPECT_FLOAT_EQ(hole.origin.x, 440);
    EXPECT_FLOAT_EQ(hole.origin.y, 250);
    EXPECT_FLOAT_EQ(hole.size.width, 200);
    EXPECT_FLOAT_EQ(hole.size.height, 100);
    // With inverted clipping the dark layer is drawn outside the stencil. The hole spans y 250 to
    // 350, so the centre at 300 stays clear while 400 is darkened.
    EXPECT_FALSE(pClip->containsWorldPoint(engine::Vec2(540, 300)));
    EXPECT_TRUE(pClip->containsWorldPoint(engine::Vec2(540, 400)));
    ASSERT_EQ(pClip->getChildren().size(), 1u);
    auto* pColor = dynamic_cast<engine::LayerColor*>(pClip->getChildren().front());
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->getOpacity(), 178);
    EXPECT_EQ(pColor->getColor(), engine::Color3B(0, 0, 0));

    engine::Node* pFrame = part(pLayer, "ImageViewTarget");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(pFrame->getPosition(), engine::Vec2(540, 300));

    auto* pHint = dynamic_cast<engine::ui::Text*>(part(pLayer, "TextSimple"));
    ASSERT_NE(pHint, nullptr);
    EXPECT_EQ(pHint->getString(), "Tap the gate.");
    EXPECT_FLOAT_EQ(pHint->getPositionY(), 700);
    EXPECT_FALSE(part(pLayer, "LayoutTalk")->isVisible());
    EXPECT_EQ(pLayer->getSayText(), "");
}

TEST_F(GuideLayerTest, AZeroWidthTargetDarkensTheWholeScreenWithoutAHole) {
    LayerGuide* pLayer = show(502);
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pBG = part(pLayer, "LayoutBG");
    ASSERT_NE(pBG, nullptr);
    ASSERT_EQ(pBG->getChildren().size(), 1u);
    // The colour layer hangs directly under LayoutBG here, with no clipping node between them,
    // although the row still gives a height of 100.
    auto* pColor = dynamic_cast<engine::LayerColor*>(pBG->getChildren().front());
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->getOpacity(), 178);
    EXPECT_FALSE(part(pLayer, "LayoutHand")->isVisible()) << "hand_show 0";
}

TEST_F(GuideLayerTest, ATapNeedsTwoHundredMillisecondsAndItsEndReachesTheGuideManager) {
    runMainScene();
    // Over the main bar and under the overlay: sees what the overlay lets through.
    TouchProbe* pProbe = TouchProbe::create();
    Root::getInstance()->getSceneMain()->addChild(pProbe);
    LayerGuide* pLayer = show(501);
    ASSERT_NE(pLayer, nullptr);

    // The step's age is 150 ms at the first tap and 150 + 100 = 250 ms at the second, one on each
    // side of the 200 ms limit.
    clock().advance(150);
    tapAt(100, 100);
    EXPECT_EQ(guide(), pLayer) << "a tap ending at 150 ms is ignored";
    EXPECT_FALSE(pLayer->isEnded());
    EXPECT_EQ(pProbe->nBegan, 0) << "the overlay swallows the tap";
    EXPECT_FALSE(GuideMgr::getInstance()->isFinishGuide(501));

    clock().advance(100);
    tapAt(100, 100);
    // The layer is looked up again instead of being read through pLayer, which may no longer point
    // to a live node.
    EXPECT_EQ(guide(), nullptr) << "the guide manager removed the overlay";
    EXPECT_TRUE(GuideMgr::getInstance()->isFinishGuide(501)) << "the last step marked the chain finished";
    EXPECT_EQ(pProbe->nBegan, 1) << "the click for the player passed through the ended overlay";

    tapAt(100, 100);
    EXPECT_EQ(pProbe->nBegan, 2);
}

TEST_F(GuideLayerTest, AWallClockSetBackDoesNotKeepTheStepFromEnding) {
    runMainScene();
    LayerGuide* pLayer = show(501);
    ASSERT_NE(pLayer, nullptr);
    // The wall clock goes back one hour right after the step starts. An age taken from it would be
    // about -3,599,750 ms at the tap, far below 200, and the step would stay; it ends because its
    // age follows elapsed time.
    clock().setUtcMs(clock().utcMs() - 3600 * 1000);
    clock().advance(250);
    tapAt(100, 100);
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(GuideLayerTest, WithATalkerTheFirstTapCompletesTheTextAndTheSecondEndsTheStep) {
    LayerGuide* pLayer = show(503);
    ASSERT_NE(pLayer, nullptr);
    // Both places where the row says "name" are replaced, so a replacement that stops after the
    // first match fails here.
    const std::string strFull = "Hello Ayla! The gate is open for you Ayla.";
    EXPECT_EQ(pLayer->getSayText(), strFull) << "every \"name\" is the player's name";
    engine::ui::Text* pSay = sayText(pLayer);
    ASSERT_NE(pSay, nullptr);
    EXPECT_TRUE(part(pLayer, "LayoutTalk")->isVisible());

    // At 25 characters a second, 250 ms shows about 6 of the 42 characters, and the whole text
    // needs about 1.7 seconds. The wait also passes the 200 ms limit, so the next tap counts.
    advance(250);
    ASSERT_FALSE(pSay->getString().empty());
    ASSERT_NE(pSay->getString(), strFull) << "still typing at 25 characters a second";
    // What is typed so far must be a prefix of the final text, with the name already replaced.
    EXPECT_EQ(strFull.compare(0, pSay->getString().size(), pSay->getString()), 0);

    tapAt(100, 100);
    EXPECT_EQ(pSay->getString(), strFull);
    EXPECT_EQ(guide(), pLayer) << "the first tap only completes the text";
    EXPECT_FALSE(pLayer->isEnded());
    // A typewriter still running would put a shorter text back during these frames.
    stepFrames(3);
    EXPECT_EQ(pSay->getString(), strFull) << "the typewriter was stopped";

    tapAt(100, 100);
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(GuideLayerTest, TheTalkerSlidesInAndTheBubbleGrowsWithTheText) {
    LayerGuide* pLayer = show(503);
    ASSERT_NE(pLayer, nullptr);
    engine::Node* pSpine = part(pLayer, "LayoutSpine");
    ASSERT_NE(pSpine, nullptr);
    // Read before time advances, so the slide is measured from the layout's own position and not
    // from a fixed number.
    const engine::Vec2 start = pSpine->getPosition();
    SpineModel* pTalker = modelIn(pSpine);
    ASSERT_NE(pTalker, nullptr);
    EXPECT_EQ(pTalker->getSpineType(), 1u);
    EXPECT_FLOAT_EQ(pTalker->getTimeScale(), 0.2f);
    EXPECT_FLOAT_EQ(pTalker->getPositionX(), pSpine->getContentSize().width / 2);
    advance(300);
    EXPECT_FLOAT_EQ(pSpine->getPositionX(), start.x + 300);

    // The bubble's height follows the text's.
    engine::Node* pBubble = part(pLayer, "ImageViewSay");
    ASSERT_NE(pBubble, nullptr);
    engine::ui::Text* pSay = sayText(pLayer);
    const float fTextHeight = pSay->getContentSize().height;
    // Without this check a text of height 0 would let the bubble pass at its bare 120.
    EXPECT_GT(fTextHeight, 0);
    EXPECT_FLOAT_EQ(pBubble->getContentSize().height, 120 + fTextHeight);
}

TEST_F(GuideLayerTest, WithoutATalkerTheFirstTapEndsTheStep) {
    LayerGuide* pLayer = show(502);
    ASSERT_NE(pLayer, nullptr);
    // Row 502 has no talker and so no text to complete; 250 ms is past the limit, and one tap is
    // enough.
    clock().advance(250);
    tapAt(100, 100);
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(GuideLayerTest, TheHandPointsAtTheTargetUpsideDownForHandShowTwo) {
    struct Case {
        unsigned idGuide;
        engine::Vec2 pos;
        bool bFlipped;
    } const cases[] = {{501, {650, 410}, false}, {503, {410, 510}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idGuide);
        // The second pass shows 503 while 501 is still up. If the lookup returned the old overlay,
        // its hand would be at (650, 410) and the case would fail.
        LayerGuide* pLayer = show(c.idGuide);
        ASSERT_NE(pLayer, nullptr);
        engine::Node* pHand = part(pLayer, "LayoutHand");
        ASSERT_NE(pHand, nullptr);
        EXPECT_TRUE(pHand->isVisible());
        EXPECT_EQ(pHand->getPosition(), c.pos);
        SpineModel* pModel = modelIn(pHand);
        ASSERT_NE(pModel, nullptr);
        EXPECT_EQ(pModel->getSpineType(), 2u);
        ASSERT_NE(pModel->getSpineBase(), nullptr);
        EXPECT_EQ(pModel->getSpineBase()->getFlipY(), c.bFlipped);
        EXPECT_EQ(pModel->getAnimation(), SPINE_ANIMATION_IDLE);
    }
}

TEST_F(GuideLayerTest, TalkerNinetyNineIsThePlayersLeaderCard) {
    // The leader's look is known once the card is stored, and the skeleton row needs that number
    // as its key. That is why the card comes first, the tables are installed again after it, and
    // the step is shown last.
    MSG_POKER_INFO boss{};
    boss.idPoker = 0x300000009ll;
    boss.sType = static_cast<int16_t>(BOSS_POKER_TYPE);
    boss.sLev = 25;
    boss.sStar = 3;
    boss.nWeapon = 1205;
    ASSERT_TRUE(PokerMgr::getInstance()->updatePokerData(boss));
    const int nLook = PokerMgr::getInstance()->getBossLookface();
    ASSERT_GT(nLook, 0);
    // A skeleton for the leader's look.
    installTables({{"guide.csv", kGuideCsv}},
                  {{"spine_type.csv", std::to_string(nLook) +
                                          ",leader,skeleton/card_figure.json,skeleton/card_figure.atlas,10000,0,0,idle,"
                                          "attack1,attack2,attack3,attack4,,0,10000,,0,10000,0,0"}});

    LayerGuide* pLayer = show(504);
    ASSERT_NE(pLayer, nullptr);
    SpineModel* pTalker = modelIn(part(pLayer, "LayoutSpine"));
    ASSERT_NE(pTalker, nullptr);
    // The value 99 is not used as a spine type itself; the look of the boss card takes its place.
    EXPECT_EQ(pTalker->getSpineType(), static_cast<unsigned>(nLook));
}

TEST_F(GuideLayerTest, TheHandAnimationPlaysInALoop) {
    runMainScene();
    // Created after the main scene has started, so animations played during that start are not
    // recorded and the overlay's single play is the whole list.
    engine::TimelinePlayRecorder recorder;
    ASSERT_NE(show(501), nullptr);
    ASSERT_EQ(recorder.plays().size(), 1u);
    EXPECT_EQ(recorder.plays()[0].file, "LayerGuide.csb");
    EXPECT_EQ(recorder.plays()[0].animation, "animation_hand");
    EXPECT_TRUE(recorder.plays()[0].loop);
}

}  // namespace
