// Long press, press-and-hold and the press look of image-view buttons, on the manual clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Spine/ShaderEffect.h"
#include "app/Director.h"
#include "audio/AudioEngine.h"
#include "base/Clock.h"
#include "input/EventDispatcher.h"
#include "scene/Scene.h"
#include "support/Harness.h"
#include "ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A running scene with a 200 x 200 touchable widget whose centre is (200, 200).
class PressWorld : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        AudioEngine::destroyInstance();
        m_pScene = Scene::create();
        Director::getInstance()->runWithScene(m_pScene);
        stepFrames(1);
    }
    void TearDown() override {
        World::TearDown();
        AudioEngine::destroyInstance();
    }

    // Gives a widget the size and position that the tests' touch points rely on. The position is
    // the lower-left corner, so the widget covers 100 to 300 on both axes and its centre is 100 +
    // 200 / 2 = 200. Returning T* keeps the concrete type, which lets makeImageView use the same
    // code. The scene holds the widget; callers get a plain pointer without a reference of their
    // own.
    template <typename T>
    T* place(T* widget) {
        widget->setContentSize(Size(200, 200));
        widget->setPosition(100, 100);
        widget->setTouchEnabled(true);
        m_pScene->addChild(widget);
        return widget;
    }
    Widget* makeWidget() { return place(Widget::create()); }
    ImageView* makeImageView() { return place(ImageView::create()); }

    int64_t now() const { return Clock::get()->monotonicMs(); }
    // Goes through the event dispatcher instead of calling the widget, so the press is hit-tested
    // by position. The fixed touch id 1 makes began, moved and ended belong to the same finger.
    void touch(EventTouch::EventCode code, const Vec2& p) {
        Director::getInstance()->getEventDispatcher()->dispatchTouch(code, 1, p);
    }
    void press(const Vec2& p = kCentre) { touch(EventTouch::EventCode::BEGAN, p); }
    void moveTo(const Vec2& p) { touch(EventTouch::EventCode::MOVED, p); }
    void release(const Vec2& p = kCentre) { touch(EventTouch::EventCode::ENDED, p); }

    static constexpr Vec2 kCentre{200, 200};
    Scene* m_pScene = nullptr;
};

// kCentre is bound to const references by the default arguments above, so before C++17 it needs
// this definition outside the class to link.
constexpr Vec2 PressWorld::kCentre;

// What the long-press callbacks were called with, and when (ms after the press).
struct LongPressLog {
    struct Call {
        int64_t at;
        int value;
    };
    std::vector<Call> first;
    std::vector<Call> end;
    // Set it right before the press. Tests that only count calls leave it at 0, and their recorded
    // times then mean nothing.
    int64_t pressedAt = 0;

    // The callback captures this, so the log has to stay at the same address for as long as the
    // widget can call it.
    LongPressCallback onFirst() {
        return [this](Widget*, int value) { first.push_back({Clock::get()->monotonicMs() - pressedAt, value}); };
    }
    LongPressCallback onEnd() {
        return [this](Widget*, int value) { end.push_back({Clock::get()->monotonicMs() - pressedAt, value}); };
    }
    // The start reports 0 and repeats report the time passed since it, so counting the zeros
    // counts how often a long press started.
    size_t firstCallsWith(int value) const {
        size_t n = 0;
        for (const Call& c : first) n += c.value == value ? 1 : 0;
        return n;
    }
};

// --- long press -------------------------------------------------------------------------------

// The press comes this many frames after the long press was set, so at any point of its poll.
class LongPressHeld : public PressWorld, public ::testing::WithParamInterface<int> {};

// Runs a whole long press: 1200 ms held, then 600 ms of silence in which a late callback would
// show up. The clock moves only when the test advances it, so some times can be compared exactly
// and others need only the width of the poll.
TEST_P(LongPressHeld, StartsOnceThenRepeatsWithElapsedTimeAndEndsOnRelease) {
    Widget* w = makeWidget();
    LongPressLog log;
    ASSERT_TRUE(WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200));
    stepFrames(GetParam());

    log.pressedAt = now();
    press();
    advance(1200);
    // Read before the release and compared with the time of the end callback, so that callback has
    // to run inside release() itself, not at a later poll.
    int64_t releasedAt = now() - log.pressedAt;
    release();
    advance(600);

    // The start and at least two repeats. A start at 600 ms at the latest and gaps of at most 240
    // ms put the second repeat at 1080 ms, still before the release at 1200. The assert also
    // guards the indexing of first[0] below.
    ASSERT_GE(log.first.size(), 3u);
    // The start: more than 500 ms held, and no later than 0.6 s; and only once for the press.
    EXPECT_EQ(log.first[0].value, 0);
    EXPECT_GT(log.first[0].at, 500);
    EXPECT_LE(log.first[0].at, 600);
    EXPECT_EQ(log.firstCallsWith(0), 1u);
    // The repeats: the ms since the start, about every 200 ms.
    int64_t previous = 0;
    for (size_t i = 1; i < log.first.size(); ++i) {
        // The value is checked exactly against the clock, while the gap between two calls may be
        // 160 to 240 ms because the poll decides when a repeat is noticed.
        EXPECT_EQ(log.first[i].value, log.first[i].at - log.first[0].at) << i;
        EXPECT_NEAR(static_cast<double>(log.first[i].value - previous), 200.0, 40.0) << i;
        EXPECT_LE(log.first[i].at, releasedAt) << "called after the release";
        previous = log.first[i].value;
    }
    ASSERT_EQ(log.end.size(), 1u);
    EXPECT_EQ(log.end[0].value, 0);
    EXPECT_EQ(log.end[0].at, releasedAt);
}

// The range is half open, so the press comes 0 to 6 frames after the long press was set.
INSTANTIATE_TEST_SUITE_P(PollPhases, LongPressHeld, ::testing::Range(0, 7));

// An interval of 0 means no repeats. Holding for 2000 ms leaves ample time for an unwanted second
// call.
TEST_F(PressWorld, LongPressWithoutRepeatStartsOnceAndEndsSilently) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 0);

    press();
    advance(2000);
    release();
    advance(500);

    ASSERT_EQ(log.first.size(), 1u);
    EXPECT_EQ(log.first[0].value, 0);
    EXPECT_TRUE(log.end.empty());  // the end callback belongs to a running repeat
}

// Neither press lasts past 500 ms on the widget: the first is released at 400 ms, the second
// leaves at once for (600, 600), outside the 100 to 300 square. The waits of 1000 ms show that
// nothing was left pending. With no start there is no end call either.
TEST_F(PressWorld, ShortPressOrAFingerThatSlidesOffNeverStartsALongPress) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 100);

    press();
    advance(400);
    release();
    advance(1000);
    // Off the widget it is no longer pressed.
    press();
    moveTo(Vec2(600, 600));
    advance(1000);
    release(Vec2(600, 600));

    EXPECT_TRUE(log.first.empty());
    EXPECT_TRUE(log.end.empty());
}

// Two separate holds give two starts and two ends, so a finished long press must leave no state
// that blocks the next one.
TEST_F(PressWorld, EachNewPressStartsTheLongPressAgain) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);

    for (int i = 0; i < 2; ++i) {
        press();
        advance(700);
        release();
        advance(300);
    }
    EXPECT_EQ(log.firstCallsWith(0), 2u);
    EXPECT_EQ(log.end.size(), 2u);
}

struct MoveCase {
    const char* name;
    float dx;
    bool repeatsAfterMove;
};

// GoogleTest finds this overload by argument lookup and prints the name in failures instead of the
// raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class LongPressMove : public PressWorld, public ::testing::WithParamInterface<MoveCase> {};

// The limit is inclusive: a move of exactly 50 keeps the repeats, 60 stops them, and -60 shows
// that the direction does not matter. The end callback still comes in all cases, as the long press
// itself had started.
TEST_P(LongPressMove, FingerMovedFartherThan50UnitsStopsTheRepeatsButNotTheEnd) {
    const MoveCase& c = GetParam();
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);

    press();
    advance(700);
    // At 700 ms only the start has been called: it comes after 500 ms and the first repeat about
    // 200 ms later. The finger therefore moves before any repeat, while the repeat is already
    // running.
    ASSERT_EQ(log.first.size(), 1u);
    // Still on the widget (it reaches 100 units from the centre), so still pressed.
    moveTo(Vec2(kCentre.x + c.dx, kCentre.y));
    size_t beforeMove = log.first.size();
    // Time for several repeats at 200 ms, so no new call means they have stopped and are not just
    // late.
    advance(800);
    release(Vec2(kCentre.x + c.dx, kCentre.y));

    EXPECT_EQ(log.first.size() > beforeMove, c.repeatsAfterMove) << c.name;
    EXPECT_EQ(log.end.size(), 1u) << c.name;
}

// The tests are named by index because the case names contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(Moves, LongPressMove,
                         ::testing::Values(MoveCase{"40 units", 40, true}, MoveCase{"50 units", 50, true},
                                           MoveCase{"60 units", 60, false}, MoveCase{"60 back", -60, false}),
                         [](const ::testing::TestParamInfo<MoveCase>& i) { return std::to_string(i.index); });

TEST_F(PressWorld, LongPressComesBackAfterTheWidgetWasRemovedWithCleanupAndAddedAgain) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);

    // The extra reference keeps the widget alive between the two parents. It is given back only
    // after the scene holds the widget again.
    w->retain();
    w->removeFromParentAndCleanup(true);  // stops its timers
    m_pScene->addChild(w);
    w->release();

    press();
    advance(1000);
    release();
    EXPECT_EQ(log.firstCallsWith(0), 1u);
    EXPECT_GE(log.first.size(), 2u);
    EXPECT_EQ(log.end.size(), 1u);
}

// Removing the widget from inside its own callback may drop its last reference, so w and h are not
// used afterwards. The counts stay at 1 although the finger stays down well past the next
// interval, and the later release finds no widget there. Null is accepted for the callbacks that
// are not wanted.
TEST_F(PressWorld, CallbacksMayRemoveTheirOwnWidget) {
    Widget* w = makeWidget();
    int calls = 0;
    WidgetPress::setLongPressed(
        w,
        [&](Widget* self, int) {
            ++calls;
            self->removeFromParent();
        },
        nullptr, 100);
    press();
    advance(1000);
    release();
    EXPECT_EQ(calls, 1);

    Widget* h = makeWidget();
    int holds = 0;
    WidgetPress::setPressing(
        h,
        [&](Widget* self) {
            ++holds;
            self->removeFromParent();
        },
        nullptr, nullptr, 100);
    press();
    advance(500);
    release();
    EXPECT_EQ(holds, 1);
}

// The copy is made after the long press was set and covers 500 to 700, clear of the original. Both
// would write to the same log, so an empty log after pressing the copy shows that it did not run
// the original's callbacks.
TEST_F(PressWorld, ACopyOfALongPressWidgetDoesNotDriveTheOriginal) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);
    Widget* copy = w->clone();
    copy->setPosition(500, 500);
    m_pScene->addChild(copy);

    press(Vec2(600, 600));
    advance(1000);
    release(Vec2(600, 600));
    EXPECT_TRUE(log.first.empty());
    EXPECT_TRUE(log.end.empty());

    // The original still works after its copy was touched.
    press();
    advance(700);
    release();
    EXPECT_EQ(log.firstCallsWith(0), 1u);
}

TEST_F(PressWorld, EmptyFirstCallbackSwitchesTheLongPressOff) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);
    // Switching off counts as success and returns true, unlike the null widget below, which
    // returns false and logs the failed check.
    EXPECT_TRUE(WidgetPress::setLongPressed(w, nullptr, nullptr, 0));
    press();
    advance(1000);
    release();
    EXPECT_TRUE(log.first.empty());
    EXPECT_FALSE(WidgetPress::setLongPressed(nullptr, log.onFirst(), nullptr, 0));
    EXPECT_TRUE(logs().contains("CHECKF(pWidget)"));
}

// --- press and hold -----------------------------------------------------------------------------

TEST_F(PressWorld, PressingCallsHoldOncePastTheThresholdAndReportsMovesAndEnds) {
    Widget* w = Widget::create();
    w->setContentSize(Size(200, 200));
    w->setPosition(100, 100);
    m_pScene->addChild(w);  // not touchable yet: setPressing makes it so
    std::vector<int64_t> holds;
    std::vector<Vec2> moves;
    int ended = 0;
    int64_t pressedAt = 0;
    // The callbacks are, in order, hold, moved and ended, followed by the threshold in ms. The
    // hold callback gets no touch because time triggers it, not a finger event.
    ASSERT_TRUE(WidgetPress::setPressing(
        w, [&](Widget*) { holds.push_back(now() - pressedAt); },
        [&](Widget*, Touch* t) { moves.push_back(t->getLocation()); }, [&](Widget*, Touch*) { ++ended; }, 300));
    EXPECT_TRUE(w->isTouchEnabled());

    pressedAt = now();
    press();
    // A small move before the threshold is reported but does not cancel the hold, which still
    // comes between 300 and 400 ms after the press.
    moveTo(Vec2(210, 205));
    advance(1000);
    release(Vec2(210, 205));
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_GT(holds[0], 300);
    EXPECT_LE(holds[0], 300 + 100);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], Vec2(210, 205));
    EXPECT_EQ(ended, 1);

    // Released before the threshold: no hold, still the end.
    press();
    advance(200);
    release();
    advance(500);
    EXPECT_EQ(holds.size(), 1u);
    EXPECT_EQ(ended, 2);
}

// --- image-view press look ----------------------------------------------------------------------

struct HighlightCase {
    const char* name;
    int before;
    int whilePressed;
};

class PressHighlight : public PressWorld, public ::testing::WithParamInterface<HighlightCase> {};

// The highlight reaches the child view as well. The red case shows that release puts back the
// effect from before the press instead of clearing it: red, brighter, red. Grey and darker views
// keep their effect throughout.
TEST_P(PressHighlight, PressLightsTheViewUnlessGreyOrDarkAndReleaseRestoresIt) {
    const HighlightCase& c = GetParam();
    ImageView* v = makeImageView();
    ImageView* child = ImageView::create();
    v->addChild(child);
    v->setColorEffect(c.before);
    child->setColorEffect(c.before);
    ASSERT_TRUE(WidgetPress::setImageViewPress(v, true, PRESS_EFFECT_NONE));

    press();
    EXPECT_EQ(v->getColorEffect(), c.whilePressed) << c.name;
    EXPECT_EQ(child->getColorEffect(), c.whilePressed) << c.name;
    release();
    EXPECT_EQ(v->getColorEffect(), c.before) << c.name;
    EXPECT_EQ(child->getColorEffect(), c.before) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Effects, PressHighlight,
    ::testing::Values(HighlightCase{"none", MY_SHADER_EFFECT_NONE, MY_SHADER_EFFECT_BRIGHTER},
                      HighlightCase{"red", MY_SHADER_EFFECT_RED, MY_SHADER_EFFECT_BRIGHTER},
                      HighlightCase{"grey", MY_SHADER_EFFECT_BLACK_AND_WHITE, MY_SHADER_EFFECT_BLACK_AND_WHITE},
                      HighlightCase{"darker", MY_SHADER_EFFECT_DARKER, MY_SHADER_EFFECT_DARKER}),
    [](const ::testing::TestParamInfo<HighlightCase>& i) { return std::string(i.param.name); });

// The button is looked up by name below the scene, so the name must be set first. It had no effect
// before the press; a release that simply restored the old state would undo the greying.
TEST_F(PressWorld, ButtonGreyedWhilePressedStaysGreyAndEnablingKeepsThePressLight) {
    ImageView* v = makeImageView();
    v->setName("ImageViewOk");
    WidgetPress::setImageViewPress(v, true, PRESS_EFFECT_NONE);

    press();
    // Enabling while lit keeps the light; greying wins over the release.
    EXPECT_TRUE(UIHelper::setImageViewEnable(m_pScene, "ImageViewOk", true));
    EXPECT_EQ(v->getColorEffect(), MY_SHADER_EFFECT_BRIGHTER);
    EXPECT_TRUE(UIHelper::setImageViewEnable(m_pScene, "ImageViewOk", false));
    release();
    EXPECT_EQ(v->getColorEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

struct SoundCase {
    const char* name;
    bool effectsOn;
    int pressEffect;
    bool movedSinceFirstPress;
    size_t sounds;  // over two presses
};

class PressSound : public PressWorld, public ::testing::WithParamInterface<SoundCase> {};

// Presses the button twice and counts the effects that reached the null audio backend. Other
// backend calls are skipped. The click is expected as a single, unlooped play at normal pitch,
// centred and at full gain.
TEST_P(PressSound, ClickSoundPlaysForAPressEffectWithEffectsOnWhereTheButtonFirstStood) {
    const SoundCase& c = GetParam();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setEffectsOn(c.effectsOn);
    audio->setClickSound("sound/click.mp3");
    ImageView* v = makeImageView();
    WidgetPress::setImageViewPress(v, false, c.pressEffect);

    press();
    release();
    stepFrames(5);
    // Moved up by 60, the button covers 160 to 360 in height, so the touch at (200, 200) still
    // hits it. The missing second sound is thus due to the changed position and not to a missed
    // press, which gives 1 instead of 2.
    if (c.movedSinceFirstPress) v->setPosition(100, 160);  // as a list scrolls it
    press();
    release();

    size_t sounds = 0;
    for (const NullAudioBackend::Call& call : audio->getNullBackend()->getCalls()) {
        if (call.op != NullAudioBackend::Op::PlayEffect) continue;
        ++sounds;
        EXPECT_EQ(call.file, "sound/click.mp3");
        EXPECT_FALSE(call.loop);
        EXPECT_EQ(call.pitch, 1.0f);
        EXPECT_EQ(call.pan, 0.0f);
        EXPECT_EQ(call.gain, 1.0f);
    }
    EXPECT_EQ(sounds, c.sounds) << c.name;
}

// These names become part of the test names, so they use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PressSound,
                         ::testing::Values(SoundCase{"shrink", true, PRESS_EFFECT_SHRINK, false, 2},
                                           SoundCase{"burst", true, PRESS_EFFECT_BURST, false, 2},
                                           SoundCase{"effects_off", false, PRESS_EFFECT_SHRINK, false, 0},
                                           SoundCase{"no_press_effect", true, PRESS_EFFECT_NONE, false, 0},
                                           SoundCase{"moved_away", true, PRESS_EFFECT_SHRINK, true, 1}),
                         [](const ::testing::TestParamInfo<SoundCase>& i) { return std::string(i.param.name); });

TEST_F(PressWorld, ShrinkScalesDownWhilePressedAndBackOnRelease) {
    ImageView* v = makeImageView();
    WidgetPress::setImageViewPress(v, false, PRESS_EFFECT_SHRINK);
    press();
    stepFrames(3);
    EXPECT_FLOAT_EQ(v->getScaleX(), 0.9f);
    release();
    stepFrames(3);
    EXPECT_FLOAT_EQ(v->getScaleX(), 1.0f);

    // A quick tap: the scale back wins over the unfinished shrink.
    press();
    release();
    stepFrames(3);
    EXPECT_FLOAT_EQ(v->getScaleX(), 1.0f);
}

// The copy is added beside the button in the same parent, not below it, which is why the scene's
// child count goes from 1 to 2 and back. The button's own scale stays at 1.
TEST_F(PressWorld, BurstAddsAFadingGrowingCopyThatRemovesItself) {
    ImageView* v = makeImageView();
    v->setName("ImageViewGo");
    WidgetPress::setImageViewPress(v, false, PRESS_EFFECT_BURST);
    int clicks = 0;
    v->addClickEventListener([&](Ref*) { ++clicks; });

    press();
    ASSERT_EQ(m_pScene->getChildrenCount(), 2u);
    // A borrowed pointer, valid only while the copy is in the scene. It is last read after two
    // frames; four frames later the copy has removed itself.
    Node* copy = m_pScene->getChildren().back();
    ASSERT_NE(copy, v);
    EXPECT_EQ(copy->getName(), "ImageViewGo");
    EXPECT_EQ(copy->getPosition(), v->getPosition());
    release();
    EXPECT_EQ(clicks, 1);
    stepFrames(2);
    EXPECT_GT(copy->getScaleX(), 1.0f);
    EXPECT_LT(copy->getOpacity(), 255);
    stepFrames(4);
    EXPECT_EQ(m_pScene->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(v->getScaleX(), 1.0f);

    // The copy took no touch while it showed.
    press();
    release();
    EXPECT_EQ(clicks, 2);
}

TEST_F(PressWorld, PressSettingsAreReadBackAndRefuseBadInput) {
    ImageView* v = makeImageView();
    EXPECT_FALSE(WidgetPress::isImageViewHighlight(v));
    EXPECT_TRUE(WidgetPress::setImageViewPress(v, true, PRESS_EFFECT_BURST));
    EXPECT_TRUE(WidgetPress::isImageViewHighlight(v));
    EXPECT_EQ(WidgetPress::getImageViewPressEffect(v), PRESS_EFFECT_BURST);
    // The refused effect 3 leaves the earlier setting untouched, as the next read shows.
    EXPECT_FALSE(WidgetPress::setImageViewPress(v, true, 3));
    EXPECT_EQ(WidgetPress::getImageViewPressEffect(v), PRESS_EFFECT_BURST);
    EXPECT_FALSE(WidgetPress::setImageViewPress(nullptr, true, 1));
    EXPECT_FALSE(WidgetPress::setPressing(nullptr, nullptr, nullptr, nullptr, 0));
}

// A single call to hold has to do both the press and the release: one start shows that the time
// passed with the finger down, one end shows that it was lifted.
TEST_F(PressWorld, HoldDriverPressesForTheGivenTime) {
    Widget* w = makeWidget();
    LongPressLog log;
    WidgetPress::setLongPressed(w, log.onFirst(), log.onEnd(), 200);
    log.pressedAt = now();
    testing_support::hold(w, 1000);
    EXPECT_EQ(log.firstCallsWith(0), 1u);
    EXPECT_EQ(log.end.size(), 1u);
}

}  // namespace
