/*
 * Tests the easing actions against a table of known curve values. The Ease fixture wraps a MoveBy
 * of kSpan units in the ease a table row builds, so the x position of m_node shows the eased time
 * directly. The tests drive that action by hand with startWithTarget and update, or by frames with
 * runToEnd. Rows marked as mirrored also run under EaseMirror, which compares an ease with its
 * reverse. The plain EaseTest cases at the end cover the reversal of the rate eases, the stopping
 * of the inner action and refused arguments.
 */
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

using namespace engine;
using namespace action_tests;

namespace {

using Maker = std::function<ActionInterval*(ActionInterval*)>;

// The expected values are fractions of the whole movement and may leave the range 0 to 1: BackIn
// is at -0.087698 halfway, ElasticOutPeriod at 1.176777 after a quarter.
struct EaseCase {
    const char* name;
    Maker make;
    float at25;  // the eased time at t = 0.25
    float at50;  // and at t = 0.5
    // False for EaseIn and EaseOut. EaseIn walked backwards would be at 1 - 0.176777 = 0.823223
    // halfway, but its reverse is an EaseOut of the same rate, which is at 0.757858 there.
    bool mirrored;  // its reverse walks the same curve backwards
};

// With rate 2.5, EaseIn is t to the power 2.5, so 0.25 gives 0.03125, and EaseOut is t to the
// power 1 / 2.5, so 0.25 gives 0.574349. The InOut rows are at 0.5 halfway, where their two halves
// meet.
const EaseCase kEaseCases[] = {
    {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }, 0.031250f, 0.176777f, false},
    {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }, 0.574349f, 0.757858f, false},
    {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.062500f, 0.500000f, true},
    {"ExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.005524f, 0.031250f, true},
    {"ExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.823223f, 0.968750f, true},
    {"ExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }, 0.015625f, 0.5f, true},
    {"SineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.076120f, 0.292893f, true},
    {"SineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.382683f, 0.707107f, true},
    {"SineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.146447f, 0.5f, true},
    {"QuadraticIn", [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }, 0.0625f, 0.25f, true},
    {"QuadraticOut", [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }, 0.4375f, 0.75f, true},
    {"QuadraticInOut", [](ActionInterval* a) { return EaseQuadraticActionInOut::create(a); }, 0.125f, 0.5f, true},
    {"QuarticIn", [](ActionInterval* a) { return EaseQuarticActionIn::create(a); }, 0.003906f, 0.0625f, true},
    {"QuarticOut", [](ActionInterval* a) { return EaseQuarticActionOut::create(a); }, 0.683594f, 0.9375f, true},
    {"QuarticInOut", [](ActionInterval* a) { return EaseQuarticActionInOut::create(a); }, 0.03125f, 0.5f, true},
    {"QuinticIn", [](ActionInterval* a) { return EaseQuinticActionIn::create(a); }, 0.000977f, 0.03125f, true},
    {"QuinticOut", [](ActionInterval* a) { return EaseQuinticActionOut::create(a); }, 0.762695f, 0.96875f, true},
    {"QuinticInOut", [](ActionInterval* a) { return EaseQuinticActionInOut::create(a); }, 0.015625f, 0.5f, true},
    {"BackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.064137f, -0.087698f, true},
    {"BackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.817410f, 1.087697f, true},
    {"BackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }, -0.099682f, 0.5f, true},
    {"BounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.027344f, 0.234375f, true},
    {"BounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.472656f, 0.765625f, true},
    {"BounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }, 0.117188f, 0.5f, true},
    {"ElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, -0.005524f, -0.015625f, true},
    {"ElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.911612f, 1.015625f, true},
    {"ElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }, -0.007813f, 0.5f, true},
    {"ElasticOutPeriod", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, 1.176777f, 0.96875f, true},
    {"CircleIn", [](ActionInterval* a) { return EaseCircleActionIn::create(a); }, 0.031754f, 0.133975f, true},
    {"CircleOut", [](ActionInterval* a) { return EaseCircleActionOut::create(a); }, 0.661438f, 0.866025f, true},
    {"CircleInOut", [](ActionInterval* a) { return EaseCircleActionInOut::create(a); }, 0.066987f, 0.5f, true},
};

// Long enough to magnify the curve: an eased time of 0.176777 puts the node at x = 176.777, and a
// tolerance of 0.01 units is 0.00001 of eased time.
constexpr float kSpan = 1000;

class Ease : public ActionTest, public ::testing::WithParamInterface<EaseCase> {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        // Starting from 0 makes x equal to kSpan times the eased time, with no offset to subtract.
        m_node->setPosition(0, 0);
    }
    ActionInterval* easedMove() { return GetParam().make(MoveBy::create(1, Vec2(kSpan, 0))); }
};

TEST_P(Ease, CurveAtChosenTimes) {
    ActionInterval* eased = easedMove();
    ASSERT_NE(eased, nullptr);
    EXPECT_EQ(eased->getDuration(), 1);
    eased->startWithTarget(m_node);
    eased->update(0);
    // Exact on purpose. The curve behind ExponentialIn, 2 to the power 10 * (t - 1), gives
    // 0.000977 at t = 0, which would leave the node near x = 0.98.
    EXPECT_EQ(m_node->getPositionX(), 0);
    eased->update(0.25f);
    EXPECT_NEAR(m_node->getPositionX(), kSpan * GetParam().at25, 0.01);
    eased->update(0.5f);
    EXPECT_NEAR(m_node->getPositionX(), kSpan * GetParam().at50, 0.01);
    eased->update(1);
    // Exact as well: 1 - 2 to the power -10 * t, which fits the ExponentialOut row, reaches just
    // 0.999023 at t = 1 and would stop the node near x = 999.02.
    EXPECT_EQ(m_node->getPositionX(), kSpan);
}

TEST_P(Ease, RunByFramesEndsExactly) {
    m_node->setPosition(kStartPos);
    // 0.37 s is 11.1 frames at 30 frames a second, so the last frame oversteps the end and the
    // ease must still hand on exactly 1.
    ASSERT_GT(runToEnd(GetParam().make(MoveTo::create(0.37f, Vec2(123.4f, -5.6f)))), 0);
    EXPECT_EQ(m_node->getPosition(), Vec2(123.4f, -5.6f));
}

// The rate eases reverse into their counterpart of the same rate, not onto the mirrored curve.
std::vector<EaseCase> mirroredCases() {
    std::vector<EaseCase> cases;
    for (const EaseCase& c : kEaseCases)
        if (c.mirrored) cases.push_back(c);
    return cases;
}

// A fixture type of its own, so that its test can be instantiated with the mirrored rows alone.
class EaseMirror : public Ease {};

// The reverse at t must stand where the forward action stands at 1 - t. For QuadraticIn at t =
// 0.25 the forward node is at 1000 * 0.75 * 0.75 = 562.5, and the reverse has covered 437.5 units
// back from 1000, which is 562.5 too.
TEST_P(EaseMirror, ReverseRetracesTheCurve) {
    Node* other = Node::create();
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        m_node->setPosition(0, 0);
        ActionInterval* forward = easedMove();
        forward->startWithTarget(m_node);
        forward->update(1 - t);
        // A MoveBy reads its start position when it starts, so the node has to be at the far end
        // before startWithTarget.
        other->setPosition(kSpan, 0);
        ActionInterval* back = forward->reverse();
        ASSERT_NE(back, nullptr);
        back->startWithTarget(other);
        back->update(t);
        EXPECT_NEAR(other->getPositionX(), m_node->getPositionX(), 0.05) << "t=" << t;
    }
}

TEST_P(Ease, CloneEasesTheSame) {
    ActionInterval* eased = easedMove();
    // The copy is taken from an ease that has not started, and it alone is run.
    ActionInterval* copy = eased->clone();
    ASSERT_NE(copy, nullptr);
    copy->startWithTarget(m_node);
    copy->update(0.25f);
    EXPECT_NEAR(m_node->getPositionX(), kSpan * GetParam().at25, 0.01);
}

// Googletest needs names that are unique within the suite and made of letters, digits or
// underscores, so a new row's name must keep to that.
std::string caseName(const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Curves, Ease, ::testing::ValuesIn(kEaseCases), caseName);
INSTANTIATE_TEST_SUITE_P(Curves, EaseMirror, ::testing::ValuesIn(mirroredCases()), caseName);

using EaseTest = ActionTest;

TEST_F(EaseTest, RateEasesReverseIntoTheirCounterpart) {
    MoveBy* move = MoveBy::create(1, Vec2(kSpan, 0));
    ActionEase* in = EaseIn::create(move, 2.5f)->reverse();
    // Wraps a clone because the first ease already holds move; two eases should not drive one
    // inner action.
    ActionEase* out = EaseOut::create(move->clone(), 2.5f)->reverse();
    // The type checks are ASSERTs, so the static_casts below are not reached with a null or an
    // action of another kind.
    ASSERT_NE(dynamic_cast<EaseOut*>(in), nullptr);
    ASSERT_NE(dynamic_cast<EaseIn*>(out), nullptr);
    // The rate is carried over as 2.5, not turned into 1 / 2.5 = 0.4; the change of class alone
    // inverts the curve.
    EXPECT_EQ(static_cast<EaseRateAction*>(in)->getRate(), 2.5f);
    EXPECT_EQ(static_cast<EaseRateAction*>(out)->getRate(), 2.5f);
}

TEST_F(EaseTest, EaseStopsItsAction) {
    ProbeLog log;
    ASSERT_GT(runToEnd(EaseBounceOut::create(ProbeAction::create(0.1f, &log))), 0);
    EXPECT_EQ(log.starts, 1);
    EXPECT_EQ(log.stops, 1);
    // The inner action sees the eased time, and the last one it gets must be exactly 1.
    EXPECT_EQ(log.times.back(), 1);
}

TEST_F(EaseTest, BadArgumentsAreRefused) {
    // Functions rather than ready actions, so that each create call runs inside the loop, after
    // the log is cleared. The rows cover a missing inner action, a rate of zero or below, a period
    // of zero, and an inner action that repeats without end.
    const std::function<ActionInterval*()> refused[] = {
        [] { return EaseSineIn::create(nullptr); },
        [] { return EaseElasticOut::create(nullptr); },
        [] { return EaseIn::create(MoveBy::create(1, Vec2()), 0); },
        [] { return EaseInOut::create(MoveBy::create(1, Vec2()), -2); },
        [] { return EaseElasticIn::create(MoveBy::create(1, Vec2()), 0); },
        [] { return EaseBackOut::create(RepeatForever::create(MoveBy::create(1, Vec2()))); },
    };
    for (const auto& make : refused) {
        // Without this, a message from an earlier row would satisfy the check for a later one.
        logs().clear();
        EXPECT_EQ(make(), nullptr);
        EXPECT_TRUE(logs().contains("CHECKF("));
    }
}

}  // namespace
