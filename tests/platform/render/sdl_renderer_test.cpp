// The SDL renderer driven call by call, off-screen, one design unit to a pixel.
#include <cmath>
#include <limits>
#include <memory>

#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "render/TextPainter.h"
#include "scene/Texture2D.h"
#include "support/Harness.h"
#include "RenderSupport.h"

using namespace engine;
using render_support::near;
using render_support::PictureFolder;
using render_support::Pixels;
using testing_support::World;

namespace {

constexpr int kSide = 100;
const AffineTransform kIdentity = AffineTransform::IDENTITY;

// Drives the renderer directly, with no director or scene. SetUp has already begun a frame, so a
// test draws at once and calls beginFrame() itself only for further frames.
class SdlRendererTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        renderer = SdlRenderer::create(kSide, kSide, Size(kSide, kSide));
        ASSERT_NE(renderer, nullptr);
        renderer->beginFrame();
    }
    void TearDown() override {
        renderer.reset();
        // The renderer goes first, while the pictures it may have drawn from are still there.
        pictures.reset();
        ColorEffects::clear();
        World::TearDown();
    }

    // Ends the frame and reads it back.
    Pixels finish() {
        // The frame is closed here, so a test that wants to draw more after finish() must begin
        // another one.
        renderer->endFrame();
        Pixels p;
        p.rgba = renderer->readPixels(&p.width, &p.height);
        return p;
    }
    // The pixel holding a design point (y up).
    static Color4B at(const Pixels& p, float x, float y) {
        // Pixel rows count from the top and design y from the bottom: (60, 25) is column 60 and
        // row 75. The point must have y above 0, since y 0 would give row 100, one past the last.
        return p.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(kSide - y)));
    }
    PictureFolder& folder() {
        // The folder is made at the first call, so tests that need no picture files do without
        // one.
        if (!pictures) pictures.reset(new PictureFolder());
        return *pictures;
    }
    ImageDraw image(const std::string& name, const Rect& dest) {
        ImageDraw d;
        d.texture = name;
        d.dest = dest;
        return d;
    }

    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<PictureFolder> pictures;
};

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);

TEST_F(SdlRendererTest, RectangleFollowsItsTransformAndOpacity) {
    AffineTransform moved = AffineTransform::translation(50, 10);
    // The translation puts the rectangle at 50..70 by 10..40. The three probes around it would
    // catch a shift that was left out or a y axis turned the wrong way.
    renderer->drawRect(moved, Rect(0, 0, 20, 30), Color4B(200, 40, 10, 255));
    renderer->drawRect(kIdentity, Rect(0, 60, 20, 20), Color4B(200, 40, 10, 128));
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 60, 25), Color4B(200, 40, 10, 255)));
    EXPECT_TRUE(near(at(p, 45, 25), kBlack));                    // left of the moved rectangle
    EXPECT_TRUE(near(at(p, 60, 5), kBlack));                     // below it: y goes up
    EXPECT_TRUE(near(at(p, 60, 45), kBlack));                    // above it
    // At alpha 128 over black, 200 becomes 200 x 128 / 255, about 100; the other channels follow
    // in the same way.
    EXPECT_TRUE(near(at(p, 10, 70), Color4B(100, 20, 5, 255)));  // half over black
}

TEST_F(SdlRendererTest, ColourEffectsTransformEachTexel) {
    struct Case {
        const char* name;
        Color4B texel;
        ColorTransform effect;
        Color4B expected;  // over opaque black
    };
    // Fills the matrix row by row, four values for each output channel in the order red, green,
    // blue, alpha. The list may hold no more than 16 values, as nothing here stops at the end of
    // the array.
    auto matrix = [](std::initializer_list<float> rows) {
        ColorTransform t;
        t.kind = ColorTransform::Kind::Matrix;
        int i = 0;
        for (float v : rows) t.matrix[i++] = v;
        return t;
    };
    ColorTransform hue;  // a turn of a third: red to green, green to blue, blue to red
    hue.kind = ColorTransform::Kind::Hue;
    // Each row gives one output channel: the first takes blue for red, the second red for green,
    // the third green for blue. So (200, 100, 50) becomes (50, 200, 100).
    const float turn[9] = {0, 0, 1, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) hue.hue[i] = turn[i];
    ColorTransform fadedHue = hue;
    fadedHue.hueAlpha = 0.5f;
    const ColorTransform grey =
        matrix({0.2126f, 0.7152f, 0.0722f, 0, 0.2126f, 0.7152f, 0.0722f, 0, 0.2126f, 0.7152f, 0.0722f, 0, 0, 0, 0, 1});
    const ColorTransform negative = matrix({-1, 0, 0, 1, 0, -1, 0, 1, 0, 0, -1, 1, 0, 0, 0, 1});
    const ColorTransform half = matrix({0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f});
    const ColorTransform brighter = matrix({1, 0, 0, 0.25f, 0, 1, 0, 0.25f, 0, 0, 1, 0.25f, 0, 0, 0, 1});
    const Case cases[] = {
        {"none", Color4B(200, 100, 50, 255), ColorTransform(), Color4B(200, 100, 50, 255)},
        {"grey", Color4B(200, 100, 50, 255), grey, Color4B(118, 118, 118, 255)},
        {"negative", Color4B(200, 100, 50, 255), negative, Color4B(55, 155, 205, 255)},
        // On a half-transparent texel the negative stays inside its alpha: premultiplied maths.
        {"negative of translucent", Color4B(255, 0, 0, 128), negative, Color4B(0, 128, 128, 255)},
        {"half", Color4B(200, 100, 50, 255), half, Color4B(100, 50, 25, 255)},
        {"brighter clamps", Color4B(200, 100, 50, 255), brighter, Color4B(255, 164, 114, 255)},
        {"hue", Color4B(200, 100, 50, 255), hue, Color4B(50, 200, 100, 255)},
        {"hue alpha", Color4B(200, 100, 50, 255), fadedHue, Color4B(50, 200, 100, 255)},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has a file name of its own, so a picture the renderer keeps from an earlier
        // case cannot be drawn in its place.
        const std::string name = "texel" + std::to_string(n++) + ".png";
        folder().writePng(name, 2, 2, c.texel);
        renderer->beginFrame();
        ImageDraw d = image(name, Rect(10, 10, 40, 40));
        d.effect = c.effect;
        renderer->drawImage(d);
        Pixels p = finish();
        EXPECT_TRUE(near(at(p, 30, 30), c.expected)) << c.name;
    }
}

TEST_F(SdlRendererTest, VertexColourTintsAndFadesAPicture) {
    folder().writePng("white.png", 4, 4, kWhite);
    ImageDraw tinted = image("white.png", Rect(0, 0, 50, 50));
    // The colour multiplies the texels: white becomes green here, while the alpha of 128 in the
    // second picture lets half of the black behind show through.
    tinted.color = Color4B(0, 255, 0, 255);
    ImageDraw faded = image("white.png", Rect(50, 50, 50, 50));
    faded.color = Color4B(255, 255, 255, 128);
    renderer->drawImage(tinted);
    renderer->drawImage(faded);
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 25, 25), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(near(at(p, 75, 75), Color4B(128, 128, 128, 255)));
}

TEST_F(SdlRendererTest, SourceRectangleAndFlipsPickTheRightTexels) {
    // Four columns: red, green, blue, white.
    const Color4B columns[4] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255), kWhite};
    folder().writePng("strip.png", 4, 2, [&](int x, int) { return columns[x]; });
    struct Case {
        Rect source;
        bool flipX;
        Color4B left, right;
    };
    const Case cases[] = {
        {Rect(), false, columns[0], columns[3]},
        {Rect(), true, columns[3], columns[0]},
        {Rect(1, 0, 2, 2), false, columns[1], columns[2]},  // no bleeding from the neighbours
        {Rect(1, 0, 2, 2), true, columns[2], columns[1]},
        {Rect(-5, -5, 100, 100), false, columns[0], columns[3]},  // held inside the picture
    };
    for (const Case& c : cases) {
        renderer->beginFrame();
        ImageDraw d = image("strip.png", Rect(0, 0, 80, 20));
        d.source = c.source;
        d.flipX = c.flipX;
        renderer->drawImage(d);
        Pixels p = finish();
        EXPECT_TRUE(near(at(p, 1, 10), c.left)) << c.source.origin.x << " flip " << c.flipX;
        EXPECT_TRUE(near(at(p, 79, 10), c.right)) << c.source.origin.x << " flip " << c.flipX;
    }
}

TEST_F(SdlRendererTest, FlipYTurnsAPictureUpsideDown) {
    folder().writePng("rows.png", 2, 2,
                      [](int, int y) { return y == 0 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
    ImageDraw upright = image("rows.png", Rect(0, 0, 40, 40));
    ImageDraw flipped = image("rows.png", Rect(50, 0, 40, 40));
    flipped.flipY = true;
    renderer->drawImage(upright);
    renderer->drawImage(flipped);
    Pixels p = finish();
    // Both pictures end at y 40, so y 38 is near the top edge: red for the upright one, and the
    // second row's blue for the flipped one.
    EXPECT_TRUE(near(at(p, 20, 38), Color4B(255, 0, 0, 255)));  // first row on top
    EXPECT_TRUE(near(at(p, 70, 38), Color4B(0, 0, 255, 255)));
}

TEST_F(SdlRendererTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    // 9 x 9 picture: 3-pixel red corners, grey edges, a white centre.
    folder().writePng("panel.png", 9, 9, [](int x, int y) {
        const bool edgeX = x < 3 || x >= 6, edgeY = y < 3 || y >= 6;
        if (edgeX && edgeY) return Color4B(255, 0, 0, 255);
        if (edgeX || edgeY) return Color4B(128, 128, 128, 255);
        return Color4B(255, 255, 255, 255);
    });
    ImageDraw sliced = image("panel.png", Rect(20, 20, 60, 60));
    sliced.nineSlice = true;
    // The corners keep their 3 pixels, so on the 60 unit square they reach only from 20 to 23 and
    // from 77 to 80; the edges and the centre fill the rest.
    sliced.capInsets = Rect(3, 3, 3, 3);
    renderer->drawImage(sliced);
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 21, 78), Color4B(255, 0, 0, 255)));      // top-left corner
    // This point is 15 units in, past the sliced corner of 3 units but inside the corner of a
    // plainly stretched picture, which is 20 units wide. It is probed again below to tell the two
    // ways of drawing apart.
    EXPECT_TRUE(near(at(p, 35, 78), Color4B(128, 128, 128, 255)));  // top edge, past the corner
    EXPECT_TRUE(near(at(p, 78, 21), Color4B(255, 0, 0, 255)));      // bottom-right corner
    EXPECT_TRUE(near(at(p, 50, 50), kWhite));                       // stretched centre
    EXPECT_TRUE(near(at(p, 40, 50), kWhite));

    // The same picture plainly stretched has corners of a third of the side.
    renderer->beginFrame();
    renderer->drawImage(image("panel.png", Rect(20, 20, 60, 60)));
    p = finish();
    EXPECT_TRUE(near(at(p, 35, 78), Color4B(255, 0, 0, 255)));
}

TEST_F(SdlRendererTest, NestedClipRectanglesIntersect) {
    renderer->pushClipRect(Rect(20, 20, 30, 30));
    // The two clips share only 40..50 by 20..50, so the white rectangle shows nowhere else. Once
    // the inner clip is popped, the red one fills all of 20..50 both ways.
    renderer->pushClipRect(Rect(40, 0, 60, 100));
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), kWhite);
    renderer->popClipRect();
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), Color4B(255, 0, 0, 255));
    renderer->popClipRect();
    renderer->drawRect(kIdentity, Rect(90, 90, 10, 10), Color4B(0, 0, 255, 255));
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 30, 30), Color4B(255, 0, 0, 255)));  // outer clip only
    EXPECT_TRUE(near(at(p, 45, 45), Color4B(255, 0, 0, 255)));  // red drawn over white inside both
    // The inner clip alone would let white through here; it stays black only if the inner clip is
    // cut by the outer.
    EXPECT_TRUE(near(at(p, 60, 30), kBlack));                   // inside the inner, outside the outer
    EXPECT_TRUE(near(at(p, 10, 10), kBlack));
    EXPECT_TRUE(near(at(p, 95, 95), Color4B(0, 0, 255, 255)));  // unclipped again
    // Each push has its pop, so the renderer must have had nothing to complain about.
    EXPECT_FALSE(logs().contains("CHECKF"));
}

TEST_F(SdlRendererTest, StencilShowsContentInsideOrOutsideItsMask) {
    // Stencil picture: transparent left half, opaque right half, drawn on (20..80) x (20..80).
    folder().writePng("mask.png", 4, 4, [](int x, int) { return x < 2 ? Color4B(0, 0, 0, 0) : kWhite; });
    struct Case {
        bool inverted;
        float threshold;
        bool left, right, outside;  // where the white content shows
    };
    const Case cases[] = {
        {false, 0.5f, false, true, false},
        {true, 0.5f, true, false, true},
        {false, 1.0f, true, true, false},  // threshold 1: the whole picture counts
        {true, 1.0f, false, false, true},
    };
    for (const Case& c : cases) {
        renderer->beginFrame();
        // The order matters: what is drawn between beginStencil() and useStencil() only marks the
        // mask, what follows is cut by it, and endStencil() lifts it again.
        renderer->beginStencil();
        renderer->drawImage(image("mask.png", Rect(20, 20, 60, 60)));
        renderer->useStencil(c.inverted, c.threshold);
        renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), kWhite);
        renderer->endStencil();
        Pixels p = finish();
        // A point counts as shown only if it is exactly white; the frame behind it is black.
        auto shows = [&](float x, float y) { return at(p, x, y) == kWhite; };
        std::string what = std::string(c.inverted ? "inverted " : "") + std::to_string(c.threshold);
        EXPECT_EQ(shows(30, 50), c.left) << what;
        EXPECT_EQ(shows(70, 50), c.right) << what;
        EXPECT_EQ(shows(5, 5), c.outside) << what;
    }
}

TEST_F(SdlRendererTest, InvertedStencilLeavesItsHoleUncovered) {
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), Color4B(0, 0, 255, 255));  // the screen below
    renderer->beginStencil();
    renderer->drawRect(kIdentity, Rect(40, 40, 20, 20), kWhite);  // the hole: never drawn itself
    renderer->useStencil(true, 1.0f);
    // Outside the hole the cover leaves 63 of 255 of the blue, so (0, 0, 64) means covered and the
    // full blue means untouched.
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), Color4B(0, 0, 0, 192));  // the dark cover
    renderer->endStencil();
    // This lies inside the hole, where the inverted stencil lets nothing through, so it can show
    // only if endStencil() has really ended the masking.
    renderer->drawRect(kIdentity, Rect(45, 45, 2, 2), Color4B(255, 0, 0, 255));  // after: anywhere
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 50, 50), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(p, 41, 58), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(p, 38, 50), Color4B(0, 0, 64, 255)));
    EXPECT_TRUE(near(at(p, 10, 90), Color4B(0, 0, 64, 255)));
    EXPECT_TRUE(near(at(p, 46, 46), Color4B(255, 0, 0, 255)));
}

TEST_F(SdlRendererTest, StencilKeepsWhatAnyOfItsDrawsMarked) {
    renderer->beginStencil();
    renderer->drawRect(kIdentity, Rect(0, 0, 50, 100), kWhite);
    // Alpha 40 is about 0.16, below the threshold of 0.5. It covers 25..75, so x 40 lies under
    // both draws and x 60 under the faint one alone.
    renderer->drawRect(kIdentity, Rect(25, 0, 50, 100), Color4B(255, 255, 255, 40));  // faint, over part of it
    renderer->useStencil(false, 0.5f);
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), kWhite);
    renderer->endStencil();
    Pixels p = finish();
    EXPECT_EQ(at(p, 10, 50), kWhite);
    EXPECT_EQ(at(p, 40, 50), kWhite);  // the faint draw does not take the mark away
    EXPECT_EQ(at(p, 60, 50), kBlack);  // nor make one below the threshold
}

TEST_F(SdlRendererTest, NestedStencilsBothApply) {
    renderer->beginStencil();
    renderer->drawRect(kIdentity, Rect(0, 0, 60, 100), kWhite);
    renderer->useStencil(false, 1.0f);
    // The second stencil is begun while the first is in use. Its mask covers 40..100 and the outer
    // one 0..60, so content shows only in 40..60. Each stencil needs its own endStencil().
    renderer->beginStencil();
    renderer->drawRect(kIdentity, Rect(40, 0, 60, 100), kWhite);  // recorded only inside the outer mask
    renderer->useStencil(false, 1.0f);
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), kWhite);
    renderer->endStencil();
    renderer->endStencil();
    Pixels p = finish();
    EXPECT_EQ(at(p, 50, 50), kWhite);
    EXPECT_EQ(at(p, 20, 50), kBlack);
    EXPECT_EQ(at(p, 80, 50), kBlack);
}

TEST_F(SdlRendererTest, TargetGetsItsOwnPictureWithStraightAlpha) {
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), Color4B(0, 255, 0, 255));
    // Had this clip reached the targets, nothing could have been drawn in them, since both lie
    // entirely below and left of it.
    renderer->pushClipRect(Rect(90, 90, 10, 10));  // the frame's clip does not reach the target
    renderer->beginTarget(4, 2, Color4B(0, 0, 255, 255));
    // Inside a target y still goes up, so this rectangle fills the left half of the lower row of
    // the 4 x 2 picture.
    renderer->drawRect(kIdentity, Rect(0, 0, 2, 1), Color4B(255, 0, 0, 255));  // bottom-left
    std::vector<uint8_t> blue = renderer->endTarget();
    renderer->beginTarget(2, 2, Color4B(0, 0, 0, 0));
    renderer->drawRect(kIdentity, Rect(0, 0, 2, 2), Color4B(255, 0, 0, 128));
    std::vector<uint8_t> clear = renderer->endTarget();
    renderer->popClipRect();
    Pixels p = finish();

    ASSERT_EQ(blue.size(), 4u * 2u * 4u);
    Pixels t{blue, 4, 2};
    EXPECT_EQ(t.at(0, 1), Color4B(255, 0, 0, 255));  // rows top first: the bottom row is the last
    EXPECT_EQ(t.at(1, 1), Color4B(255, 0, 0, 255));
    EXPECT_EQ(t.at(2, 1), Color4B(0, 0, 255, 255));
    EXPECT_EQ(t.at(0, 0), Color4B(0, 0, 255, 255));
    ASSERT_EQ(clear.size(), 2u * 2u * 4u);
    // Red stays at 255 beside an alpha of 128; a premultiplied result would read 128 in both.
    EXPECT_TRUE(near(Pixels{clear, 2, 2}.at(1, 1), Color4B(255, 0, 0, 128)));
    EXPECT_EQ(at(p, 50, 50), Color4B(0, 255, 0, 255));  // the frame kept its own drawing
}

TEST_F(SdlRendererTest, MissingPictureDrawsACheckerAndIsLoggedOnce) {
    folder().writeBytes("broken.png", "not a picture at all");
    // Two frames ask for the same two bad pictures, so the counts of one below show that later
    // draws do not log again.
    for (int frame = 0; frame < 2; ++frame) {
        if (frame) renderer->beginFrame();
        renderer->drawImage(image("nowhere.png", Rect(0, 0, 64, 64)));
        renderer->drawImage(image("broken.png", Rect(64, 64, 36, 36)));
        Pixels p = finish();
        // The probes are 16 units apart, and the colour changes with one step across and back
        // again with one step down, as on a chessboard.
        EXPECT_EQ(at(p, 8, 56), Color4B(255, 0, 255, 255));  // top-left square is magenta
        EXPECT_EQ(at(p, 24, 56), kBlack);
        EXPECT_EQ(at(p, 24, 40), Color4B(255, 0, 255, 255));
        EXPECT_EQ(at(p, 72, 92), Color4B(255, 0, 255, 255));
    }
    EXPECT_EQ(logs().count("nowhere.png"), 1u);
    EXPECT_EQ(logs().count("broken.png"), 1u);
}

TEST_F(SdlRendererTest, TextIsAlignedInsideItsBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
    };
    const Case cases[] = {{TextHAlignment::LEFT, TextVAlignment::TOP},
                          {TextHAlignment::CENTER, TextVAlignment::CENTER},
                          {TextHAlignment::RIGHT, TextVAlignment::BOTTOM}};
    for (const Case& c : cases) {
        renderer->beginFrame();
        TextDraw t;
        t.text = "Hi";
        t.fontSize = 20;
        t.box = Rect(10, 10, 80, 80);
        t.hAlign = c.h;
        t.vAlign = c.v;
        t.color = Color4B(255, 0, 0, 255);
        renderer->drawText(t);
        Pixels p = finish();
        // The extremes start beyond the opposite ends, so the first lit pixel sets all four, and
        // maxX still at -1 means that nothing was lit.
        int minX = kSide, maxX = -1, minY = kSide, maxY = -1;  // design units, y up
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Rows are read from the bottom up here, so that minY and maxY are in the same
                // units as the box.
                Color4B px = p.at(x, kSide - 1 - y);
                if (px.r < 64) continue;
                EXPECT_EQ(px.g, 0);
                EXPECT_EQ(px.b, 0);
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        ASSERT_GE(maxX, 0) << "nothing drawn";
        // "Hi" is 20 units wide and one 20-unit line high by the layout metrics.
        switch (c.h) {
            case TextHAlignment::LEFT:
                // The box runs from 10 to 90. Aligned left, the text starts at 10 and the limit
                // leaves 4 units for the blank space beside the first letter.
                EXPECT_LE(minX, 14);
                break;
            case TextHAlignment::CENTER:
                EXPECT_NEAR((minX + maxX) / 2.0, 50, 4);
                break;
            case TextHAlignment::RIGHT:
                EXPECT_GE(maxX, 85);
                break;
        }
        switch (c.v) {
            case TextVAlignment::TOP:
                // At the top the 20 unit line fills 70..90, and at the bottom 10..30; both limits
                // allow 4 units beyond that.
                EXPECT_GT(minY, 66);
                break;
            case TextVAlignment::CENTER:
                EXPECT_NEAR((minY + maxY) / 2.0, 50, 5);
                break;
            case TextVAlignment::BOTTOM:
                EXPECT_LT(maxY, 34);
                break;
        }
        EXPECT_GE(minX, 10);
        EXPECT_LE(maxX, 90);
    }
}

TEST_F(SdlRendererTest, TextWithAMissingFontUsesTheDefaultAndSaysSoOnce) {
    // The same missing font is asked for twice, so the count at the end can tell one message from
    // one per draw.
    for (int i = 0; i < 2; ++i) {
        TextDraw t;
        t.text = "Hi";
        t.font = "fonts/none.ttf";
        t.fontSize = 20;
        t.box = Rect(0, 0, 100, 100);
        renderer->drawText(t);
    }
    Pixels p = finish();
    int lit = 0;
    // Looks at the red byte of each pixel and counts the bright ones. The text has no colour set,
    // so this relies on the default being a light one.
    for (size_t i = 0; i < p.rgba.size(); i += 4) lit += p.rgba[i] > 128;
    EXPECT_GT(lit, 10);
    EXPECT_EQ(logs().count("fonts/none.ttf"), 1u);
}

TEST_F(SdlRendererTest, ReadBackAndScreenshotOfTheLastFinishedFrame) {
    auto fresh = SdlRenderer::create(8, 4, Size(8, 4));
    ASSERT_NE(fresh, nullptr);
    int w = -1, h = -1;
    // No frame has been finished yet: the result is empty and both sizes are set to 0, overwriting
    // the -1 they started with.
    EXPECT_TRUE(fresh->readPixels(&w, &h).empty());
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(fresh->saveFrame(folder().path("nothing.png")));

    fresh->beginFrame();
    fresh->drawRect(kIdentity, Rect(0, 0, 8, 2), Color4B(10, 20, 30, 255));
    fresh->endFrame();
    fresh->beginFrame();  // a frame in progress does not change what is read back
    fresh->drawRect(kIdentity, Rect(0, 0, 8, 4), kWhite);
    Pixels p;
    p.rgba = fresh->readPixels(&p.width, &p.height);
    ASSERT_EQ(p.width, 8);
    ASSERT_EQ(p.height, 4);
    // The rectangle fills the lower two of the four rows, which are rows 2 and 3 from the top, so
    // row 0 stays black.
    EXPECT_EQ(p.at(3, 3), Color4B(10, 20, 30, 255));
    EXPECT_EQ(p.at(3, 0), kBlack);

    const std::string png = folder().path("shot.png");
    ASSERT_TRUE(fresh->saveFrame(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded surface may have another pixel layout. After the conversion the bytes come as
    // red, green, blue, alpha on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 8);
    EXPECT_EQ(rgba->h, 4);
    // The start of row 3, the bottom one. The step is the surface's pitch, because a row may be
    // longer than its pixels.
    const uint8_t* bottom = static_cast<uint8_t*>(rgba->pixels) + 3 * rgba->pitch;
    EXPECT_EQ(bottom[0], 10);
    EXPECT_EQ(bottom[1], 20);
    EXPECT_EQ(bottom[2], 30);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    fresh->endFrame();
}

TEST_F(SdlRendererTest, BadCallsAreRefusedAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    folder().writePng("white.png", 4, 4, kWhite);

    // Each of these calls lacks its partner: no clip is pushed, no stencil begun and no target
    // open. They must be logged and leave the frame usable.
    renderer->popClipRect();
    renderer->useStencil(false, 0.5f);
    renderer->endStencil();
    EXPECT_TRUE(renderer->endTarget().empty());
    // A target with no width is refused, and so is the later one 1048576 pixels wide. Ending a
    // target that was refused gives back no pixels.
    renderer->beginTarget(0, 5, kWhite);
    renderer->drawRect(kIdentity, Rect(0, 0, 10, 10), kWhite);
    EXPECT_TRUE(renderer->endTarget().empty());
    renderer->beginTarget(1 << 20, 1, kWhite);
    EXPECT_TRUE(renderer->endTarget().empty());
    EXPECT_GE(logs().count("CHECKF"), 6u);

    TextDraw text;  // sizes that are not numbers, or absurd
    text.text = "x";
    text.fontSize = nan;
    renderer->drawText(text);
    text.fontSize = 1e30f;
    renderer->drawText(text);

    AffineTransform broken;
    broken.a = nan;
    renderer->drawRect(broken, Rect(0, 0, 10, 10), kWhite);
    // A transform of zeros squeezes the rectangle to a point, so it has no area to draw.
    renderer->drawRect(AffineTransform{0, 0, 0, 0, 0, 0}, Rect(0, 0, 10, 10), kWhite);
    renderer->drawRect(kIdentity, Rect(-inf, -inf, inf, inf), kWhite);
    // Huge but finite, so it is cut to the frame and drawn. The last check on this frame expects
    // its red in the middle, which shows that the bad draws around it left no white there.
    renderer->drawRect(kIdentity, Rect(-1e30f, -1e30f, 2e30f, 2e30f), Color4B(255, 0, 0, 255));
    // A clip that is not a number must count as empty and not as absent; otherwise the white
    // rectangle would cover the red.
    renderer->pushClipRect(Rect(nan, 0, 10, 10));
    renderer->drawRect(kIdentity, Rect(0, 0, 100, 100), kWhite);  // clipped to nothing
    renderer->popClipRect();
    ImageDraw odd = image("white.png", Rect(0, 0, 10, 10));
    odd.nineSlice = true;
    odd.capInsets = Rect(-50, nan, 1e9f, 3);
    renderer->drawImage(odd);
    odd.nineSlice = false;
    odd.source = Rect(100, 100, 5, 5);  // entirely outside the picture
    renderer->drawImage(odd);
    renderer->pushClipRect(Rect(0, 0, 10, 10));  // left open at the end of the frame
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 50, 50), Color4B(255, 0, 0, 255)));  // only the huge rectangle showed
    EXPECT_TRUE(logs().contains("CHECKF(clips.empty()) endFrame"));

    renderer->beginFrame();
    // The clip left open covered only 0..10, so white at (75, 75) shows that it did not last into
    // this frame.
    renderer->drawRect(kIdentity, Rect(50, 50, 50, 50), kWhite);  // the next frame starts clean
    p = finish();
    EXPECT_EQ(at(p, 75, 75), kWhite);

    // A frame of no width, or a design size that is not a number, gives no renderer at all.
    EXPECT_EQ(SdlRenderer::create(0, 10, Size(10, 10)), nullptr);
    EXPECT_EQ(SdlRenderer::create(10, 10, Size(nan, 10)), nullptr);
}

}  // namespace

namespace {

TEST_F(SdlRendererTest, PicturesMadeInMemoryDrawFromTheTextureCacheAndGoWithIt) {
    // Left half red, right half blue, 2 x 1 pixels.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_NE(TextureCache::getInstance()->addImageWithPixels("mem:two", 2, 1, rgba), nullptr);
    // The name is not a file but the key under which the picture was added to the cache. Its two
    // texels each take up half of the square.
    renderer->drawImage(image("mem:two", Rect(0, 0, 100, 100)));
    Pixels p = finish();
    EXPECT_TRUE(near(at(p, 25, 50), Color4B(255, 0, 0, 255))) << render_support::str(at(p, 25, 50));
    EXPECT_TRUE(near(at(p, 75, 50), Color4B(0, 0, 255, 255))) << render_support::str(at(p, 75, 50));

    // Replaced under the same name: the new pixels are drawn, not a stale copy.
    TextureCache::getInstance()->addImageWithPixels("mem:two", 2, 1, std::vector<uint8_t>(8, 255));
    renderer->beginFrame();
    renderer->drawImage(image("mem:two", Rect(0, 0, 100, 100)));
    p = finish();
    EXPECT_TRUE(near(at(p, 25, 50), kWhite));

    // Data of the wrong size is refused.
    EXPECT_EQ(TextureCache::getInstance()->addImageWithPixels("mem:bad", 2, 2, rgba), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(picture data) mem:bad"));
}

}  // namespace
