/*
 * Checks how a timeline read from a layout file poses a node tree and reports its progress. A
 * shared fixture writes a file of JSON, builds the tree and a timeline from it, runs the timeline
 * on a screen node, and gathers frame events and last-frame calls. Tests then start a range, step
 * the scene and compare frames, poses and those records. The expected numbers rest on steps of
 * 1/30 s over a 60 fps timeline, so changing either shifts them. Two further tests do without that
 * tree and feed the loader a file with no timeline and a set of malformed ones.
 */
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "scene/Node.h"

using namespace engine;
using layout_tests::LayoutTest;
using testing_support::find;

namespace {

// Frames 0..10 "once" and 0..3 "loop"; the test frame steps of 1/30 s pass two 60 fps frames.
const char* const kAnimated = R"({
  "root": {"type": "Node", "name": "NodeAnim", "children": [
    {"type": "Node", "name": "NodeMove"},
    {"type": "Node", "name": "NodeBlink", "children": [{"type": "Node", "name": "NodeInner"}]}]},
  "timeline": {
    "animations": [{"name": "once", "start": 0, "end": 10}, {"name": "loop", "start": 0, "end": 3}],
    "tracks": [
      {"node": "NodeMove", "frames": [
        {"frame": 10, "pos": [100, 50], "scale": 1, "rotation": 90},
        {"frame": 0, "pos": [0, 0], "scale": [0, 0.5], "rotation": 0},
        {"frame": 1, "event": "a"}]},
      {"node": "NodeBlink", "frames": [
        {"frame": 0, "visible": true, "opacity": 0},
        {"frame": 2, "event": "b"},
        {"frame": 4, "visible": false, "opacity": 200},
        {"frame": 8, "visible": true}]},
      {"node": "", "frames": [{"frame": 2, "event": "c"}, {"frame": 3, "event": "d"}]},
      {"node": "NodeBlink/NodeInner", "frames": [{"frame": 6, "event": "inner"}]}
    ]
  }
})";

// NodeMove's keys list frame 10 before frame 0, so the expected values hold only if keys are put
// in frame order. The file gives no duration; the last key, at 10, sets it. The node pointers are
// raw and hold no reference, so they are good only while the tree is alive.
class TimelineTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        write("NodeAnim.csb", kAnimated);
        // The usual arrangement: a screen holds the tree and runs the timeline on itself.
        holder = Node::create();
        holder->setName("LayerScreen");
        m_scene->addChild(holder);
        root = CSLoader::createNode("NodeAnim.csb");
        ASSERT_NE(root, nullptr);
        holder->addChild(root);
        timeline = CSLoader::createTimeline("NodeAnim.csb");
        ASSERT_NE(timeline, nullptr);
        holder->runAction(timeline);
        move = find(root, "NodeMove");
        blink = find(root, "NodeBlink");
        timeline->setFrameEventCallFunc([this](Frame* frame) {
            // A failed ASSERT_NE returns from this lambda alone, so the test body goes on. An
            // entry reads event@frame:node, as in a@1:NodeMove.
            auto* e = dynamic_cast<EventFrame*>(frame);
            ASSERT_NE(e, nullptr);
            events.push_back(e->getEvent() + "@" + std::to_string(e->getFrameIndex()) + ":" +
                             (e->getNode() ? e->getNode()->getName() : "null"));
        });
        timeline->setLastFrameCallFunc([this] { ++lastFrames; });
    }

    // Steps one frame at a time and records the timeline's frame after each.
    std::vector<int> framesOver(int steps) {
        std::vector<int> out;
        for (int i = 0; i < steps; ++i) {
            stepFrames(1);
            out.push_back(timeline->getCurrentFrame());
        }
        return out;
    }

    Node* holder = nullptr;
    Node* root = nullptr;
    Node* move = nullptr;
    Node* blink = nullptr;
    ActionTimeline* timeline = nullptr;
    std::vector<std::string> events;
    // Counts arrivals at the end of a range: one for a single play, one for each pass of a loop.
    int lastFrames = 0;
};

using Frames = std::vector<int>;
using Names = std::vector<std::string>;

TEST_F(TimelineTest, PlayedOnceItStopsOnTheEndFrame) {
    ASSERT_TRUE(timeline->play("once", false));
    EXPECT_TRUE(timeline->isPlaying());
    // The first frame shows the start frame; then two frames a step until the end, where it stays.
    EXPECT_EQ(framesOver(8), (Frames{0, 2, 4, 6, 8, 10, 10, 10}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(move->getPosition(), Vec2(100, 50));
    EXPECT_EQ(move->getRotation(), 90);
    EXPECT_EQ(move->getScaleX(), 1);
    EXPECT_TRUE(blink->isVisible());
    // The timeline stays on the node, ready to play again.
    EXPECT_EQ(holder->getNumberOfRunningActions(), 1u);
    ASSERT_TRUE(timeline->play("once", false));
    // One step shows the start frame again, which puts the node back at (0, 0) from where the
    // first play left it.
    stepFrames(1);
    EXPECT_EQ(move->getPosition(), Vec2(0, 0));
}

TEST_F(TimelineTest, LoopedItGoesFromTheEndFrameBackToTheStart) {
    ASSERT_TRUE(timeline->play("loop", true));
    // The loop covers four frames, 0 to 3, so a step from 2 passes 3 and lands on 0. Six steps
    // wrap twice, at the third and the fifth, hence two last-frame calls.
    EXPECT_EQ(framesOver(6), (Frames{0, 2, 0, 2, 0, 2}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(lastFrames, 2);
    // Half speed: one frame a step.
    timeline->setTimeSpeed(0.5f);
    // The steps above ended on frame 2, so single frames go on to 3, wrap to 0 and reach 1.
    EXPECT_EQ(framesOver(3), (Frames{3, 0, 1}));
}

TEST_F(TimelineTest, FrameEventsFireInFrameOrderForEveryFramePassed) {
    ASSERT_TRUE(timeline->play("loop", true));
    stepFrames(1);  // frame 0: no event
    EXPECT_TRUE(events.empty());
    stepFrames(2);  // frames 1, 2, 3 and round to 0
    // b and c share frame 2 and come in the order of their tracks in the file. c and d report the
    // root itself, NodeAnim.
    EXPECT_EQ(events, (Names{"a@1:NodeMove", "b@2:NodeBlink", "c@2:NodeAnim", "d@3:NodeAnim"}));
    events.clear();
    stepFrames(2);
    EXPECT_EQ(events, (Names{"a@1:NodeMove", "b@2:NodeBlink", "c@2:NodeAnim", "d@3:NodeAnim"}));

    // A plain range past the loop's end reaches the nested node's event.
    events.clear();
    // The steps show 5 and then 7, so the event on 6 fires although no step lands there. The third
    // step finds the play over and must add nothing.
    timeline->gotoFrameAndPlay(5, 7, false);
    stepFrames(3);
    EXPECT_EQ(events, (Names{"inner@6:NodeInner"}));
}

// Values between keys: linear; visibility holds until its next key.
struct PoseCase {
    int frame;
    float x;
    float scaleY;
    bool visible;
    int opacity;
};

TEST_F(TimelineTest, KeyFramesBlendLinearlyAndVisibilityHolds) {
    // Frame 3 gives x = 100 * 3 / 10 = 30, scaleY = 0.5 + 0.5 * 3 / 10 = 0.65 and opacity = 200 *
    // 3 / 4 = 150. Opacity has no key after frame 4, so it keeps 200 from there on.
    const PoseCase cases[] = {
        {0, 0, 0.5f, true, 0},    {1, 10, 0.55f, true, 50},  {3, 30, 0.65f, true, 150},
        {4, 40, 0.7f, false, 200}, {7, 70, 0.85f, false, 200}, {8, 80, 0.9f, true, 200},
        {10, 100, 1, true, 200},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.frame);
        timeline->gotoFrameAndPause(c.frame);
        stepFrames(1);
        EXPECT_FALSE(timeline->isPlaying());
        EXPECT_EQ(timeline->getCurrentFrame(), c.frame);
        EXPECT_FLOAT_EQ(move->getPositionX(), c.x);
        // y runs from 0 to 50 while x runs from 0 to 100, so it is half of x.
        EXPECT_FLOAT_EQ(move->getPositionY(), c.x / 2);
        EXPECT_FLOAT_EQ(move->getScaleY(), c.scaleY);
        EXPECT_EQ(blink->isVisible(), c.visible);
        EXPECT_EQ(blink->getOpacity(), c.opacity);
    }
    EXPECT_TRUE(events.empty());  // a paused frame fires nothing
}

TEST_F(TimelineTest, ACallbackMayStartAnotherAnimationOrRemoveTheTree) {
    // play() is called here while the timeline is still inside its own step, so that step must not
    // write the old range or a stopped state over the new one afterwards.
    timeline->setLastFrameCallFunc([this] {
        ++lastFrames;
        timeline->play("loop", true);
    });
    ASSERT_TRUE(timeline->play("once", false));
    // The new animation starts on the frame the old one ended.
    EXPECT_EQ(framesOver(8), (Frames{0, 2, 4, 6, 8, 0, 0, 2}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_TRUE(timeline->isLoop());
    EXPECT_EQ(timeline->getEndFrame(), 3);

    // An event that removes the screen ends its timeline with it.
    holder->retain();
    // The next step goes on from frame 2 and passes 3, whose event d calls this. The removal stops
    // the very timeline that is making the call, so it has to last until the call returns, and the
    // steps left must find nothing to run.
    timeline->setFrameEventCallFunc([this](Frame*) { holder->removeFromParentAndCleanup(true); });
    stepFrames(3);
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    holder->release();
}

TEST_F(TimelineTest, ItRunsOnTheRootItselfOrOnAnyAncestor) {
    // Ends the fixture's timeline first, so that the pose can come only from the new one. The
    // timeline member is not used after this, since the node may have held its last reference.
    holder->stopAllActions();
    ActionTimeline* onRoot = CSLoader::createTimeline("NodeAnim.csb");
    root->runAction(onRoot);
    onRoot->gotoFrameAndPause(10);
    stepFrames(1);
    EXPECT_EQ(move->getPosition(), Vec2(100, 50));

    root->stopAllActions();
    ActionTimeline* onScene = CSLoader::createTimeline("NodeAnim.csb");
    m_scene->runAction(onScene);
    onScene->gotoFrameAndPause(5);
    stepFrames(1);
    // Frame 5 of 10 gives half of (100, 50). The tree's root lies two levels below the scene, so
    // its nodes must be found deeper than among direct children.
    EXPECT_EQ(move->getPosition(), Vec2(50, 25));
}

TEST_F(TimelineTest, UnknownAnimationsAndBadRangesAreRefused) {
    EXPECT_FALSE(timeline->play("missing", false));
    EXPECT_TRUE(logs().contains("IsAnimationInfoExists(name)"));
    // The arguments are start, end, current frame and loop. Here the end comes before the start;
    // in the last of the three calls the current frame 5 lies outside 2 to 4.
    EXPECT_FALSE(timeline->gotoFrameAndPlay(5, 2, 5, false));
    EXPECT_FALSE(timeline->gotoFrameAndPlay(0, 11, 0, false));  // past the last frame
    EXPECT_FALSE(timeline->gotoFrameAndPlay(2, 4, 5, false));
    EXPECT_FALSE(timeline->isPlaying());
    timeline->gotoFrameAndPause(-1);
    timeline->gotoFrameAndPause(11);
    stepFrames(2);
    // Both pauses were ignored rather than clamped: a clamp of 11 would show frame 10 here.
    EXPECT_EQ(timeline->getCurrentFrame(), 0);
    EXPECT_EQ(timeline->getDuration(), 10);
    EXPECT_EQ(timeline->getAnimationInfo("loop").endIndex, 3);
    EXPECT_EQ(timeline->getAnimationInfo("missing").name, "");
}

TEST_F(TimelineTest, ARecorderSeesWhatPlayed) {
    // Made before the plays and given no timeline, the recorder has to pick them up by itself.
    TimelinePlayRecorder recorder;
    timeline->play("once", false);
    timeline->play("missing", true);
    timeline->gotoFrameAndPlay(2, 3, true);
    // The refused play leaves no entry, so the plain range comes second. Stopping here on a wrong
    // size also guards the index 1 below.
    ASSERT_EQ(recorder.plays().size(), 2u);
    EXPECT_TRUE(recorder.played("once"));
    EXPECT_FALSE(recorder.played("missing"));
    const TimelinePlay& range = recorder.plays()[1];
    EXPECT_EQ(range.file, "NodeAnim.csb");
    EXPECT_EQ(range.animation, "");
    EXPECT_EQ(range.startFrame, 2);
    EXPECT_EQ(range.endFrame, 3);
    EXPECT_TRUE(range.loop);
}

TEST_F(LayoutTest, AFileWithoutATimelineGivesAnEmptyOne) {
    write("NodePlain.csb", R"({"root": {"type": "Node", "name": "NodePlain"}})");
    ActionTimeline* timeline = CSLoader::createTimeline("NodePlain.csb");
    // An absent timeline is no error: the answer is an object without frames or animations, unlike
    // the null that malformed data gets.
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getDuration(), 0);
    EXPECT_FALSE(timeline->play("show", false));
}

// The timeline text becomes the value of the "timeline" member in an otherwise valid file, and
// what labels the case in a failure.
struct BadTimeline {
    const char* what;
    const char* timeline;
};

TEST_F(LayoutTest, MalformedTimelinesAnswerNullWithACheckLine) {
    const BadTimeline cases[] = {
        {"not an object", R"([])"},
        {"unknown member", R"({"speed": 2})"},
        {"fps zero", R"({"fps": 0})"},
        {"fps a string", R"({"fps": "60"})"},
        {"tracks not an array", R"({"tracks": {}})"},
        {"track not an object", R"({"tracks": [1]})"},
        {"track node not a string", R"({"tracks": [{"node": 1, "frames": []}]})"},
        {"key without a frame", R"({"tracks": [{"frames": [{"pos": [1, 2]}]}]})"},
        {"negative frame", R"({"tracks": [{"frames": [{"frame": -1}]}]})"},
        {"two keys of a property on one frame",
         R"({"tracks": [{"frames": [{"frame": 1, "pos": [1, 2]}, {"frame": 1, "pos": [3, 4]}]}]})"},
        {"unknown key field", R"({"tracks": [{"frames": [{"frame": 1, "alpha": 3}]}]})"},
        {"opacity over 255", R"({"tracks": [{"frames": [{"frame": 1, "opacity": 300}]}]})"},
        {"animation without a name", R"({"animations": [{"start": 0, "end": 1}]})"},
        {"animation end before start", R"({"animations": [{"name": "a", "start": 2, "end": 1}]})"},
        {"animation named twice",
         R"({"animations": [{"name": "a", "start": 0, "end": 1}, {"name": "a", "start": 1, "end": 2}]})"},
        {"duration before the last key", R"({"duration": 2, "tracks": [{"frames": [{"frame": 3}]}]})"},
    };
    for (const BadTimeline& c : cases) {
        SCOPED_TRACE(c.what);
        // The root is well formed in each case, so a null answer points at the timeline. The last
        // brace closes the outer object.
        write("Bad.csb", std::string(R"({"root": {"type": "Node", "name": "Bad"}, "timeline": )") + c.timeline + "}");
        // Drops the lines of the case before, or its check line would satisfy the test for this
        // one.
        logs().clear();
        EXPECT_EQ(CSLoader::createTimeline("Bad.csb"), nullptr);
        EXPECT_TRUE(logs().contains("CHECKF(")) << "no check line";
    }
}

}  // namespace
