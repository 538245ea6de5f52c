/*
 * Runs composed actions (sequences, spawns, repeats, speed changes, reversals, targeted and
 * self-removing actions) on nodes of a live scene and checks their order, timing, end state and
 * lifetime. Most tests hand an action to a node and step frames of 1/30 s, where the first frame
 * only starts the action at time zero, so a wait of n frames shows after n + 1 steps. Others call
 * startWithTarget, update or step directly to land on an exact point of the run. Callbacks and
 * probes report into locals of the test body, which the checks then read. Rules that hold for
 * several kinds of action are written once and driven from a table of cases.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "base/Ref.h"

using namespace engine;
using namespace action_tests;

namespace {

using CompositeTest = ActionTest;

// Only differences between two readings mean something, since the fixture has already stepped a
// frame before a test begins.
unsigned int frameNow() { return Director::getInstance()->getTotalFrames(); }

// --- Sequence -----------------------------------------------------------------------------------

TEST_F(CompositeTest, SequenceRunsInOrderWithInstantsAtTheirBoundaries) {
    std::vector<std::string> events;
    std::vector<unsigned int> frames;
    // Notes the node's x at the moment of the call, so the text shows both the order and how far
    // the move had got: "b@100" can only appear once the move has reached its end.
    auto at = [&](const char* name) {
        return CallFuncN::create([&events, &frames, name](Node* n) {
            events.push_back(std::string(name) + "@" + std::to_string(static_cast<int>(n->getPositionX())));
            frames.push_back(frameNow());
        });
    };
    // The closing nullptr ends the argument list. The instants add no time, so the total is 0.2 +
    // 0.1 = 0.3 s.
    Sequence* seq = Sequence::create(at("a"), MoveTo::create(0.2f, Vec2(100, 0)), at("b"), at("c"),
                                     DelayTime::create(0.1f), at("d"), nullptr);
    ASSERT_NE(seq, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.3f);
    ASSERT_GT(runToEnd(seq), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"a@10", "b@100", "c@100", "d@100"}));
    ASSERT_EQ(frames.size(), 4u);
    // "a" runs on the first frame, "b" and "c" on the frame the move ends (6 frames of 1/30 s
    // later), "d" when the wait is over.
    EXPECT_EQ(frames[1] - frames[0], 6u);
    EXPECT_EQ(frames[2], frames[1]);
    // The wait of 0.1 s is three frames of 1/30 s.
    EXPECT_EQ(frames[3] - frames[2], 3u);
}

// Each child must read the node when its own turn comes. Had all of them read it at the start of
// the sequence, MoveBy would end at (15, 25) instead of (105, 5).
TEST_F(CompositeTest, SequenceChildReadsItsStartStateOnItsTurn) {
    ASSERT_GT(runToEnd(Sequence::create(MoveTo::create(0.1f, Vec2(100, 0)), MoveBy::create(0.1f, Vec2(5, 5)),
                                        ScaleBy::create(0.1f, 2), ScaleBy::create(0.1f, 2), nullptr)),
              0);
    EXPECT_EQ(m_node->getPositionX(), 105);
    EXPECT_EQ(m_node->getPositionY(), 5);
    // The scale goes 1.5, 3, 6. Two scalings that both started from 1.5 would stop at 3.
    EXPECT_EQ(m_node->getScaleX(), kStartScale * 4);
}

// With a total duration of zero there is no time to share out between the children, yet each must
// still run, in order, within the first frame.
TEST_F(CompositeTest, SequenceOfInstantsRunsWholeInOneFrame) {
    std::vector<std::string> events;
    Sequence* seq = Sequence::create(mark(&events, "a"), mark(&events, "b"), Place::create(Vec2(1, 2)),
                                     mark(&events, "c"), nullptr);
    ASSERT_NE(seq, nullptr);
    EXPECT_EQ(seq->getDuration(), 0);
    EXPECT_EQ(runToEnd(seq), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(m_node->getPosition(), Vec2(1, 2));
}

// An empty list is valid input: it gives a real action that ends on its first frame, so callers
// that build lists need no special case. A null entry inside a vector is another matter and is
// refused, as the last suite shows.
TEST_F(CompositeTest, SequenceOfNoneOrOneAction) {
    Sequence* empty = Sequence::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(runToEnd(empty), 1);

    Sequence* fromEmptyList = Sequence::create(std::vector<FiniteTimeAction*>{});
    ASSERT_NE(fromEmptyList, nullptr);
    EXPECT_EQ(runToEnd(fromEmptyList), 1);

    Sequence* one = Sequence::create(MoveTo::create(0.25f, Vec2(-3, 4)), nullptr);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->getDuration(), 0.25f);
    ASSERT_GT(runToEnd(one), 0);
    EXPECT_EQ(m_node->getPosition(), Vec2(-3, 4));

    std::vector<std::string> events;
    Sequence* oneInstant = Sequence::create(std::vector<FiniteTimeAction*>{mark(&events, "only")});
    ASSERT_NE(oneInstant, nullptr);
    EXPECT_EQ(runToEnd(oneInstant), 1);
    EXPECT_EQ(events, std::vector<std::string>{"only"});
}

// The vector form takes no closing nullptr; the size of the list marks its end.
TEST_F(CompositeTest, SequenceFromVectorKeepsOrder) {
    std::vector<std::string> events;
    std::vector<FiniteTimeAction*> list = {mark(&events, "1"), DelayTime::create(0.05f), mark(&events, "2"),
                                           MoveBy::create(0.05f, Vec2(1, 0)), mark(&events, "3")};
    ASSERT_GT(runToEnd(Sequence::create(list)), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x + 1);
}

// Some instants of the two levels share a moment: "out1" and "in1" at time zero, "in2" and "out2"
// at the end of the wait. The order must then follow the nesting.
TEST_F(CompositeTest, SequenceInSequence) {
    std::vector<std::string> events;
    Sequence* inner = Sequence::create(mark(&events, "in1"), DelayTime::create(0.1f), mark(&events, "in2"), nullptr);
    Sequence* outer = Sequence::create(mark(&events, "out1"), inner, mark(&events, "out2"), nullptr);
    ASSERT_GT(runToEnd(outer), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"out1", "in1", "in2", "out2"}));
}

// Driven by hand to hit the boundary exactly: 0.5 of 0.4 s is where the first reversed child ends
// and the second has yet to move. The rotation is then 350 - 90 = 260 and x is still 10; at 1, x
// is 10 - 100 = -90.
TEST_F(CompositeTest, SequenceReverseRunsReversedChildrenBackwards) {
    Sequence* seq = Sequence::create(MoveBy::create(0.2f, Vec2(100, 0)), RotateBy::create(0.2f, 90), nullptr);
    Sequence* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    back->startWithTarget(m_node);
    back->update(0.5f);
    // The rotation comes back first, the move after.
    EXPECT_FLOAT_EQ(m_node->getRotation(), kStartRotation - 90);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x);
    back->update(1);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x - 100);
}

TEST_F(CompositeTest, SequenceStopsTheChildThatIsRunning) {
    ProbeLog first, second;
    Sequence* seq = Sequence::create(ProbeAction::create(0.2f, &first), ProbeAction::create(0.2f, &second), nullptr);
    seq->startWithTarget(m_node);
    // 0.25 of 0.4 s is 0.1 s, halfway through the first child, so the second must not have
    // started.
    seq->update(0.25f);
    EXPECT_EQ(first.starts, 1);
    EXPECT_EQ(second.starts, 0);
    // This jump crosses the boundary at 0.5 without landing on it. The first child must still get
    // its final time of 1 and its stop, and the second its start.
    seq->update(0.75f);
    EXPECT_EQ(first.stops, 1);
    EXPECT_EQ(first.times.back(), 1);
    EXPECT_EQ(second.starts, 1);
    seq->stop();
    EXPECT_EQ(second.stops, 1);
    // A repeated stop must not reach the children again, or a child's clean-up would run twice.
    seq->stop();
    EXPECT_EQ(second.stops, 1);
    EXPECT_EQ(first.stops, 1);
}

// Here the frames drive the sequence to its natural end, and its own hand-over between children
// and the final stop must not add up to two stops for one child.
TEST_F(CompositeTest, FinishedSequenceStopsEachChildOnce) {
    ProbeLog first, second;
    ASSERT_GT(runToEnd(Sequence::create(ProbeAction::create(0.1f, &first), ProbeAction::create(0.1f, &second), nullptr)),
              0);
    for (const ProbeLog* log : {&first, &second}) {
        EXPECT_EQ(log->starts, 1);
        EXPECT_EQ(log->stops, 1);
        EXPECT_EQ(log->times.back(), 1);
    }
}

// ReverseTime begins at the end state and works back to the start, so the middle of the sequence
// can be passed more than once. The instant there must still fire a single time, and both moves
// must be fully undone.
TEST_F(CompositeTest, ReversedSequenceRunsBackwardsWithoutRepeatingInstants) {
    std::vector<std::string> events;
    Sequence* seq = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), mark(&events, "mid"),
                                     MoveBy::create(0.1f, Vec2(0, 10)), nullptr);
    ASSERT_GT(runToEnd(ReverseTime::create(seq)), 0);
    EXPECT_EQ(events, std::vector<std::string>{"mid"});
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x);
    EXPECT_FLOAT_EQ(m_node->getPositionY(), kStartPos.y);
}

// --- Spawn --------------------------------------------------------------------------------------

TEST_F(CompositeTest, SpawnOfUnequalDurations) {
    // The spawn lasts as long as its longest child, 0.5 s. The instant child must fire once at the
    // start and not again while the others go on.
    std::vector<std::string> events;
    Spawn* spawn = Spawn::create(MoveTo::create(0.2f, Vec2(100, 0)), RotateTo::create(0.5f, 90),
                                 mark(&events, "call"), nullptr);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->getDuration(), 0.5f);
    m_node->runAction(spawn);
    stepFrames(7);  // the first frame plus 0.2 s
    EXPECT_EQ(m_node->getPosition(), Vec2(100, 0));
    // From 350 to 90 degrees the short way is 100 degrees through zero, so two fifths of the time
    // gives 30. The long way back would stand at 246 and fail here.
    EXPECT_GT(m_node->getRotation(), 0);
    EXPECT_LT(m_node->getRotation(), 90);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
    // Nine frames would cover the 0.3 s that remain; the surplus shows that nothing moves or fires
    // after the end.
    stepFrames(30);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->getPosition(), Vec2(100, 0));
    EXPECT_EQ(m_node->getRotation(), 90);
    EXPECT_EQ(events, std::vector<std::string>{"call"});
}

TEST_F(CompositeTest, SpawnOfNoneOrOneAction) {
    Spawn* empty = Spawn::create(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(runToEnd(empty), 1);
    Spawn* one = Spawn::create(std::vector<FiniteTimeAction*>{ScaleTo::create(0.1f, 3)});
    ASSERT_NE(one, nullptr);
    ASSERT_GT(runToEnd(one), 0);
    EXPECT_EQ(m_node->getScaleX(), 3);
}

// The short child ends a third of the way through, with six frames of the spawn still to run.
// Those frames must not update, stop or start it again.
TEST_F(CompositeTest, SpawnStopsEveryChildOnce) {
    ProbeLog shortOne, longOne;
    ASSERT_GT(runToEnd(Spawn::create(ProbeAction::create(0.1f, &shortOne), ProbeAction::create(0.3f, &longOne), nullptr)),
              0);
    for (const ProbeLog* log : {&shortOne, &longOne}) {
        EXPECT_EQ(log->starts, 1);
        EXPECT_EQ(log->stops, 1);
        EXPECT_EQ(log->times.back(), 1);
    }
    // The shorter one got its end once and was left alone after.
    EXPECT_EQ(std::count(shortOne.times.begin(), shortOne.times.end(), 1.0f), 1);
}

// Played backwards, the 0.1 s move belongs to the last 0.1 s of the 0.4 s, so it has to wait 0.3 s
// first. At half time, 0.2 s, only the rotation has changed, by 20 degrees. Without the wait the
// move would already be complete.
TEST_F(CompositeTest, SpawnReverseKeepsTheChildrenInStep) {
    Spawn* spawn = Spawn::create(MoveBy::create(0.1f, Vec2(100, 0)), RotateBy::create(0.4f, 40), nullptr);
    Spawn* back = spawn->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.4f);
    back->startWithTarget(m_node);
    back->update(0.5f);
    // In the reversed time the short move comes at the end.
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x);
    EXPECT_FLOAT_EQ(m_node->getRotation(), kStartRotation - 20);
    back->update(1);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), kStartPos.x - 100);
    EXPECT_FLOAT_EQ(m_node->getRotation(), kStartRotation - 40);
}

// --- Repeat -------------------------------------------------------------------------------------

struct RepeatCase {
    // Becomes part of the test's name, so it must be unique within the table and use only letters,
    // digits and underscores.
    const char* name;
    // Zero is allowed and means that the child does not run at all.
    unsigned int times;
    bool instant;      // the repeated action takes no time
    bool oneLongStep;  // drive with one step longer than the whole repeat
};

// Crosses timed and instant bodies with both ways of driving them, then adds the edge counts zero
// and one.
const RepeatCase kRepeatCases[] = {
    {"TimedByFrames", 5, false, false}, {"TimedInOneStep", 5, false, true}, {"InstantByFrames", 4, true, false},
    {"InstantInOneStep", 4, true, true}, {"ZeroTimes", 0, false, false},   {"Once", 1, false, false},
};

// TEST_P needs a fixture that carries the case; this one adds it to the shared scene and node.
class RepeatCount : public ActionTest, public ::testing::WithParamInterface<RepeatCase> {};

// The count must not depend on how time is cut up. A timed body lasts 0.05 s, one and a half
// frames, so every other run ends between two frames; with one long step all five runs end inside
// the same step.
TEST_P(RepeatCount, ChildRunsExactlyTheGivenTimes) {
    const RepeatCase& c = GetParam();
    int calls = 0;
    CallFunc* call = CallFunc::create([&calls] { ++calls; });
    // The cast gives both branches a common type, as CallFunc and Sequence pointers do not convert
    // to each other.
    FiniteTimeAction* body = c.instant ? static_cast<FiniteTimeAction*>(call)
                                       : Sequence::create(DelayTime::create(0.05f), call, nullptr);
    Repeat* repeat = Repeat::create(body, c.times);
    ASSERT_NE(repeat, nullptr);
    if (c.oneLongStep) {
        repeat->startWithTarget(m_node);
        // The first step opens the run at time zero, just as the first frame does elsewhere. Only
        // then does the step of 100 count as elapsed time and cover the whole 0.25 s.
        repeat->step(0);
        repeat->step(100);
        EXPECT_TRUE(repeat->isDone());
        // Stopped by hand, because this action was never given to the node and nobody else would
        // do it.
        repeat->stop();
    } else {
        ASSERT_GT(runToEnd(repeat), 0);
    }
    EXPECT_EQ(calls, static_cast<int>(c.times));
    // Further frames must not bring a finished repeat back to life.
    stepFrames(10);
    EXPECT_EQ(calls, static_cast<int>(c.times));
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatCount, ::testing::ValuesIn(kRepeatCases),
                         [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST_F(CompositeTest, RepeatRestartsItsChildEachTime) {
    ProbeLog log;
    ASSERT_GT(runToEnd(Repeat::create(ProbeAction::create(0.1f, &log), 3)), 0);
    EXPECT_EQ(log.starts, 3);
    EXPECT_EQ(log.stops, 3);
    // Each run must reach exactly 1 once: a missing final time would leave a run short, a doubled
    // one would repeat the last step.
    EXPECT_EQ(std::count(log.times.begin(), log.times.end(), 1.0f), 3);

    // Each run reads its start again: relative moves add up.
    ASSERT_GT(runToEnd(Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3)), 0);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x + 30);
}

// The reverse is taken before the repeat has run, so it can rest only on the description, not on
// progress. Three moves of +10 and three of -10 bring x back to 10.
TEST_F(CompositeTest, RepeatReverseRepeatsTheReverse) {
    Repeat* repeat = Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3);
    ASSERT_GT(runToEnd(Sequence::create(repeat, repeat->reverse(), nullptr)), 0);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x);
}

// --- RepeatForever ------------------------------------------------------------------------------

TEST_F(CompositeTest, RepeatForeverRunsUntilStopped) {
    int calls = 0;
    m_node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; }), nullptr)));
    // One second holds ten waits of 0.1 s, hence ten calls.
    stepFrames(31);  // the first frame, then one second
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 1u);
    m_node->stopAllActions();
    stepFrames(10);
    EXPECT_EQ(calls, 10);
}

// A body without duration uses up no time, so restarting it for as long as time remains would
// never end. One run per frame is the limit, and the first frame counts too: five frames, five
// calls.
TEST_F(CompositeTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    int calls = 0;
    m_node->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&calls] { ++calls; }), nullptr)));
    stepFrames(5);
    EXPECT_EQ(calls, 5);
}

TEST_F(CompositeTest, RepeatForeverRestartsFromTheNewState) {
    ProbeLog log;
    m_node->runAction(RepeatForever::create(ProbeAction::create(0.1f, &log)));
    m_node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(10, 0))));
    stepFrames(31);
    // A run that ends is followed by the next one in the same frame. After 1 s ten runs are over
    // and the eleventh has just started, which gives one start more than stops.
    EXPECT_EQ(log.starts, 11);
    EXPECT_EQ(log.stops, 10);
    // Each run adds its 10 to where the last one ended. The tolerance allows for a tiny remainder
    // of time carried into the eleventh run.
    EXPECT_NEAR(m_node->getPositionX(), kStartPos.x + 100, 1e-3);
}

// --- Speed --------------------------------------------------------------------------------------

TEST_F(CompositeTest, SpeedScalesTime) {
    // The second node starts at the origin, so its x is the distance moved.
    Node* slow = Node::create();
    m_scene->addChild(slow);
    m_node->runAction(Speed::create(MoveBy::create(0.5f, Vec2(300, 0)), 2));
    Speed* slowSpeed = Speed::create(MoveBy::create(0.5f, Vec2(300, 0)), 0.5f);
    slow->runAction(slowSpeed);
    stepFrames(9);  // the first frame, then 8/30 s: the 0.5 s move at double speed is over
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x + 300);
    // At half speed 8/30 s count as 4/30 s of the 0.5 s move, which gives x = 80.
    EXPECT_NEAR(slow->getPositionX(), 300 * (8.0f / 30 * 0.5f) / 0.5f, 1e-3);
    EXPECT_EQ(slow->getNumberOfRunningActions(), 1u);
    // The speed may change while the action runs. The next frame counts as 100/30, about 3.3 s,
    // far past the end, yet x must stop at 300 and not overshoot.
    slowSpeed->setSpeed(100);
    stepFrames(1);
    EXPECT_EQ(slow->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(slow->getPositionX(), 300);
}

// Speed accepts an endless action, unlike Sequence, Spawn and Repeat, and is then endless itself.
TEST_F(CompositeTest, SpeedOfRepeatForever) {
    int calls = 0;
    Speed* fast = Speed::create(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&calls] { ++calls; }), nullptr)),
        2);
    m_node->runAction(fast);
    stepFrames(31);
    // One second at double speed holds 20 waits of 0.1 s. The last falls right on the final frame,
    // where rounding may push it to the next, so 19 passes too.
    EXPECT_GE(calls, 19);
    EXPECT_LE(calls, 20);
    EXPECT_FALSE(fast->isDone());
}

TEST_F(CompositeTest, SpeedCloneAndReverseKeepTheSpeed) {
    Speed* speed = Speed::create(MoveBy::create(0.5f, Vec2(30, 0)), 3);
    Speed* copy = speed->clone();
    Speed* back = speed->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(copy->getSpeed(), 3);
    EXPECT_EQ(back->getSpeed(), 3);
    Node* other = Node::create();
    m_scene->addChild(other);
    m_node->runAction(copy);
    other->runAction(back);
    // Six frames at triple speed count as 0.6 s, enough for the 0.5 s move; at normal speed both
    // nodes would still be under way.
    stepFrames(7);  // the first frame, then 0.5 s at triple speed
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x + 30);
    EXPECT_EQ(other->getPositionX(), -30);
}

// --- ReverseTime, TargetedAction ----------------------------------------------------------------

TEST_F(CompositeTest, ReverseTimeRunsFromTheEndStateBack) {
    m_node->runAction(ReverseTime::create(MoveBy::create(0.3f, Vec2(30, 0))));
    // Time zero is the end once reversed, so the first frame already puts the node at x = 40.
    stepFrames(1);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x + 30);
    stepFrames(20);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(m_node->getPositionX(), kStartPos.x);
}

TEST_F(CompositeTest, TargetedActionMovesTheOtherNodeAndKeepsItAlive) {
    int deaths = 0, overrideCalls = 0;
    ProbeNode* other = ProbeNode::create(&deaths, &overrideCalls);
    m_scene->addChild(other);
    // A value the move cannot produce, so a callback that never ran would show.
    Vec2 otherAtEnd(-1, -1);
    // The callback copies the position while the sequence still holds the other node; once the
    // sequence is gone, so is the node, and it can no longer be asked.
    m_node->runAction(Sequence::create(TargetedAction::create(other, MoveTo::create(0.2f, Vec2(500, 0))),
                                       CallFunc::create([&] { otherAtEnd = other->getPosition(); }), nullptr));
    stepFrames(2);
    // The scene lets go of it; the running action still holds it.
    other->removeFromParentAndCleanup(true);
    // Clean-up stops the actions that run on the removed node, but this one runs on m_node and
    // goes on. Four frames in, 0.1 s of the 0.2 s have passed and x is about 250.
    stepFrames(2);
    EXPECT_EQ(deaths, 0);
    EXPECT_GT(other->getPositionX(), 0);
    stepFrames(10);
    EXPECT_EQ(otherAtEnd, Vec2(500, 0));
    // The node that carries the action must stay where it was.
    EXPECT_EQ(m_node->getPosition(), kStartPos);
    // It went with the finished action.
    EXPECT_EQ(deaths, 1);
    // Removal with an explicit clean-up flag must not pass through the overridable
    // removeFromParent.
    EXPECT_EQ(overrideCalls, 0);
}

// --- removal and clean-up -----------------------------------------------------------------------

struct RemovalCase {
    const char* name;
    // Gets the node for removers that have to capture it; the others learn their target from the
    // running action.
    std::function<FiniteTimeAction*(Node*)> remover;
};

const RemovalCase kRemovalCases[] = {
    {"RemoveSelf", [](Node*) { return RemoveSelf::create(); }},
    {"CallFuncN", [](Node*) { return CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }); }},
    {"CallFunc", [](Node* node) { return CallFunc::create([node] { node->removeFromParentAndCleanup(true); }); }},
};

class SelfRemoval : public ActionTest, public ::testing::WithParamInterface<RemovalCase> {};

// The scene holds the only lasting reference, so the removal drops the node in the middle of
// stepping its own action. Node and action must survive until that step has returned.
TEST_P(SelfRemoval, CallInsideASequenceRemovesItsOwnNode) {
    int deaths = 0, overrideCalls = 0;
    ProbeNode* node = ProbeNode::create(&deaths, &overrideCalls);
    m_scene->addChild(node);
    std::vector<std::string> events;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), GetParam().remover(node),
                                     DelayTime::create(0.1f), mark(&events, "after"), nullptr));
    // A second action on the same node must go as well, although it is not the one that caused the
    // removal.
    node->runAction(RepeatForever::create(RotateBy::create(0.1f, 5)));
    stepFrames(1);
    ASSERT_EQ(m_scene->getChildrenCount(), 2u);
    // The move takes three frames after the first, so the remover runs on the last of these.
    stepFrames(3);
    // Removed with clean-up: the node died once, at the end of the frame, with its actions.
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(overrideCalls, 0);
    stepFrames(10);
    EXPECT_EQ(deaths, 1);
    // The wait and the mark behind the remover belong to a dropped sequence and must not run, even
    // with ten more frames to do so.
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SelfRemoval, ::testing::ValuesIn(kRemovalCases),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST_F(CompositeTest, NodeHeldElsewhereSurvivesItsRemovalWithoutActions) {
    // The extra reference keeps the node readable after the scene drops it, and the release at the
    // end of the test pairs with it.
    m_node->retain();
    m_node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(), nullptr));
    m_node->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(10, 0))));
    // The wait of 0.05 s is over on the third frame; from then on the endless move must be stopped
    // too, though the node itself lives on.
    stepFrames(5);
    EXPECT_EQ(m_node->getParent(), nullptr);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    Vec2 where = m_node->getPosition();
    stepFrames(5);
    EXPECT_EQ(m_node->getPosition(), where);
    m_node->release();
}

TEST_F(CompositeTest, CleanUpStopsTheActionsOfTheSubtree) {
    Node* child = Node::create();
    m_node->addChild(child);
    m_node->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    child->runAction(MoveBy::create(1, Vec2(100, 0)));
    // The fade is still waiting when the clean-up comes. Had it been left running, the 30 later
    // frames would be enough to take the opacity to 0.
    child->runAction(Sequence::create(DelayTime::create(0.5f), FadeOut::create(0.5f), nullptr));
    stepFrames(3);
    // Keeps the node, and through it the child, alive for the checks after the removal.
    m_node->retain();
    m_scene->removeChild(m_node, true);
    EXPECT_EQ(m_node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    float rotation = m_node->getRotation();
    Vec2 where = child->getPosition();
    stepFrames(30);
    EXPECT_EQ(m_node->getRotation(), rotation);
    EXPECT_EQ(child->getPosition(), where);
    EXPECT_EQ(child->getOpacity(), 255);
    m_node->release();
}

// --- clone --------------------------------------------------------------------------------------

struct CloneCase {
    const char* name;
    // Makes the action inside the test, since the table is built before the fixture has set
    // anything up.
    std::function<Action*()> make;
};

// Between them the cases change position, scale, rotation, opacity and colour, the state compared
// at the end.
const CloneCase kCloneCases[] = {
    {"Sequence", [] { return Sequence::create(MoveBy::create(0.1f, Vec2(5, 6)), ScaleTo::create(0.1f, 2), nullptr); }},
    {"Spawn", [] { return Spawn::create(JumpBy::create(0.2f, Vec2(5, 0), 9, 2), TintTo::create(0.1f, 9, 8, 7), nullptr); }},
    {"Repeat", [] { return Repeat::create(RotateBy::create(0.05f, 7), 3); }},
    {"Ease", [] { return EaseBackOut::create(MoveTo::create(0.2f, Vec2(40, 50))); }},
    {"Speed", [] { return Speed::create(BezierBy::create(0.2f, BezierConfig{Vec2(9, 9), Vec2(0, 9), Vec2(9, 0)}), 2); }},
    {"ReverseTime", [] { return ReverseTime::create(FadeTo::create(0.1f, 3)); }},
    {"Orbit", [] { return OrbitCamera::create(0.1f, 1, 0, 0, 60, 0, 0); }},
};

class CloneRun : public ActionTest, public ::testing::WithParamInterface<CloneCase> {};

// The twin starts in the same state as the fixture's node, so equal actions must lead to equal
// results, compared without tolerance.
TEST_P(CloneRun, CloneOfARunningActionDoesTheSameOnAnotherNode) {
    Node* twin = Node::create();
    twin->setPosition(kStartPos);
    twin->setScale(kStartScale);
    twin->setRotation(kStartRotation);
    twin->setOpacity(kStartOpacity);
    twin->setColor(kStartColor);
    m_scene->addChild(twin);
    Action* original = GetParam().make();
    m_node->runAction(original);
    // Two frames are 1/30 s of running, less than the shortest case of 0.1 s. The original is thus
    // under way and still held by its node when it is cloned, and the copy must begin from zero
    // and not take over that progress.
    stepFrames(2);
    Action* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    ASSERT_GT(runToEnd(copy, twin), 0);
    // The original was started first and also advances while the copy runs; these frames leave
    // both well past their end.
    stepFrames(30);
    EXPECT_EQ(twin->getPosition(), m_node->getPosition());
    EXPECT_EQ(twin->getScaleX(), m_node->getScaleX());
    EXPECT_EQ(twin->getScaleY(), m_node->getScaleY());
    EXPECT_EQ(twin->getRotation(), m_node->getRotation());
    EXPECT_EQ(twin->getOpacity(), m_node->getOpacity());
    EXPECT_EQ(twin->getColor(), m_node->getColor());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CloneRun, ::testing::ValuesIn(kCloneCases),
                         [](const ::testing::TestParamInfo<CloneCase>& info) { return std::string(info.param.name); });

// --- refused input ------------------------------------------------------------------------------

struct RefusedCase {
    const char* name;
    std::function<Action*()> make;
};

// An endless action has no duration to share out or repeat. Its type still fits where a finite
// action is expected, so the refusal has to happen when the outer action is created.
ActionInterval* forever() { return RepeatForever::create(RotateBy::create(1, 1)); }

// A null at the very end of an argument list only closes it, but one in the middle, such as a
// JumpBy that failed on -1 jumps, must refuse the whole sequence. Otherwise the actions behind it
// would be lost without a word.
const RefusedCase kRefusedCases[] = {
    {"SequenceNullInVector", [] { return Sequence::create({MoveBy::create(1, Vec2()), nullptr}); }},
    {"SequenceWithAFailedChild",
     [] { return Sequence::create(MoveBy::create(1, Vec2()), JumpBy::create(1, Vec2(), 1, -1), DelayTime::create(1), nullptr); }},
    {"SequenceOfForever", [] { return Sequence::create(DelayTime::create(1), forever(), nullptr); }},
    {"SpawnNullInVector", [] { return Spawn::create(std::vector<FiniteTimeAction*>{nullptr}); }},
    {"SpawnOfForever", [] { return Spawn::create(forever(), nullptr); }},
    {"RepeatNull", [] { return Repeat::create(nullptr, 3); }},
    {"RepeatOfForever", [] { return Repeat::create(forever(), 3); }},
    {"RepeatForeverNull", [] { return RepeatForever::create(nullptr); }},
    {"SpeedNull", [] { return Speed::create(nullptr, 2); }},
    {"ReverseTimeNull", [] { return ReverseTime::create(nullptr); }},
    {"TargetedNullTarget", [] { return TargetedAction::create(nullptr, DelayTime::create(1)); }},
    {"TargetedNullAction", [] { return TargetedAction::create(Node::create(), nullptr); }},
};

class Refused : public ActionTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, CreateAnswersNullAndLogs) {
    EXPECT_EQ(GetParam().make(), nullptr);
    // A null result alone would leave the caller guessing, so the refusal must also appear in the
    // log.
    EXPECT_TRUE(logs().contains("CHECKF("));
    stepFrames(1);  // whatever was handed in goes with the pool
}

INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

}  // namespace
