// Frame animation: frame timing, loops, start delay, run-time limit, restore, callbacks, and the
// self-removing sprite configured from "frame_animate.csv".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/FrameAnimate.h"
#include "Global/SpriteFrameAnimate.h"
#include "app/Director.h"
#include "files/FileUtils.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "support/Harness.h"

#include <filesystem>

using engine::Rect;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

// Four frames told apart by the x of their rectangle (0, 10, 20, 30); the sprite starts on 100.
class FrameAnimateTest : public testing_support::World {
protected:
    // The start frame sits at 100, a value none of the four frames has, so a reading of 100 means
    // that no frame has been shown yet or that the sprite was put back.
    void SetUp() override {
        World::SetUp();
        for (int i = 0; i < 4; ++i) frames.push_back(SpriteFrame::create("pictures/frame_1.png", Rect(i * 10.f, 0, 10, 10)));
        sprite = Sprite::createWithSpriteFrame(SpriteFrame::create("pictures/frame_1.png", Rect(100, 0, 10, 10)));
    }
    int shown() const { return static_cast<int>(sprite->getTextureRect().origin.x); }
    // One loop lasts 0.4 s, four frames of 0.1 s. The callbacks capture the fixture and only
    // count, so a test can tell how many frames were put up and whether the end was reported once.
    FrameAnimate* make(unsigned loops, bool restore = false) {
        FrameAnimation* animation = FrameAnimation::create(frames, 0.1f, loops);
        EXPECT_NE(animation, nullptr);
        animation->setRestoreOriginalFrame(restore);
        FrameAnimate* action = FrameAnimate::create(animation);
        action->setAnimateUpdateCallback([this](FrameAnimate*) { ++updates; });
        action->setAnimateStopCallback([this](FrameAnimate*) { ++stops; });
        return action;
    }
    // Steps of 0.1 s after the first: what the sprite shows after each, until the action is done.
    std::vector<int> play(FrameAnimate* action, int maxSteps = 40) {
        // The loop drives the action by hand, without a scene, so step i stands at exactly 0.1 * i
        // seconds. maxSteps keeps a forever animation without a limit from hanging the test.
        std::vector<int> seen;
        action->startWithTarget(sprite);
        for (int i = 0; i < maxSteps && !action->isDone(); ++i) {
            // The first step passes no time, which records the frame due at time 0.
            action->step(i == 0 ? 0.0f : 0.1f);
            seen.push_back(shown());
        }
        // The stop comes after the last reading, so whatever it restores is not in the returned
        // list; a test has to call shown() to see it.
        action->stop();
        return seen;
    }

    std::vector<SpriteFrame*> frames;
    Sprite* sprite = nullptr;
    int updates = 0, stops = 0;
};

TEST_F(FrameAnimateTest, ShowsEveryFrameOncePerLoopThenEnds) {
    FrameAnimate* action = make(2);
    EXPECT_FLOAT_EQ(action->getDuration(), 0.8f);
    // Nine readings, from 0.0 to 0.8 s. The ninth reaches the duration and only ends the action,
    // so 30 appears twice while the update count stays at eight.
    EXPECT_EQ(play(action), std::vector<int>({0, 10, 20, 30, 0, 10, 20, 30, 30}));
    EXPECT_EQ(action->getExecutedLoops(), 2u);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(stops, 1);
}

TEST_F(FrameAnimateTest, StartDelayShowsNothingThenRestoresTheFirstFrame) {
    FrameAnimate* action = make(1, true);
    action->setDelayStart(0.25f);
    // The steps at 0.0, 0.1 and 0.2 s lie inside the delay and leave the sprite on 100. At 0.3 s
    // the first frame appears, and the step at 0.7 s passes the end at 0.25 + 0.4 s.
    EXPECT_EQ(play(action), std::vector<int>({100, 100, 100, 0, 10, 20, 30, 30}));
    EXPECT_EQ(shown(), 100);  // put back at the stop
    EXPECT_EQ(stops, 1);
}

TEST_F(FrameAnimateTest, RunTimeLimitEndsAForeverAnimation) {
    FrameAnimate* action = make(FrameAnimation::kLoopsForever);
    action->setIsLimitExecute(true);
    // The four frames are due at 0.0 to 0.3 s. The step at 0.4 s is beyond 0.35 s, so the action
    // ends on 30 instead of starting the next loop with 0.
    action->setLimitExecuteTimes(0.35f);
    EXPECT_EQ(play(action), std::vector<int>({0, 10, 20, 30, 30}));
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(stops, 1);
}

TEST_F(FrameAnimateTest, ReversePlaysTheFramesBackwards) {
    FrameAnimate* action = make(1);
    // Only the reversed action is played, so the counted stop must come from callbacks that
    // reverse() carried over from the original.
    FrameAnimate* back = action->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(play(back), std::vector<int>({30, 20, 10, 0, 0}));
    EXPECT_EQ(stops, 1);  // the callbacks come along
}

// Each bad input gives null at creation: no animation, an empty frame list, a frame time of zero,
// and a list with a null entry behind a good one.
TEST_F(FrameAnimateTest, RefusesAnimationsWithoutFramesOrTime) {
    EXPECT_EQ(FrameAnimate::create(nullptr), nullptr);
    EXPECT_EQ(FrameAnimation::create({}, 0.1f), nullptr);
    EXPECT_EQ(FrameAnimation::create(frames, 0), nullptr);
    EXPECT_EQ(FrameAnimation::create({frames[0], nullptr}, 0.1f), nullptr);
}

// The sample row 1 ("levelup", frames 1..4 of 100 ms, twice) with a few more of our own.
class SpriteFrameAnimateTest : public testing_support::TableWorld {
protected:
    void SetUp() override {
        TableWorld::SetUp();
        std::map<std::string, std::string> members = packagedConfigMembers();
        std::string& rows = members["frame_animate.csv"];
        // Without this line break the first added row would be glued to the last packaged one, and
        // both would be misread.
        if (!rows.empty() && rows.back() != '\n') rows += "\n";
        // The columns are id, sheet, first and last frame, milliseconds per frame, loops (0 is
        // forever), restore flag, scale in ten-thousandths, start delay in milliseconds and
        // run-time limit in seconds. Rows 3, 4 and 6 are unusable on purpose: an empty frame
        // range, no frame time and a sheet that does not exist.
        rows += "3,levelup,5,5,100,1,0,10000,0,0\n";
        rows += "4,levelup,1,4,0,1,0,10000,0,0\n";
        rows += "5,levelup,1,4,100,0,0,5000,500,1\n";
        rows += "6,nosheet,1,4,100,1,0,10000,0,0\n";
        rows += "7,levelup,1,4,100,3,1,20000,200,0\n";
        // The archive has to be complete before Init(), which is what makes the added rows
        // available to the tests.
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, members, configPassword());
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
        std::filesystem::create_directories(writablePath() + "frame_animate");
        // The file carries the sheet name of the rows, and its frame names are that name with a
        // two-digit number, 01 to 04. Row 6 names a sheet that is not written here, so it finds no
        // frames.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(
            "{\"image\": \"pictures/frame_1.png\", \"frames\": {\"levelup_01.png\": [0, 0, 8, 8], "
            "\"levelup_02.png\": [8, 0, 8, 8], \"levelup_03.png\": [16, 0, 8, 8], \"levelup_04.png\": [24, 0, 8, 8]}}",
            writablePath() + "frame_animate/levelup.plist"));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    SpriteFrameAnimate* play(int64_t id) {
        return SpriteFrameAnimate::createAndPlay(
            id, [this](SpriteFrameAnimate*, FrameAnimate*) { ++updates; },
            [this](SpriteFrameAnimate* s, FrameAnimate*) {
                ++stops;
                // The parent is noted inside the callback, because after the removal it could no
                // longer be told which came first.
                stoppedOnStage = s->getParent() != nullptr;
            });
    }

    engine::Scene* scene = nullptr;
    int updates = 0, stops = 0;
    bool stoppedOnStage = false;
};

TEST_F(SpriteFrameAnimateTest, PlaysItsRowAndRemovesItselfAtTheEnd) {
    SpriteFrameAnimate* sprite = play(1);
    ASSERT_NE(sprite, nullptr);
    // The sprite takes itself off the scene at the end. This extra reference keeps it alive for
    // the getParent() check after that.
    sprite->retain();
    scene->addChild(sprite);
    // The play time is 0.1 s times 3, the distance from frame 1 to frame 4, times two loops. The
    // frames themselves stay up for 0.8 s, which is why the sprite is still on the scene after 700
    // ms.
    EXPECT_FLOAT_EQ(sprite->getPlayTime(), 0.6f);
    EXPECT_FLOAT_EQ(sprite->getPlayScale(), 1.0f);
    EXPECT_FALSE(sprite->getIsLimitExecute());
    advance(700);
    EXPECT_EQ(sprite->getParent(), scene);  // 0.8 s of frames
    advance(300);
    EXPECT_EQ(sprite->getParent(), nullptr);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(stoppedOnStage);  // the owner's callback runs before the removal
    sprite->release();
}

TEST_F(SpriteFrameAnimateTest, ReadsScaleDelayLimitAndRestoreFromTheRow) {
    struct Case {
        int64_t id;
        float playTime, scale, delay;
        bool limit, restore;
        unsigned loops;
    };
    // Row 7 gives 0.1 * 3 * 3 + 0.2 = 1.1 s. Row 5 loops forever, so its play time is the limit
    // plus the delay, 1.0 + 0.5 s.
    const Case cases[] = {
        {7, 0.1f * 3 * 3 + 0.2f, 2.0f, 0.2f, false, true, 3},
        {5, 1.0f + 0.5f, 0.5f, 0.5f, true, false, FrameAnimation::kLoopsForever},  // limited to 1 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SpriteFrameAnimate* sprite = SpriteFrameAnimate::createWithId(c.id);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getAnimateId(), c.id);
        EXPECT_FLOAT_EQ(sprite->getPlayTime(), c.playTime);
        EXPECT_FLOAT_EQ(sprite->getPlayScale(), c.scale);
        EXPECT_FLOAT_EQ(sprite->getDelayStart(), c.delay);
        EXPECT_EQ(sprite->getIsLimitExecute(), c.limit);
        ASSERT_NE(sprite->getAnimationCfg(), nullptr);
        EXPECT_EQ(sprite->getAnimationCfg()->getRestoreOriginalFrame(), c.restore);
        EXPECT_EQ(sprite->getAnimationCfg()->getLoops(), c.loops);
        EXPECT_EQ(sprite->getAnimationCfg()->getFrames().size(), 4u);
    }
}

TEST_F(SpriteFrameAnimateTest, LimitedForeverRowEndsAfterItsDelayAndLimit) {
    SpriteFrameAnimate* sprite = play(5);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
    // Delay and limit add up to 1.5 s. The checks fall at 0.4 s, in the delay, at 1.4 s, still
    // running, and at 1.6 s, ended.
    advance(400);
    EXPECT_EQ(updates, 0);  // still in the start delay
    advance(1000);
    EXPECT_EQ(stops, 0);
    advance(200);
    EXPECT_EQ(stops, 1);
    // The scene is asked rather than the sprite, since nothing here holds the sprite once it has
    // removed itself.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SpriteFrameAnimateTest, UnusableRowsGiveNoSprite) {
    struct Case {
        int64_t id;
        const char* line;
    };
    // All of these return null alike, so the logged check is what shows that each was refused for
    // its own reason. The last id is 2^40, which does not fit into an int.
    const Case cases[] = {
        {3, "CHECKF(nFrameEnd > nFrameBeg)"},
        {4, "CHECKF(fFrameTime > 0.f)"},
        {6, "CHECKF(!vecFrames.empty())"},
        {404, "CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_frame_animate, nId))"},
        {int64_t(1) << 40, "CHECKF(i64AnimateId >= INT_MIN && i64AnimateId <= INT_MAX)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so that a line logged by an earlier id cannot satisfy this one.
        logs().clear();
        EXPECT_EQ(SpriteFrameAnimate::createWithId(c.id), nullptr);
        EXPECT_TRUE(logs().contains(c.line)) << c.line;
    }
}

TEST_F(SpriteFrameAnimateTest, ReplayingASpriteHeldOnlyByItsAnimationKeepsItAlive) {
    SpriteFrameAnimate* sprite = play(1);
    ASSERT_NE(sprite, nullptr);
    scene->addChild(sprite);
    stepFrames(2);
    // Off the stage without clean-up: only the running animation still holds it.
    sprite->removeFromParentAndCleanup(false);
    ASSERT_EQ(sprite->getReferenceCount(), 1u);
    // Replaying replaces the running animation, whose reference is the last one. If the old action
    // let go before something else held the sprite, the sprite would be destroyed in the middle of
    // its own call.
    sprite->playAnimate();
    ASSERT_EQ(sprite->getReferenceCount(), 1u);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);

    // Only the updates start again from zero, so eight means a full new run of two loops. The stop
    // count covers both runs and shows that the interrupted one did not report an end.
    updates = 0;
    scene->addChild(sprite);
    advance(1000);
    EXPECT_EQ(updates, 8);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);

    // The configuration is set once only.
    SpriteFrameAnimate* other = SpriteFrameAnimate::createWithId(1);
    ASSERT_NE(other, nullptr);
    FrameAnimation* first = other->getAnimationCfg();
    // A second configuration is refused with a log line, and the pointer comparison shows that the
    // first one stays in place.
    other->setAnimationCfg(FrameAnimation::create({SpriteFrame::create("x.png", Rect(0, 0, 1, 1))}, 1));
    EXPECT_EQ(other->getAnimationCfg(), first);
    EXPECT_TRUE(logs().contains("CHECK(m_pAnimationCfg == nullptr)"));
}

}  // namespace
