/*
 * Tests the actions that run over time, mostly through tables whose rows build an action and check
 * the node afterwards. One set runs each kind to its end, by frames and in one long step; another
 * sets a chosen time by hand; a third plays actions against their reverses. The expected numbers
 * build on the fixture's start state, so changing a kStart constant changes many rows. Single
 * tests cover when the start state is read, how moves add up, and how the orbit turn keeps a
 * node's width.
 */
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>

#include "ActionFixture.h"

using namespace engine;
using namespace action_tests;

namespace {

using IntervalTest = ActionTest;

// Compares without tolerance, so expected values must come from the same float arithmetic as the
// action's.
void expectPos(const Node* n, float x, float y) {
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_EQ(n->getPositionY(), y);
}

// --- every kind lands exactly on its end value --------------------------------------------------

struct EndCase {
    // Also becomes part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    std::function<ActionInterval*()> make;
    std::function<void(const Node*)> check;
};

// 0.37 s does not fall on a frame boundary at 30 frames a second.
constexpr float kOdd = 0.37f;

// Relative rows write the expected value as start plus change, so that it rounds as the action's
// own sum does. TintByClamps shows the limits of a colour channel: from (100, 150, 200), adding
// (200, -200, 10) gives (255, 0, 210). RotateBy is not wrapped: 350 + 400 stays 750.
const EndCase kEndCases[] = {
    {"MoveTo", [] { return MoveTo::create(kOdd, Vec2(300.3f, -40.7f)); },
     [](const Node* n) { expectPos(n, 300.3f, -40.7f); }},
    {"MoveBy", [] { return MoveBy::create(kOdd, Vec2(7.3f, -1.1f)); },
     [](const Node* n) { expectPos(n, kStartPos.x + 7.3f, kStartPos.y + -1.1f); }},
    {"JumpTo", [] { return JumpTo::create(kOdd, Vec2(123.4f, 56.7f), 50, 3); },
     [](const Node* n) { expectPos(n, 123.4f, 56.7f); }},
    {"JumpBy", [] { return JumpBy::create(kOdd, Vec2(33.3f, -5.5f), 80, 2); },
     [](const Node* n) { expectPos(n, kStartPos.x + 33.3f, kStartPos.y + -5.5f); }},
    {"BezierTo",
     [] { return BezierTo::create(kOdd, BezierConfig{Vec2(500.5f, 600.25f), Vec2(0, 900), Vec2(1000, -3)}); },
     [](const Node* n) { expectPos(n, 500.5f, 600.25f); }},
    {"BezierBy",
     [] { return BezierBy::create(kOdd, BezierConfig{Vec2(-12.5f, 40.1f), Vec2(3, 70), Vec2(-90, 7)}); },
     [](const Node* n) { expectPos(n, kStartPos.x + -12.5f, kStartPos.y + 40.1f); }},
    {"ScaleTo", [] { return ScaleTo::create(kOdd, 0.7f); },
     [](const Node* n) {
         EXPECT_EQ(n->getScaleX(), 0.7f);
         EXPECT_EQ(n->getScaleY(), 0.7f);
     }},
    {"ScaleToXY", [] { return ScaleTo::create(kOdd, 2, 0.25f); },
     [](const Node* n) {
         EXPECT_EQ(n->getScaleX(), 2);
         EXPECT_EQ(n->getScaleY(), 0.25f);
     }},
    {"ScaleBy", [] { return ScaleBy::create(kOdd, 1.1f); },
     [](const Node* n) {
         EXPECT_EQ(n->getScaleX(), kStartScale * 1.1f);
         EXPECT_EQ(n->getScaleY(), kStartScale * 1.1f);
     }},
    {"ScaleByXY", [] { return ScaleBy::create(kOdd, -1, 3); },
     [](const Node* n) {
         // A factor of -1 mirrors the node: the sign of the scale changes and its size stays.
         EXPECT_EQ(n->getScaleX(), -kStartScale);
         EXPECT_EQ(n->getScaleY(), kStartScale * 3);
     }},
    // From 350 the short way to 10 goes through 0, yet it ends on 10 itself.
    {"RotateToShortWay", [] { return RotateTo::create(kOdd, 10); },
     [](const Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
    {"RotateToFarAngle", [] { return RotateTo::create(kOdd, 270); },
     [](const Node* n) { EXPECT_EQ(n->getRotation(), 270); }},
    {"RotateBy", [] { return RotateBy::create(kOdd, 400); },
     [](const Node* n) { EXPECT_EQ(n->getRotation(), kStartRotation + 400); }},
    {"FadeTo", [] { return FadeTo::create(kOdd, 17); }, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 17); }},
    {"FadeIn", [] { return FadeIn::create(kOdd); }, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"FadeOut", [] { return FadeOut::create(kOdd); }, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"TintTo", [] { return TintTo::create(kOdd, 1, 2, 3); },
     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(1, 2, 3)); }},
    {"TintByClamps", [] { return TintBy::create(kOdd, 200, -200, 10); },
     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 210)); }},
    {"DelayTime", [] { return DelayTime::create(kOdd); },
     [](const Node* n) {
         // A delay must leave the node as it was, so this row checks for the start values.
         expectPos(n, kStartPos.x, kStartPos.y);
         EXPECT_EQ(n->getScaleX(), kStartScale);
         EXPECT_EQ(n->getOpacity(), kStartOpacity);
     }},
    {"Blink", [] { return Blink::create(kOdd, 3); }, [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"OrbitQuarterTurn", [] { return OrbitCamera::create(kOdd, 1, 0, 0, 90, 0, 0); },
     [](const Node* n) {
         // Edge-on the width must be exactly 0; a cosine of 90 degrees worked out in floats would
         // leave a tiny remainder.
         EXPECT_EQ(n->getScaleX(), 0);
         EXPECT_EQ(n->getScaleY(), kStartScale);
     }},
    {"OrbitHalfTurnMirrors", [] { return OrbitCamera::create(kOdd, 1, 0, 0, 180, 0, 0); },
     [](const Node* n) { EXPECT_EQ(n->getScaleX(), -kStartScale); }},
};

class IntervalEnd : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(IntervalEnd, RunByFramesEndsExactly) {
    // An ASSERT, because the end values mean nothing if the run did not complete.
    ASSERT_GT(runToEnd(GetParam().make()), 0);
    GetParam().check(m_node);
}

TEST_P(IntervalEnd, OneLongFrameEndsExactly) {
    // A frame far longer than the action clamps to its end.
    m_node->runAction(GetParam().make());
    // Gets the action under way first, so that the long frame hits one that is already running.
    stepFrames(1);
    Director::getInstance()->mainLoop(5.0f);
    // Also shows that the action was removed in that same frame.
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    GetParam().check(m_node);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntervalEnd, ::testing::ValuesIn(kEndCases),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// --- values part-way ----------------------------------------------------------------------------

struct MidCase {
    const char* name;
    std::function<ActionInterval*()> make;
    float t;
    std::function<void(const Node*)> check;
};

// Worked from a start at (10, 20), scale 1.5, rotation 350, opacity 200 and colour (100, 150,
// 200). MoveTo at 0.25 is 10 + 100 / 4 = 35. A hop of height 40 is at 40 * 4 * 0.25 * 0.75 = 30
// there, so y is 50. RotateTo counts 350 as -10, so halfway to 10 is 0 and halfway to 170 is 80.
// Two blinks in one second last 0.5 s each, hidden in the first half: 0.1 is hidden, 0.4 shown.
const MidCase kMidCases[] = {
    {"MoveTo", [] { return MoveTo::create(1, Vec2(110, 220)); }, 0.25f,
     [](const Node* n) { expectPos(n, 35, 70); }},
    {"JumpByAtTopOfHop", [] { return JumpBy::create(1, Vec2(100, 0), 40, 1); }, 0.25f,
     [](const Node* n) { expectPos(n, 35, 20 + 40 * 4 * 0.25f * 0.75f); }},
    {"JumpByBetweenHops", [] { return JumpBy::create(1, Vec2(100, 0), 40, 2); }, 0.5f,
     [](const Node* n) { expectPos(n, 60, 20); }},
    {"BezierBy", [] { return BezierBy::create(1, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)}); },
     0.5f, [](const Node* n) { expectPos(n, 60, 95); }},
    {"BezierTo", [] { return BezierTo::create(1, BezierConfig{Vec2(110, 20), Vec2(10, 120), Vec2(110, 120)}); },
     0.5f, [](const Node* n) { expectPos(n, 60, 95); }},
    {"ScaleTo", [] { return ScaleTo::create(1, 3.5f); }, 0.5f,
     [](const Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 2.5f); }},
    {"RotateToTakesShortWay", [] { return RotateTo::create(1, 10); }, 0.5f,
     [](const Node* n) { EXPECT_NEAR(n->getRotation(), 0, 1e-4); }},
    {"RotateToHalfTurn", [] { return RotateTo::create(1, 170); }, 0.5f,
     [](const Node* n) { EXPECT_NEAR(n->getRotation(), 80, 1e-4); }},
    {"RotateBy", [] { return RotateBy::create(1, -100); }, 0.25f,
     [](const Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 325); }},
    {"FadeTo", [] { return FadeTo::create(1, 100); }, 0.5f, [](const Node* n) { EXPECT_EQ(n->getOpacity(), 150); }},
    {"TintTo", [] { return TintTo::create(1, 0, 0, 0); }, 0.5f,
     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 75, 100)); }},
    {"TintBy", [] { return TintBy::create(1, -100, 100, 0); }, 0.5f,
     [](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(50, 200, 200)); }},
    {"BlinkHiddenHalf", [] { return Blink::create(1, 2); }, 0.1f,
     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"BlinkShownHalf", [] { return Blink::create(1, 2); }, 0.4f, [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"OrbitPartTurn", [] { return OrbitCamera::create(1, 1, 0, 0, 90, 0, 0); }, 0.5f,
     [](const Node* n) { EXPECT_NEAR(n->getScaleX(), kStartScale * std::cos(3.14159265f / 4), 1e-5); }},
    {"OrbitAddsXAngle", [] { return OrbitCamera::create(1, 1, 0, 30, 0, 0, 60); }, 0.5f,
     [](const Node* n) {
         // The two angles are added before the cosine: 30 + 60 / 2 = 60 degrees, whose cosine is
         // 0.5.
         EXPECT_NEAR(n->getScaleX(), kStartScale * 0.5f, 1e-5);
         EXPECT_EQ(n->getScaleY(), kStartScale);
     }},
};

class IntervalMid : public ActionTest, public ::testing::WithParamInterface<MidCase> {};

// Sets the time directly, without frames, so the expected values do not depend on the frame rate.
// startWithTarget must come first, as it is there that the action takes its start values from the
// node.
TEST_P(IntervalMid, ValueAtTime) {
    ActionInterval* a = GetParam().make();
    a->startWithTarget(m_node);
    a->update(GetParam().t);
    GetParam().check(m_node);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntervalMid, ::testing::ValuesIn(kMidCases),
                         [](const ::testing::TestParamInfo<MidCase>& info) { return std::string(info.param.name); });

// --- start state, stacking ----------------------------------------------------------------------

TEST_F(IntervalTest, StartStateIsReadWhenTheActionStartsNotWhenCreated) {
    MoveBy* move = MoveBy::create(0.1f, Vec2(5, 0));
    // Moved after create: the result must be 100 + 5 = 105, not 10 + 5 = 15.
    m_node->setPosition(100, 0);
    ASSERT_GT(runToEnd(move), 0);
    expectPos(m_node, 105, 0);
}

TEST_F(IntervalTest, ConcurrentMovesAddUp) {
    m_node->runAction(MoveBy::create(0.3f, Vec2(30, 0)));
    m_node->runAction(MoveBy::create(0.5f, Vec2(0, 60)));
    m_node->runAction(JumpBy::create(0.2f, Vec2(-4, 0), 25, 1));
    // More than a second at 30 frames a second, so even the longest move, 0.5 s, is over.
    stepFrames(40);
    // 30 from the first move and -4 from the jump. The jump's height is back at 0 when it lands,
    // so y keeps just the 60 of the second move.
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x + 26);
    EXPECT_FLOAT_EQ(m_node->getPositionY(), kStartPos.y + 60);
}

TEST_F(IntervalTest, MoveCarriesOnFromWhereTheGameMovedTheNode) {
    m_node->runAction(MoveTo::create(0.3f, Vec2(100, 20)));
    // About a sixth of a second, so the move of 0.3 s is still running when the position changes.
    stepFrames(5);
    m_node->setPosition(m_node->getPositionX(), 500);
    stepFrames(20);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 100);
    // The move goes from y = 20 to y = 20, so it adds nothing to y, and the 500 set from outside
    // must survive although the target says 20.
    EXPECT_FLOAT_EQ(m_node->getPositionY(), 500);
}

// --- reverse ------------------------------------------------------------------------------------

struct ReverseCase {
    const char* name;
    std::function<ActionInterval*()> make;
};

// The tint steps are small enough to stay within 0 to 255: (100, 150, 200) becomes (120, 120,
// 240). A clamped channel would lose part of its change and could not come back.
const ReverseCase kReverseCases[] = {
    {"MoveBy", [] { return MoveBy::create(0.2f, Vec2(7.3f, -81.1f)); }},
    {"JumpBy", [] { return JumpBy::create(0.2f, Vec2(70, 10), 30, 3); }},
    {"BezierBy", [] { return BezierBy::create(0.2f, BezierConfig{Vec2(80, -30), Vec2(0, 90), Vec2(120, 40)}); }},
    {"ScaleBy", [] { return ScaleBy::create(0.2f, 2, 0.5f); }},
    {"RotateBy", [] { return RotateBy::create(0.2f, 123.5f); }},
    {"TintBy", [] { return TintBy::create(0.2f, 20, -30, 40); }},
    {"OrbitSmallTurn", [] { return OrbitCamera::create(0.2f, 1, 0, 0, -8, 0, 0); }},
};

class IntervalReverse : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(IntervalReverse, ReverseBringsTheNodeBack) {
    ActionInterval* forward = GetParam().make();
    // The reverse is built before the forward action has run, so it can draw on the action's own
    // settings but on nothing learned from the node.
    ASSERT_GT(runToEnd(Sequence::create(forward, forward->reverse(), nullptr)), 0);
    EXPECT_NEAR(m_node->getPositionX(), kStartPos.x, 1e-4);
    EXPECT_NEAR(m_node->getPositionY(), kStartPos.y, 1e-4);
    EXPECT_NEAR(m_node->getScaleX(), kStartScale, 1e-6);
    EXPECT_NEAR(m_node->getScaleY(), kStartScale, 1e-6);
    EXPECT_NEAR(m_node->getRotation(), kStartRotation, 1e-4);
    EXPECT_EQ(m_node->getColor(), kStartColor);
}

// Like the mirror test for eases: m_node holds the forward action at 1 - t, other holds the
// reverse at t, and both must look the same.
TEST_P(IntervalReverse, ReverseRetracesThePath) {
    Node* other = Node::create();
    other->setPosition(kStartPos);
    other->setScale(kStartScale);
    other->setRotation(kStartRotation);
    other->setColor(kStartColor);
    for (float t : {0.2f, 0.5f, 0.7f}) {
        ActionInterval* forward = GetParam().make();
        forward->startWithTarget(m_node);
        forward->update(1 - t);
        ActionInterval* toEnd = GetParam().make();
        toEnd->startWithTarget(other);
        // The reverse of a relative action sets out from wherever its target is, so other is first
        // taken to the forward action's end.
        toEnd->update(1);
        ActionInterval* back = forward->reverse();
        back->startWithTarget(other);
        back->update(t);
        SCOPED_TRACE(t);
        EXPECT_NEAR(other->getPositionX(), m_node->getPositionX(), 1e-3);
        EXPECT_NEAR(other->getPositionY(), m_node->getPositionY(), 1e-3);
        EXPECT_NEAR(other->getScaleX(), m_node->getScaleX(), 1e-5);
        EXPECT_NEAR(other->getRotation(), m_node->getRotation(), 1e-3);
        // Channels are whole numbers, so the two directions may round to neighbouring values.
        EXPECT_NEAR(other->getColor().r, m_node->getColor().r, 1);
        EXPECT_NEAR(other->getColor().g, m_node->getColor().g, 1);
        EXPECT_NEAR(other->getColor().b, m_node->getColor().b, 1);
        // Put both back for the next time.
        for (Node* n : {m_node, other}) {
            // Relative actions start from the current state; without this reset the second pass
            // would begin where the first stopped.
            n->setPosition(kStartPos);
            n->setScale(kStartScale);
            n->setRotation(kStartRotation);
            n->setColor(kStartColor);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, IntervalReverse, ::testing::ValuesIn(kReverseCases),
                         [](const ::testing::TestParamInfo<ReverseCase>& info) { return std::string(info.param.name); });

// Such an action does not know where it set out from. Its reverse is still a usable action, a
// separate object of the same duration, and the call leaves a message in the log.
TEST_F(IntervalTest, AbsoluteActionsCannotBeReversed) {
    // The common base type lets intervals stand beside the instants Place and RemoveSelf.
    const std::function<FiniteTimeAction*()> absolute[] = {
        [] { return MoveTo::create(0.1f, Vec2(1, 2)); },
        [] { return JumpTo::create(0.1f, Vec2(1, 2), 3, 1); },
        [] { return BezierTo::create(0.1f, BezierConfig{}); },
        [] { return ScaleTo::create(0.1f, 2); },
        [] { return RotateTo::create(0.1f, 2); },
        [] { return FadeTo::create(0.1f, 2); },
        [] { return TintTo::create(0.1f, 1, 2, 3); },
        [] { return Place::create(Vec2(1, 2)); },
        [] { return RemoveSelf::create(); },
    };
    for (const auto& make : absolute) {
        logs().clear();
        FiniteTimeAction* a = make();
        FiniteTimeAction* r = a->reverse();
        ASSERT_NE(r, nullptr);
        EXPECT_NE(r, a);
        EXPECT_EQ(r->getDuration(), a->getDuration());
        EXPECT_TRUE(logs().contains("CHECKF(")) << typeid(*a).name();
    }
    // Waits and blinks are their own reverse: nothing to log.
    logs().clear();
    DelayTime::create(0.1f)->reverse();
    Blink::create(0.1f, 2)->reverse();
    // Stricter than the check above: no line of any sort may be logged.
    EXPECT_EQ(logs().lines().size(), 0u);
}

TEST_F(IntervalTest, ReversedAbsoluteActionStillReachesItsEnd) {
    // The reverse of a MoveTo heads for the same target, so a sequence that holds one still ends
    // in a defined place.
    ASSERT_GT(runToEnd(MoveTo::create(0.1f, Vec2(70, 80))->reverse()), 0);
    expectPos(m_node, 70, 80);
}

// --- the orbit turn -----------------------------------------------------------------------------

TEST_F(IntervalTest, CardFlipOnOneNodeEndsAtItsFullWidth) {
    // Starts at a value the turn cannot produce, so a callback that did not run is not mistaken
    // for a width of 0.
    float widthAtFaceChange = -1;
    // The first turn goes from 0 to 90 degrees, the second from 270 to 360. The second starts
    // while the scale is 0, so the full width of 1.5 cannot be read from the node at that moment
    // and has to be kept from before the first turn.
    Sequence* flip = Sequence::create(OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0),
                                      CallFuncN::create([&](Node* n) { widthAtFaceChange = n->getScaleX(); }),
                                      OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0), nullptr);
    ASSERT_GT(runToEnd(flip), 0);
    EXPECT_EQ(widthAtFaceChange, 0);
    EXPECT_EQ(m_node->getScaleX(), kStartScale);
    EXPECT_EQ(m_node->getScaleY(), kStartScale);
}

TEST_F(IntervalTest, RepeatedWobbleDoesNotShrinkTheNode) {
    OrbitCamera* turn = OrbitCamera::create(0.1f, 1, 0, 0, -8, 0, 0);
    OrbitCamera* other = OrbitCamera::create(0.1f, 1, 0, 0, 8, 0, 0);
    // Four turns, six times over. At 8 degrees the width is 1.5 * 0.990268, about 1.4854; taking
    // that for the full width when the way back starts would shrink the node a little on every
    // swing.
    Repeat* wobble = Repeat::create(Sequence::create(turn, turn->reverse(), other, other->reverse(), nullptr), 6);
    ASSERT_GT(runToEnd(wobble), 0);
    // Exact, so that rounding errors may not build up over the 24 turns either.
    EXPECT_EQ(m_node->getScaleX(), kStartScale);
}

TEST_F(IntervalTest, TurnStartingEdgeOnUsesTheWidthSetSinceTheLastTurn) {
    ASSERT_GT(runToEnd(OrbitCamera::create(0.1f, 1, 0, 0, 90, 0, 0)), 0);
    ASSERT_EQ(m_node->getScaleX(), 0);
    // The game rescales the node in between: that is its width now.
    m_node->setScaleX(2);
    ASSERT_GT(runToEnd(OrbitCamera::create(0.1f, 1, 0, 270, 90, 0, 0)), 0);
    EXPECT_EQ(m_node->getScaleX(), 2);
    // A node that never turned keeps its own width.
    Node* fresh = Node::create();
    // With no earlier turn to remember, the current scale counts as the full width, even though
    // the turn starts edge-on.
    fresh->setScaleX(0.5f);
    m_scene->addChild(fresh);
    ASSERT_GT(runToEnd(OrbitCamera::create(0.1f, 1, 0, 270, 90, 0, 0), fresh), 0);
    EXPECT_EQ(fresh->getScaleX(), 0.5f);
}

}  // namespace
