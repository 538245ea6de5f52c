// The touch-priority stack, the pop modes of the pop-up base on the manual clock, its close
// button and the scene-wide touch guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Classes/Global/PopupWorld.h"
#include "Global/TouchPriority.h"
#include "Global/UIHelper.h"
#include "Root.h"
#include "app/Director.h"
#include "support/Harness.h"

using namespace engine;
using popup_test::PopupWorld;
using popup_test::TestPopup;

namespace {

// Runs pop-ups on a live main scene with an empty priority stack, so expected priorities can be
// written as plain numbers starting at -1. A test opens pop-ups with open(), moves the manual
// clock, and reads the result back from the scene, the panel or the TouchPriority singleton. That
// singleton is shared by the pop-ups, which is why a layer has to be really gone, not just
// closing, before the stack or the open names are checked.
class TouchPriorityTest : public PopupWorld {
protected:
    // m_pScene is filled here, before the test body, so open() and onScene() use it without a
    // check.
    void SetUp() override {
        PopupWorld::SetUp();
        m_pScene = runMain();
        // The home, dungeon and smelting views hold priorities of their own; these tests count from
        // an empty stack.
        m_pScene->getChildByName("LayerHomeView")->removeFromParentAndCleanup(true);
        m_pScene->getChildByName("LayerInstanceView")->removeFromParentAndCleanup(true);
        m_pScene->getChildByName("LayerSmeltView")->removeFromParentAndCleanup(true);
    }
    // The pop-up joins the scene before its mode is set, as in the tests that build one by hand.
    // The pointer handed back is not retained here, so it is good only while something else,
    // normally the scene, holds the layer.
    TestPopup* open(TOUCH_LAYER_POP_MODE eMode = TOUCH_LAYER_POP_MODE_NONE) {
        TestPopup* p = TestPopup::create();
        m_pScene->addChild(p);
        p->setPopLayoutMode(eMode);
        return p;
    }
    // Closes through the animated close and lets the animation run out.
    void close(TestPopup* p) {
        // This only starts the close for an animated mode. The slides need 150 ms, so the 300 ms
        // that follow cover the longest one; afterwards p may be destroyed and must not be read.
        p->removeFromParent();
        advance(300);
    }
    // Copies the priorities in stack order, oldest first, so a comparison checks the order as well
    // as the values.
    static std::vector<int> stack() {
        std::vector<int> v;
        for (const TouchPriorityData& st : TouchPriority::getInstance()->getPriorityStack()) v.push_back(st.nPriority);
        return v;
    }
    // Compares addresses and never reads through p, so it can be asked about a layer that has
    // already been destroyed.
    bool onScene(Node* p) const {
        const auto& c = m_pScene->getChildren();
        return std::find(c.begin(), c.end(), p) != c.end();
    }

    SceneMain* m_pScene = nullptr;
};

TEST_F(TouchPriorityTest, PrioritiesGoDownFromTheNewestEntry) {
    TestPopup* a = open();
    TestPopup* b = open();
    TestPopup* c = open();
    EXPECT_EQ(a->getTouchPriority(), -1);
    EXPECT_EQ(b->getTouchPriority(), -2);
    EXPECT_EQ(c->getTouchPriority(), -3);
    // With b gone two entries are left, -1 and -3. Counting entries would give -3 again and clash
    // with c; going one below the newest gives -4.
    close(b);
    EXPECT_EQ(stack(), (std::vector<int>{-1, -3}));
    EXPECT_EQ(open()->getTouchPriority(), -4) << "one below the newest entry, not the freed one";
}

// Closing three pop-ups in every order leaves exactly the open ones' priorities on the stack;
// a new pop-up always gets one below the newest, and -1 again on an empty stack.
TEST_F(TouchPriorityTest, CloseInAnyOrderLeavesTheOpenOnes) {
    // Has to start sorted: next_permutation stops after the last ordering, so only from 0,1,2 does
    // the loop see all six.
    std::vector<int> order = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "close order " << order[0] << order[1] << order[2]);
        std::vector<TestPopup*> popups = {open(), open(), open()};
        // Mirrors what the stack should hold. For the order 1,0,2 it goes from -1,-2,-3 to -1,-3,
        // then -3, then empty.
        std::vector<int> vecOpen = {popups[0]->getTouchPriority(), popups[1]->getTouchPriority(),
                                    popups[2]->getTouchPriority()};
        EXPECT_EQ(vecOpen, (std::vector<int>{-1, -2, -3}));
        for (int i : order) {
            // Read before the close, because the layer may no longer exist after it.
            const int nGone = popups[i]->getTouchPriority();
            close(popups[i]);
            vecOpen.erase(std::find(vecOpen.begin(), vecOpen.end(), nGone));
            EXPECT_EQ(stack(), vecOpen);
        }
        EXPECT_TRUE(stack().empty());
        // The priority is there straight after create(), before the layer has a parent. It is
        // added to the scene afterwards so that close() has something to take it from, and the
        // next round starts with an empty stack again.
        TestPopup* pNext = TestPopup::create();
        EXPECT_EQ(pNext->getTouchPriority(), -1);
        m_pScene->addChild(pNext);
        close(pNext);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TouchPriorityTest, SameNodeHoldsOneEntryAndBadReturnsAreHarmless) {
    TouchPriority* tp = TouchPriority::getInstance();
    TestPopup* a = open();
    // The entry is matched by node, not by name: asking again under "TestPopup" or under "Other"
    // keeps the -1 that a already has.
    EXPECT_EQ(a->initTouchPriority("TestPopup", a), true);
    EXPECT_EQ(tp->genTouchPriority("Other", a), -1);
    EXPECT_EQ(stack(), (std::vector<int>{-1}));
    // Valid priorities are below zero, so 0 is refused with a log entry. The -7 further down is a
    // legal number that nobody holds, and it removes nothing.
    tp->popTouchPriority(0);
    EXPECT_TRUE(logs().contains("CHECK(nPriority < 0)"));
    tp->popTouchPriority(-7);
    EXPECT_EQ(stack(), (std::vector<int>{-1}));
    // Without a node every call is a new entry.
    EXPECT_EQ(tp->genTouchPriority("Loose", nullptr), -2);
    EXPECT_EQ(tp->genTouchPriority("Loose", nullptr), -3);
}

// Where the panel starts for each opening, and that it settles where it was laid out.
TEST_F(TouchPriorityTest, OpeningOfEachMode) {
    struct Case {
        TOUCH_LAYER_POP_MODE mode;
        // Scale, opacity and position are those right after the mode is set, before a frame has
        // run.
        float scale;
        uint8_t opacity;
        Vec2 start;
        // Whether the opening raises the isPlayPop() mark. In this table only the scaling and
        // fading modes do; the slides do not.
        bool marksPopping;
        // Open names counted after the mode is set. NONE registers no name, while IMMEDIATE
        // registers one although its panel starts at rest.
        size_t openCount;
    };
    // The panel's laid-out position. A slide starts one full screen away from it, for instance at
    // x = 540 - 1080 = -540 for LEFT.
    const Vec2 rest(540, 960);
    const Case cases[] = {
        {TOUCH_LAYER_POP_MODE_NONE, 1.0f, 255, rest, false, 0},
        {TOUCH_LAYER_POP_MODE_SCALE, 0.5f, 255, rest, true, 1},
        {TOUCH_LAYER_POP_MODE_FADE, 1.0f, 0, rest, true, 1},
        {TOUCH_LAYER_POP_MODE_LEFT, 1.0f, 255, Vec2(540 - 1080, 960), false, 1},
        {TOUCH_LAYER_POP_MODE_TOP, 1.0f, 255, Vec2(540, 960 + 1920), false, 1},
        {TOUCH_LAYER_POP_MODE_BOTTOM, 1.0f, 255, Vec2(540, 960 - 1920), false, 1},
        {TOUCH_LAYER_POP_MODE_IMMEDIATE, 1.0f, 255, rest, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        // The mark lives in the singleton, so it is cleared to make marksPopping speak for this
        // round alone.
        TouchPriority::getInstance()->setPlayPop(false);
        TestPopup* p = open(c.mode);
        Node* panel = p->panel();
        EXPECT_FLOAT_EQ(panel->getScale(), c.scale);
        EXPECT_EQ(panel->getOpacity(), c.opacity);
        EXPECT_EQ(panel->getPosition(), c.start);
        EXPECT_EQ(TouchPriority::getInstance()->isPlayPop(), c.marksPopping);
        EXPECT_EQ(TouchPriority::getInstance()->getPopNameCount(), c.openCount);
        advance(250);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);
        EXPECT_EQ(panel->getOpacity(), 255);
        EXPECT_NEAR(panel->getPositionX(), rest.x, 0.01);
        EXPECT_NEAR(panel->getPositionY(), rest.y, 0.01);
        EXPECT_FALSE(TouchPriority::getInstance()->isPlayPop()) << "popping lasts 149 ms";
        // Skips the animated close. The frame after it passes before the count is read, since the
        // name is dropped only with the layer itself.
        p->removeFromParentAndCleanup(true);
        stepFrames(1);
        EXPECT_EQ(TouchPriority::getInstance()->getPopNameCount(), 0u) << "the name goes with the layer";
    }
}

TEST_F(TouchPriorityTest, ScaleBounceOvershootsBeforeSettling) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_SCALE);
    float fMax = 0;
    // Samples the scale once a frame, because the overshoot is visible only in between. Eight
    // frames of 33 ms make 264 ms, enough for the panel to be back at exactly 1 afterwards.
    for (int i = 0; i < 8; ++i) {
        stepFrames(1);
        fMax = std::max(fMax, p->panel()->getScale());
    }
    EXPECT_GT(fMax, 1.0f);
    EXPECT_LE(fMax, 1.1f);
    EXPECT_FLOAT_EQ(p->panel()->getScale(), 1.0f);
}

TEST_F(TouchPriorityTest, SettingTheModeTwiceCountsOneOpenPopup) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_SCALE);
    // The same layer registers a second time under another mode. If that added to the count, the
    // single close below would leave a name behind and isPopNameEmpty() would stay false.
    p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_FADE);
    EXPECT_EQ(TouchPriority::getInstance()->getPopNameCount(), 1u);
    close(p);
    EXPECT_TRUE(TouchPriority::getInstance()->isPopNameEmpty());
}

// Each mode's closing: how long the layer stays and where the panel ends.
TEST_F(TouchPriorityTest, ClosingOfEachMode) {
    // staysMs and the 60 ms added in the loop bracket the removal: a sliding layer is still there
    // at 132 ms and gone by 192, a scaling one is there at 33 and gone by 93.
    struct Case {
        TOUCH_LAYER_POP_MODE mode;
        int staysMs;  // the layer is still there this long after the close
        Vec2 endPos;
        float endScale;
    };
    const Case cases[] = {
        {TOUCH_LAYER_POP_MODE_NONE, 0, Vec2(540, 960), 1.0f},
        {TOUCH_LAYER_POP_MODE_SCALE, 33, Vec2(540, 960), 0.01f},
        {TOUCH_LAYER_POP_MODE_FADE, 33, Vec2(540, 960), 0.01f},
        {TOUCH_LAYER_POP_MODE_LEFT, 132, Vec2(540 - 1080, 960), 1.0f},
        {TOUCH_LAYER_POP_MODE_TOP, 132, Vec2(540, 960 + 1920), 1.0f},
        {TOUCH_LAYER_POP_MODE_BOTTOM, 132, Vec2(540, 960 - 1920), 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        TestPopup* p = open(c.mode);
        // Lets the opening finish, so the close starts from the rest position and the end
        // positions in the table hold.
        advance(300);
        Node* panel = p->panel();
        panel->retain();  // outlives the layer, to be looked at
        // The count runs on across the rounds, so each round compares with its own baseline.
        const int nSounds = timesPlayed(AUDIO_ID_POP_CLOSE);
        p->removeFromParent();
        EXPECT_EQ(timesPlayed(AUDIO_ID_POP_CLOSE), nSounds + 1) << "on the main scene";
        EXPECT_TRUE(onScene(p)) << "the layer waits for its animation";
        advance(c.staysMs);
        EXPECT_TRUE(onScene(p));
        advance(60);
        EXPECT_FALSE(onScene(p));
        EXPECT_NEAR(panel->getPositionX(), c.endPos.x, 0.01);
        EXPECT_NEAR(panel->getPositionY(), c.endPos.y, 0.01);
        EXPECT_NEAR(panel->getScale(), c.endScale, 1e-4);
        panel->release();
        EXPECT_TRUE(stack().empty()) << "the priority went with the layer";
    }
}

TEST_F(TouchPriorityTest, ModeWithoutAnimationClosesAtOnce) {
    // Unlike NONE in the table above, this mode takes the layer off the scene within the call. The
    // object itself lives until the pool lets go of it, and its priority stays on the stack until
    // then.
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_IMMEDIATE);
    p->removeFromParent();
    EXPECT_FALSE(onScene(p));
    stepFrames(1);  // created this frame: the pool still holds it
    EXPECT_TRUE(stack().empty());
}

TEST_F(TouchPriorityTest, MidwayTheTopModePanelIsOnItsWayUp) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_TOP);
    advance(300);
    p->removeFromParent();
    stepFrames(3);  // 99 of 150 ms
    // Strictly between rest and end, which rules out both a panel that has not started and one
    // that jumped.
    EXPECT_GT(p->panel()->getPositionY(), 960);
    EXPECT_LT(p->panel()->getPositionY(), 960 + 1920);
}

TEST_F(TouchPriorityTest, ASecondCloseDuringTheAnimationChangesNothing) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_LEFT);
    advance(300);
    p->removeFromParent();
    stepFrames(2);
    // p is still valid here because the scene keeps the layer until the slide ends. The repeated
    // call must not play the sound again.
    p->removeFromParent();
    EXPECT_TRUE(p->isClosing());
    EXPECT_EQ(timesPlayed(AUDIO_ID_POP_CLOSE), 1);
    advance(200);
    EXPECT_FALSE(onScene(p));
}

TEST_F(TouchPriorityTest, ClosingDuringTheSlideInEndsOffScreen) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_BOTTOM);
    stepFrames(2);
    Node* panel = p->panel();
    panel->retain();
    // The close moves the panel one screen height from wherever it is, not from the rest position.
    // After two frames of sliding in, the end is therefore fY - 1920 rather than 960 - 1920.
    const float fY = panel->getPositionY();
    p->removeFromParent();
    advance(200);
    EXPECT_FALSE(onScene(p));
    EXPECT_NEAR(panel->getPositionY(), fY - 1920, 0.01) << "the opening no longer pulls it back";
    panel->release();
}

TEST_F(TouchPriorityTest, CloseSoundOnlyOnTheMainScene) {
    runLogin();
    Scene* login = Director::getInstance()->getRunningScene();
    // Built by hand because open() would add it to the main scene from SetUp, which is no longer
    // the running one.
    TestPopup* p = TestPopup::create();
    login->addChild(p);
    p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
    advance(300);
    p->removeFromParent();
    advance(300);
    EXPECT_EQ(timesPlayed(AUDIO_ID_POP_CLOSE), 0);
    EXPECT_EQ(login->getChildByName("TestPopup"), nullptr);
}

TEST_F(TouchPriorityTest, MissingLayoutOrPanelIsLoggedAndTheLayerStays) {
    // A pop-up without any layout: the mode, the touch test and the close must all cope with the
    // null widget.
    TestPopup* bare = TestPopup::createBare();
    m_pScene->addChild(bare);
    bare->setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    EXPECT_TRUE(logs().contains("CHECK(m_pCsbWidget)"));
    EXPECT_FALSE(bare->isInTouchRect(Vec2(540, 960)));
    EXPECT_TRUE(logs().contains("CHECKF(m_pCsbWidget)"));
    bare->removeFromParent();
    // Nothing is checked after this call; it only has to return without a layout to search.
    bare->setCloseImageView("ImageViewClose");

    // Here the layout exists but the panel does not, so a later check fails. The popping mark must
    // stay down, or the touch guard would hold touches for an opening that never ran.
    TestPopup* noPanel = TestPopup::create(false);
    m_pScene->addChild(noPanel);
    noPanel->setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    EXPECT_TRUE(logs().contains("CHECK(touchNode)"));
    EXPECT_FALSE(TouchPriority::getInstance()->isPlayPop());
    EXPECT_FALSE(noPanel->isInTouchRect(Vec2(540, 960)));
    noPanel->removeFromParent();
    advance(300);
    EXPECT_TRUE(onScene(bare));
    EXPECT_TRUE(onScene(noPanel));
    EXPECT_EQ(timesPlayed(AUDIO_ID_POP_CLOSE), 0);
}

TEST_F(TouchPriorityTest, TouchRectIsThePanel) {
    TestPopup* p = open();
    EXPECT_TRUE(p->isInTouchRect(Vec2(540, 960)));
    // The points bracket the edges: x 341 is inside and 339 outside, y 811 is inside and 1111
    // outside.
    EXPECT_TRUE(p->isInTouchRect(Vec2(341, 811)));
    EXPECT_FALSE(p->isInTouchRect(Vec2(339, 960)));
    EXPECT_FALSE(p->isInTouchRect(Vec2(540, 1111)));
}

TEST_F(TouchPriorityTest, CloseButtonClosesThePopup) {
    TestPopup* p = open(TOUCH_LAYER_POP_MODE_SCALE);
    p->setCloseImageView("ImageViewClose");
    advance(300);
    // The cast yields null for a missing node as well as for one of another kind, and the
    // assertion stops the test before it is used.
    auto* pClose = dynamic_cast<ui::ImageView*>(UIHelper::seekNodeByName(p, "ImageViewClose"));
    ASSERT_NE(pClose, nullptr);
    EXPECT_TRUE(pClose->isTouchEnabled());
    testing_support::tap(pClose);
    advance(200);
    EXPECT_FALSE(onScene(p));
}

TEST_F(TouchPriorityTest, CloseButtonMustBeAnImageView) {
    TestPopup* p = open();
    // A node of another kind and a name without a node end in the same null pointer, hence the
    // same message twice.
    p->setCloseImageView("LayoutTouch");
    p->setCloseImageView("NoSuchNode");
    EXPECT_EQ(logs().count("CHECK(pImageViewExit)"), 2u);
}

// --- the touch guard ---------------------------------------------------------------------------

class TouchGuardTest : public PopupWorld {};

TEST_F(TouchGuardTest, SwallowsWhilePoppingIn) {
    SceneMain* main = runMain();
    recordTouches();
    TestPopup* p = TestPopup::create();
    main->addChild(p);
    p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_SCALE);
    // 50 ms and then 100 more land on either side of the 149 ms that popping lasts.
    clock().advance(50);
    EXPECT_FALSE(reachesScreens(540, 1500)) << "50 ms after a bouncing opening";
    clock().advance(100);
    EXPECT_TRUE(reachesScreens(540, 1500)) << "150 ms after";
}

TEST_F(TouchGuardTest, SlidingOpeningsDoNotBlock) {
    SceneMain* main = runMain();
    recordTouches();
    TestPopup* p = TestPopup::create();
    main->addChild(p);
    p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_LEFT);
    // No time has passed since the opening, so the touch gets through only because a slide never
    // raises the popping mark.
    EXPECT_TRUE(reachesScreens(540, 1500));
}

TEST_F(TouchGuardTest, WallClockSetBackDoesNotHoldTouches) {
    SceneMain* main = runMain();
    recordTouches();
    TestPopup* p = TestPopup::create();
    main->addChild(p);
    p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_FADE);
    // One hour back. Popping timed by the wall clock would now go on for an hour; 150 ms later it
    // must be over all the same.
    clock().setUtcMs(clock().utcMs() - 3600 * 1000);
    clock().advance(150);
    EXPECT_TRUE(reachesScreens(540, 1500));
}

TEST_F(TouchGuardTest, BottomCornersOnTheMainSceneWithAPopupOpen) {
    struct Case {
        bool mainScene;
        bool popupOpen;
        // The corners at x 100 and 980 are blocked only when both conditions hold. The middle of
        // the bottom edge and the point (1079, 299) stay open even then.
        Vec2 point;
        bool reaches;
    };
    recordTouches();
    const Case cases[] = {
        {true, true, Vec2(100, 100), false},   {true, true, Vec2(540, 100), true},
        {true, true, Vec2(980, 100), false},   {true, true, Vec2(1079, 299), true},
        {true, false, Vec2(100, 100), true},   {false, true, Vec2(100, 100), true},
        {false, true, Vec2(540, 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mainScene ? "main" : "login") << (c.popupOpen ? " open " : " none ")
                                        << c.point.x << "," << c.point.y);
        // Each case starts a fresh scene. The case without a pop-up follows four that had one, so
        // it also shows that pop-ups of an earlier scene no longer count.
        Scene* scene = c.mainScene ? static_cast<Scene*>(runMain()) : static_cast<Scene*>(runLogin());
        if (c.popupOpen) {
            TestPopup* p = TestPopup::create();
            scene->addChild(p);
            // A sliding mode does not raise the popping mark, so a swallowed touch can come only
            // from the corner rule.
            p->setPopLayoutMode(TOUCH_LAYER_POP_MODE_TOP);
        }
        EXPECT_EQ(reachesScreens(c.point.x, c.point.y), c.reaches);
    }
}

TEST_F(TouchGuardTest, SwallowsEverythingWhileTouchIsOff) {
    runLogin();
    recordTouches();
    // The same point is tried with touch off and on again, so the switch is the only difference.
    Root::getInstance()->setCanTouch(false);
    EXPECT_FALSE(reachesScreens(540, 960));
    Root::getInstance()->setCanTouch(true);
    EXPECT_TRUE(reachesScreens(540, 960));
}

TEST_F(TouchGuardTest, CreatingTheGuardEndsPopping) {
    // The mark is raised by hand, with no opening behind it; creating the guard alone has to clear
    // it.
    TouchPriority::getInstance()->setPlayPop(true);
    LayerHeadOffPlayPopMode* guard = LayerHeadOffPlayPopMode::create(SCENE_TYPE_BATTLE);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getName(), "LayerHeadOffPlayPopMode");
    EXPECT_FALSE(TouchPriority::getInstance()->isPlayPop());
}

TEST_F(TouchGuardTest, AGuardOffTheSceneListensToNothing) {
    SceneMain* main = runMain();
    recordTouches();
    // Touch is off, yet the point is reached once the guard is removed: the swallowing is done by
    // the guard, not by Root itself.
    Root::getInstance()->setCanTouch(false);
    main->removeChildByName("LayerHeadOffPlayPopMode");
    EXPECT_TRUE(reachesScreens(540, 960));
}

}  // namespace
