/*
 * Tests the actions that take no time: each must do its work within a single frame. The table rows
 * run through one parameterised test, which prepares a sprite, runs the action on it and checks
 * the result. The InstantTest cases then cover what the table cannot: flips on a node that is no
 * sprite, how often callbacks run, and arguments that create refuses. The last test also holds
 * interval actions with unusable durations to the same one-frame rule.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ActionFixture.h"
#include "scene/Sprite.h"

using namespace engine;
using namespace action_tests;

namespace {

// The test calls prepare, make and check in this order, with the same sprite for prepare and
// check.
struct InstantCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<ActionInstant*()> make;
    std::function<void(const Node*)> check;
};

// Rows prepare the opposite state where the default would hide a failure: Show starts from a
// hidden node, since on a visible one it would pass without doing anything.
const InstantCase kInstantCases[] = {
    {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"Hide", [](Node*) {}, [] { return Hide::create(); }, [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"ShowReversed", [](Node*) {}, [] { return Show::create()->reverse(); },
     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"HideReversed", [](Node* n) { n->setVisible(false); }, [] { return Hide::create()->reverse(); },
     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"ToggleVisibility", [](Node*) {}, [] { return ToggleVisibility::create(); },
     [](const Node* n) { EXPECT_FALSE(n->isVisible()); }},
    {"ToggleVisibilityBack", [](Node* n) { n->setVisible(false); }, [] { return ToggleVisibility::create(); },
     [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
    {"Place", [](Node*) {}, [] { return Place::create(Vec2(-7.25f, 1e4f)); },
     [](const Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-7.25f, 1e4f)); }},
    {"FlipX", [](Node*) {}, [] { return FlipX::create(true); },
     [](const Node* n) {
         // The cast is valid because the test below passes a Sprite to every row; the flip checks
         // would break with a plain Node.
         EXPECT_TRUE(static_cast<const Sprite*>(n)->isFlippedX());
         EXPECT_FALSE(static_cast<const Sprite*>(n)->isFlippedY());
     }},
    {"FlipXReversed", [](Node* n) { static_cast<Sprite*>(n)->setFlippedX(true); },
     [] { return FlipX::create(true)->reverse(); },
     [](const Node* n) { EXPECT_FALSE(static_cast<const Sprite*>(n)->isFlippedX()); }},
    {"FlipY", [](Node*) {}, [] { return FlipY::create(true); },
     [](const Node* n) {
         EXPECT_TRUE(static_cast<const Sprite*>(n)->isFlippedY());
         EXPECT_FALSE(static_cast<const Sprite*>(n)->isFlippedX());
     }},
};

class Instant : public ActionTest, public ::testing::WithParamInterface<InstantCase> {};

TEST_P(Instant, TakesEffectOnTheFirstFrame) {
    // A sprite, so that the flips have something to flip.
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    m_scene->addChild(sprite);
    GetParam().prepare(sprite);
    ActionInstant* a = GetParam().make();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getDuration(), 0);
    // The result 1 pins the run to one frame.
    EXPECT_EQ(runToEnd(a, sprite), 1);
    GetParam().check(sprite);
    EXPECT_FALSE(logs().contains("CHECKF("));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Instant, ::testing::ValuesIn(kInstantCases),
                         [](const ::testing::TestParamInfo<InstantCase>& info) { return std::string(info.param.name); });

using InstantTest = ActionTest;

TEST_F(InstantTest, FlipOfANodeThatIsNoSpriteIsLoggedAndHarmless) {
    // Both flips finish in the same frame, and each logs its own message, hence the count of 2
    // below. The nullptr ends the argument list of Sequence::create.
    EXPECT_EQ(runToEnd(Sequence::create(FlipX::create(true), FlipY::create(true), nullptr)), 1);
    EXPECT_EQ(logs().count("CHECKF("), 2u);
}

TEST_F(InstantTest, CallFuncRunsOncePerRun) {
    int calls = 0;
    Node* seen = nullptr;
    CallFunc* call = CallFunc::create([&calls] { ++calls; });
    call->retain();  // used again after its first run is over
    // CallFuncN hands its function the node it runs on, which seen records.
    CallFuncN* callN = CallFuncN::create([&seen](Node* n) { seen = n; });
    EXPECT_EQ(runToEnd(Spawn::create(call, callN, nullptr)), 1);
    // Further frames would show up a callback that is called again after its action is over.
    stepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, m_node);
    // A clone calls the same function; so does the reverse.
    EXPECT_EQ(runToEnd(call->clone()), 1);
    EXPECT_EQ(runToEnd(call->reverse()), 1);
    // One call each from the first run, the clone and the reverse.
    EXPECT_EQ(calls, 3);
    // Balances the retain above. The checks in between are EXPECTs, which do not leave the test,
    // so this line is reached even when one fails.
    call->release();
}

TEST_F(InstantTest, EmptyFunctionsAreRefused) {
    EXPECT_EQ(CallFunc::create(std::function<void()>()), nullptr);
    EXPECT_EQ(CallFuncN::create(std::function<void(Node*)>()), nullptr);
    EXPECT_EQ(logs().count("CHECKF("), 2u);
}

// Two kinds of bad input are treated differently: a negative count gives no action at all, while a
// bad duration still gives a working action of duration 0.
TEST_F(InstantTest, BadCountsAreRefusedAndBadDurationsTakeNoTime) {
    EXPECT_EQ(JumpBy::create(1, Vec2(1, 1), 10, -1), nullptr);
    EXPECT_EQ(JumpTo::create(1, Vec2(1, 1), 10, -3), nullptr);
    EXPECT_EQ(Blink::create(1, -2), nullptr);
    EXPECT_EQ(logs().count("CHECKF("), 3u);
    // A negative or unknown duration is no duration: the end value at once.
    for (float d : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        MoveTo* move = MoveTo::create(d, Vec2(3, 4));
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->getDuration(), 0);
        // Puts the node back for each duration; otherwise it would still be at (3, 4) from the
        // pass before and the check would prove nothing.
        m_node->setPosition(kStartPos);
        EXPECT_EQ(runToEnd(move), 1);
        EXPECT_EQ(m_node->getPosition(), Vec2(3, 4));
    }
}

}  // namespace
