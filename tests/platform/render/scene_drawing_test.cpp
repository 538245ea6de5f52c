// Scenes drawn by the director into the SDL renderer off-screen and read back: the design area
// 1080 x 1920 on a 108 x 192 frame, ten design units to a pixel.
#include <cmath>
#include <memory>
#include <set>

#include "app/Director.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/Harness.h"
#include "RenderSupport.h"

using namespace engine;
using render_support::near;
using render_support::PictureFolder;
using render_support::Pixels;
using testing_support::World;

namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

// Clips its children to its own rectangle, as a panel with clipping on does.
class ClipRectNode : public Node {
public:
    // The rectangle is in the parent's units: its origin becomes the node's position and its size
    // the content size, so children are placed from its lower left corner. The node is
    // autoreleased and lives on through the parent it is added to.
    static ClipRectNode* create(const Rect& rect) {
        auto* n = new ClipRectNode();
        n->init();
        n->setPosition(rect.origin);
        n->setContentSize(rect.size);
        n->autorelease();
        return n;
    }
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override {
        // A hidden node returns before the push, so every clip pushed here has its pop.
        if (!isVisible()) return;
        // The node's own rectangle is carried through its transform and its parent's into design
        // coordinates. The base visit() below is still given the parent's transform, not this
        // combined one.
        renderer->pushClipRect(parentTransform.concat(getNodeToParentTransform())
                                   .apply(Rect(0, 0, getContentSize().width, getContentSize().height)));
        Node::visit(renderer, parentTransform);
        renderer->popClipRect();
    }
};

// Each test puts nodes into an otherwise empty scene, steps one frame and compares single pixels.
// Where nothing is drawn the frame stays black, which the expected colours of translucent nodes
// count on.
class SceneDrawingTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        Director* d = Director::getInstance();
        d->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
        renderer = SdlRenderer::create(108, 192, Size(1080, 1920));
        ASSERT_NE(renderer, nullptr);
        d->setRenderer(renderer.get());
        scene = Scene::create();
        d->runWithScene(scene);
        // Quadrants: red top left, green top right, blue bottom left, white bottom right.
        pictures.writePng("quad.png", 4, 4, [](int x, int y) {
            if (y < 2) return x < 2 ? kRed : kGreen;
            return x < 2 ? kBlue : kWhite;
        });
        pictures.writePng("white.png", 4, 4, kWhite);
    }
    void TearDown() override {
        // The director lets go of the renderer before World takes the scene down, and only then is
        // the renderer destroyed.
        Director::getInstance()->setRenderer(nullptr);
        World::TearDown();
        renderer.reset();
        // The effects are kept in a table outside the fixture, so one set by a test would
        // otherwise last into the next.
        ColorEffects::clear();
    }

    Pixels frame() {
        stepFrames(1);
        Pixels p;
        p.rgba = renderer->readPixels(&p.width, &p.height);
        EXPECT_EQ(p.width, 108);
        EXPECT_EQ(p.height, 192);
        return p;
    }
    // The pixel holding a design point.
    static Color4B at(const Pixels& p, float x, float y) {
        // Design y goes up and pixel rows go down, so y is turned over before the division by ten:
        // (400, 1100) is column 40 and row 82.
        return p.at(static_cast<int>(std::floor(x / 10)), static_cast<int>(std::floor((1920 - y) / 10)));
    }
    // A sprite of `file` 400 x 400 units centred on (540, 960).
    Sprite* bigSprite(const std::string& file) {
        Sprite* s = Sprite::create(file);
        EXPECT_NE(s, nullptr);
        if (!s) return nullptr;
        s->setScale(100);
        s->setPosition(540, 960);
        scene->addChild(s);
        return s;
    }

    PictureFolder pictures;
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_F(SceneDrawingTest, ColouredLayerGivesItsColour) {
    struct Case {
        Color4B colour;
        Color4B expected;
    };
    const Case cases[] = {
        {Color4B(200, 40, 10, 255), Color4B(200, 40, 10, 255)},
        {Color4B(200, 40, 10, 128), Color4B(100, 20, 5, 255)},  // over the black of the frame
        {Color4B(200, 40, 10, 0), kBlack},
    };
    for (const Case& c : cases) {
        // The layer is placed by its lower left corner and covers 270..810 by 480..1440. The
        // probes at x 260 and y 1450 fall in the first pixel beyond its edge.
        LayerColor* layer = LayerColor::create(c.colour, 540, 960);
        layer->setPosition(270, 480);
        scene->addChild(layer);
        Pixels p = frame();
        EXPECT_TRUE(near(at(p, 540, 960), c.expected)) << render_support::str(c.colour);
        EXPECT_TRUE(near(at(p, 280, 490), c.expected));
        EXPECT_TRUE(near(at(p, 260, 960), kBlack));   // just left of it
        EXPECT_TRUE(near(at(p, 540, 1450), kBlack));  // just above it
        // The layer is taken out so that the next case, which may be translucent or clear, is
        // again seen over black.
        layer->removeFromParent();
    }
}

TEST_F(SceneDrawingTest, SpriteIsPlacedScaledAndTurnedClockwise) {
    Sprite* s = bigSprite("quad.png");
    ASSERT_NE(s, nullptr);
    Pixels p = frame();
    // The sprite covers 340..740 by 760..1160, each quadrant 200 units or 20 pixels wide. The
    // probes are well inside the quadrants, where no blending between colours reaches, so the
    // match can be exact.
    EXPECT_EQ(at(p, 400, 1100), kRed);
    EXPECT_EQ(at(p, 680, 1100), kGreen);
    EXPECT_EQ(at(p, 400, 820), kBlue);
    EXPECT_EQ(at(p, 680, 820), kWhite);
    EXPECT_EQ(at(p, 320, 960), kBlack);  // outside its 400 x 400

    s->setRotation(90);  // the top left quarter turns to the top right
    p = frame();
    EXPECT_EQ(at(p, 680, 1100), kRed);
    EXPECT_EQ(at(p, 680, 820), kGreen);
    EXPECT_EQ(at(p, 400, 1100), kBlue);
}

TEST_F(SceneDrawingTest, PictureWithTheGreyEffectGivesGreyPixels) {
    const float grey[16] = {0.2126f, 0.7152f, 0.0722f, 0, 0.2126f, 0.7152f, 0.0722f, 0,
                            0.2126f, 0.7152f, 0.0722f, 0, 0,       0,       0,       1};
    ColorEffects::setMatrix(1, grey);
    Sprite* s = bigSprite("quad.png");
    ASSERT_NE(s, nullptr);
    s->setColorEffect(1);
    Pixels p = frame();
    std::set<int> levels;
    // The probes step through the pixel centres of the whole sprite, 40 by 40 of them, so a
    // coloured pixel on the seams between quadrants is found as well.
    for (float y = 765; y < 1160; y += 10)
        for (float x = 345; x < 740; x += 10) {
            Color4B c = at(p, x, y);
            ASSERT_TRUE(std::abs(c.r - c.g) <= 1 && std::abs(c.g - c.b) <= 1)
                << render_support::str(c) << " at " << x << ", " << y;
            levels.insert(c.r);
        }
    // 0.2126 x 255 is about 54 for red, and 0.7152 x 255 about 182 for green.
    EXPECT_TRUE(near(at(p, 400, 1100), Color4B(54, 54, 54, 255)));     // red's grey
    EXPECT_TRUE(near(at(p, 680, 1100), Color4B(182, 182, 182, 255)));  // green's grey
    // The flat parts alone give four greys: about 18 for blue, 54 for red, 182 for green and 255
    // for white. Fewer would mean that the picture had been flattened.
    EXPECT_GE(levels.size(), 4u);

    s->setColorEffect(0);  // back to its colours
    p = frame();
    EXPECT_EQ(at(p, 400, 1100), kRed);
}

TEST_F(SceneDrawingTest, SpriteColourAndOpacityReachThePicture) {
    struct Case {
        Color3B colour;
        uint8_t opacity;
        uint8_t parentOpacity;  // cascaded from a parent
        Color4B expected;
    };
    const Case cases[] = {
        {Color3B(0, 255, 0), 255, 255, kGreen},
        {Color3B(255, 255, 255), 128, 255, Color4B(128, 128, 128, 255)},
        {Color3B(255, 0, 0), 255, 128, Color4B(128, 0, 0, 255)},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        // Without this the parent's opacity would stay with the parent, and the third case, half
        // opacity on the parent alone, would show full red.
        parent->setCascadeOpacityEnabled(true);
        scene->addChild(parent);
        Sprite* s = Sprite::create("white.png");
        ASSERT_NE(s, nullptr);
        s->setScale(100);
        s->setPosition(540, 960);
        parent->addChild(s);
        s->setColor(c.colour);
        s->setOpacity(c.opacity);
        parent->setOpacity(c.parentOpacity);
        Pixels p = frame();
        EXPECT_TRUE(near(at(p, 540, 960), c.expected)) << render_support::str(c.expected);
        parent->removeFromParent();
    }
}

TEST_F(SceneDrawingTest, ClippedChildDoesNotDrawOutsideItsClip) {
    ClipRectNode* clip = ClipRectNode::create(Rect(200, 400, 300, 500));
    scene->addChild(clip);
    LayerColor* child = LayerColor::create(kWhite, 1080, 1920);
    // The child's place is relative to the clip node at (200, 400), so this offset puts its corner
    // at the screen's origin.
    child->setPosition(-200, -400);  // covers the whole screen
    clip->addChild(child);
    LayerColor* after = LayerColor::create(kBlue, 100, 100);  // a sibling drawn after is not clipped
    after->setPosition(900, 1700);
    scene->addChild(after);
    Pixels p = frame();
    // The clip covers 200..500 by 400..900. The probes lie 5 units inside two opposite corners and
    // 5 units outside each of the four sides.
    EXPECT_EQ(at(p, 205, 405), kWhite);
    EXPECT_EQ(at(p, 495, 895), kWhite);
    EXPECT_EQ(at(p, 195, 600), kBlack);
    EXPECT_EQ(at(p, 505, 600), kBlack);
    EXPECT_EQ(at(p, 300, 395), kBlack);
    EXPECT_EQ(at(p, 300, 905), kBlack);
    EXPECT_EQ(at(p, 950, 1750), kBlue);
}

TEST_F(SceneDrawingTest, ClippingNodeShowsItsChildrenInsideOrOutsideItsStencil) {
    for (bool inverted : {false, true}) {
        LayerColor* below = LayerColor::create(kBlue, 1080, 1920);  // the screen underneath
        scene->addChild(below);
        LayerColor* hole = LayerColor::create(kWhite, 300, 300);
        hole->setPosition(390, 810);
        ClippingNode* clip = ClippingNode::create(hole);
        clip->setInverted(inverted);
        clip->addChild(LayerColor::create(Color4B(0, 0, 0, 192), 1080, 1920));  // the dark cover
        scene->addChild(clip);
        Pixels p = frame();
        // Black at alpha 192 leaves 63 of 255 of the blue below, within the tolerance of 64.
        const Color4B blue = kBlue, dark(0, 0, 64, 255);
        EXPECT_TRUE(near(at(p, 540, 960), inverted ? blue : dark)) << "inverted " << inverted;
        // The stencil covers 390..690 by 810..1110, so this probe is just inside its corner, and
        // the next one is just left of it.
        EXPECT_TRUE(near(at(p, 395, 815), inverted ? blue : dark));
        EXPECT_TRUE(near(at(p, 380, 960), inverted ? dark : blue));
        EXPECT_TRUE(near(at(p, 100, 1800), inverted ? dark : blue));
        below->removeFromParent();
        clip->removeFromParent();
    }
}

TEST_F(SceneDrawingTest, LabelDrawsItsTextInsideItsBox) {
    Label* label = Label::createWithSystemFont("HELLO", "", 100);
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->setPosition(540, 960);
    scene->addChild(label);
    Pixels p = frame();
    const Rect box = label->getWorldBoundingBox();  // 250 x 100 by the layout metrics
    int lit = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Color4B c = p.at(x, y);
            // Dim pixels are skipped: the soft edges of the letters over black are too faint to
            // tell where the text lies.
            if (c.r < 96) continue;
            ++lit;
            EXPECT_LE(c.b, 8) << "text keeps its colour";
            // The centre of the pixel in design units, with y turned to go up, so that it can be
            // compared with the label's box.
            const float dx = x * 10 + 5.0f, dy = 1920 - (y * 10 + 5.0f);
            EXPECT_TRUE(dx > box.getMinX() - 10 && dx < box.getMaxX() + 10 && dy > box.getMinY() - 15 &&
                        dy < box.getMaxY() + 15)
                << "lit at " << dx << ", " << dy;
        }
    // Without a least number of lit pixels, a label that drew nothing would pass all the checks in
    // the loop.
    EXPECT_GT(lit, 20);
}

}  // namespace
