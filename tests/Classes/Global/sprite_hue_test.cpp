// The hue sprite: the rotation about the grey axis, the accepted angles and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Global/SpriteWithHue.h"
#include "render/Renderer.h"
#include "scene/SpriteFrame.h"
#include "support/GameWorld.h"

namespace {

// A game world, so that pictures are found through the file utilities.
class SpriteWithHueTest : public testing_support::GameWorld {};

// rgb' = M * rgb for a pure colour: column `c` of the matrix.
std::vector<float> column(const float* m, int c) { return {m[c], m[3 + c], m[6 + c]}; }

// Sets angles on one sprite and reads back the 3 x 3 matrix, stored row by row. Following pure red
// is enough to see the direction of the turn: +120 degrees moves it to green and -120 to blue.
TEST_F(SpriteWithHueTest, HueTurnsColoursAboutTheGreyAxis) {
    SpriteWithHue* sprite = SpriteWithHue::create("pictures/frame_1.png");
    ASSERT_NE(sprite, nullptr);
    struct Case {
        float degrees;
        std::vector<float> red;  // where pure red goes
    };
    // Half a turn about the unit axis a = (1, 1, 1) / sqrt(3) sends v to 2(a.v)a - v. For red that
    // is (2/3, 2/3, 2/3) - (1, 0, 0) = (-1/3, 2/3, 2/3).
    const float third = 1.0f / 3, twoThirds = 2.0f / 3;
    const Case cases[] = {
        {0, {1, 0, 0}}, {120, {0, 1, 0}}, {-120, {0, 0, 1}}, {180, {-third, twoThirds, twoThirds}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        sprite->setHueByAngle(c.degrees);
        EXPECT_NEAR(sprite->getHueByAngle(), c.degrees, 1e-3);
        const std::vector<float> red = column(sprite->getHueMatrix(), 0);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(red[k], c.red[k], 1e-5) << "component " << k;
    }
    // Any angle keeps grey grey (each row sums to one) and is a rotation (rows orthonormal).
    sprite->setHueByAngle(37);
    const float* m = sprite->getHueMatrix();
    for (int i = 0; i < 3; ++i) {
        // A grey (g, g, g) yields g times the row sum in every channel, so a sum of one leaves it
        // unchanged.
        EXPECT_NEAR(m[3 * i] + m[3 * i + 1] + m[3 * i + 2], 1.0f, 1e-5);
        for (int j = 0; j < 3; ++j) {
            // Dot product of rows i and j: one for a row with itself, zero for two different rows.
            const float dot = m[3 * i] * m[3 * j] + m[3 * i + 1] * m[3 * j + 1] + m[3 * i + 2] * m[3 * j + 2];
            EXPECT_NEAR(dot, i == j ? 1.0f : 0.0f, 1e-5);
        }
    }
}

TEST_F(SpriteWithHueTest, AnglesOutsideTheHalfTurnAreRefused) {
    SpriteWithHue* sprite = SpriteWithHue::create("pictures/frame_1.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setHueByAngle(90);
    // NAN compares false with both limits, so it fails the same range check as 180.5 and -181.
    for (float bad : {180.5f, -181.0f, NAN}) {
        sprite->setHueByAngle(bad);
        // A refused angle leaves the earlier 90 in place rather than clamping or resetting it.
        EXPECT_NEAR(sprite->getHueByAngle(), 90, 1e-3);
    }
    // One log line for each of the three refused angles.
    EXPECT_EQ(logs().count("CHECK(fHueAngle >= -180.f && fHueAngle <= 180.f)"), 3u);
}

TEST_F(SpriteWithHueTest, DrawsWithTheHueProgram) {
    // Stands in for the real renderer and keeps a copy of each image draw, so the test can inspect
    // what the sprite hands over without a graphics device.
    struct Recorder : engine::Renderer {
        std::vector<engine::ImageDraw> images;
        void drawImage(const engine::ImageDraw& image) override { images.push_back(image); }
    } renderer;
    SpriteWithHue* sprite = SpriteWithHue::create("pictures/frame_1.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setHueByAngle(120);
    sprite->setOpacity(128);
    sprite->draw(&renderer, engine::AffineTransform());
    ASSERT_EQ(renderer.images.size(), 1u);
    const engine::ImageDraw& image = renderer.images[0];
    EXPECT_EQ(image.effect.kind, engine::ColorTransform::Kind::Hue);
    // The effect must carry the same nine values in the same order as the sprite's own matrix.
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(image.effect.hue[i], sprite->getHueMatrix()[i]);
    EXPECT_EQ(image.color.a, 128);  // opacity goes with the vertex colour
    EXPECT_EQ(image.texture, sprite->getTextureName());
}

TEST_F(SpriteWithHueTest, CreatorsRefuseMissingPictures) {
    EXPECT_EQ(SpriteWithHue::create("pictures/none.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pSpriteFrame)"));
    engine::SpriteFrame* frame = engine::SpriteFrame::create("pictures/frame_1.png", engine::Rect(0, 0, 4, 4));
    // createWithSpriteFrameName looks the name up in this shared cache, so the frame has to be
    // registered before the call below.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, "hue_frame.png");
    SpriteWithHue* sprite = SpriteWithHue::createWithSpriteFrameName("hue_frame.png");
    ASSERT_NE(sprite, nullptr);
    // A new sprite starts unturned, at angle 0.
    EXPECT_FLOAT_EQ(sprite->getHueByAngle(), 0);
}

}  // namespace
