/*
 * Tests how the Director switches scenes, pauses its timers and maps window points to design
 * coordinates. The scene tests use TracingScene, which writes its life-cycle steps into the
 * fixture's m_events through g_events, so the order of the steps can be compared as a list. Scene
 * changes are requested first and take effect during the next stepped frame, which is why a
 * stepFrames call follows each request.
 */
#include <string>
#include <vector>

#include "app/Director.h"
#include "app/Scheduler.h"
#include "scene/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// Points to the current fixture's m_events while a test runs and is null otherwise.
std::vector<std::string>* g_events = nullptr;

// A scene that reports its life cycle.
class TracingScene : public Scene {
public:
    static TracingScene* create(const std::string& name) {
        auto* s = new TracingScene();
        s->init();
        s->setName(name);
        s->autorelease();
        return s;
    }
    ~TracingScene() override {
        // The check covers a scene destroyed while no test is recording. getName still works here
        // because the base class is destroyed after this body.
        if (g_events) g_events->push_back(getName() + ":dtor");
    }
    void onEnter() override {
        Scene::onEnter();
        // Recorded after the base call, so an entry means that the step is done. The pointer is
        // used unchecked: a scene may enter, exit or be cleaned up only while g_events is set.
        g_events->push_back(getName() + ":enter");
    }
    void onExit() override {
        Scene::onExit();
        g_events->push_back(getName() + ":exit");
    }
    void cleanup() override {
        Scene::cleanup();
        g_events->push_back(getName() + ":cleanup");
    }
};

class DirectorTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        g_events = &m_events;
    }
    void TearDown() override {
        // The base tear-down comes first, so that scenes that go away during it can still record
        // into m_events.
        World::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> m_events;
};

TEST_F(DirectorTest, SceneSwitchTakesEffectAfterTheFramesSchedulerStep) {
    Director* d = Director::getInstance();
    d->runWithScene(TracingScene::create("login"));
    EXPECT_EQ(d->getRunningScene(), nullptr);
    stepFrames(1);
    ASSERT_NE(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getRunningScene()->getName(), "login");

    // Code running in this frame's timers still sees the old scene.
    std::string seenInTimer;
    // The timer has no delay, so it fires in the next stepped frame, while the locals it captures
    // by reference still exist.
    d->getScheduler()->scheduleOnce(
        [&](float) {
            d->replaceScene(TracingScene::create("main"));
            seenInTimer = d->getRunningScene()->getName();
        },
        this, 0, "switch");
    // Drops the entries from login's own start, so that the list below holds the switch alone.
    m_events.clear();
    stepFrames(1);
    EXPECT_EQ(seenInTimer, "login");
    EXPECT_EQ(d->getRunningScene()->getName(), "main");
    // The old scene is left, cleaned up and destroyed before the new one enters, so the two do not
    // overlap.
    EXPECT_EQ(m_events, (std::vector<std::string>{"login:exit", "login:cleanup", "login:dtor", "main:enter"}));
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneBelowAlive) {
    Director* d = Director::getInstance();
    d->runWithScene(TracingScene::create("main"));
    stepFrames(1);
    d->pushScene(TracingScene::create("battle"));
    stepFrames(1);
    EXPECT_EQ(d->getRunningScene()->getName(), "battle");
    EXPECT_EQ(d->getSceneCount(), 2u);
    // Clears what the push recorded; the list below shows the pop alone, in which main enters
    // again.
    m_events.clear();
    d->popScene();
    stepFrames(1);
    EXPECT_EQ(d->getRunningScene()->getName(), "main");
    EXPECT_EQ(m_events, (std::vector<std::string>{"battle:exit", "battle:cleanup", "battle:dtor", "main:enter"}));
}

TEST_F(DirectorTest, PopOfTheLastSceneEndsTheLoop) {
    Director* d = Director::getInstance();
    d->runWithScene(TracingScene::create("only"));
    stepFrames(1);
    d->popScene();
    stepFrames(1);
    // With no scene left, the director marks itself as ending once the frame has run.
    EXPECT_TRUE(d->isEnding());
}

TEST_F(DirectorTest, BackgroundStopsTimersAndForegroundRestartsThem) {
    Director* d = Director::getInstance();
    int runs = 0;
    d->getScheduler()->schedule([&](float) { ++runs; }, this, 0, false, "t");
    d->stopAnimation();
    stepFrames(5);
    EXPECT_EQ(runs, 0);
    d->startAnimation();
    stepFrames(5);
    // An interval of 0 means one run per frame. The five frames spent in the background are not
    // made up for, or the count would be 10.
    EXPECT_EQ(runs, 5);
}

TEST_F(DirectorTest, DesignResolutionIsStretchedOntoTheFrame) {
    GLView* v = Director::getInstance()->getOpenGLView();
    v->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
    v->setFrameSize(540, 480);
    Vec2 p = v->frameToDesign(270, 0);  // top middle of the window
    // The axes stretch separately: 1080 / 540 = 2 turns 270 into 540. Window y counts down from
    // the top and design y up from the bottom, so 0 becomes 1920.
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 1920);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1080, 1920));
}

}  // namespace
