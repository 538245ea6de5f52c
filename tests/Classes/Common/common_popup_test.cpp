// The floating hint, the busy indicator, the quit confirmation and the measuring layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Global/PopupWorld.h"
#include "Common/AddHint.h"
#include "Common/LayerExit.h"
#include "Common/LayerShowPos.h"
#include "Common/LayerWaitting.h"
#include "Global/TouchPriority.h"
#include "Global/UIHelper.h"
#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "layout/Timeline.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "support/Harness.h"
#include "ui/UI.h"

using namespace engine;
using popup_test::PopupWorld;

namespace {

// Checks four layers by putting them on an otherwise bare running scene and moving the time
// forward by hand. The layers are looked up among the scene's children by type or name, so a test
// sees what is attached at that moment. Opening, fading and removal take frames, which is why
// advance() or stepFrames() stands between an action and its check. The fixtures further down
// build on this one and open their layer in SetUp.
class CommonPopupTest : public PopupWorld {
protected:
    void SetUp() override {
        PopupWorld::SetUp();
        m_pScene = runBare();
    }
    // Direct children only, in child order, which the stacking test reads as first, second and
    // third. The list is built anew on each call, and a pointer kept from an earlier one may be
    // stale once its hint has gone.
    std::vector<LayerHint*> hints() const {
        std::vector<LayerHint*> v;
        for (Node* c : m_pScene->getChildren())
            if (auto* h = dynamic_cast<LayerHint*>(c)) v.push_back(h);
        return v;
    }
    // A missing or differently typed "TextHint" gives a readable marker instead of a null access,
    // so the failed comparison says what was absent.
    static std::string hintText(LayerHint* h) {
        auto* t = dynamic_cast<ui::Text*>(UIHelper::seekNodeByName(h, "TextHint"));
        return t ? t->getString() : "<no TextHint>";
    }
    // An indicator that is already closing still counts here for as long as it is a child of the
    // scene.
    std::vector<LayerWaitting*> waittings() const {
        std::vector<LayerWaitting*> v;
        for (Node* c : m_pScene->getChildren())
            if (auto* w = dynamic_cast<LayerWaitting*>(c)) v.push_back(w);
        return v;
    }
    // The backdrop has no name to search for, so it is recognised by its looks: a black LayerColor
    // directly under the layer, at order -1 and opacity 192, about three quarters of 255. Null
    // means the layer does not dim the screen.
    static LayerColor* darkBackdrop(Node* layer) {
        for (Node* c : layer->getChildren()) {
            auto* pColor = dynamic_cast<LayerColor*>(c);
            if (pColor && pColor->getLocalZOrder() == -1 && pColor->getColor() == Color3B(0, 0, 0) &&
                pColor->getOpacity() == 192)
                return pColor;
        }
        return nullptr;
    }

    // Borrowed: the fixture takes no reference of its own.
    Scene* m_pScene = nullptr;
};

// --- floating hint -------------------------------------------------------------------------------

TEST_F(CommonPopupTest, HintShowsItsTextOnTheRunningScene) {
    AddHint("Not enough gold.", nullptr, false);
    auto v = hints();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0]->getName(), "LayerHint");
    // One above the quit dialog's 9998, so a hint shows over it.
    EXPECT_EQ(v[0]->getLocalZOrder(), 9999);
    EXPECT_EQ(v[0]->getHintText(), "Not enough gold.");
    EXPECT_EQ(hintText(v[0]), "Not enough gold.");
}

TEST_F(CommonPopupTest, SameTextRestartsItsHint) {
    AddHint("once", nullptr, false);
    LayerHint* h = hints().at(0);
    // 0.9 s is well into the rise and the fade, so a restart has something to undo.
    advance(900);
    EXPECT_LT(h->getOpacity(), 255);
    EXPECT_GT(h->getPositionY(), h->getStartPos().y);
    AddHint("once", nullptr, false);
    ASSERT_EQ(hints().size(), 1u);
    // The same object is reset and reused; no second hint replaces it.
    EXPECT_EQ(hints()[0], h);
    EXPECT_EQ(h->getOpacity(), 255);
    EXPECT_EQ(h->getPosition(), h->getStartPos());
    advance(1000);  // 1.9 s after the first, 1.0 s after the second
    EXPECT_EQ(hints().size(), 1u) << "the timer restarted";
    // Now 2.3 s after the first call and 1.4 s after the second, the age at which a short hint is
    // gone.
    advance(400);
    EXPECT_TRUE(hints().empty());
}

TEST_F(CommonPopupTest, DifferentTextsStackDownward) {
    AddHint("first", nullptr, false);
    AddHint("second", nullptr, false);
    AddHint("third", nullptr, false);
    auto v = hints();
    ASSERT_EQ(v.size(), 3u);
    const float y0 = v[0]->getPositionY();
    // Each further text sits 96 lower than the one before: y0, y0 - 96, y0 - 192.
    EXPECT_FLOAT_EQ(v[1]->getPositionY(), y0 - 96);
    EXPECT_FLOAT_EQ(v[2]->getPositionY(), y0 - 192);
    // The start position is the hint's own slot in the stack, so a restart returns it there and
    // not to the top.
    EXPECT_EQ(v[2]->getStartPos(), v[2]->getPosition());
    EXPECT_EQ(hintText(v[2]), "third");
}

TEST_F(CommonPopupTest, ShortHintRisesFadesAndGoes) {
    AddHint("short", nullptr, false);
    LayerHint* h = hints().at(0);
    auto* text = UIHelper::seekNodeByName(h, "TextHint");
    const float y0 = h->getPositionY();
    advance(300);
    EXPECT_FLOAT_EQ(h->getPositionY(), y0) << "the rise waits 0.33 s";
    EXPECT_EQ(text->getDisplayedOpacity(), 255);
    // At 1.0 s the full rise of 90 is done. The displayed opacity is read because it includes what
    // the text inherits from its parent; the text's own value would not show the fade.
    advance(700);
    EXPECT_NEAR(h->getPositionY(), y0 + 90, 0.01);
    EXPECT_LT(text->getDisplayedOpacity(), 255) << "the fade reaches the text";
    // Still there at 1.2 s and gone at 1.4 s, so the removal falls between the two.
    advance(200);
    EXPECT_EQ(hints().size(), 1u);
    advance(200);
    EXPECT_TRUE(hints().empty());
}

TEST_F(CommonPopupTest, LongHintStaysAMinuteWithoutRising) {
    AddHint("long", nullptr, true);
    LayerHint* h = hints().at(0);
    const Vec2 start = h->getPosition();
    // The long form is present at 60.5 s and gone at 61 s, without having moved.
    advance(60500);
    ASSERT_EQ(hints().size(), 1u);
    EXPECT_EQ(h->getPosition(), start);
    advance(500);
    EXPECT_TRUE(hints().empty());
}

TEST_F(CommonPopupTest, HintGoesOnTheSceneGiven) {
    Scene* other = Scene::create();
    // This scene is never run, so the test holds its own reference until the release at the end.
    other->retain();
    AddHint("elsewhere", other, false);
    EXPECT_NE(other->getChildByName("LayerHint"), nullptr);
    EXPECT_TRUE(hints().empty());
    other->release();
}

TEST_F(CommonPopupTest, EmptyTextShowsNothing) {
    AddHint("", nullptr, false);
    EXPECT_TRUE(hints().empty());
    // Two checks fail in turn: the hint refuses an empty text and yields null, then AddHint finds
    // it has no layer to add.
    EXPECT_TRUE(logs().contains("CHECKF(strHint.size() > 0)"));
    EXPECT_TRUE(logs().contains("CHECK(scene && layer)"));
    EXPECT_EQ(LayerHint::create("", Color4B::WHITE), nullptr);
}

TEST_F(CommonPopupTest, HintWithoutItsLayoutIsNotShown) {
    // Without search paths the layout file cannot be found.
    FileUtils::getInstance()->setSearchPaths({});
    AddHint("no layout", nullptr, false);
    EXPECT_TRUE(hints().empty());
    EXPECT_TRUE(logs().contains("CHECKF(m_pCsbWidget)"));
}

// --- busy indicator ------------------------------------------------------------------------------

TEST_F(CommonPopupTest, StartTwiceShowsOneLoopingIndicator) {
    // Has to exist before the first start, or the play call would be missed.
    TimelinePlayRecorder plays;
    LayerWaitting::startWaitting(nullptr, false);
    // Null stands for the running scene, which is m_pScene, so both calls mean the same place and
    // the second finds an indicator there. It neither logs nor plays the animation again.
    LayerWaitting::startWaitting(m_pScene, false);
    ASSERT_EQ(waittings().size(), 1u);
    EXPECT_EQ(waittings()[0]->getName(), "LayerWaitting");
    EXPECT_EQ(logs().count("\"startWaitting\""), 1u);
    ASSERT_EQ(plays.plays().size(), 1u);
    EXPECT_EQ(plays.plays()[0].animation, "animationWatting");
    EXPECT_TRUE(plays.plays()[0].loop);
    EXPECT_EQ(waittings()[0]->getTouchPriority(), -1);
    EXPECT_EQ(darkBackdrop(waittings()[0]), nullptr);
    EXPECT_TRUE(TouchPriority::getInstance()->isPopNameEmpty()) << "no opening animation";
}

TEST_F(CommonPopupTest, ClearRemovesTheIndicatorAndItsPriority) {
    LayerWaitting::startWaitting(nullptr, true);
    ASSERT_NE(darkBackdrop(waittings().at(0)), nullptr);
    stepFrames(1);
    LayerWaitting::clearWaitting(nullptr);
    EXPECT_TRUE(logs().contains("\"clearWaitting\""));
    // Removal is not immediate. Once the layer is gone its entry must have left the priority stack
    // too.
    advance(100);
    EXPECT_TRUE(waittings().empty());
    EXPECT_TRUE(TouchPriority::getInstance()->getPriorityStack().empty());
}

TEST_F(CommonPopupTest, StartRightAfterAClearShowsTheIndicator) {
    LayerWaitting::startWaitting(nullptr, false);
    stepFrames(1);
    LayerWaitting::clearWaitting(nullptr);
    // Same frame as the clear, so the old indicator may still be attached. It must not pass for a
    // running one, or the start would be skipped and the screen left with none after the old one
    // goes.
    LayerWaitting::startWaitting(nullptr, false);
    advance(200);
    auto v = waittings();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_FALSE(v[0]->isClosing());
    // And a second clear in a row closes everything without trouble.
    LayerWaitting::clearWaitting(nullptr);
    LayerWaitting::clearWaitting(nullptr);
    advance(200);
    EXPECT_TRUE(waittings().empty());
}

TEST_F(CommonPopupTest, ClearOnASceneWithoutIndicatorOnlyLogs) {
    LayerWaitting::clearWaitting(m_pScene);
    EXPECT_TRUE(logs().contains("\"clearWaitting\""));
    EXPECT_TRUE(waittings().empty());
}

TEST_F(CommonPopupTest, TouchOnTheDimmedScreenReachesTheButtonBelow) {
    ui::Widget* button = ui::Widget::create();
    button->setContentSize(Size(200, 100));
    button->setPosition(540, 400);
    button->setTouchEnabled(true);
    int nClicks = 0;
    button->addClickEventListener([&nClicks](Ref*) { ++nClicks; });
    m_pScene->addChild(button);
    // The dimming is only visual: the touch passes through the indicator to the button.
    LayerWaitting::startWaitting(nullptr, true);
    stepFrames(1);
    testing_support::tap(button);
    EXPECT_EQ(nClicks, 1);
}

TEST_F(CommonPopupTest, IndicatorNeedsARunningScene) {
    Director::destroyInstance();
    // A new Director has no running scene. m_pScene was run by the old one and is not used again
    // in this test.
    Director::getInstance();
    EXPECT_EQ(LayerWaitting::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(scene)"));
    LayerWaitting::startWaitting(nullptr, false);
    LayerWaitting::clearWaitting(nullptr);
    // One from the start and one from the clear: each gives up when null cannot be resolved to a
    // scene.
    EXPECT_EQ(logs().count("CHECK(scene)"), 2u);
}

// --- quit confirmation ---------------------------------------------------------------------------

class LayerExitTest : public CommonPopupTest {
protected:
    void SetUp() override {
        CommonPopupTest::SetUp();
        m_pExit = LayerExit::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_pExit
        // without a null check.
        ASSERT_NE(m_pExit, nullptr);
        m_pScene->addChild(m_pExit);
        // Gives the opening animation time to finish before a test touches the panel.
        advance(300);
    }
    // Asks the scene by name instead of using m_pExit, which may no longer be valid once the
    // dialog has closed. find() does use it and therefore needs an open dialog.
    bool isOpen() const { return m_pScene->getChildByName("LayerExit") != nullptr; }
    Node* find(const std::string& name) const { return UIHelper::seekNodeByName(m_pExit, name); }
    LayerExit* m_pExit = nullptr;
};

TEST_F(LayerExitTest, OpensBouncingOverADarkScreen) {
    EXPECT_EQ(m_pExit->getName(), "LayerExit");
    EXPECT_EQ(m_pExit->getLocalZOrder(), 9998);
    EXPECT_EQ(m_pExit->getPopLayoutMode(), TOUCH_LAYER_POP_MODE_SCALE);
    EXPECT_NE(darkBackdrop(m_pExit), nullptr);
    EXPECT_LT(m_pExit->getTouchPriority(), 0);
}

TEST_F(LayerExitTest, TapOutsideThePanelCloses) {
    testing_support::tapAt(540, 300);
    advance(200);
    EXPECT_FALSE(isOpen());
}

TEST_F(LayerExitTest, TouchesThatStartOrEndInsideThePanelDoNotClose) {
    testing_support::tapAt(540, 1150);  // on the panel, off the buttons
    // One drag leaves the panel and the next enters it. Closing needs both the start and the end
    // outside, as in the tap at (540, 300) above.
    testing_support::drag(Vec2(540, 1150), Vec2(540, 300));
    testing_support::drag(Vec2(540, 300), Vec2(540, 1150));
    advance(200);
    EXPECT_TRUE(isOpen());
}

TEST_F(LayerExitTest, CancelClosesOnTheNextFrame) {
    testing_support::tap(find("ImageViewCancel"));
    // The dialog is still attached right after the tap, so it outlives the handling of its own
    // button's event.
    EXPECT_TRUE(isOpen());
    advance(200);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(Director::getInstance()->isEnding());
}

TEST_F(LayerExitTest, OkEndsTheGame) {
    testing_support::tap(find("ImageViewOk"));
    EXPECT_TRUE(Director::getInstance()->isEnding());
}

TEST_F(LayerExitTest, WithoutItsLayoutThereIsNoDialog) {
    FileUtils::getInstance()->setSearchPaths({});
    EXPECT_EQ(LayerExit::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pWidget)"));
    // The failed create leaves no entry of its own behind in the stack.
    EXPECT_EQ(TouchPriority::getInstance()->getPriorityStack().size(), 1u) << "only the open dialog's";
}

// --- measuring layer -----------------------------------------------------------------------------

class LayerShowPosTest : public CommonPopupTest {
protected:
    void SetUp() override {
        CommonPopupTest::SetUp();
        // The marker's frame is 100 by 50, and the scales expected below are fractions of that
        // size.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("pictures/panel.png", Rect(0, 0, 100, 50)),
                                                        "res/Guide/target.png");
        m_pLayer = LayerShowPos::create();
        ASSERT_NE(m_pLayer, nullptr);
        m_pScene->addChild(m_pLayer);
        stepFrames(1);
        // The marker is taken as the layer's last child; a change in the order of its children
        // would show up as a failed cast.
        m_pMarker = dynamic_cast<Sprite*>(m_pLayer->getChildren().back());
        ASSERT_NE(m_pMarker, nullptr);
    }
    // Always touch id 1, so began, moved and ended calls add up to a single touch.
    void touch(EventTouch::EventCode code, const Vec2& p) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 1, p);
    }
    LayerShowPos* m_pLayer = nullptr;
    Sprite* m_pMarker = nullptr;
};

TEST_F(LayerShowPosTest, DragMeasuresTheRectangle) {
    // The layer leaves the scene when the touch ends; this reference keeps it valid for the
    // getParent() check.
    m_pLayer->retain();
    touch(EventTouch::EventCode::BEGAN, Vec2(100, 100));
    touch(EventTouch::EventCode::MOVED, Vec2(105, 104));
    EXPECT_EQ(m_pMarker->getPosition(), Vec2(10000, 10000)) << "a short move leaves it parked";
    // From (100, 100) to (300, 400) is 200 wide and 300 high with its centre at (200, 250). The
    // scales are 200 / 100 = 2 and 300 / 50 = 6.
    touch(EventTouch::EventCode::MOVED, Vec2(300, 400));
    EXPECT_EQ(m_pMarker->getPosition(), Vec2(200, 250));
    EXPECT_FLOAT_EQ(m_pMarker->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(m_pMarker->getScaleY(), 6.0f);
    touch(EventTouch::EventCode::ENDED, Vec2(300, 400));
    EXPECT_EQ(m_pLayer->getParent(), nullptr);
    m_pLayer->release();
    auto v = hints();
    ASSERT_EQ(v.size(), 1u);
    // The text gives the size first and then the centre, not a corner.
    EXPECT_EQ(v[0]->getHintText(), "WH[200,300] XY[200,250]");
    advance(30000);
    EXPECT_EQ(hints().size(), 1u) << "shown as a long hint";
}

TEST_F(LayerShowPosTest, SwallowsTheTouchesItMeasures) {
    int nClicks = 0;
    ui::Widget* button = ui::Widget::create();
    button->setContentSize(Size(200, 100));
    button->setPosition(540, 400);
    button->setTouchEnabled(true);
    button->addClickEventListener([&nClicks](Ref*) { ++nClicks; });
    // Order -1 puts the button beneath the measuring layer, which must take the tap. The busy
    // indicator above lets one through.
    m_pScene->addChild(button, -1);
    testing_support::tap(button);
    EXPECT_EQ(nClicks, 0);
}

TEST_F(LayerShowPosTest, WithoutTheMarkerPictureThereIsNoLayer) {
    // The layer from SetUp already has its marker; only the second create misses the picture.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("res/Guide/target.png");
    EXPECT_EQ(LayerShowPos::create(), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(m_pSpritePreview)"));
}

}  // namespace
