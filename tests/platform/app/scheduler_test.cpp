/*
 * Steps a World a fixed number of frames and checks how often, in what order and on which frame
 * the engine's scheduler ran its callbacks. A table of timers covers the arithmetic of interval,
 * repeat and delay; the single tests cover replacing a key, nesting, ordering, pausing, nodes in
 * scenes and tasks posted from another thread. The expected counts fit frames of a thirtieth of a
 * second, so 30 frames make one second. Callbacks write to locals of the test body by reference,
 * so frames must be stepped while those locals are alive.
 */
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "app/Director.h"
#include "app/Scheduler.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

class SchedulerTest : public World {
protected:
    Scheduler* sched() { return Director::getInstance()->getScheduler(); }
    int m_target = 0;  // any address works as a target
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the runs after the first one: 2 gives three runs and 0 gives one.
    unsigned int repeat;
    // Seconds before the first run: 0.5 is not reached after 14 frames but is after 15.
    float delay;
    int frames;
    int expectedRuns;
};

class TimerTable : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTable, RunsTheExpectedNumberOfTimes) {
    const TimerCase& c = GetParam();
    int runs = 0;
    sched()->schedule([&](float) { ++runs; }, &m_target, c.interval, c.repeat, c.delay, false, "k");
    stepFrames(c.frames);
    EXPECT_EQ(runs, c.expectedRuns) << c.name;
}

// In the last row the delay takes the place of the first interval: runs come at frames 30 and 60,
// where adding the two would give one run. The minute timer steps 3600 frames, or 120 seconds, so
// the added-up frame times must not drift by a frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerTable,
    ::testing::Values(
        TimerCase{"every frame", 0, kRepeatForever, 0, 10, 10},
        TimerCase{"one second, 30 frames", 1.0f, kRepeatForever, 0, 30, 1},
        TimerCase{"one second, 29 frames", 1.0f, kRepeatForever, 0, 29, 0},
        TimerCase{"one second, 90 frames keeps cadence", 1.0f, kRepeatForever, 0, 90, 3},
        TimerCase{"minute timer over two minutes", 60.0f, kRepeatForever, 0, 3600, 2},
        TimerCase{"repeat 2 means three runs", 0, 2, 0, 10, 3},
        TimerCase{"once after 0.5 s delay", 0, 0, 0.5f, 14, 0},
        TimerCase{"once after 0.5 s delay, reached", 0, 0, 0.5f, 15, 1},
        TimerCase{"once after 0.5 s delay, never again", 0, 0, 0.5f, 100, 1},
        TimerCase{"delay then interval", 1.0f, kRepeatForever, 1.0f, 60, 2}),
    [](const ::testing::TestParamInfo<TimerCase>& i) {
        std::string n = i.param.name;
        // GoogleTest takes letters, digits and underscores in a case name, so "every frame"
        // becomes "every_frame". Two names that differ in punctuation alone would collide.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST_F(SchedulerTest, SchedulingAnExistingKeyUpdatesItInPlace) {
    std::vector<std::string> order;
    int other = 0;
    sched()->schedule([&](float) { order.push_back("a"); }, &m_target, 0, false, "a");
    sched()->schedule([&](float) { order.push_back("b"); }, &other, 0, false, "b");
    // Same target and key as the first call: the callback is swapped but the timer keeps its place
    // before "b".
    sched()->schedule([&](float) { order.push_back("a2"); }, &m_target, 0, false, "a");
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a2", "b"}));
}

TEST_F(SchedulerTest, OneShotScheduledDuringAFrameRunsOnTheNextFrame) {
    int runs = 0;
    // The inner timer has no delay, yet it must wait for frame 2 because it is added while frame 1
    // is running its timers.
    sched()->scheduleOnce(
        [&](float) { sched()->scheduleOnce([&](float) { ++runs; }, &m_target, 0, "inner"); }, &m_target, 0, "outer");
    stepFrames(1);
    EXPECT_EQ(runs, 0);
    stepFrames(1);
    EXPECT_EQ(runs, 1);
    stepFrames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInSchedulingOrder) {
    std::vector<std::string> order;
    int a = 0, b = 0, c = 0;
    // Scheduled first but expected third, since updates go before timers whatever the order of the
    // calls; among updates the lower number goes first, -3 before 5.
    sched()->schedule([&](float) { order.push_back("timer1"); }, &a, 0, false, "t1");
    sched()->scheduleUpdate(&b, 5, false, [&](float) { order.push_back("update5"); });
    sched()->scheduleUpdate(&c, -3, false, [&](float) { order.push_back("update-3"); });
    sched()->schedule([&](float) { order.push_back("timer2"); }, &b, 0, false, "t2");
    stepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"update-3", "update5", "timer1", "timer2"}));
}

TEST_F(SchedulerTest, PausedTargetsDoNotAdvanceAndUnscheduleDuringRunIsSafe) {
    int runs = 0;
    sched()->schedule([&](float) { ++runs; }, &m_target, 0, true, "k");
    stepFrames(3);
    EXPECT_EQ(runs, 0);
    sched()->resumeTarget(&m_target);
    // Reuses key "k", so this callback replaces the counting one. It removes its own timer while
    // running: the first of the three frames counts, the other two find nothing.
    sched()->schedule(
        [&](float) {
            ++runs;
            sched()->unscheduleAllForTarget(&m_target);
        },
        &m_target, 0, false, "k");
    stepFrames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(sched()->isScheduled("k", &m_target));
}

TEST_F(SchedulerTest, NodeCallbacksRunOnlyWhileTheNodeIsOnARunningScene) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Node* node = Node::create();
    // The test's own reference keeps the node alive after the scene lets go of it; the release at
    // the end pairs with it.
    node->retain();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0, "tick");
    stepFrames(2);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    stepFrames(2);
    EXPECT_EQ(runs, 2);
    node->removeFromParentAndCleanup(false);  // no clean-up: paused, not unscheduled
    stepFrames(2);
    EXPECT_EQ(runs, 2);
    node->release();
}

TEST_F(SchedulerTest, TasksFromOtherThreadsRunOnTheMainThreadAtTheStartOfTheNextFrame) {
    std::vector<int> seen;
    std::thread worker([&] {
        // The index is captured by value because the task runs long after the loop has moved on.
        for (int i = 0; i < 3; ++i) sched()->runOnMainThread([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(sched()->pendingMainThreadTasks(), 3u);
    stepFrames(1);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

}  // namespace
