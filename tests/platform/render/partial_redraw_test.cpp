// Frames that change nothing are not drawn; a frame that changes a part redraws that part only,
// and what it shows is what a whole redraw would show.
#include <functional>
#include <memory>
#include <string>

#include "actions/Actions.h"
#include "app/Director.h"
#include "render/DisplayList.h"
#include "render/Renderer.h"
#include "render/SdlRenderer.h"
#include "scene/ClippingNode.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/Harness.h"
#include "RenderSupport.h"

using namespace engine;
using render_support::PictureFolder;
using testing_support::World;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kWhite(255, 255, 255, 255);

// The design area is 1080 x 1920 on a 108 x 192 frame, so ten design units make a pixel. SetUp
// only starts an empty scene; a test calls build() when it wants the pictures in it.
class PartialRedrawTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        Director::getInstance()->getOpenGLView()->setDesignResolutionSize(1080, 1920, ResolutionPolicy::EXACT_FIT);
        pictures.writePng("quad.png", 4, 4, [](int x, int y) { return y < 2 ? (x < 2 ? kRed : kWhite) : kBlue; });
        // The alpha rises by 30 a column, from 0 to 210, so no texel is opaque. Wherever this
        // picture is redrawn, what lies below it must be redrawn first, or the blend comes out
        // different from a whole redraw.
        pictures.writePng("soft.png", 8, 8, [](int x, int) { return Color4B(200, 100, 50, static_cast<uint8_t>(x * 30)); });
        renderer = SdlRenderer::create(108, 192, Size(1080, 1920));
        ASSERT_NE(renderer, nullptr);
        // The director gets a plain pointer while the fixture keeps the ownership, which is why
        // TearDown takes the pointer back before the renderer is destroyed.
        Director::getInstance()->setRenderer(renderer.get());
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override {
        Director::getInstance()->setRenderer(nullptr);
        World::TearDown();
        renderer.reset();
    }

    // A scene of overlapping pictures, a fill, a text and a stencil, each reachable by name.
    void build() {
        LayerColor* back = LayerColor::create(Color4B(30, 60, 90, 255), 1080, 1920);
        scene->addChild(back);
        // Four texels at scale 60 make 240 units, so this picture covers 280..520 by 1080..1320.
        // The soft picture, 320 units a side around (600, 1000) and higher in z, overlaps its
        // lower right corner.
        Sprite* quad = Sprite::create("quad.png");
        quad->setName("quad");
        quad->setScale(60);
        quad->setPosition(400, 1200);
        scene->addChild(quad);
        Sprite* soft = Sprite::create("soft.png");
        soft->setName("soft");
        soft->setScale(40);
        soft->setRotation(20);
        soft->setPosition(600, 1000);
        scene->addChild(soft, 2);
        Label* label = Label::createWithSystemFont("Redraw", "", 60);
        label->setName("label");
        label->setPosition(540, 400);
        scene->addChild(label, 3);
        LayerColor* hole = LayerColor::create(Color4B(255, 255, 255, 255), 200, 200);
        hole->setPosition(300, 300);
        // The hole covers 300..500 both ways and the shade 100..700. As the clip is inverted, the
        // shade darkens all of its square except the hole. The label lies below it in z, so
        // redrawing the text means applying the stencil again too.
        ClippingNode* clip = ClippingNode::create(hole);
        clip->setName("clip");
        clip->setInverted(true);
        LayerColor* shade = LayerColor::create(Color4B(0, 0, 0, 160), 600, 600);
        shade->setPosition(100, 100);
        clip->addChild(shade);
        scene->addChild(clip, 4);
    }
    std::vector<uint8_t> shown() {
        int w = 0, h = 0;
        return renderer->readPixels(&w, &h);
    }
    // The same scene drawn whole by a renderer of its own.
    std::vector<uint8_t> drawnWhole() {
        // A new renderer holds no earlier frame, so nothing can be left over from one and the step
        // has to draw everything. This relies on the director drawing again after a change of
        // renderer, although the scene is the same.
        std::unique_ptr<SdlRenderer> whole = SdlRenderer::create(108, 192, Size(1080, 1920));
        Director::getInstance()->setRenderer(whole.get());
        stepFrames(1);
        int w = 0, h = 0;
        std::vector<uint8_t> pixels = whole->readPixels(&w, &h);
        // The fixture's renderer is put back and given a frame, so that later partial redraws
        // start from a current picture. These steps draw frames of their own, so a test that
        // checks getDrawnFrames() must do so before calling drawnWhole().
        Director::getInstance()->setRenderer(renderer.get());
        stepFrames(1);
        return pixels;
    }

public:
    // Public because the case tables reach these members through a PartialRedrawTest pointer: a
    // test class derived from the fixture may not use protected members through a pointer to its
    // base.
    Node* named(const std::string& name) { return scene->getChildByName(name); }
    PictureFolder pictures;
    std::unique_ptr<SdlRenderer> renderer;
    Scene* scene = nullptr;
};

TEST_F(PartialRedrawTest, AStillSceneIsNotDrawnAgain) {
    build();
    stepFrames(1);
    // The counter is read after the first frame has been drawn, so the ten steps that follow must
    // leave it exactly here.
    const unsigned drawn = Director::getInstance()->getDrawnFrames();
    const std::vector<uint8_t> first = shown();
    // Setting what is already there changes nothing.
    named("quad")->setPosition(400, 1200);
    named("label")->setOpacity(255);
    static_cast<Label*>(named("label"))->setString("Redraw");
    stepFrames(10);
    EXPECT_EQ(Director::getInstance()->getDrawnFrames(), drawn);
    EXPECT_EQ(shown(), first);

    // A change is drawn once; an action is drawn for as long as it runs.
    named("quad")->setPositionX(420);
    stepFrames(3);
    EXPECT_EQ(Director::getInstance()->getDrawnFrames(), drawn + 1);
    named("soft")->runAction(MoveBy::create(0.1f, Vec2(30, 0)));
    stepFrames(10);
    // One of the three frames was already counted for the move of the quad, so the action must
    // have caused at least two more.
    EXPECT_GE(Director::getInstance()->getDrawnFrames(), drawn + 3);
    // Ten steps are meant to outlast the action of 0.1 seconds. From here the scene is still
    // again, and five more steps must not draw.
    const unsigned after = Director::getInstance()->getDrawnFrames();
    stepFrames(5);
    EXPECT_EQ(Director::getInstance()->getDrawnFrames(), after);
}

TEST_F(PartialRedrawTest, APartRedrawnShowsWhatAWholeRedrawShows) {
    const struct {
        const char* what;
        std::function<void(PartialRedrawTest*)> change;
    } cases[] = {
        {"moved under another picture", [](PartialRedrawTest* t) { t->named("quad")->setPosition(560, 1050); }},
        {"turned", [](PartialRedrawTest* t) { t->named("soft")->setRotation(65); }},
        {"faded", [](PartialRedrawTest* t) { t->named("soft")->setOpacity(90); }},
        {"text changed", [](PartialRedrawTest* t) { static_cast<Label*>(t->named("label"))->setString("Other words"); }},
        {"hidden", [](PartialRedrawTest* t) { t->named("label")->setVisible(false); }},
        {"removed", [](PartialRedrawTest* t) { t->named("quad")->removeFromParent(); }},
        {"added", [](PartialRedrawTest* t) {
             Sprite* s = Sprite::create("quad.png");
             s->setScale(20);
             s->setPosition(900, 1700);
             t->scene->addChild(s, 1);
         }},
        {"stencil moved", [](PartialRedrawTest* t) {
             static_cast<ClippingNode*>(t->named("clip"))->getStencil()->setPosition(450, 250);
         }},
        {"two far apart", [](PartialRedrawTest* t) {
             t->named("label")->setPositionY(300);
             t->named("quad")->setScale(50);
         }},
    };
    for (const auto& c : cases) {
        // Each case starts from a newly built scene. Without the removal there would be several
        // children of the same name, and named() might return one left from an earlier case.
        scene->removeAllChildren();
        build();
        stepFrames(1);
        const unsigned drawn = Director::getInstance()->getDrawnFrames();
        c.change(this);
        stepFrames(1);
        EXPECT_EQ(Director::getInstance()->getDrawnFrames(), drawn + 1) << c.what;
        // The partial frame is copied out first, because drawnWhole() ends by drawing with the
        // fixture's renderer again.
        const std::vector<uint8_t> part = shown();
        EXPECT_EQ(part, drawnWhole()) << c.what;
    }
}

TEST_F(PartialRedrawTest, OnlyTheOldAndNewPlaceOfAChangeAreRedrawn) {
    build();
    DisplayList before, after;
    const Rect screen(0, 0, 1080, 1920);
    before.begin(screen, nullptr);
    // The display list takes the renderer's place in visit(), so the drawing commands are recorded
    // in design units and no pixel is drawn. Two such recordings can then be compared.
    scene->visit(&before, AffineTransform::IDENTITY);
    before.end();
    named("label")->setPositionX(300);
    after.begin(screen, nullptr);
    scene->visit(&after, AffineTransform::IDENTITY);
    after.end();
    // A list compared with itself must report no area; otherwise a still scene would be redrawn
    // every frame.
    EXPECT_TRUE(after.changedSince(after).empty());
    const std::vector<Rect> areas = after.changedSince(before);
    ASSERT_FALSE(areas.empty());
    float total = 0;
    for (const Rect& r : areas) {
        total += r.size.width * r.size.height;
        // The text is 60 units high around y 400, while the turned soft picture reaches down to
        // about 795 and the quad to 1080. An area that reaches 600 would therefore take in more
        // than the text.
        EXPECT_LT(r.getMaxY(), 600) << "only the text's band";
    }
    // The limit is a tenth of the screen, 207360 square units. The old and new place of one short
    // line of text need far less, even if the two are reported apart.
    EXPECT_LT(total, 1080 * 1920 / 10);
}

// A scene of many small pictures in a row, as a list of icons or a map of rooms draws.
class CommandPairingTest : public PartialRedrawTest {
protected:
    // Each icon is 4 x 10 = 40 units a side and the centres are 80 apart across and 120 up, so no
    // two icons overlap. Each has its own z, equal to its index, which fixes its place in the
    // command list.
    void buildRow() {
        for (int i = 0; i < 12; ++i) {
            Sprite* s = Sprite::create("quad.png");
            s->setScale(10);
            s->setPosition(60 + 80 * i, 200 + 120 * i);
            s->setName("icon" + std::to_string(i));
            scene->addChild(s, i);
        }
    }
    // Records the scene, applies the change and records it again, then returns the areas that
    // differ. No frame is stepped, so the result depends on the comparison of the lists alone.
    std::vector<Rect> changeOf(const std::function<void()>& change) {
        DisplayList before, after;
        const Rect screen(0, 0, 1080, 1920);
        before.begin(screen, nullptr);
        scene->visit(&before, AffineTransform::IDENTITY);
        before.end();
        change();
        after.begin(screen, nullptr);
        scene->visit(&after, AffineTransform::IDENTITY);
        after.end();
        return after.changedSince(before);
    }

public:
    // Public so that the case lambdas, which hold a plain CommandPairingTest pointer, can have one
    // change drawn before they make the next.
    void step() { stepFrames(1); }
};

TEST_F(CommandPairingTest, AnInsertedOrRemovedCommandDirtiesItsOwnRectangleOnly) {
    const struct {
        const char* what;
        std::function<void(CommandPairingTest*)> change;
        Rect within;  // where the change shows, with room for the edge
    } cases[] = {
        {"inserted", [](CommandPairingTest* t) {
             Sprite* s = Sprite::create("soft.png");
             s->setScale(5);
             s->setPosition(900, 300);
             t->scene->addChild(s, 3);
         }, Rect(876, 276, 48, 48)},
        {"removed", [](CommandPairingTest* t) { t->named("icon4")->removeFromParent(); }, Rect(356, 656, 48, 48)},
        {"inserted and another changed", [](CommandPairingTest* t) {
             Sprite* s = Sprite::create("soft.png");
             s->setScale(5);
             s->setPosition(900, 300);
             t->scene->addChild(s, 3);
             t->named("icon3")->setVisible(false);
         }, Rect(270, 270, 660, 320)},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        buildRow();
        const std::vector<Rect> areas = changeOf([&] { c.change(this); });
        ASSERT_FALSE(areas.empty()) << c.what;
        for (const Rect& r : areas) {
            EXPECT_GE(r.getMinX(), c.within.getMinX()) << c.what;
            EXPECT_GE(r.getMinY(), c.within.getMinY()) << c.what;
            EXPECT_LE(r.getMaxX(), c.within.getMaxX()) << c.what;
            EXPECT_LE(r.getMaxY(), c.within.getMaxY()) << c.what;
        }
    }
}

TEST_F(CommandPairingTest, InsertedRemovedAndReorderedCommandsShowWhatAWholeRedrawShows) {
    const struct {
        const char* what;
        std::function<void(CommandPairingTest*)> change;
    } cases[] = {
        {"inserted", [](CommandPairingTest* t) {
             Sprite* s = Sprite::create("soft.png");
             s->setScale(30);
             s->setPosition(300, 560);
             t->scene->addChild(s, 3);
         }},
        {"removed", [](CommandPairingTest* t) { t->named("icon5")->removeFromParent(); }},
        {"removed under another", [](CommandPairingTest* t) {
             t->named("icon6")->setScale(30);
             // The larger icon6 is drawn in a frame of its own, so that the removal is the only
             // change in the frame that is compared.
             t->step();
             t->named("icon5")->removeFromParent();
         }},
        {"brought to the front", [](CommandPairingTest* t) {
             t->named("icon6")->setScale(30);
             t->step();
             // Only the order changes here: icon5 draws the same picture in the same place, but
             // its command moves behind those of the other nodes.
             t->named("icon5")->setLocalZOrder(40);
         }},
        {"a clip put around", [](CommandPairingTest* t) {
             Node* icon = t->named("icon2");
             // Removing the icon from its parent gives up the parent's reference, which could be
             // the last. The extra one keeps the icon alive until the clip has taken it, and is
             // then released.
             icon->retain();
             icon->removeFromParent();
             LayerColor* hole = LayerColor::create(Color4B(255, 255, 255, 255), 20, 20);
             // icon2 covers 200..240 by 420..460, so this 20 unit stencil lies exactly on its
             // lower left quarter.
             hole->setPosition(200, 420);
             ClippingNode* clip = ClippingNode::create(hole);
             clip->addChild(icon);
             icon->release();
             t->scene->addChild(clip, 2);
         }},
    };
    for (const auto& c : cases) {
        scene->removeAllChildren();
        build();
        buildRow();
        stepFrames(1);
        const unsigned drawn = Director::getInstance()->getDrawnFrames();
        c.change(this);
        stepFrames(1);
        // Some cases step a frame of their own before the last change, so the counter may rise by
        // more than one.
        EXPECT_GT(Director::getInstance()->getDrawnFrames(), drawn) << c.what;
        const std::vector<uint8_t> part = shown();
        EXPECT_EQ(part, drawnWhole()) << c.what;
    }
}

TEST_F(PartialRedrawTest, PicturesAtTheWindowsScaleAreDrawnFromAScaledCopyMadeOnce) {
    // Ten design units a pixel: a 20 x 20 picture at scale 1 shows as 2 x 2 pixels, each the
    // average of the 10 x 10 it covers (here a fine checker of black and white: mid grey).
    pictures.writePng("fine.png", 20, 20, [](int x, int y) { return (x + y) % 2 ? kWhite : Color4B(0, 0, 0, 255); });
    build();
    Sprite* fine = Sprite::create("fine.png");
    // With the anchor in the corner the picture covers 500..520 by 1800..1820, which falls exactly
    // on pixel columns 50 and 51 and, counted from the top, rows 10 and 11.
    fine->setAnchorPoint(Vec2(0, 0));
    fine->setPosition(500, 1800);
    fine->setName("fine");
    scene->addChild(fine, 5);
    stepFrames(1);
    const size_t made = renderer->getDerivedPicturesMade();
    EXPECT_GE(made, 1u);
    int w = 0, h = 0;
    std::vector<uint8_t> frame = renderer->readPixels(&w, &h);
    ASSERT_EQ(w, 108);
    for (int y = 0; y < 2; ++y)
        for (int x = 50; x < 52; ++x) {
            const uint8_t* p = &frame[(static_cast<size_t>(y + 10) * w + x) * 4];
            // Taking single texels would give 0 or 255 here; only an average over the whole block
            // gives 127.5.
            EXPECT_NEAR(p[0], 128, 1) << x << "," << y;
            EXPECT_EQ(p[0], p[1]);
        }

    // Redrawn over and over from the same copy, and as a whole redraw shows it.
    const struct {
        const char* what;
        std::function<void(PartialRedrawTest*)> change;
    } cases[] = {
        {"something over it moved", [](PartialRedrawTest* t) { t->named("quad")->setPosition(520, 1790); }},
        {"faded", [](PartialRedrawTest* t) { t->named("fine")->setOpacity(120); }},
        {"moved by a fraction of a pixel", [](PartialRedrawTest* t) { t->named("fine")->setPosition(503.3f, 1796.6f); }},
        {"flipped", [](PartialRedrawTest* t) { static_cast<Sprite*>(t->named("fine"))->setFlippedX(true); }},
    };
    // The scene is not rebuilt between the cases, so the changes add up: the picture is still
    // faded when it is moved and flipped.
    for (const auto& c : cases) {
        c.change(this);
        stepFrames(1);
        EXPECT_EQ(shown(), drawnWhole()) << c.what;
    }
    EXPECT_EQ(renderer->getDerivedPicturesMade(), made);

    // Zoomed to a size of no whole number of pixels, or turned, it is sampled from the picture
    // itself, as before.
    fine->setScale(1.37f);
    stepFrames(1);
    fine->setScale(1);
    fine->setRotation(30);
    stepFrames(1);
    EXPECT_EQ(renderer->getDerivedPicturesMade(), made);
    EXPECT_EQ(shown(), drawnWhole());
}

TEST_F(PartialRedrawTest, AColourEffectIsWorkedOutOncePerPictureAndEffect) {
    const float grey[16] = {0.3f, 0.59f, 0.11f, 0, 0.3f, 0.59f, 0.11f, 0, 0.3f, 0.59f, 0.11f, 0, 0, 0, 0, 1};
    ImageDraw d;
    d.texture = "quad.png";
    d.dest = Rect(0, 0, 400, 400);
    d.transform = AffineTransform::IDENTITY;
    d.transform.tx = 100, d.transform.ty = 100;
    d.effect.kind = ColorTransform::Kind::Matrix;
    std::copy(grey, grey + 16, d.effect.matrix);
    // Draws straight into the renderer without the director, so each call is a real frame even
    // though nothing has changed since the last one.
    auto frame = [&] {
        renderer->beginFrame();
        renderer->drawImage(d);
        renderer->endFrame();
        return shown();
    };
    const std::vector<uint8_t> first = frame();
    const size_t made = renderer->getDerivedPicturesMade();
    EXPECT_GE(made, 1u);
    // Five more frames with the same picture and effect must look the same and leave the count of
    // derived pictures where it was.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame(), first);
    EXPECT_EQ(renderer->getDerivedPicturesMade(), made);
    // The top left texel is red: grey from the effect's first row.
    const uint8_t* p = &first[(static_cast<size_t>(192 - 49) * 108 + 11) * 4];
    EXPECT_NEAR(p[0], 77, 2);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_EQ(p[1], p[2]);
    // Another effect is another copy.
    d.effect.matrix[0] = 1, d.effect.matrix[1] = 0, d.effect.matrix[2] = 0;
    frame();
    EXPECT_GT(renderer->getDerivedPicturesMade(), made);
}

TEST_F(PartialRedrawTest, TextOutsideTheClipIsNotRenderedAndUsedLinesStayCached) {
    const size_t start = renderer->getRenderedTextLines();
    TextDraw text;
    text.fontSize = 40;
    // The text fills y 0..40 while the clip starts at y 1000, so none of it can show and no line
    // needs to be rendered.
    text.box = Rect(0, 0, 400, 40);
    text.text = "kept line";
    renderer->beginFrame();
    renderer->pushClipRect(Rect(0, 1000, 1080, 920));
    renderer->drawText(text);  // below the clip
    renderer->popClipRect();
    renderer->endFrame();
    EXPECT_EQ(renderer->getRenderedTextLines(), start);

    // A line drawn every frame stays cached while more than the cache holds passes through.
    for (int frame = 0; frame < 3; ++frame) {
        renderer->beginFrame();
        renderer->drawText(text);
        for (int i = 0; i < 300; ++i) {
            TextDraw other = text;
            // Frame and index together make each text different, so the three frames bring 900
            // lines that no cache can already hold.
            other.text = "line " + std::to_string(frame) + "/" + std::to_string(i);
            renderer->drawText(other);
        }
        renderer->endFrame();
    }
    // One rendering for the kept line and 900 for the others. Had the kept line been dropped
    // between frames, it would be rendered again and the total would be higher.
    EXPECT_EQ(renderer->getRenderedTextLines(), start + 1 + 900);
}

}  // namespace
