// Skeleton models: animation choice, the attack callback, star overlays, colour effects, bones,
// frame sprites and the refusals of bad rows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "SpineWorld.h"
#include "Spine/ShaderEffect.h"
#include "particle/ParticleSystem.h"
#include "Spine/SpineBase.h"
#include "Spine/SpineModel.h"
#include "app/Director.h"
#include "render/Canvas.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

using engine::Vec2;
using spine_test::setCell;

namespace {

// A skeleton row: type, files, scale, preload, forever, the five animation names, frame sprite.
std::string spineRow(const std::string& type, const std::string& json, const std::string& atlas,
                     const std::string& scale = "10000", const std::string& actions = "idle,attack1,attack2,attack3,attack4",
                     const std::string& sprite = "0,0") {
    // The two zeros after the scale are preload and forever, so these types are not kept by the
    // cache. `actions` must hold four commas to fill its five columns, and `sprite` one comma for
    // the last two; a wrong number shifts every later cell.
    return type + ",test " + type + "," + json + "," + atlas + "," + scale + ",0,0," + actions + ",,0,10000,,0,10000," +
           sprite + "\n";
}

const char kFigureJson[] = "skeleton/card_figure.json";
const char kFigureAtlas[] = "skeleton/card_figure.atlas";

class SpineModelTest : public spine_test::SpineWorld {
protected:
    // Adds the test rows to the packaged tables instead of replacing them, so tests can use
    // packaged types such as 1, 2 and 3 next to the special ones.
    void SetUp() override {
        SpineWorld::SetUp();
        std::string spine = packaged("spine_type.csv");
        // Without a newline at the end, the first added row would run on from the last packaged
        // row and both would be lost.
        if (!spine.empty() && spine.back() != '\n') spine += "\n";
        // Scales are in ten-thousandths, so 20000 is a scale of 2. The star test needs a row whose
        // scale is not 1.
        spine += spineRow("5001", kFigureJson, kFigureAtlas, "20000");
        spine += spineRow("5002", kFigureJson, kFigureAtlas);
        // Rows 20 and 21 each break one file only, so that the atlas failure and the skeleton
        // failure can be told apart in the log.
        spine += spineRow("20", kFigureJson, "skeleton/missing.atlas");
        spine += spineRow("21", "broken.json", kFigureAtlas);
        // The skeleton loads, but it has no animation called "nope", so only attack 4 of this type
        // fails.
        spine += spineRow("22", kFigureJson, kFigureAtlas, "10000", "idle,attack1,attack2,attack3,nope");
        // Four commas make five empty animation names. The sprite cells 3,1000 stand for three
        // frames of 0.1 s each.
        spine += spineRow("30", "", "", "10000", ",,,,", "3,1000");
        // Effect 1's file is missing; effect 2 loads but the skeleton has no slot for it.
        spine += "5003,test 5003,skeleton/effect_spark.json,skeleton/effect_hit.atlas,10000,0,0,idle,idle,idle,idle,"
                 "idle,particle/missing.json,3,10000,particle/spark.json,5,10000,0,0\n";
        std::string poker = packaged("poker_type.csv");
        // Column 14 counts from zero. The values 6000 and 5999 lie on the two sides of the star
        // limit, so an off-by-one in the comparison shows up.
        poker = setCell(poker, "5001", 14, "6000");
        poker = setCell(poker, "5002", 14, "5999");
        // The JSON text stops inside an array, so the file is found and read but cannot be parsed.
        writeFile("broken.json", "{\"bones\": [");
        loadTables({{"spine_type.csv", spine}, {"poker_type.csv", poker}});
    }

    // Records the attack callback's calls.
    std::vector<std::pair<int, int>> calls;
    // The callback holds a pointer to the fixture and writes to `calls`, so it may only run while
    // the test is alive.
    SpineAttackCallback recorder() {
        return [this](int track, int value) { calls.emplace_back(track, value); };
    }
};

TEST_F(SpineModelTest, StarOverlayOnlyForCardsAbove5999) {
    struct Case {
        unsigned type;
        bool byPokerType;
        bool star;
    };
    // The numbers 5001 and 5002 exist both as card rows and as skeleton rows, so each is tried
    // through both ways of creating a model. Type 1 covers a plain skeleton without a star.
    const Case cases[] = {{5001, true, true}, {5002, true, false}, {5001, false, true}, {5002, false, false},
                          {1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + (c.byPokerType ? " by card type" : " by skeleton type"));
        SpineModel* model = c.byPokerType ? SpineModel::createWithPokerType(c.type) : SpineModel::createWithSpineType(c.type);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getName(), "SpineModel");
        ASSERT_EQ(model->getSpineStar() != nullptr, c.star);
        if (!c.star) continue;
        SpineBase* star = model->getSpineStar();
        // The star is a child of the model and so takes on its scale. That is why its own scale
        // has to make up for it: under a model of scale 2 it is 0.225, and under scale 1 it is
        // 0.45.
        EXPECT_EQ(star->getParent(), model);
        EXPECT_EQ(star->getSpineType(), 11u);
        EXPECT_EQ(star->getAnimation(), SPINE_ANIMATION_IDLE);
        // 0.45 on screen: the model's own scale is 2 for this row (by card type it uses row 1).
        EXPECT_FLOAT_EQ(star->getScale() * model->getScale(), 0.45f);
    }
}

TEST_F(SpineModelTest, AttackCallbackRunsOnceOnTheAttackEventOfAnAttack) {
    SpineModel* model = SpineModel::createWithSpineType(1);
    ASSERT_NE(model, nullptr);
    SpineBase* spine = model->getSpineBase();
    ASSERT_NE(spine, nullptr);

    model->doAnimation(SPINE_ANIMATION_ATTACK1, false, recorder());  // "attack" at 0.4 s
    // The track time goes to 0.3 s and then 0.5 s, so the event at 0.4 s falls inside the second
    // step and not on its edge.
    spine->update(0.3f);
    EXPECT_TRUE(calls.empty());
    spine->update(0.2f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(0, 0));

    // A looping attack fires "attack" on every pass; the callback runs on the first only.
    calls.clear();
    model->doAnimation(SPINE_ANIMATION_ATTACK2, true, recorder());  // "attack" at 0.5 s of 1 s
    // The three steps end at 0.6, 1.6 and 2.6 s, passing the event at 0.5, 1.5 and 2.5 s. Three
    // events must still give one call.
    spine->update(0.6f);
    spine->update(1.0f);
    spine->update(1.0f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SpineModelTest, IdleCallsTheAttackCallbackOnceAsEffectModelsDo) {
    // The hit effect's idle animation carries an "attack" event at 0.3 s; battle effects play
    // their idle once and go on from it.
    SpineModel* idle = SpineModel::createWithSpineType(3);
    ASSERT_NE(idle, nullptr);
    idle->doAnimation(SPINE_ANIMATION_IDLE, false, recorder());
    // The steps end at 0.2 s and 0.5 s, on either side of the event at 0.3 s.
    idle->getSpineBase()->update(0.2f);
    EXPECT_TRUE(calls.empty()) << "not before the event";
    idle->getSpineBase()->update(0.3f);
    EXPECT_EQ(calls.size(), 1u);
    calls.clear();

    // The effect models play attack 1 or 2 of skeleton type 8, and so do get the callback.
    for (MY_SPINE_ANIMATION a : {MY_SPINE_ANIMATION_ATTACK1, MY_SPINE_ANIMATION_ATTACK2}) {
        calls.clear();
        // The animation is already started with its callback when the model is returned, so no
        // doAnimation() call follows here.
        SpineModel* effect = SpineModel::createWithAnimation(a, false, recorder());
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getSpineType(), 8u);
        EXPECT_EQ(effect->getAnimation(), a == MY_SPINE_ANIMATION_ATTACK1 ? SPINE_ANIMATION_ATTACK1 : SPINE_ANIMATION_ATTACK2);
        effect->getSpineBase()->update(0.5f);
        EXPECT_EQ(calls.size(), 1u);
    }
    // A value outside the two attacks gives no model at all, and callers have to expect null.
    EXPECT_EQ(SpineModel::createWithAnimation(static_cast<MY_SPINE_ANIMATION>(2), false, recorder()), nullptr);
}

TEST_F(SpineModelTest, TheSameAnimationAgainOnlyDropsTheCallback) {
    SpineModel* model = SpineModel::createWithSpineType(1);
    ASSERT_NE(model, nullptr);
    SpineBase* spine = model->getSpineBase();
    model->doAnimation(SPINE_ANIMATION_ATTACK1, true, recorder());
    spine->update(0.2f);
    // Asking for the animation that is already playing leaves the track alone and takes no new
    // callback, while the earlier one is removed too. The step to 0.5 s passes the event at 0.4 s
    // with neither recorder called.
    model->doAnimation(SPINE_ANIMATION_ATTACK1, true, recorder());
    EXPECT_NEAR(spine->getTrackTime(), 0.2f, 1e-5);  // not restarted
    spine->update(0.3f);                              // past the "attack" at 0.4 s
    EXPECT_TRUE(calls.empty());
}

TEST_F(SpineModelTest, AnimationNumberPicksTheRowsName) {
    // The monster row names: idle, attack1, attack2, attack1, attack2.
    SpineModel* model = SpineModel::createWithSpineType(2);
    ASSERT_NE(model, nullptr);
    // The empty first entry makes the index equal to the animation number. Attacks 3 and 4 repeat
    // the names of attacks 1 and 2, so the number and the playing name have to be checked
    // separately.
    const char* names[] = {"", "idle", "attack1", "attack2", "attack1", "attack2"};
    for (int n = SPINE_ANIMATION_IDLE; n <= SPINE_ANIMATION_ATTACK4; ++n) {
        SCOPED_TRACE(n);
        model->doAnimation(static_cast<SPINE_ANIMATION>(n), false, nullptr);
        EXPECT_EQ(model->getAnimation(), n);
        ASSERT_NE(model->getSpineBase()->getCurrent(), nullptr);
        EXPECT_EQ(model->getSpineBase()->getCurrent()->name, names[n]);
    }
    // NONE is not looked up as a name: it clears the track, so getCurrent() returns null and code
    // that reads the current animation must allow for that.
    model->doAnimation(SPINE_ANIMATION_NONE, false, nullptr);
    EXPECT_EQ(model->getAnimation(), SPINE_ANIMATION_NONE);
    EXPECT_EQ(model->getSpineBase()->getCurrent(), nullptr);

    // A name the skeleton lacks is logged and keeps no callback.
    SpineModel* missing = SpineModel::createWithSpineType(22);
    ASSERT_NE(missing, nullptr);
    missing->doAnimation(SPINE_ANIMATION_ATTACK4, false, recorder());
    EXPECT_TRUE(logs().contains("CHECK(this->setAnimation(0, strNewAnimation, bLoop))"));
    // Nothing plays that could fire the event, so it is sent by hand. A callback kept from the
    // failed start would be called here.
    missing->getSpineBase()->onEvent(0, "attack");
    EXPECT_TRUE(calls.empty());
}

TEST_F(SpineModelTest, ColourEffectGoesToSkeletonAndStarWithTheOpacityFactor) {
    SpineModel* model = SpineModel::createWithPokerType(5001);
    ASSERT_NE(model, nullptr);
    ASSERT_NE(model->getSpineStar(), nullptr);
    // Set once on the model, the effect has to reach the star as well; otherwise a grey card would
    // keep a coloured star.
    model->setShaderEffect(MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_EQ(model->getShaderEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
    EXPECT_EQ(model->getSpineStar()->getShaderEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);

    SpineBase* spine = model->getSpineBase();
    const float* matrix = GetShaderEffectMatrix(MY_SHADER_EFFECT_BLACK_AND_WHITE);
    for (int i = 0; i < 16; ++i) EXPECT_FLOAT_EQ(spine->getEffectUniform()[i], matrix[i]);
    // Opacity 51 of 255 is 0.2, and all sixteen numbers are multiplied by it, the constants and
    // the alpha row included. The uniform follows the opacity without the effect being set again.
    spine->setOpacity(51);  // a fifth
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(spine->getEffectUniform()[i], matrix[i] * 0.2f, 1e-6);

    // Emptying the log first means the expected line can only come from the call below.
    logs().clear();
    spine->setShaderEffect(static_cast<MY_SHADER_EFFECT>(11));
    EXPECT_TRUE(logs().contains("CHECK(eShaderEffect >= MY_SHADER_EFFECT_NONE && eShaderEffect < MY_SHADER_EFFECT_END)"));
    // An effect number out of range is logged and ignored, and the earlier effect stays in force.
    EXPECT_EQ(spine->getShaderEffect(), MY_SHADER_EFFECT_BLACK_AND_WHITE);
}

TEST_F(SpineModelTest, ColourMatricesOnSampleTexels) {
    // The matrices have to be registered before ColorEffects::get() can hand them out by effect
    // number.
    RegisterShaderEffects();
    using engine::canvas::Pixel;
    // Expected values are whole bytes after rounding. HALF turns alpha 255 into 127.5, stored as
    // 128; DARKER turns 255 into 191.25, stored as 191; NEGATIVE turns 64 into 255 - 64 = 191.
    struct Case {
        int effect;
        Pixel in, out;
    };
    // Premultiplied texels; the fourth number of each row adds a constant.
    const Case cases[] = {
        {MY_SHADER_EFFECT_NONE, {200, 100, 50, 255}, {200, 100, 50, 255}},
        {MY_SHADER_EFFECT_BLACK_AND_WHITE, {255, 0, 0, 255}, {54, 54, 54, 255}},
        {MY_SHADER_EFFECT_SEPIA, {0, 0, 0, 255}, {80, 43, 0, 255}},
        {MY_SHADER_EFFECT_NEGATIVE, {255, 0, 64, 255}, {0, 255, 191, 255}},
        {MY_SHADER_EFFECT_RED, {100, 100, 100, 128}, {100, 60, 60, 228}},
        {MY_SHADER_EFFECT_GREEN, {100, 100, 100, 128}, {60, 100, 60, 228}},
        {MY_SHADER_EFFECT_BLUE, {100, 100, 100, 128}, {60, 60, 100, 228}},
        {MY_SHADER_EFFECT_HALF, {200, 100, 50, 255}, {100, 50, 25, 128}},
        {MY_SHADER_EFFECT_BRIGHTER, {0, 0, 0, 255}, {64, 64, 64, 255}},
        {MY_SHADER_EFFECT_DARKER, {255, 255, 255, 255}, {191, 191, 191, 255}},
        {MY_SHADER_EFFECT_FLASH, {0, 0, 0, 128}, {90, 90, 90, 128}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const engine::ColorTransform* t = engine::ColorEffects::get(c.effect);
        ASSERT_NE(t, nullptr);
        // Applies the transform to a single texel without drawing anything, so the result depends
        // on the matrix and the rounding alone.
        const Pixel p = engine::canvas::applyEffect(*t, c.in);
        EXPECT_EQ(p.r, c.out.r);
        EXPECT_EQ(p.g, c.out.g);
        EXPECT_EQ(p.b, c.out.b);
        EXPECT_EQ(p.a, c.out.a);
    }
    // END is one past the last effect and -1 is below the first, so both ends of the range are
    // checked to give null and not a read outside the table.
    EXPECT_EQ(GetShaderEffectMatrix(MY_SHADER_EFFECT_END), nullptr);
    EXPECT_EQ(GetShaderEffectMatrix(-1), nullptr);
}

TEST_F(SpineModelTest, MonsterModelIsItsFirstSkeletonTypeIdlingAtTheRowsScale) {
    // Only the monster number is given; the skeleton type 2 comes from the monster's row, and the
    // idle animation starts without a doAnimation() call.
    SpineModel* model = SpineModel::createWithMonsterType(111);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getMonsterType(), 111u);
    EXPECT_EQ(model->getSpineType(), 2u);
    EXPECT_EQ(model->getAnimation(), SPINE_ANIMATION_IDLE);
    EXPECT_FLOAT_EQ(model->getInitScale(), 0.8f);
    EXPECT_FLOAT_EQ(model->getScale(), 0.8f);
    // The skeleton is read at the row's scale too: head at (0, 50 + 60) * 0.8.
    Vec2 head = model->getSpineBase()->getBonePosition("head");
    EXPECT_FLOAT_EQ(head.x, 0);
    EXPECT_FLOAT_EQ(head.y, 88);
    EXPECT_EQ(SpineModel::createWithMonsterType(999), nullptr);
}

TEST_F(SpineModelTest, BoneAndSlotPositions) {
    SpineModel* model = SpineModel::createWithSpineType(1);
    ASSERT_NE(model, nullptr);
    SpineBase* spine = model->getSpineBase();
    // Moving the skeleton off the origin separates the two kinds of position. The bone position
    // leaves the move out, (0, 130), and the world position adds it: (0 + 100, 130 + 50) = (100,
    // 180).
    spine->setPosition(100, 50);
    EXPECT_EQ(spine->getBonePosition("head"), Vec2(0, 130));
    EXPECT_EQ(spine->getBoneWorldPosition("head"), Vec2(100, 180));
    EXPECT_EQ(spine->getSlotWorldPosition("weapon"), Vec2(140, 120));

    // The two lookups fail differently. An unknown bone gives the skeleton's own position (100,
    // 50), so something attached to it still lands on the figure, while an unknown slot gives (0,
    // 0).
    EXPECT_EQ(spine->getBoneWorldPosition("nose"), Vec2(100, 50));
    EXPECT_TRUE(logs().contains("\"can not find bone[nose] idSpineType[1]\""));
    EXPECT_EQ(spine->getSlotWorldPosition("cape"), Vec2::ZERO);
    EXPECT_TRUE(logs().contains("IF_NOT(slot)"));

    // The flip mirrors x only and is seen by the next position query without an update() in
    // between: the hand goes from x 40 to -40 and keeps y 70.
    spine->setFilpX(true);
    EXPECT_TRUE(spine->getFilpX());
    EXPECT_FALSE(spine->getFilpY());
    EXPECT_EQ(spine->getBonePosition("hand"), Vec2(-40, 70));
}

TEST_F(SpineModelTest, ParticleEffectsSitAtTheirSlotsAndMissingOnesAreSkipped) {
    SpineBase* spine = SpineBase::createSpine(31, false, false);
    ASSERT_NE(spine, nullptr);
    // Effects are children named effect_1 and effect_2, the same names as the slots that place
    // them, so the child's name is how a test or caller finds one.
    auto* effect = dynamic_cast<engine::ParticleSystem*>(spine->getChildByName("effect_1"));
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isVisible()) << "the skeleton has the slot effect_1";
    EXPECT_EQ(effect->getPosition(), Vec2(0, 30));
    EXPECT_EQ(effect->getLocalZOrder(), 1);
    EXPECT_TRUE(effect->isBlendAdditive());
    EXPECT_EQ(spine->getChildByName("effect_2"), nullptr);
    // The sample file is what the row names.
    EXPECT_EQ(effect->getConfig().texture, "pictures/particle_dot.png");

    // Each effect is handled by itself: the first one failing to load must not keep the second
    // from being created.
    SpineBase* other = SpineBase::createSpine(5003, false, false);
    ASSERT_NE(other, nullptr) << "a missing effect does not stop the model";
    EXPECT_EQ(other->getChildByName("effect_1"), nullptr);
    EXPECT_TRUE(logs().contains("\"particle effect [particle/missing.json]: cannot be read\""));
    engine::Node* second = other->getChildByName("effect_2");
    ASSERT_NE(second, nullptr);
    // An effect without its slot is kept but hidden, so it does not show up at the origin.
    EXPECT_FALSE(second->isVisible()) << "no slot effect_2 to place it";
    // The row gives the second effect the order 5, which arrives as z order -5. The sign is turned
    // for this effect, so the cell must hold a positive number to get a negative order.
    EXPECT_EQ(second->getLocalZOrder(), -5);
    EXPECT_EQ(SpineBase::createSpine(1, false, false)->getChildrenCount(), 0u);
}

TEST_F(SpineModelTest, BadRowsGiveNoModel) {
    struct Case {
        unsigned type;
        std::vector<std::string> lines;
    };
    // Each case lists every log line that must appear, from the first failed check up to the
    // caller's message. Type 0 is refused as an argument and 404 by the table lookup. Type 21 gets
    // past its atlas and fails on the skeleton, where the parser's message is matched only up to
    // its opening bracket.
    const Case cases[] = {
        {0, {"CHECKF(idSpineType)"}},
        {404, {"CHECKF(ConstTableMgr::getInstance()->IsExistSingle(CONST_TABLE_TYPE_spine_type, m_idSpineType))"}},
        {20,
         {"IF_NOT(rData.pAtlas)", "\"SpineCache::proloadCache: type[20] pAtlas is null!\"",
          "\"SpineModel::init idSpineType[20] spine[test 20] create failed!\""}},
        {21,
         {"IF_NOT(rData.pData)", "\"SpineCache::proloadCache: type[21] pData is null!\"", "\"pAtlasJson->error[",
          "\"SpineModel::init idSpineType[21] spine[test 21] create failed!\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each case, because a line left by the type before could otherwise satisfy
        // the check.
        logs().clear();
        EXPECT_EQ(SpineModel::createWithSpineType(c.type), nullptr);
        for (const std::string& line : c.lines) EXPECT_TRUE(logs().contains(line)) << line;
    }
    EXPECT_EQ(SpineModel::createWithPokerType(0), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(idPokerType)"));
    EXPECT_EQ(SpineModel::createWithPokerType(4242), nullptr);
    // Creating the bare skeleton without a model goes through its own refusal and log line, so it
    // is tested separately.
    EXPECT_EQ(SpineBase::createSpine(404, false, false), nullptr);
    EXPECT_TRUE(logs().contains("\"SpineBase::initSpine idSpineType[404]\""));
}

TEST_F(SpineModelTest, FrameSpriteLoopsTheRowsFramesLastNumberFirst) {
    // Row 30: no skeleton, three frames (0002, 0001, 0000) of 0.1 s; 0001 is missing.
    writeFile("sprite_png/30.plist",
              "{\"image\": \"pictures/frame_1.png\", \"frames\": {\"30_0000.png\": [0, 0, 10, 10], "
              "\"30_0002.png\": [20, 0, 10, 10]}}");
    // The two flags are the x and y flips. With no skeleton in the row they have to reach the
    // frame sprite, as checked below.
    SpineModel* model = SpineModel::createWithSpineType(30, true, false);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(logs().contains("CHECKC(pSpriteFrame)"));
    EXPECT_EQ(model->getSpineBase(), nullptr);
    engine::Sprite* sprite = model->getSpriteAnimate();
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    // The frames are cut from one picture at different x, so the rectangle's origin tells which is
    // showing: 20 for number 0002, 0 for number 0000.
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20);  // 30_0002.png

    engine::Scene* scene = engine::Scene::create();
    // The frame animation is moved on by stepping whole frames and not by calling update() on a
    // skeleton, so the model has to be in the scene the director runs.
    scene->addChild(model);
    engine::Director::getInstance()->runWithScene(scene);
    // The missing frame takes no time, which leaves two frames of 0.1 s and a round of 0.2 s. At
    // 0.13 s the second is showing; at 0.27 s the loop is 0.07 s into its next round and shows the
    // first again.
    stepFrames(5);  // 0.13 s into the animation
    EXPECT_EQ(sprite->getTextureRect().origin.x, 0);
    stepFrames(4);  // 0.27 s: round again
    EXPECT_EQ(sprite->getTextureRect().origin.x, 20);

    // Without a skeleton the colour effect is the frame sprite's, drawn with the registered matrix.
    model->setShaderEffect(MY_SHADER_EFFECT_DARKER);
    EXPECT_EQ(sprite->getColorEffect(), MY_SHADER_EFFECT_DARKER);
    EXPECT_EQ(model->getShaderEffect(), MY_SHADER_EFFECT_DARKER);
    EXPECT_NE(engine::ColorEffects::get(MY_SHADER_EFFECT_DARKER), nullptr);
    // With no skeleton there is no animation state or track speed to ask for, so the getters
    // return NONE and 1 and do not fail on the null skeleton.
    EXPECT_EQ(model->getAnimation(), SPINE_ANIMATION_NONE);
    EXPECT_FLOAT_EQ(model->getTimeScale(), 1.0f);
}

}  // namespace

namespace {

TEST_F(SpineModelTest, AReactionPlaysOnceFromIdleAndGoesBackToIdle) {
    SpineModel* model = SpineModel::createWithSpineType(1);
    ASSERT_NE(model, nullptr);
    SpineBase* spine = model->getSpineBase();
    ASSERT_NE(spine, nullptr);
    // Not while it attacks, nor an animation the figure does not have.
    model->doAnimation(SPINE_ANIMATION_ATTACK1, false, nullptr);
    // A refused reaction returns false and leaves the current animation playing, so the caller
    // needs no clean-up.
    EXPECT_FALSE(model->playReaction("hit"));
    EXPECT_EQ(spine->getCurrent()->name, "attack1");
    model->doAnimation(SPINE_ANIMATION_IDLE, true, nullptr);
    EXPECT_FALSE(model->playReaction("no such animation"));
    EXPECT_EQ(spine->getCurrent()->name, "idle");

    ASSERT_TRUE(model->playReaction("hit"));
    EXPECT_EQ(spine->getCurrent()->name, "hit");
    // The reaction changes only what the track plays and not the model's animation number. Code
    // that waits for the model to be idle is therefore not held up by it.
    EXPECT_EQ(model->getAnimation(), SPINE_ANIMATION_IDLE) << "still standing, as far as the battle is told";
    // Going just 0.01 s past the end shows that the return to idle happens within the same update,
    // with no moment in which the track is empty.
    spine->update(spine->getCurrent()->duration + 0.01f);
    ASSERT_NE(spine->getCurrent(), nullptr);
    EXPECT_EQ(spine->getCurrent()->name, "idle");
    EXPECT_FALSE(spine->isComplete()) << "the idle loop again";

    // An attack started during a reaction is not turned back to idle when the reaction would end.
    ASSERT_TRUE(model->playReaction("dodge"));
    // Starting the attack must also cancel the pending return to idle. If that stayed behind, the
    // attack would be cut off during the 0.7 s step below.
    model->doAnimation(SPINE_ANIMATION_ATTACK1, false, nullptr);
    spine->update(0.7f);
    EXPECT_EQ(spine->getCurrent()->name, "attack1");
}

}  // namespace
