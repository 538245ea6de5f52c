// The game's own interval actions: shakes, the wall-clock progress bar, the counter and the
// typewriter (counted in UTF-16 units).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "Global/LoadingBarTo.h"
#include "Global/Shake.h"
#include "Global/TextDataTo.h"
#include "Global/TextPrinter.h"
#include "app/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/Harness.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"

using engine::Vec2;

namespace {

// Checks the interval actions by the visible state they leave on a target: a node's position, a
// bar's percentage or a widget's string. Most tests attach an action by hand through start() and
// then call update() with a chosen progress from 0 to 1, so the expected value does not depend on
// frame timing. LoadingBarTo is driven by the test clock instead. Two tests hand the action to a
// running scene and step frames, which also shows that a finished action is removed from its node.
class CustomActionTest : public testing_support::World {
protected:
    // Starts an action on a target by hand: the first step shows the start state.
    template <class A>
    A* start(A* action, engine::Node* target) {
        EXPECT_NE(action, nullptr);
        action->startWithTarget(target);
        action->step(0);
        return action;
    }
};

TEST_F(CustomActionTest, ShakeGrowsWithProgressAndEndsExactlyAtTheStart) {
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 200);
    Shake* shake = start(Shake::create(1, 10), node);
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));  // t = 0: no jitter yet

    struct Case {
        float t, limit;
    };
    // The jitter limit is strength times progress: 10 × 0.5 = 5 halfway and 10 × 1 = 10 at the
    // end. The offset is random, so 200 samples are taken, each measured from the start position;
    // a shake that added its offsets up would drift past the limit.
    for (const Case& c : {Case{0.5f, 5}, Case{1.0f, 10}}) {
        float widest = 0;
        for (int i = 0; i < 200; ++i) {
            shake->update(c.t);
            const Vec2 d = node->getPosition() - Vec2(100, 200);
            ASSERT_LE(std::fabs(d.x), c.limit);
            ASSERT_LE(std::fabs(d.y), c.limit);
            widest = std::max(widest, std::max(std::fabs(d.x), std::fabs(d.y)));
        }
        EXPECT_GT(widest, c.limit / 2) << "t " << c.t;  // it does shake, up to its strength
    }
    // At progress 1 the jitter is at its widest, so it is stop() that puts the node back, to the
    // exact coordinates it had when the action started.
    shake->stop();
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));
}

TEST_F(CustomActionTest, FallOffShakeFadesWithTheTimeLeft) {
    engine::Node* node = engine::Node::create();
    node->setPosition(-30, 40);
    FallOffShake* shake = start(FallOffShake::create(1, 10), node);
    struct Case {
        float elapsed, limit;
    };
    // The limit is strength times the share of time left: 10 × (1 - 0.9) = 1 at 0.9 s of 1 s. At 2
    // s the share would be -1, and it has to count as 0 so that the shake does not grow again
    // after its end. The small tolerance in the checks absorbs float rounding.
    for (const Case& c : {Case{0.0f, 10}, Case{0.9f, 1}, Case{2.0f, 0}}) {
        shake->setElapsed(c.elapsed);
        for (int i = 0; i < 100; ++i) {
            shake->update(0.5f);  // the progress is not used
            const Vec2 d = node->getPosition() - Vec2(-30, 40);
            ASSERT_LE(std::fabs(d.x), c.limit + 1e-4f) << "elapsed " << c.elapsed;
            ASSERT_LE(std::fabs(d.y), c.limit + 1e-4f) << "elapsed " << c.elapsed;
        }
    }
    shake->stop();
    EXPECT_EQ(node->getPosition(), Vec2(-30, 40));
}

TEST_F(CustomActionTest, ShakeRunByTheEngineLeavesTheNodeWhereItWas) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* node = engine::Node::create();
    node->setPosition(7, 9);
    scene->addChild(node);
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    node->runAction(Shake::create(0.5f, 20));
    // Five frames fall well inside the half second, so the node is caught off its place; the
    // further twenty carry the action past its end, where it must restore the position and leave
    // the node's action list.
    stepFrames(5);
    EXPECT_NE(node->getPosition(), Vec2(7, 9));
    stepFrames(20);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getPosition(), Vec2(7, 9));
}

TEST_F(CustomActionTest, LoadingBarToRunsOnWallClockTimeFromItsCreation) {
    engine::ui::LoadingBar* bar = engine::ui::LoadingBar::create();
    bar->setPercent(40);
    LoadingBarTo* action = LoadingBarTo::create(2, 100);
    clock().advance(1000);  // started a second after it was made
    start(action, bar);
    // One second of the two has passed since create(), so the first step already shows 40 + (100 -
    // 40) × 0.5 = 70. The starting 40 is the bar's own value, which the action can only learn once
    // it has a target.
    EXPECT_FLOAT_EQ(bar->getPercent(), 70);
    clock().advance(1000);
    action->step(0.1f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    clock().advance(1000);
    // Three seconds into a two-second action the ratio would be 1.5; it is held at 1, so the bar
    // stays at 100. The 0.1 passed to step() has no say in the result.
    action->step(0.1f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);

    // Downwards too.
    LoadingBarTo* down = LoadingBarTo::create(1, 0);
    clock().advance(500);
    start(down, bar);
    EXPECT_FLOAT_EQ(bar->getPercent(), 50);

    // Another target is left alone.
    engine::Node* node = engine::Node::create();
    // A plain node has no percentage to set. Nothing is compared here: the point is that starting
    // and stepping the action on it passes without harm.
    start(LoadingBarTo::create(1, 10), node);
}

TEST_F(CustomActionTest, TextDataToCountsAsIntegers) {
    engine::ui::Text* text = engine::ui::Text::create();
    TextDataTo* count = start(TextDataTo::create(1, 0, 10), text);
    struct Case {
        float t;
        const char* shown;
    };
    // The fraction is cut off, not rounded: 0.45 of the way from 0 to 10 is 4.5 and shows 4.
    for (const Case& c : {Case{0, "0"}, Case{0.45f, "4"}, Case{1, "10"}}) {
        count->update(c.t);
        EXPECT_EQ(text->getString(), c.shown) << c.t;
    }
    // The reversed action runs from 10 to 0, so 0.45 gives 10 - 4.5 = 5.5, shown as 5; rounding
    // would show 6.
    TextDataTo* back = start(count->reverse(), text);
    back->update(0.45f);
    EXPECT_EQ(text->getString(), "5");

    // A bitmap-font text, and the widest range an int allows.
    engine::ui::TextBMFont* font = engine::ui::TextBMFont::create();
    // The distance between the ends is 4294967295, which overflows an int, and a float cannot hold
    // 2147483647 exactly, so the arithmetic needs a wider type. The true middle is -0.5, which
    // shows as 0 because the cut goes toward zero.
    TextDataTo* wide = start(TextDataTo::create(1, INT_MIN, INT_MAX), font);
    EXPECT_EQ(font->getString(), "-2147483648");
    wide->update(0.5f);
    EXPECT_EQ(font->getString(), "0");
    wide->update(1);
    EXPECT_EQ(font->getString(), "2147483647");
}

TEST_F(CustomActionTest, TextPrinterCountsUtf16Units) {
    struct Step {
        float t;
        std::string shown;
    };
    struct Case {
        std::string text;
        float speed, duration;
        std::vector<Step> steps;
    };
    // Duration is the number of units divided by speed, and the units shown are the total times
    // progress, cut to a whole number. "Hello" takes 5 / 25 = 0.2 s and shows 2 of 2.5 units at
    // half time. With the face the total is 4, so progress 0.5 ends inside the pair and shows only
    // "a", while 0.75 reaches 3 units and completes it.
    const Case cases[] = {
        {"Hello", 25, 0.2f, {{0, ""}, {0.5f, "He"}, {1, "Hello"}}},
        {"你好世界！", 25, 0.2f, {{0.5f, "你好"}, {0.99f, "你好世界"}, {1, "你好世界！"}}},
        // The face is two units: half of it is not shown.
        {"a😀b", 20, 0.2f, {{0.5f, "a"}, {0.75f, "a😀"}, {1, "a😀b"}}},
        // Broken bytes count one unit each and show as replacement characters.
        {"ab\xe4\xbd", 10, 0.4f, {{0.5f, "ab"}, {1, "ab\xEF\xBF\xBD\xEF\xBF\xBD"}}},
    };
    engine::ui::Text* text = engine::ui::Text::create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextPrinter* printer = start(TextPrinter::create(c.speed, c.text), text);
        EXPECT_FLOAT_EQ(printer->getDuration(), c.duration);
        for (const Step& s : c.steps) {
            printer->update(s.t);
            EXPECT_EQ(text->getString(), s.shown) << "t " << s.t;
        }
    }
}

TEST_F(CustomActionTest, TextPrinterTypesTheWidgetsOwnTextAndRefusesBadUse) {
    engine::ui::Text* text = engine::ui::Text::create("你好", "", 24);
    // Without a text argument the action takes the string the widget holds when it starts, then
    // clears it. Two units at progress 0.5 give one character.
    TextPrinter* printer = start(TextPrinter::create(1.0f), text);
    EXPECT_EQ(text->getString(), "");
    printer->update(0.5f);
    EXPECT_EQ(text->getString(), "你");

    // Speed is the divisor of the duration, so a value under 0.01 is refused at creation with a
    // null result and a log line.
    EXPECT_EQ(TextPrinter::create(0.005f, "x"), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(fSpeed >= 0.01f)"));
    // Check lines name their source file from the project root, wherever it was built.
    for (const std::string& line : logs().lines()) {
        if (line.find("CHECKF(fSpeed") != std::string::npos) {
            // Searching backwards from position 0 can match only at the very start of the line,
            // which makes this a prefix test.
            EXPECT_EQ(line.rfind("Classes/Global/TextPrinter.cpp(", 0), 0u) << line;
        }
    }
    engine::Node* node = engine::Node::create();
    // Creation succeeds because speed and text are valid; the wrong kind of target is noticed and
    // logged only when the action starts.
    start(TextPrinter::create(25, "x"), node);
    EXPECT_TRUE(logs().contains("CHECK(pText)"));
}

TEST_F(CustomActionTest, TypewriterOnMultiByteTextFrameByFrame) {
    engine::Scene* scene = engine::Scene::create();
    engine::ui::Text* text = engine::ui::Text::create();
    scene->addChild(text);
    engine::Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    // Ten characters of three bytes at 25 a second: 0.4 s, whatever the byte count.
    text->runAction(TextPrinter::create(25, "一二三四五六七八九十"));
    // The time puts progress at about 0.58, so 5 of the 10 characters are out. Six more frames
    // pass 0.4 s, which completes the text and removes the action. Counting the 30 bytes instead
    // would take 1.2 s.
    stepFrames(8);  // 0.23 s into it
    EXPECT_EQ(text->getString(), "一二三四五");
    stepFrames(6);
    EXPECT_EQ(text->getString(), "一二三四五六七八九十");
    EXPECT_EQ(text->getNumberOfRunningActions(), 0u);
}

}  // namespace
