/*
 * Checks that a skeleton read from JSON plays, reports and draws as its data says, and that bad
 * input is refused with a telling error. Text goes through SkeletonJson into a SkeletonData, which
 * a SkeletonAnimation plays; listeners push names into one list, so a single comparison covers
 * both what fired and in which order. Playback tests move time by hand through update(), or
 * through stepFrames() once the node sits in a running scene. Reading tests feed broken documents
 * and look for the message in the reader or the log. The last test catches the drawn images in a
 * recording renderer.
 */
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "app/Director.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// Bone offsets add up along the parents: hand stands at 10 + 5 = 15 across and 20 - 4 = 16 up. The
// events of attack are listed out of time order, 0.5 before 0.2, so a test that expects swing
// before hit also checks the sorting. Tests below also rely on effect_1 having no attachment and
// on flash having no length, so a change here shifts expectations in many places.
const char* const kSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 10, "y": 20},
    {"name": "hand", "parent": "body", "x": 5, "y": -4}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "body"},
    {"name": "effect_1", "bone": "hand"}
  ],
  "animations": {
    "idle": {"duration": 1.0, "events": [{"name": "start", "time": 0}, {"name": "mid", "time": 0.5}]},
    "attack": {"duration": 1.0, "events": [{"name": "hit", "time": 0.5}, {"name": "swing", "time": 0.2},
                                            {"name": "end", "time": 1.0}]},
    "flash": {"duration": 0}
  }
})";

std::unique_ptr<SkeletonData> readSkeleton(const std::string& json, float scale = 1.0f) {
    // The reader is local and gone on return, so the data has to stand on its own. A refused text
    // gives a null pointer, which callers check before use.
    SkeletonJson reader;
    reader.setScale(scale);
    return std::unique_ptr<SkeletonData>(reader.readSkeletonData(json));
}

// What the node reported, in order: event names, and "complete".
struct Recorder {
    std::vector<std::string> seen;
    std::vector<float> times;
    // Both listeners hold bare pointers to this recorder and to the node, so the two must outlive
    // the last update. Setting a listener again replaces the one put in here, which lets a test
    // swap one and keep the other. The track time is read inside the callback, so it tells where
    // the track stands while the event is delivered, not where the step ends.
    void attach(SkeletonAnimation* node) {
        node->setEventListener([this, node](int track, const EventData& e) {
            seen.push_back(e.name);
            times.push_back(node->getTrackTime());
        });
        node->setCompleteListener([this, node](int) {
            seen.push_back("complete");
            times.push_back(node->getTrackTime());
        });
    }
};

using Names = std::vector<std::string>;

class SkeletonTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        data = readSkeleton(kSkeleton);
        ASSERT_NE(data, nullptr);
        node = SkeletonAnimation::createWithData(data.get());
        ASSERT_NE(node, nullptr);
        // The fixture's own reference keeps the node alive across stepped frames until TearDown.
        // The data is not handed over: it stays with the unique_ptr and has to outlive the node.
        node->retain();
        rec.attach(node);
    }
    void TearDown() override {
        // The node is let go before the data it plays, since the data member is destroyed with the
        // fixture, after TearDown. A test may have given up this reference already, so the call
        // has to cope with a null node.
        safeRelease(node);
        World::TearDown();
    }
    std::unique_ptr<SkeletonData> data;
    SkeletonAnimation* node = nullptr;
    Recorder rec;
};

TEST_F(SkeletonTest, EventsAndCompletionFireInTimeOrderAtTheScaledTime) {
    // Runs on a scene so that the node's own per-frame update drives it.
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    // The scene is running before the animation is set, so the frames counted below start at
    // animation time 0.
    stepFrames(1);
    node->setTimeScale(2.0f);
    ASSERT_TRUE(node->setAnimation(0, "attack", false));

    // The counter lives outside the loop because the listeners read it by reference while
    // stepFrames runs. The expected numbers fit a frame of 1/30 s: at double speed one frame is
    // 1/15 s of animation, so 7 frames give 0.467 and 8 give 0.533, the first past the hit at 0.5.
    int frame = 0;
    std::vector<int> frames;
    node->setEventListener([&](int, const EventData& e) {
        rec.seen.push_back(e.name);
        frames.push_back(frame);
    });
    node->setCompleteListener([&](int) {
        rec.seen.push_back("complete");
        frames.push_back(frame);
    });
    // Forty frames run far past the end at frame 15, so anything fired a second time would show as
    // an extra entry.
    for (frame = 1; frame <= 40; ++frame) stepFrames(1);

    // At twice the speed: 0.2 s of animation after 3 frames, 0.5 s after 8, the end after 15.
    EXPECT_EQ(rec.seen, (Names{"swing", "hit", "end", "complete"}));
    EXPECT_EQ(frames, (std::vector<int>{3, 8, 15, 15}));
    EXPECT_TRUE(node->isComplete());
    EXPECT_EQ(node->getCurrent(), data->findAnimation("attack")) << "a finished track holds its end";
}

TEST_F(SkeletonTest, OneLongStepFiresEverythingOnceInOrder) {
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    node->update(5.0f);
    node->update(1.0f);
    EXPECT_EQ(rec.seen, (Names{"swing", "hit", "end", "complete"}));
    EXPECT_EQ(rec.times, (std::vector<float>{0.2f, 0.5f, 1.0f, 1.0f}));
}

// Traced with a pass of 1.0 s: the track goes to 0.6 (mid at 0.5), to 1.2 (start again at 1.0),
// then to 2.4 (mid at 1.5, start at 2.0). The mid of the third pass is due at 2.5 and is not
// reached, so the list ends with start.
TEST_F(SkeletonTest, ALoopFiresItsEventsEveryPassAndNeverCompletes) {
    ASSERT_TRUE(node->setAnimation(0, "idle", true));
    node->update(0);  // the event at the very start
    EXPECT_EQ(rec.seen, (Names{"start"}));
    node->update(0.6f);
    node->update(0.6f);  // over the loop's end: the next pass starts
    node->update(1.2f);
    EXPECT_EQ(rec.seen, (Names{"start", "mid", "start", "mid", "start"}));
    EXPECT_FALSE(node->isComplete());
}

// The scale multiplies the step, so 10 s at scale 0 add nothing to the track. Were the held time
// kept and paid out later, the 0.3 s step would also fire hit and end instead of swing alone.
TEST_F(SkeletonTest, TimeScaleZeroHoldsTheAnimation) {
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    node->setTimeScale(0);
    node->update(10.0f);
    EXPECT_TRUE(rec.seen.empty());
    node->setTimeScale(1);
    node->update(0.3f);
    EXPECT_EQ(rec.seen, (Names{"swing"}));
}

// A refused call must leave the running track as it was. The track stands at 0.3 when the two
// calls fail, and the next second takes it past hit and end; a restart would have recorded swing
// twice. The second refusal is about the track index, since idle itself exists.
TEST_F(SkeletonTest, AMissingAnimationIsRefusedAndTheTrackPlaysOn) {
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    node->update(0.3f);
    EXPECT_FALSE(node->setAnimation(0, "attack9", true));
    EXPECT_TRUE(logs().contains("skeleton has no animation [attack9]"));
    EXPECT_FALSE(node->setAnimation(1, "idle", true)) << "only track 0";
    EXPECT_TRUE(logs().contains("CHECK(trackIndex == 0)"));
    EXPECT_EQ(node->getCurrent(), data->findAnimation("attack"));
    node->update(1.0f);
    EXPECT_EQ(rec.seen, (Names{"swing", "hit", "end", "complete"}));
}

// With a duration of 0 the end is already reached at time 0, so even a step of 0 has to complete
// the track.
TEST_F(SkeletonTest, AnAnimationOfNoLengthCompletesOnTheFirstUpdate) {
    ASSERT_TRUE(node->setAnimation(0, "flash", false));
    node->update(0);
    EXPECT_EQ(rec.seen, (Names{"complete"}));
}

TEST_F(SkeletonTest, ClearedOrReplacedTracksFireNothingMoreOfTheOldAnimation) {
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    // This replaces the recorder's event listener, while its completion listener stays attached.
    // The 2 s step reaches past the end, so hit, end or complete would be recorded if update()
    // went on with the track after it was cleared from inside the callback.
    node->setEventListener([&](int, const EventData& e) {
        rec.seen.push_back(e.name);
        if (e.name == "swing") node->clearTracks();
    });
    node->update(2.0f);
    EXPECT_EQ(rec.seen, (Names{"swing"}));
    EXPECT_EQ(node->getCurrent(), nullptr);

    // A completion that starts the next animation: it plays from the next update on.
    rec.seen.clear();
    // Attaching puts both recorder listeners back, so the special completion listener has to be
    // set after it or it would be overwritten.
    rec.attach(node);
    node->setCompleteListener([&](int) {
        rec.seen.push_back("complete");
        node->setAnimation(0, "idle", false);
    });
    // flash completes within the 0.1 s step and its listener sets idle, yet start is not fired in
    // that same update. The 0.6 s step then plays idle from 0 and reaches start and mid. It stops
    // short of the end at 1.0, so the listener does not run again.
    ASSERT_TRUE(node->setAnimation(0, "flash", false));
    node->update(0.1f);
    EXPECT_EQ(rec.seen, (Names{"complete"}));
    node->update(0.6f);
    EXPECT_EQ(rec.seen, (Names{"complete", "start", "mid"}));
}

TEST_F(SkeletonTest, AListenerThatDropsTheLastReferenceDoesNotCrashTheUpdate) {
    Scene* scene = Scene::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    // TearDown releases node once more, so this depends on safeRelease leaving the pointer null.
    safeRelease(node);  // now only the scene holds it
    SkeletonAnimation* held = static_cast<SkeletonAnimation*>(scene->getChildren().front());
    int events = 0;
    // The first event takes the node out of the scene and with it the last counted reference,
    // while update() is still on the stack. The node therefore has to stay alive until update() is
    // done, and the track plays on: swing, hit and end give 3 calls, the last two removing a node
    // that has no parent any more. After update() returns, held may dangle, so the checks read the
    // counter and the scene instead.
    held->setEventListener([&](int, const EventData&) {
        ++events;
        held->removeFromParentAndCleanup(true);
    });
    ASSERT_TRUE(held->setAnimation(0, "attack", false));
    held->update(2.0f);
    EXPECT_EQ(events, 3) << "leaving the scene does not change the track";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SkeletonTest, FinishingPlaysTheRestOfThePassAndCompletes) {
    ASSERT_TRUE(node->setAnimation(0, "attack", false));
    node->update(0.3f);
    node->finishCurrentAnimation();
    EXPECT_EQ(rec.seen, (Names{"swing", "hit", "end", "complete"}));
    node->finishCurrentAnimation();
    node->update(1.0f);
    EXPECT_EQ(rec.seen.size(), 4u) << "a finished animation fires nothing more";

    // A loop finishes at the end of its current pass, without the next pass's start.
    rec.seen.clear();
    ASSERT_TRUE(node->setAnimation(0, "idle", true));
    node->update(1.2f);
    node->finishCurrentAnimation();
    EXPECT_EQ(rec.seen, (Names{"start", "mid", "start", "mid", "complete"}));
}

// At scale 0.5 the hand stands at (10 + 5) * 0.5 = 7.5 and (20 - 4) * 0.5 = 8. The same bone
// pointer is read again after each flip with no update() in between, so a flip has to recompute
// the world positions in place and at once.
TEST_F(SkeletonTest, BonesAndSlotsReportScaledFlippedPositions) {
    std::unique_ptr<SkeletonData> scaled = readSkeleton(kSkeleton, 0.5f);
    ASSERT_NE(scaled, nullptr);
    SkeletonAnimation* s = SkeletonAnimation::createWithData(scaled.get());
    ASSERT_NE(s, nullptr);
    const SkeletonBone* hand = s->findBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->worldX, 7.5f);
    EXPECT_FLOAT_EQ(hand->worldY, 8.0f);
    s->setFlipX(true);
    EXPECT_FLOAT_EQ(hand->worldX, -7.5f);
    EXPECT_FLOAT_EQ(hand->worldY, 8.0f);
    s->setFlipY(true);
    EXPECT_FLOAT_EQ(hand->worldY, -8.0f);

    const SkeletonSlot* slot = s->findSlot("effect_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->bone, hand);
    EXPECT_EQ(slot->attachment, "");
    EXPECT_EQ(s->findSlot("body")->attachment, "body");
    EXPECT_EQ(s->findBone("tail"), nullptr);
    EXPECT_EQ(s->findSlot("effect_2"), nullptr);
}

TEST_F(SkeletonTest, DataIsDeletedByTheNodeOnlyWhenItOwnsIt) {
    // Not owned: the data outlives a node and serves the next one.
    SkeletonAnimation* first = SkeletonAnimation::createWithData(data.get(), false);
    first->retain();
    safeRelease(first);
    EXPECT_NE(data->findAnimation("idle"), nullptr);

    // Owned: the node's death frees it (the leak checker sees it otherwise).
    SkeletonAnimation* owner = SkeletonAnimation::createWithData(readSkeleton(kSkeleton).release(), true);
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(owner->ownsSkeletonData());

    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr, true), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(data)"));
}

// Counts the calls of the protected colour hook. create() follows the usual two-step pattern: a
// node that fails to initialise is deleted directly, as it has not been handed to autorelease yet.
class ColourCounter : public SkeletonAnimation {
public:
    static ColourCounter* create(SkeletonData* data) {
        auto* n = new ColourCounter();
        if (!n->initWithData(data, false)) {
            delete n;
            return nullptr;
        }
        n->autorelease();
        return n;
    }
    int updates = 0;

protected:
    void updateColor() override { ++updates; }
};

TEST_F(SkeletonTest, ColourAndOpacityChangesReachTheColourHook) {
    ColourCounter* c = ColourCounter::create(data.get());
    ASSERT_NE(c, nullptr);
    Node* parent = Node::create();
    // The parent's opacity reaches its children only with the cascade switched on, and the third
    // expected call depends on it.
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(c);
    // Building the node and adding it to a parent may already have called the hook, so counting
    // starts afresh here. The three calls then come from its own opacity, its own colour and the
    // parent's opacity.
    c->updates = 0;
    c->setOpacity(100);
    c->setColor(Color3B::RED);
    parent->setOpacity(50);  // reaches the child through the cascade
    EXPECT_EQ(c->updates, 3);
}

// --- reading ------------------------------------------------------------------------------------

struct BadFile {
    // The name becomes part of the test's name, so two cases must still differ once other
    // characters are turned into underscores.
    const char* name;
    const char* json;
    // A fragment to be found in the reader's error, not the full message.
    const char* error;
};

class BadSkeleton : public World, public ::testing::WithParamInterface<BadFile> {};

// Three things must agree for a refused text: no data comes back, the reader keeps the reason, and
// that same reason is written to the log in full.
TEST_P(BadSkeleton, IsRefusedWithTheReaderErrorLogged) {
    const BadFile& c = GetParam();
    SkeletonJson reader;
    std::unique_ptr<SkeletonData> d(reader.readSkeletonData(c.json));
    EXPECT_EQ(d, nullptr) << c.name;
    EXPECT_NE(reader.getError().find(c.error), std::string::npos) << c.name << ": " << reader.getError();
    EXPECT_TRUE(logs().contains(reader.getError())) << c.name;
}

// The cases pin down some rules of the format. A parent has to be listed before its child, so bone
// a naming a later b is refused. A missing and a negative duration share one message, whereas 0 is
// accepted, as flash shows. Timeline keys must come in time order, although events may be listed
// in any order. An unknown curve is reported like a key that lacks its values.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSkeleton,
    ::testing::Values(
        BadFile{"empty", "", "not a skeleton file"},
        BadFile{"cut short", R"({"bones": [{"name": "root"})", "not a skeleton file"},
        BadFile{"a list", "[1, 2]", "not a skeleton file"},
        BadFile{"no bones", R"({"bones": []})", "no bones"},
        BadFile{"nameless bone", R"({"bones": [{"x": 1}]})", "a bone has no name"},
        BadFile{"bone twice", R"({"bones": [{"name": "a"}, {"name": "a"}]})", "bone [a] is there twice"},
        BadFile{"parent after child", R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                "bone [a]: parent not found"},
        BadFile{"parent not a text", R"({"bones": [{"name": "a", "parent": 3}]})", "bone [a]: parent not found"},
        BadFile{"position a text", R"({"bones": [{"name": "a", "x": "1"}]})", "bone [a]: position is not a number"},
        BadFile{"slot on no bone", R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})",
                "slot [s]: bone not found"},
        BadFile{"attachment a number",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "attachment": 1}]})",
                "slot [s]: attachment is not a text"},
        BadFile{"no duration", R"({"bones": [{"name": "a"}], "animations": {"idle": {}}})",
                "animation [idle]: duration is not a number"},
        BadFile{"negative duration", R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": -1}}})",
                "animation [idle]: duration is not a number"},
        BadFile{"event after the end",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "events": [{"name": "e", "time": 1.5}]}}})",
                "event [e] is not within the animation"},
        BadFile{"nameless event",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "events": [{"time": 0.5}]}}})",
                "an event has no name"},
        BadFile{"animation twice",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1}, "idle": {"duration": 2}}})",
                "animation [idle] is there twice"},
        BadFile{"timeline of an unknown bone",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"b": {}}}}})",
                "bone [b] not found"},
        BadFile{"key after the end",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a":
                    {"translate": [{"time": 1.5, "x": 0, "y": 0}]}}}}})",
                "bone [a] translate has a key outside the animation"},
        BadFile{"keys out of order",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a":
                    {"rotate": [{"time": 0.5, "angle": 0}, {"time": 0.2, "angle": 9}]}}}}})",
                "rotate has keys out of time order"},
        BadFile{"key without its values",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a":
                    {"scale": [{"time": 0, "x": 1}]}}}}})",
                "scale has a key without its values"},
        BadFile{"unknown curve",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a":
                    {"rotate": [{"time": 0, "angle": 0, "curve": "bezier"}]}}}}})",
                "rotate has a key without its values"},
        BadFile{"unknown bone timeline",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a":
                    {"shear": [{"time": 0}]}}}}})",
                "is not a bone timeline"},
        BadFile{"empty key list",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "bones": {"a": {"rotate": []}}}}})",
                "rotate is not a list of keys"},
        BadFile{"colour out of range",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "animations": {"idle":
                    {"duration": 1, "slots": {"s": {"color": [{"time": 0, "color": [0, 0, 300, 255]}]}}}}})",
                "slot [s] color has a key without its values"},
        BadFile{"alpha out of range",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "animations": {"idle":
                    {"duration": 1, "slots": {"s": {"alpha": [{"time": 0, "alpha": -1}]}}}}})",
                "slot [s] alpha has a key without its values"},
        BadFile{"attachment key without a name",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}], "animations": {"idle":
                    {"duration": 1, "slots": {"s": {"attachment": [{"time": 0}]}}}}})",
                "slot [s] attachment has a key without its values"},
        BadFile{"timeline of an unknown slot",
                R"({"bones": [{"name": "a"}], "animations": {"idle": {"duration": 1, "slots": {"t": {}}}}})",
                "slot [t] not found"},
        BadFile{"set-up colour not four numbers",
                R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": [1, 2, 3]}]})",
                "slot [s]: color is not [r, g, b, a]"},
        BadFile{"rotation not a number",
                R"({"bones": [{"name": "a", "rotation": "left"}]})", "bone [a]: rotation or scale is not a number"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string n = info.param.name;
        // Test names may hold letters, digits and underscores, so "cut short" becomes cut_short.
        // The cast matters because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

class SkeletonFiles : public World {
protected:
    static std::string resource(const std::string& name) {
        return std::string(CORVELLINE_RESOURCES_DIR) + "/skeleton/" + name;
    }
};

TEST_F(SkeletonFiles, AScaleThatIsNotPositiveIsRefused) {
    SkeletonJson reader;
    // The setter takes the value without complaint as far as this test looks; the refusal is
    // checked at the read, where the error must mention the scale.
    reader.setScale(0);
    EXPECT_EQ(reader.readSkeletonData(kSkeleton), nullptr);
    EXPECT_NE(reader.getError().find("scale"), std::string::npos);
}

TEST_F(SkeletonFiles, AMissingFileIsRefusedWithItsName) {
    SkeletonJson reader;
    EXPECT_EQ(reader.readSkeletonDataFile(resource("nothing.json")), nullptr);
    EXPECT_NE(reader.getError().find("nothing.json"), std::string::npos);
}

TEST_F(SkeletonFiles, AnAtlasNeedsItsPictureAndRegionsInsideIt) {
    // An empty name gives the folder itself with a slash at the end, the place where the picture
    // named in the atlas text is looked up.
    const std::string dir = resource("");
    std::unique_ptr<SkeletonAtlas> good(
        SkeletonAtlas::createFromText(R"({"image": "card_figure.png", "regions": {"a": [0, 0, 128, 96]}})", dir));
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->getImageSize(), Size(128, 96));
    EXPECT_EQ(good->findRegion("a")->rect, Rect(0, 0, 128, 96));

    // The region at x = 100 with width 29 ends at 129, one past the picture's 128. A width of 0
    // gets the same message as one that sticks out, while a list of three numbers fails earlier,
    // on its shape.
    struct Case {
        const char* text;
        const char* log;
    } cases[] = {
        {R"({"image": "nothing.png"})", "picture not found"},
        {R"({"image": "card_figure.json"})", "picture is not a PNG"},
        {R"({"image": "card_figure.png", "regions": {"a": [100, 0, 29, 10]}})", "region outside the picture"},
        {R"({"image": "card_figure.png", "regions": {"a": [0, 0, 10]}})", "region is not [x, y, w, h]"},
        {R"({"image": "card_figure.png", "regions": {"a": [0, 0, 0, 10]}})", "region outside the picture"},
        {R"({"regions": {}})", "no image"},
        {"{", "not an atlas"},
    };
    for (const Case& c : cases) {
        // Emptied on each turn so that a message left by the previous case cannot satisfy this
        // one.
        logs().clear();
        EXPECT_EQ(SkeletonAtlas::createFromText(c.text, dir), nullptr) << c.text;
        EXPECT_TRUE(logs().contains(c.log)) << c.text;
    }
    EXPECT_EQ(SkeletonAtlas::createFromFile(resource("nothing.atlas")), nullptr);
    EXPECT_TRUE(logs().contains("atlas [" + resource("nothing.atlas") + "] cannot be read"));
}

TEST_F(SkeletonFiles, WithAnAtlasEveryAttachmentMustBeOneOfItsRegions) {
    std::unique_ptr<SkeletonAtlas> atlas(SkeletonAtlas::createFromFile(resource("effect_hit.atlas")));
    ASSERT_NE(atlas, nullptr);
    // Giving the reader an atlas is what turns the region check on: the same text is accepted
    // elsewhere without one. The slot effect_1 has no attachment, so the slot body is the one that
    // fails.
    SkeletonJson reader(atlas.get());
    EXPECT_EQ(reader.readSkeletonData(kSkeleton), nullptr);
    EXPECT_NE(reader.getError().find("slot [body]: region [body] not in the atlas"), std::string::npos);
}

// One set of resource files: name is the shared stem of its .atlas and .json. When idleAttacks is
// false, idle must not carry the event, so the flag is checked in both directions.
struct Sample {
    const char* name;
    std::vector<std::string> animations;  // each but idle carries an "attack" event
    bool idleAttacks;
};

class SampleSkeleton : public SkeletonFiles, public ::testing::WithParamInterface<Sample> {};

TEST_P(SampleSkeleton, LoadsWithItsAtlasAndCarriesTheAttackEvents) {
    const Sample& s = GetParam();
    std::unique_ptr<SkeletonAtlas> atlas(SkeletonAtlas::createFromFile(resource(std::string(s.name) + ".atlas")));
    ASSERT_NE(atlas, nullptr);
    SkeletonJson reader(atlas.get());
    reader.setScale(0.5f);
    std::unique_ptr<SkeletonData> d(reader.readSkeletonDataFile(resource(std::string(s.name) + ".json")));
    ASSERT_NE(d, nullptr) << reader.getError();
    for (const std::string& name : s.animations) {
        const AnimationData* a = d->findAnimation(name);
        ASSERT_NE(a, nullptr) << name;
        bool attacks = false;
        // The flag stays true once one event matches, so the place of the attack event in the list
        // does not matter.
        for (const EventData& e : a->events) attacks = attacks || e.name == "attack";
        EXPECT_EQ(attacks, name != "idle" || s.idleAttacks) << s.name << " " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Resources, SampleSkeleton,
    ::testing::Values(Sample{"card_figure", {"idle", "attack1", "attack2", "attack3", "attack4"}, false},
                      Sample{"effect_hit", {"idle"}, true},
                      Sample{"monster", {"idle", "attack1", "attack2"}, false}),
    [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Keeps every picture it is asked to draw.
class RecordingRenderer : public Renderer {
public:
    // The draw is copied, so it can still be examined after draw() has returned.
    void drawImage(const ImageDraw& image) override { images.push_back(image); }
    std::vector<ImageDraw> images;
};

TEST_F(SkeletonFiles, EachAttachmentIsDrawnCentredOnItsBoneAtTheReadScale) {
    std::unique_ptr<SkeletonAtlas> atlas(SkeletonAtlas::createFromText(
        R"({"image": "card_figure.png", "regions": {"body": [0, 0, 64, 96], "glow": [112, 0, 16, 16]}})",
        resource("")));
    ASSERT_NE(atlas, nullptr);
    // The atlas is used twice: here it lets the reader check the attachments, and later setAtlas
    // gives it to the node for drawing. The first draw comes before the second step and must stay
    // empty.
    SkeletonJson reader(atlas.get());
    reader.setScale(0.5f);
    std::unique_ptr<SkeletonData> data(reader.readSkeletonData(kSkeleton));
    ASSERT_NE(data, nullptr) << reader.getError();
    SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
    ASSERT_NE(node, nullptr);
    node->retain();

    RecordingRenderer renderer;
    node->draw(&renderer, AffineTransform::IDENTITY);
    EXPECT_TRUE(renderer.images.empty()) << "no atlas, nothing drawn";

    node->setAtlas(atlas.get());
    node->setOpacity(128);
    node->draw(&renderer, AffineTransform::IDENTITY);
    // Only the body slot has an attachment; its bone sits at (5, 10) after the half scale.
    ASSERT_EQ(renderer.images.size(), 1u);
    const ImageDraw& body = renderer.images[0];
    EXPECT_EQ(body.texture, atlas->getImage());
    EXPECT_EQ(body.source, Rect(0, 0, 64, 96));
    EXPECT_EQ(body.dest, Rect(5 - 16, 10 - 24, 32, 48));
    EXPECT_EQ(body.color.a, 128);
    EXPECT_FALSE(body.flipX);

    renderer.images.clear();
    // The flip moves the centre from 5 to -5, so the corner goes to -5 - 16 = -21 while the size
    // stays positive. The mirroring of the picture itself is carried by the flipX flag.
    node->setFlipX(true);
    node->draw(&renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.images.size(), 1u);
    EXPECT_EQ(renderer.images[0].dest, Rect(-5 - 16, 10 - 24, 32, 48)) << "mirrored about the root";
    EXPECT_TRUE(renderer.images[0].flipX);
    node->release();
}

}  // namespace
