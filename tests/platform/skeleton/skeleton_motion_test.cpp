// Bone and slot timelines: the pose follows the track, linear keys blend, stepped keys hold, and
// a listener of an event sees the pose of the event's time.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render/Renderer.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonData.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// Chosen so that poses can be worked out by hand: in the set-up pose the arm stands at (10, 0) and
// the hand 10 further, at (20, 0). Translate keys add to the set-up place, so the arm's last key
// of (20, -10) puts it at (30, -10). The hand slot has a colour and an alpha timeline at once, to
// show which of them decides the alpha.
const char* const kMotion = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0},
    {"name": "hand", "parent": "arm", "x": 10, "y": 0}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "a"},
    {"name": "hand", "bone": "hand", "color": [255, 128, 0, 200]}
  ],
  "animations": {
    "move": {"duration": 1.0, "events": [{"name": "mid", "time": 0.5}],
      "bones": {
        "arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 20, "y": -10}],
                "rotate": [{"time": 0.5, "angle": 0, "curve": "stepped"}, {"time": 0.75, "angle": 90}]},
        "hand": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 1}]}
      },
      "slots": {
        "arm": {"attachment": [{"time": 0.25, "name": "b"}, {"time": 0.75, "name": ""}]},
        "hand": {"color": [{"time": 0, "color": [0, 0, 0, 0]}, {"time": 1, "color": [200, 100, 40, 240]}],
                 "alpha": [{"time": 0, "alpha": 255, "curve": "stepped"}, {"time": 0.5, "alpha": 0}]}
      }},
    "still": {"duration": 1.0}
  }
})";

// A failed read is reported here with the reader's error, but null is still returned, because an
// ASSERT cannot be used in a function that returns a value. Callers must check the pointer before
// they go on.
std::unique_ptr<SkeletonData> read(const std::string& json, const SkeletonAtlas* atlas = nullptr, float scale = 1) {
    SkeletonJson reader(atlas);
    reader.setScale(scale);
    std::unique_ptr<SkeletonData> data(reader.readSkeletonData(json));
    EXPECT_NE(data, nullptr) << reader.getError();
    return data;
}

std::string resource(const std::string& name) { return std::string(CORVELLINE_RESOURCES_DIR) + "/skeleton/" + name; }

// Holds the data and one node made from it. The node is created from a plain pointer to the data,
// so the data has to stay alive while the node is in use; TearDown releases the node before the
// member is destroyed.
class SkeletonMotion : public World {
protected:
    void SetUp() override {
        World::SetUp();
        data = read(kMotion);
        ASSERT_NE(data, nullptr);
        node = SkeletonAnimation::createWithData(data.get());
        // The fixture takes its own reference, so the node and the bone and slot pointers below
        // stay usable until TearDown releases it.
        node->retain();
        arm = node->findBone("arm");
        hand = node->findBone("hand");
        armSlot = node->findSlot("arm");
        handSlot = node->findSlot("hand");
    }
    void TearDown() override {
        safeRelease(node);
        World::TearDown();
    }
    // Takes the moment as text, since one test checks the same bone many times and a failure must
    // tell which check it was.
    void expectAt(const SkeletonBone* bone, float x, float y, const char* when) {
        EXPECT_NEAR(bone->worldX, x, 1e-3) << bone->data->name << " " << when;
        EXPECT_NEAR(bone->worldY, y, 1e-3) << bone->data->name << " " << when;
    }
    std::unique_ptr<SkeletonData> data;
    SkeletonAnimation* node = nullptr;
    const SkeletonBone* arm = nullptr;
    const SkeletonBone* hand = nullptr;
    const SkeletonSlot* armSlot = nullptr;
    const SkeletonSlot* handSlot = nullptr;
};

TEST_F(SkeletonMotion, LinearKeysBlendAndSteppedKeysHold) {
    ASSERT_TRUE(node->setAnimation(0, "move", false));
    // No update has run yet, so setAnimation itself must put the skeleton in the pose of time 0.
    expectAt(arm, 10, 0, "at the start");
    expectAt(hand, 20, 0, "at the start");
    EXPECT_EQ(armSlot->attachment, "a") << "before the first attachment key the set-up one shows";
    EXPECT_EQ(handSlot->color, Color4B(0, 0, 0, 255)) << "colour of the first key, alpha of the stepped one";

    node->update(0.25f);
    // A quarter of (20, -10) is (5, -2.5), added to the arm's set-up place of (10, 0).
    expectAt(arm, 15, -2.5f, "a quarter through");
    expectAt(hand, 25, -2.5f, "a quarter through (no turn yet)");
    EXPECT_EQ(armSlot->attachment, "b");
    // A quarter of (200, 100, 40) gives 50, 25 and 10. The colour keys alone would blend the alpha
    // to 60, but the alpha timeline has the say and holds 255.
    EXPECT_EQ(handSlot->color, Color4B(50, 25, 10, 255));

    node->update(0.375f);  // 0.625: the stepped turn still holds 0 although the next key is 90
    EXPECT_FLOAT_EQ(arm->rotation, 0);
    // The arm has moved 0.625 of the way, to (22.5, -6.25), and the unturned hand lies 10 to its
    // right.
    expectAt(hand, 22.5f + 10, -6.25f, "while the stepped key holds");
    EXPECT_EQ(handSlot->color.a, 0) << "the alpha key at 0.5 holds";

    node->update(0.125f);  // 0.75: turned a quarter; the hand stands above the arm
    EXPECT_FLOAT_EQ(arm->rotation, 90);
    expectAt(arm, 25, -7.5f, "at 0.75");
    // The arm is at (25, -7.5). Its turn of 90 degrees carries the hand's offset from (10, 0) to
    // (0, 10), which gives (25, 2.5).
    expectAt(hand, 25, 2.5f, "the parent's turn carries the child");
    EXPECT_EQ(armSlot->attachment, "");

    // The steps now add up to 1.25, beyond the duration of 1.0. As the track does not loop, it
    // completes and the pose stays at the last keys.
    node->update(0.5f);  // past the end: the last keys hold
    EXPECT_TRUE(node->isComplete());
    expectAt(arm, 30, -10, "at the end");
    expectAt(hand, 30, 0, "at the end");
    EXPECT_NEAR(hand->b, 3, 1e-4) << "the hand's own scale, turned by its parent";
    EXPECT_NEAR(hand->a, 0, 1e-4);

    // No update follows, so the flip must reach the world positions at once. It negates x and
    // leaves y as it was.
    node->setFlipX(true);
    expectAt(arm, -30, -10, "flipped");
    expectAt(hand, -30, 0, "flipped");

    // Another animation that moves nothing brings back the set-up pose.
    node->setFlipX(false);
    // "still" has no timelines, so whatever "move" changed would stay if the pose were not first
    // reset. The place, the attachment and the colour are each checked.
    ASSERT_TRUE(node->setAnimation(0, "still", false));
    expectAt(hand, 20, 0, "another animation");
    EXPECT_EQ(armSlot->attachment, "a");
    EXPECT_EQ(handSlot->color, Color4B(255, 128, 0, 200));
}

TEST_F(SkeletonMotion, AnEventSeesThePoseOfItsOwnTime) {
    std::vector<Vec2> seen;
    // Reads the arm inside the listener, so what is stored is the pose at the moment of the event,
    // before the frame's final pose is applied.
    node->setEventListener([&](int, const EventData&) { seen.push_back(Vec2(arm->worldX, arm->worldY)); });
    ASSERT_TRUE(node->setAnimation(0, "move", true));
    node->update(0.9f);  // one long frame over the event at 0.5
    ASSERT_EQ(seen.size(), 1u);
    // At 0.5 the arm is half way: (10, 0) plus (10, -5). The pose at the frame's end would have
    // given (28, -9) instead.
    EXPECT_NEAR(seen[0].x, 20, 1e-3);
    EXPECT_NEAR(seen[0].y, -5, 1e-3);
    expectAt(arm, 28, -9, "the frame's end");
    // A loop poses its time within the pass.
    node->update(0.35f);  // 1.25
    // The second pass has come only to 0.25, short of its own event, so the count stays at 1.
    ASSERT_EQ(seen.size(), 1u);
    expectAt(arm, 15, -2.5f, "a quarter into the second pass");
    node->update(0.25f);  // 1.5: the second pass's event
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[1].x, 20, 1e-3);
    // Clearing the track stands the skeleton in its set-up pose again.
    node->clearTracks();
    expectAt(arm, 10, 0, "cleared");
}

TEST_F(SkeletonMotion, ATurnedBoneDrawsItsPictureTurnedInTheSlotColour) {
    std::unique_ptr<SkeletonAtlas> atlas(SkeletonAtlas::createFromText(
        R"({"image": "card_figure.png", "regions": {"a": [0, 0, 40, 20]}})", resource("")));
    ASSERT_NE(atlas, nullptr);
    std::unique_ptr<SkeletonData> turned =
        read(R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "y": 5, "rotation": 90}],
                 "slots": [{"name": "arm", "bone": "arm", "attachment": "a", "color": [255, 128, 0, 200]}]})",
             atlas.get());
    ASSERT_NE(turned, nullptr);
    SkeletonAnimation* s = SkeletonAnimation::createWithData(turned.get());
    s->setAtlas(atlas.get());
    // Collects the draws instead of painting them, so the test can check the box, transform and
    // colour that the skeleton hands over.
    struct Recording : Renderer {
        void drawImage(const ImageDraw& image) override { images.push_back(image); }
        std::vector<ImageDraw> images;
    } renderer;
    s->draw(&renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.images.size(), 1u);
    // Refers into the recorded list and is no longer valid once the list is cleared below, which
    // is why the mirrored half reads images[0] afresh.
    const ImageDraw& image = renderer.images[0];
    // The box is the 40 by 20 region centred on the origin; the place and the turn come from the
    // transform alone.
    EXPECT_EQ(image.dest, Rect(-20, -10, 40, 20));
    const Vec2 centre = image.transform.apply(Vec2(0, 0));
    EXPECT_NEAR(centre.x, 10, 1e-4);
    EXPECT_NEAR(centre.y, 5, 1e-4);
    // (20, 0) turned by 90 degrees becomes (0, 20), and the bone's place (10, 5) brings it to (10,
    // 25).
    const Vec2 end = image.transform.apply(Vec2(20, 0));  // the picture's right edge now points up
    EXPECT_NEAR(end.x, 10, 1e-4);
    EXPECT_NEAR(end.y, 25, 1e-4);
    EXPECT_EQ(image.color, Color4B(255, 128, 0, 200));

    // Mirrored: the place and the turn both mirror. The picture is drawn flipped, so its right
    // edge lies at the left of the box, and that edge still points up.
    renderer.images.clear();
    s->setFlipX(true);
    s->draw(&renderer, AffineTransform::IDENTITY);
    ASSERT_EQ(renderer.images.size(), 1u);
    EXPECT_TRUE(renderer.images[0].flipX);
    const Vec2 mirrored = renderer.images[0].transform.apply(Vec2(-20, 0));
    EXPECT_NEAR(mirrored.x, -10, 1e-4);
    EXPECT_NEAR(mirrored.y, 25, 1e-4);
}

// --- the sample figures -------------------------------------------------------------------------

class SampleMotion : public World {
protected:
    // Reads a sample figure with its atlas. The atlas is kept in the fixture, so it outlives this
    // call, but a second load replaces it: each test loads one figure. The distances the tests
    // expect hold for figures read at this scale.
    std::unique_ptr<SkeletonData> load(const char* name) {
        atlas.reset(SkeletonAtlas::createFromFile(resource(std::string(name) + ".atlas")));
        EXPECT_NE(atlas, nullptr);
        SkeletonJson reader(atlas.get());
        reader.setScale(1.2f);
        std::unique_ptr<SkeletonData> d(reader.readSkeletonDataFile(resource(std::string(name) + ".json")));
        EXPECT_NE(d, nullptr) << reader.getError();
        return d;
    }
    std::unique_ptr<SkeletonAtlas> atlas;
};

// One row of the table: the files to load, the animation to play and the track time in seconds at
// which its "attack" event must fire.
struct Attack {
    const char* skeleton;
    const char* animation;
    float attackTime;
};

class FigureAttack : public SampleMotion, public ::testing::WithParamInterface<Attack> {};

// Over an attack the figure leaves its place, strikes at the "attack" event and stands where it
// began once the animation ends.
TEST_P(FigureAttack, MovesOverItsAttackAndComesBackAtItsEnd) {
    const Attack& a = GetParam();
    std::unique_ptr<SkeletonData> d = load(a.skeleton);
    ASSERT_NE(d, nullptr);
    SkeletonAnimation* figure = SkeletonAnimation::createWithData(d.get());
    figure->retain();
    const SkeletonBone* body = figure->findBone("body");
    ASSERT_NE(body, nullptr);
    // Taken before an animation is set, so it is the set-up place that the leap and the return are
    // measured from.
    const Vec2 rest(body->worldX, body->worldY);
    std::vector<float> eventTimes;
    Vec2 atBlow;
    bool completed = false;
    figure->setEventListener([&](int, const EventData& e) {
        if (e.name != "attack") return;
        // The track time is read inside the listener, where it must be the event's own time and
        // not the end of the frame.
        eventTimes.push_back(figure->getTrackTime());
        atBlow = Vec2(body->worldX, body->worldY);
    });
    figure->setCompleteListener([&](int) { completed = true; });
    ASSERT_TRUE(figure->setAnimation(0, a.animation, false));
    float farthest = 0;
    // The limit of 90 frames is three seconds, so an animation that does not complete fails the
    // check below and cannot loop for good.
    for (int frame = 0; frame < 90 && !completed; ++frame) {
        figure->update(1.0f / 30);
        farthest = std::max(farthest, std::hypot(body->worldX - rest.x, body->worldY - rest.y));
    }
    ASSERT_TRUE(completed);
    ASSERT_EQ(eventTimes.size(), 1u);
    EXPECT_NEAR(eventTimes[0], a.attackTime, 1e-4) << "the blow fires at its time";
    EXPECT_GT(std::hypot(atBlow.x - rest.x, atBlow.y - rest.y), 40) << "the figure is out at the blow";
    // The event times 0.4, 0.6 and 0.9 fall on the ends of frames 12, 18 and 27, so a pose
    // measured in the loop matches the blow. The small allowance covers rounding.
    EXPECT_GE(farthest, std::hypot(atBlow.x - rest.x, atBlow.y - rest.y) - 1e-3);
    EXPECT_NEAR(body->worldX, rest.x, 1e-3) << "back at the end";
    EXPECT_NEAR(body->worldY, rest.y, 1e-3) << "back at the end";
    figure->release();
}

// Test names join both texts, as in card_figure_attack1, so a pair of skeleton and animation may
// appear only once.
INSTANTIATE_TEST_SUITE_P(Resources, FigureAttack,
                         ::testing::Values(Attack{"card_figure", "attack1", 0.4f}, Attack{"card_figure", "attack4", 0.9f},
                                           Attack{"monster", "attack2", 0.6f}),
                         [](const ::testing::TestParamInfo<Attack>& info) {
                             return std::string(info.param.skeleton) + "_" + info.param.animation;
                         });

TEST_F(SampleMotion, FiguresBreatheRecoilAndSideStep) {
    std::unique_ptr<SkeletonData> d = load("card_figure");
    ASSERT_NE(d, nullptr);
    SkeletonAnimation* figure = SkeletonAnimation::createWithData(d.get());
    figure->retain();
    const SkeletonBone* head = figure->findBone("head");
    const float restY = head->worldY;
    ASSERT_TRUE(figure->setAnimation(0, "idle", true));
    figure->update(0.5f);
    EXPECT_GT(head->worldY, restY + 2) << "the head rises as the figure breathes in";
    // Two steps of half a second make one second, which must be a whole number of idle passes for
    // the head to be back at rest.
    figure->update(0.5f);
    EXPECT_NEAR(head->worldY, restY, 1e-3) << "and is back as the loop begins again";

    // Struck: thrown back and flushed red.
    ASSERT_TRUE(figure->setAnimation(0, "hit", false));
    figure->update(0.08f);
    // The body is compared with the set-up height of the second bone in the data, so this check
    // depends on the order of the bones in the sample file.
    EXPECT_LT(figure->findBone("body")->worldY, figure->getSkeletonData()->getBones()[1].y - 20);
    EXPECT_LT(figure->findSlot("body")->color.g, 150);

    // Dodging: the side-step holds its place while the blow passes.
    ASSERT_TRUE(figure->setAnimation(0, "dodge", false));
    figure->update(0.15f);
    const float outX = figure->findBone("root")->worldX;
    EXPECT_LT(outX, -50);
    // The track goes from 0.15 to 0.35 here, and the root must not move between the two.
    figure->update(0.2f);
    EXPECT_FLOAT_EQ(figure->findBone("root")->worldX, outX) << "a stepped key holds";
    figure->release();
}

TEST_F(SampleMotion, TheResultBannerSaysVictoryOrDefeatInItsOwnColours) {
    std::unique_ptr<SkeletonData> d = load("banner");
    ASSERT_NE(d, nullptr);
    SkeletonAnimation* banner = SkeletonAnimation::createWithData(d.get());
    banner->retain();
    // Holds copies and not references, because the second play changes the very slots that the
    // first one read.
    struct Shown {
        std::string plate, title, star;
        Color4B colour;
    };
    auto play = [&](const char* name) {
        EXPECT_TRUE(banner->setAnimation(0, name, false));
        // Jumps to the end, so the final pose is read without stepping through frames.
        banner->finishCurrentAnimation();
        return Shown{banner->findSlot("plate")->attachment, banner->findSlot("title")->attachment,
                     banner->findSlot("star")->attachment, banner->findSlot("plate")->color};
    };
    const Shown win = play("win");
    const Shown lose = play("lose");
    EXPECT_EQ(win.title, "victory");
    EXPECT_EQ(lose.title, "defeat");
    EXPECT_NE(win.plate, lose.plate);
    EXPECT_EQ(win.star, "star");
    EXPECT_EQ(lose.star, "") << "no stars for a loss";
    EXPECT_NE(win.colour, lose.colour);
    // A slot holds only the name of its picture, so these two lookups make sure that the atlas has
    // a region for each title.
    EXPECT_NE(atlas->findRegion("victory"), nullptr);
    EXPECT_NE(atlas->findRegion("defeat"), nullptr);
    banner->release();
}

}  // namespace
