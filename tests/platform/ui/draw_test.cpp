/*
 * Checks what the widgets hand to the renderer, without drawing real pixels. Each test builds a
 * node, visits it with a recording renderer and compares the recorded images, texts or ordered
 * call strings with the expected ones. The recorder keeps adding to its lists from one draw to the
 * next, so later checks either use the next index or clear the calls first. Colour effects are
 * held outside the fixture and are cleared after each test.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "scene/SpriteFrame.h"

using namespace engine;
using namespace engine::ui;
using ui_test::RecordingRenderer;
using ui_test::UiWorld;

namespace {

class DrawTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The picture is 100 x 20, so one percent of a loading bar is one unit wide and the
        // expected rectangles can be read off directly.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("ui/atlas.png", Rect(0, 0, 100, 20)),
                                                        "bar.png");
    }
    void TearDown() override {
        // Effects are registered through static calls, so without this a matrix set by one test
        // would still apply in the next.
        ColorEffects::clear();
        UiWorld::TearDown();
    }
    // The identity transform leaves out any parent offset, so recorded positions depend on the
    // visited node alone.
    void draw(Node* node) { node->visit(&m_renderer, AffineTransform::IDENTITY); }
    RecordingRenderer m_renderer;
};

TEST_F(DrawTest, ImageViewDrawsItsPictureWithTheRegisteredEffectAndNothingWithoutOne) {
    // The first three groups of four hold the same weights, 0.3, 0.6 and 0.1; element 1 is
    // therefore the 0.6 checked below.
    const float grey[16] = {0.3f, 0.6f, 0.1f, 0, 0.3f, 0.6f, 0.1f, 0, 0.3f, 0.6f, 0.1f, 0, 0, 0, 0, 1};
    ColorEffects::setMatrix(1, grey);
    ImageView* image = ImageView::create("bar.png", TextureResType::PLIST);
    image->setColorEffect(1);
    image->setOpacity(128);
    draw(image);
    ASSERT_EQ(m_renderer.images.size(), 1u);
    const ImageDraw& d = m_renderer.images[0];
    EXPECT_EQ(d.texture, "ui/atlas.png");
    EXPECT_EQ(d.source, Rect(0, 0, 100, 20));
    EXPECT_EQ(d.dest, Rect(0, 0, 100, 20));
    EXPECT_EQ(d.color.a, 128);
    EXPECT_EQ(d.effect.kind, ColorTransform::Kind::Matrix);
    EXPECT_FLOAT_EQ(d.effect.matrix[1], 0.6f);

    image->setColorEffect(5);  // nothing registered: drawn unchanged
    image->setScale9Enabled(true);
    // The insets leave a border of 4 on each side of the 100 x 20 picture: 4 + 92 + 4 = 100 and 4
    // + 12 + 4 = 20.
    image->setCapInsets(Rect(4, 4, 92, 12));
    image->setContentSize(Size(300, 40));
    draw(image);
    ASSERT_EQ(m_renderer.images.size(), 2u);
    EXPECT_EQ(m_renderer.images[1].effect.kind, ColorTransform::Kind::None);
    EXPECT_TRUE(m_renderer.images[1].nineSlice);
    EXPECT_EQ(m_renderer.images[1].dest, Rect(0, 0, 300, 40));
    // The widget keeps the number even though nothing is registered under it; the lookup happens
    // at drawing and does not reset the field.
    EXPECT_EQ(image->getColorEffect(), 5);

    ImageView* empty = ImageView::create();
    // An image without a picture adds no draw, so the count stays at the 2 reached above.
    draw(empty);
    EXPECT_EQ(m_renderer.images.size(), 2u);
}

TEST_F(DrawTest, MissingFrameIsLoggedAndKeepsItsName) {
    ImageView* image = ImageView::create("nope.png", TextureResType::PLIST);
    // The lookup fails while the image is being created, so the log entry is there before anything
    // is drawn.
    EXPECT_TRUE(logs().contains("CHECK(frame) nope.png"));
    EXPECT_EQ(image->getRenderFile(), "nope.png");
    EXPECT_EQ(image->getContentSize(), Size::ZERO);
}

TEST_F(DrawTest, LoadingBarShowsItsPercentClamped) {
    LoadingBar* bar = LoadingBar::create("bar.png", TextureResType::PLIST, 40);
    EXPECT_EQ(bar->getContentSize(), Size(100, 20));
    draw(bar);
    ASSERT_EQ(m_renderer.images.size(), 1u);
    // At 40 percent the source is cut to 40 of 100 units along with the destination, so the
    // picture is cropped and not squeezed.
    EXPECT_EQ(m_renderer.images[0].source, Rect(0, 0, 40, 20));
    EXPECT_EQ(m_renderer.images[0].dest, Rect(0, 0, 40, 20));

    bar->setDirection(LoadingBar::Direction::RIGHT);
    draw(bar);
    // Filling from the right moves the destination to 100 - 40 = 60, while its width stays 40.
    EXPECT_EQ(m_renderer.images[1].dest, Rect(60, 0, 40, 20));

    struct Case {
        float in, out;
    } cases[] = {{-5, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {250, 100}};
    for (const Case& c : cases) {
        bar->setPercent(c.in);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.out) << c.in;
    }
    // Two images have been recorded by now, from the left and the right fill, so an unchanged
    // count of 2 means that this draw added none.
    bar->setPercent(0);
    draw(bar);
    EXPECT_EQ(m_renderer.images.size(), 2u);  // empty bar draws nothing
}

TEST_F(DrawTest, ClippingPanelClipsItsChildrenAndBackgroundIsDrawnFirst) {
    Layout* panel = UiWorld::panel("p", 100, 200, 300, 400);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColorOpacity(100);
    panel->setClippingEnabled(true);
    Text* text = Text::create("hi", "", 20);
    panel->addChild(text);
    draw(panel);
    // The clip is given with the panel's position, 100,200, while the background starts at 0,0 in
    // the panel's own space. The clip opens before the background and closes after the last child.
    EXPECT_EQ(m_renderer.calls,
              (std::vector<std::string>{"clip 100,200,300,400", "rect 0,0,300,400 a=100", "text hi", "unclip"}));
}

TEST_F(DrawTest, ClippingNodeDrawsStencilThenChildren) {
    Node* stencil = ImageView::create("bar.png", TextureResType::PLIST);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.5f);
    clip->addChild(Text::create("inside", "", 20));
    draw(clip);
    // The stencil's own draw must come between "stencil" and "use-stencil", and the children
    // before "end-stencil", so the order of the strings matters as much as their content.
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{"stencil", "image ui/atlas.png dest=0,0,100,20",
                                                          "use-stencil inverted 0.5", "text inside", "end-stencil"}));

    m_renderer.calls.clear();
    clip->setStencil(nullptr);  // inverted without a stencil shows everything
    draw(clip);
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{"text inside"}));
    m_renderer.calls.clear();
    clip->setInverted(false);  // and nothing otherwise
    draw(clip);
    EXPECT_TRUE(m_renderer.calls.empty());
}

TEST_F(DrawTest, TextDrawsWithItsColourUnderTheNodeOpacity) {
    Text* t = Text::create("abc", "fonts/x.ttf", 30);
    t->setTextColor(Color4B(255, 0, 0, 200));
    t->setOpacity(128);
    t->setTextAreaSize(Size(100, 0));
    t->setTextHorizontalAlignment(TextHAlignment::CENTER);
    draw(t);
    ASSERT_EQ(m_renderer.texts.size(), 1u);
    const TextDraw& d = m_renderer.texts[0];
    EXPECT_EQ(d.font, "fonts/x.ttf");
    EXPECT_FLOAT_EQ(d.fontSize, 30);
    // The two alphas multiply: 200 x 128 / 255 is about 100.4, recorded as 100.
    EXPECT_EQ(d.color, Color4B(255, 0, 0, 100));
    EXPECT_FLOAT_EQ(d.wrapWidth, 100);
    // The area gives a width of 100 and leaves the height at 0, so the height comes from the
    // single line of size 30.
    EXPECT_EQ(d.box, Rect(0, 0, 100, 30));
    EXPECT_EQ(d.hAlign, TextHAlignment::CENTER);
}

TEST_F(DrawTest, ButtonShowsThePictureOfItsState) {
    // The pressed picture is 80 x 40 on purpose: the button keeps the 100 x 20 of its normal
    // picture and stretches this one to fit.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("ui/b.png", Rect(0, 0, 80, 40)), "down.png");
    Button* b = Button::create("bar.png", "down.png", "", TextureResType::PLIST);
    b->setTitleText("OK");
    EXPECT_EQ(b->getContentSize(), Size(100, 20));
    draw(b);
    b->setHighlighted(true);
    draw(b);
    b->setHighlighted(false);
    b->setEnabled(false);  // no disabled picture: the normal one
    draw(b);
    EXPECT_EQ(m_renderer.calls, (std::vector<std::string>{"image ui/atlas.png dest=0,0,100,20", "text OK",
                                                          "image ui/b.png dest=0,0,100,20", "text OK",
                                                          "image ui/atlas.png dest=0,0,100,20", "text OK"}));
}

}  // namespace
