// Icon names with their fallbacks, card colours, the repeating animations, the backdrop behind
// pop-ups, the after-image and the pixel work of the blurred backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Classes/ConstTable/TableWorld.h"
#include "ConstTable/ConstTableMgr.h"
#include "Global/EffectHelper.h"
#include "Global/IconHelper.h"
#include "Global/StackBlur.h"
#include "actions/Actions.h"
#include "app/Director.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// --- colours and fixed lookups -------------------------------------------------------------------

TEST(PokerColorTest, ColourOfEachCardColour) {
    // Colours 1 to 6 have their own value. 0, 7 and -1 lie just outside that range and share one
    // default.
    const struct {
        int colour;
        Color4B rgba;
    } cases[] = {
        {1, Color4B(131, 131, 131, 255)}, {2, Color4B(91, 241, 18, 255)},  {3, Color4B(31, 213, 232, 255)},
        {4, Color4B(170, 18, 241, 255)},  {5, Color4B(241, 178, 26, 255)}, {6, Color4B(232, 209, 51, 255)},
        {0, Color4B(218, 202, 168, 255)}, {7, Color4B(218, 202, 168, 255)}, {-1, Color4B(218, 202, 168, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(getPokerColor(c.colour), c.rgba) << "colour " << c.colour;
}

TEST(PokerColorTest, FixedLookups) {
    // The second argument turns type 99 into 903 when it is 3 and leaves it alone when it is 0.
    // Type 1001 is returned as it is.
    EXPECT_EQ(GetPokerSpineType(99, 0), 99u);
    EXPECT_EQ(GetPokerSpineType(99, 3), 903u);
    EXPECT_EQ(GetPokerSpineType(1001, 3), 1001u);
    // Indexed by colour. The file numbers do not follow the colour numbers: colour 2 uses Frame5
    // and colour 5 uses Frame4, while 0 and 6 share the plain frame.
    const char* frames[] = {"res/ColorFrame/Frame.png",  "res/ColorFrame/Frame2.png",   "res/ColorFrame/Frame5.png",
                            "res/ColorFrame/Frame3.png", "res/ColorFrame/FrameRed.png", "res/ColorFrame/Frame4.png",
                            "res/ColorFrame/Frame.png"};
    for (int colour = 0; colour <= 6; ++colour) EXPECT_EQ(getAttrFrameFileName(colour), frames[colour]) << colour;
}

// --- icons ---------------------------------------------------------------------------------------

class IconTest : public testing_support::TableWorld {
protected:
    // With icon numbers that differ from the type, a lookup that used the type by mistake would
    // give another name and fail. Both archives have to be in place before Init().
    void SetUp() override {
        TableWorld::SetUp();
        // Item 10002 shows icon 20002 and skill 2 icon 77: icons that differ from the type.
        std::map<std::string, std::string> members = packagedConfigMembers();
        replaceLine(members["item_type.csv"], "10002,", 6, "20002");
        replaceLine(members["magic_type.csv"], "2,", 35, "77");
        writeArchive(CONST_TABLE_ARCHIVE_CONFIG, members, configPassword());
        installPackaged(CONST_TABLE_ARCHIVE_SERVER);
        ASSERT_TRUE(ConstTableMgr::getInstance()->Init());
    }
    // Cell `column` of the line that starts with `prefix`.
    static void replaceLine(std::string& csv, const std::string& prefix, size_t column, const std::string& value) {
        // The leading line break ties the prefix to the start of a line; "2," alone would also
        // match inside "12,". The very first line of the text can therefore never be chosen.
        size_t start = csv.find("\n" + prefix);
        ASSERT_NE(start, std::string::npos) << prefix;
        ++start;
        // On a last line without a line break, end is npos. The length end - start is then huge,
        // and substr and replace both cut it down to the rest of the text.
        size_t end = csv.find('\n', start);
        std::string line = csv.substr(start, end - start);
        std::vector<std::string> cells;
        size_t from = 0;
        // Splitting at each comma keeps empty cells, so "a,,b" gives three and the column numbers
        // stay right.
        for (size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1)
            cells.push_back(line.substr(from, comma - from));
        // The loop stops at the last comma, so the cell behind it has to be added here.
        cells.push_back(line.substr(from));
        // Columns count from 0. A failed ASSERT leaves only this helper; the calling SetUp goes
        // on, with the test already marked as failed.
        ASSERT_LT(column, cells.size());
        cells[column] = value;
        std::string joined;
        for (size_t i = 0; i < cells.size(); ++i) joined += (i ? "," : "") + cells[i];
        csv.replace(start, end - start, joined);
    }
    // Every cached name gets the same small picture, since the tests care about which name is
    // found and not about what it shows.
    static void cache(const std::string& name) {
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("pictures/panel.png", Rect(0, 0, 8, 8)),
                                                        name);
    }
    static SpriteFrame* cached(const std::string& name) {
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

// The name and the frame lookups end in different fallbacks: item/10001.png for the name,
// item/100001.png for the frame. A name is returned even when nothing is cached under it, whereas
// a frame can be null.
TEST_F(IconTest, ItemIconsFollowTheTableAndFallBack) {
    EXPECT_EQ(getItemIconFileName(10002), "item/10001.png") << "not cached: the fallback";
    cache("item/20002.png");
    EXPECT_EQ(getItemIconFileName(10002), "item/20002.png") << "the icon column, not the type";
    EXPECT_EQ(getItemIcon(10002), cached("item/20002.png"));
    // A picture with the number of an unknown type is no help: the table is asked first, and
    // without a row the fallback is used.
    cache("item/999999.png");
    EXPECT_EQ(getItemIconFileName(999999), "item/10001.png") << "a type missing from the table";
    EXPECT_EQ(getItemIcon(999999), nullptr) << "the frame fallback is not cached";
    cache("item/100001.png");
    EXPECT_EQ(getItemIcon(999999), cached("item/100001.png"));
    EXPECT_EQ(getItemIconFileNameSmallFirst(10002), "item/20002.png");
    // The small icon goes by the item type, 10002, and not by the icon column, 20002. Until it is
    // cached the usual name is used.
    cache("res/SmallIcon/10002.png");
    EXPECT_EQ(getItemIconFileNameSmallFirst(10002), "res/SmallIcon/10002.png");
}

// The pictures are cached from the last choice to the first, so each new one has to win over those
// already there: money, then BaseMoney, then SmallIcon for the form that prefers small ones.
TEST_F(IconTest, MoneyIconTriesBaseMoneyThenMoney) {
    EXPECT_EQ(getMoneyIconFileName(119), "res/BaseMoney/501.png");
    // The fallback name, 501, is not cached either, so there is no frame to return.
    EXPECT_EQ(getMoneyIcon(119), nullptr);
    cache("money/119.png");
    EXPECT_EQ(getMoneyIconFileName(119), "money/119.png");
    cache("res/BaseMoney/119.png");
    EXPECT_EQ(getMoneyIconFileName(119), "res/BaseMoney/119.png");
    EXPECT_EQ(getMoneyIcon(119), cached("res/BaseMoney/119.png"));
    EXPECT_EQ(getMoneyIconFileNameSmallFirst(119), "res/BaseMoney/119.png");
    cache("res/SmallIcon/119.png");
    EXPECT_EQ(getMoneyIconFileNameSmallFirst(119), "res/SmallIcon/119.png");
}

TEST_F(IconTest, SkillIconsLogWhatIsMissing) {
    // Two different things can be missing. Skill 2 has a row, but its icon 77 is not cached; skill
    // 5000 has no row. Both end in magic/101.png, and the log line tells them apart.
    EXPECT_EQ(getMagicIconFileName(2), "magic/101.png");
    EXPECT_TRUE(logs().contains("\"can not find magic idIcon[77]\""));
    EXPECT_EQ(getMagicIconFileName(5000), "magic/101.png");
    EXPECT_TRUE(logs().contains("\"can not find idMagicType[5000]\""));
    cache("magic/77.png");
    EXPECT_EQ(getMagicIconFileName(2), "magic/77.png");
    EXPECT_EQ(getMagicIcon(2), cached("magic/77.png"));
    EXPECT_EQ(getMagicIcon(5000), nullptr);
    // The frame lookup has its own last resort, magic/1.png, so caching it helps skill 5000
    // although its name still falls back to 101.
    cache("magic/1.png");
    EXPECT_EQ(getMagicIcon(5000), cached("magic/1.png"));

    logs().clear();
    // This form takes an icon number straight away, without going through the skill table.
    EXPECT_EQ(getMagicDirectIconFileName(78), "magic/101.png");
    EXPECT_TRUE(logs().contains("\"can not find magic idIcon[78]\""));
    // The check below wants an empty log, so the line just written for icon 78 has to go first.
    logs().clear();
    EXPECT_EQ(getEquipMagicIconFileName(78), "magic/101.png");
    EXPECT_TRUE(logs().lines().empty()) << "the equip form does not log";
    EXPECT_EQ(getEquipMagicIconFileName(77), "magic/77.png");
}

// 150 ends at Text_50, its number less 100, while 199 and 100 keep their own pictures. For 197
// neither Icon_197 nor Icon_97 is cached, so the first icon stands in.
TEST_F(IconTest, TopListNumbers) {
    cache("toplist/Text_50.png");
    cache("toplist/Text_199.png");
    cache("toplist/Text_100.png");
    cache("toplist/Icon_98.png");
    EXPECT_EQ(getToplistTextFileName(150), "toplist/Text_50.png");
    EXPECT_EQ(getToplistTextFileName(199), "toplist/Text_199.png");
    EXPECT_EQ(getToplistTextFileName(100), "toplist/Text_100.png");
    EXPECT_EQ(getToplistTextFileName(50), "toplist/Text_50.png");
    EXPECT_EQ(getToplistTextFileName(101), "toplist/Text_1.png");
    EXPECT_EQ(getToplistIconFileName(198), "toplist/Icon_98.png");
    EXPECT_EQ(getToplistIconFileName(197), "toplist/Icon_1.png");
}

TEST_F(IconTest, OtherFamiliesFallBack) {
    struct Case {
        std::string (*name)(unsigned);
        unsigned id;
        std::string tried;
        std::string fallback;
    };
    // The table holds plain function pointers taking an unsigned. The ladder functions take an
    // int, so they are wrapped in lambdas without captures, which convert to such a pointer.
    const Case cases[] = {
        {getLookfaceFileName, 1002, "lookface/1002.png", "lookface/1001.png"},
        {getActivityIconFileName, 7, "activity/Icon_7.png", "activity/Icon_1.png"},
        {[](unsigned g) { return getLadderIconFileName(static_cast<int>(g)); }, 3, "res/Ladder/Ladder_3.png",
         "res/Ladder/Ladder_1.png"},
        {[](unsigned g) { return getLadderTextFileName(static_cast<int>(g)); }, 3, "res/Text/Ladder/3.png",
         "res/Text/Ladder/1.png"},
    };
    for (const Case& c : cases) {
        // The fallback must be seen before the picture is cached; afterwards the same call has to
        // give the picture's own name.
        EXPECT_EQ(c.name(c.id), c.fallback);
        cache(c.tried);
        EXPECT_EQ(c.name(c.id), c.tried);
    }
    EXPECT_EQ(getLookface(1002), cached("lookface/1002.png"));
    // Neither Ladder_9 nor the fallback Ladder_1 has been cached, only Ladder_3, so no frame is
    // found.
    EXPECT_EQ(getLadderIcon(9), nullptr);
}

// --- repeating actions ---------------------------------------------------------------------------

class EffectTest : public testing_support::World {
protected:
    void SetUp() override {
        World::SetUp();
        m_pScene = Scene::create();
        Director::getInstance()->runWithScene(m_pScene);
        stepFrames(1);
    }
    Layer* addLayer() {
        Layer* p = Layer::create();
        m_pScene->addChild(p);
        return p;
    }
    // A dark backdrop is recognised by all its traits together: a colour layer at order -1, which
    // puts it behind children of order 0, black, with opacity 192. Other children of the layer are
    // not counted.
    static std::vector<LayerColor*> darkBackdrops(Node* layer) {
        std::vector<LayerColor*> v;
        for (Node* c : layer->getChildren()) {
            auto* pColor = dynamic_cast<LayerColor*>(c);
            if (pColor && pColor->getLocalZOrder() == -1 && pColor->getOpacity() == 192 &&
                pColor->getColor() == Color3B(0, 0, 0))
                v.push_back(pColor);
        }
        return v;
    }
    Scene* m_pScene = nullptr;
};

TEST_F(EffectTest, ClickTipPulsesForever) {
    Node* n = Node::create();
    m_pScene->addChild(n);
    n->runAction(createClickTipAction());
    // One round lasts 0.95 s (28.5 frames): 1.5 at 0.5 s into it, 1.0 in its closing pause.
    // Rounds one and three start 57 frames apart; the first frame of an action counts no time.
    stepFrames(16);
    // Sixteen frames less the first one, which counts no time, are 15 frames or 0.5 s.
    EXPECT_NEAR(n->getScale(), 1.5f, 0.001f);
    // Now 22 frames count, about 0.73 s, and the pulse is back at its normal size.
    stepFrames(7);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
    // 72 frames count by now. Less the 57 of two full rounds that leaves 15, the same point as in
    // the first check, which shows that the action repeats without drifting.
    stepFrames(50);
    EXPECT_NEAR(n->getScale(), 1.5f, 0.001f);
    stepFrames(7);
    EXPECT_FLOAT_EQ(n->getScale(), 1.0f);
}

TEST_F(EffectTest, FrameLightFadesOutAndBack) {
    Node* n = Node::create();
    m_pScene->addChild(n);
    n->runAction(createFrameLight(1.5f));
    advance(990);  // the fade out takes 0.999 s
    // The limit of 20 leaves room for the first frame, which counts no time, and for a fade that
    // is not quite over.
    EXPECT_LT(n->getOpacity(), 20);
    // After about 1.5 s in all, the length passed in, the node is nearly opaque again.
    advance(500);
    EXPECT_GT(n->getOpacity(), 235);
}

TEST_F(EffectTest, TurnsRunAtDoubleSpeedForever) {
    Speed* p1 = createTurnActionPart1();
    Speed* p2 = createTurnActionPart2();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    EXPECT_FLOAT_EQ(p1->getSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(p2->getSpeed(), 2.0f);
    Node* n = Node::create();
    m_pScene->addChild(n);
    n->runAction(p2);
    // A pause below 0.5 s, then 4 degrees, a pause and -8 degrees: at double speed -8 is held
    // within 1.2 s whatever the pause (at normal speed it would take up to 2.3 s).
    float fMin = 0, fMax = 0;
    // The pauses vary in length, so no single frame has a known angle. Keeping the lowest and
    // highest rotation over 36 frames, 1.2 s, finds both turns wherever they fall.
    for (int i = 0; i < 36; ++i) {
        stepFrames(1);
        fMin = std::min(fMin, n->getRotation());
        fMax = std::max(fMax, n->getRotation());
    }
    EXPECT_NEAR(fMax, 4.0f, 0.01f);
    EXPECT_NEAR(fMin, -8.0f, 0.01f);
    // Still running after both turns, so the sequence starts over instead of ending. The node
    // holds the action, which keeps p2 valid here.
    EXPECT_FALSE(p2->isDone());
}

// --- backdrops ----------------------------------------------------------------------------------

TEST_F(EffectTest, TheDarkBackdropIsThereInTheFrameThatAsksForIt) {
    Layer* a = addLayer();
    Layer* b = addLayer();
    // A pop-up a message handler makes before it is added to the scene too.
    Layer* c = Layer::create();
    AddBlurScreen(a, true);
    AddBlurScreen(b, true);
    AddBlurScreen(b, true);
    AddBlurScreen(c, true);
    // Counted before any frame is stepped: the dark form is added within the call itself, even to
    // a layer that is not in a scene.
    EXPECT_EQ(darkBackdrops(a).size(), 1u);
    EXPECT_EQ(darkBackdrops(b).size(), 2u) << "each request is its own";
    EXPECT_EQ(darkBackdrops(c).size(), 1u);
    // A few frames later nothing more may have appeared, as it would if the request had also been
    // queued.
    stepFrames(3);
    EXPECT_EQ(darkBackdrops(a).size(), 1u) << "once per request";
}

// The blurred form only queues a request, which is carried out with the next frame. The logged
// size check counts how many requests really ran: none before the frame and one after it, because
// the layer taken away in between is skipped.
TEST_F(EffectTest, ABlurredBackdropOfALayerThatWentFirstIsDropped) {
    Layer* a = addLayer();
    Layer* b = addLayer();
    AddBlurScreen(a, false);
    AddBlurScreen(b, false);
    a->removeFromParent();
    EXPECT_EQ(logs().count("CHECK(size.width > 10)"), 0u) << "the snapshot waits for the drawn frame";
    stepFrames(1);
    // No renderer, so b's request finds no frame; a's is not run at all.
    EXPECT_EQ(logs().count("CHECK(size.width > 10)"), 1u);
}

// The two calls reach the null check by separate ways, the request itself and the function that
// does the work, and each logs once.
TEST_F(EffectTest, NullLayerIsLogged) {
    AddBlurScreen(nullptr, true);
    OnAddBlurScreen(nullptr, false);
    EXPECT_EQ(logs().count("CHECK(layer)"), 2u);
}

// A renderer whose last frame is a fixed picture, and which records off-screen targets.
class FrameRenderer : public Renderer {
public:
    // The picture is one even grey, four bytes per pixel. The cast comes first so that the whole
    // product is worked out in size_t and not in int.
    FrameRenderer(int w, int h) : m_w(w), m_h(h), m_pixels(static_cast<size_t>(w) * h * 4, 200) {}
    std::vector<uint8_t> readPixels(int* width, int* height) override {
        *width = m_w;
        *height = m_h;
        // A copy is handed out, so the same frame can be read again.
        return m_pixels;
    }
    void beginTarget(int width, int height, const Color4B&) override {
        targets.push_back(Size(static_cast<float>(width), static_cast<float>(height)));
        inTarget = true;
    }
    // No pixels come back. The tests look at the recorded sizes and rectangles, so the content of
    // the target does not matter.
    std::vector<uint8_t> endTarget() override {
        inTarget = false;
        return {};
    }
    void drawRect(const AffineTransform& t, const Rect& r, const Color4B&) override {
        // Drawing outside a target, such as that of the normal frame, is left out. The transform
        // is applied first, so the rectangle is kept in the coordinates of the target.
        if (inTarget) drawnInTarget.push_back(t.apply(r));
    }
    std::vector<Size> targets;
    std::vector<Rect> drawnInTarget;
    bool inTarget = false;

private:
    int m_w, m_h;
    std::vector<uint8_t> m_pixels;
};

TEST_F(EffectTest, BlurredBackdropCoversTheScreenFromAQuarterSizeCopy) {
    FrameRenderer renderer(400, 800);
    Director::getInstance()->setRenderer(&renderer);
    Layer* a = addLayer();
    AddBlurScreen(a, false);
    // The request needs this one frame, and the renderer has to be set by then, since the picture
    // is read back from it.
    stepFrames(1);
    // The renderer is a local object, so the director must let go of it before the test ends,
    // which a failing ASSERT below could bring about early.
    Director::getInstance()->setRenderer(nullptr);
    ASSERT_EQ(a->getChildrenCount(), 1u);
    auto* s = dynamic_cast<Sprite*>(a->getChildren()[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getLocalZOrder(), -1);
    // A quarter of 400 x 800. The two scales then stretch it to 100 * 10.8 = 1080 by 200 * 9.6 =
    // 1920, each side on its own, so the proportions of the frame need not match the screen.
    EXPECT_EQ(s->getContentSize(), Size(100, 200));
    // Anchored at its lower left corner, the sprite grows up and to the right when scaled.
    EXPECT_EQ(s->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(s->getScaleX(), 10.8f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 9.6f);
    EXPECT_TRUE(logs().contains("\"BlurTimeCost: "));
}

TEST_F(EffectTest, BlurredBackdropNeedsAFrame) {
    Layer* a = addLayer();
    OnAddBlurScreen(a, false);  // no renderer: nothing to read back
    // A quarter of 40 is 10, which just misses the required width of more than 10. The first call
    // has no picture at all and fails the same check, and neither adds a child.
    FrameRenderer tiny(40, 40);
    Director::getInstance()->setRenderer(&tiny);
    // Called directly, the work is done at once, so no frame has to be stepped.
    OnAddBlurScreen(a, false);
    Director::getInstance()->setRenderer(nullptr);
    EXPECT_EQ(logs().count("CHECK(size.width > 10)"), 2u);
    EXPECT_EQ(a->getChildrenCount(), 0u);
}

// --- after-image ---------------------------------------------------------------------------------

TEST_F(EffectTest, GhostFadesBesideItsNodeAndGoes) {
    FrameRenderer renderer(10, 10);
    Director::getInstance()->setRenderer(&renderer);
    LayerColor* node = LayerColor::create(Color4B::RED, 60, 100);
    // A colour layer ignores its anchor for positioning by default. With that switched off, the
    // position 300, 400 is the middle of the node, which the target check below relies on.
    node->setIgnoreAnchorPointForPosition(false);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(300, 400);
    m_pScene->addChild(node, 5);
    // The node is drawn into the target during this call, so the records can be checked without
    // stepping a frame.
    Sprite* ghost = addGhost(node, 0.3f);
    ASSERT_NE(ghost, nullptr);
    ASSERT_EQ(renderer.targets.size(), 1u);
    EXPECT_EQ(renderer.targets[0], Size(60, 100));
    ASSERT_EQ(renderer.drawnInTarget.size(), 1u);
    // At its own place the node would have been drawn from 270, 350, outside a target of 60 x 100.
    // Moved to 30, 50 for the drawing, it fills the target exactly.
    EXPECT_EQ(renderer.drawnInTarget[0], Rect(0, 0, 60, 100)) << "drawn with the node at the target's middle";
    EXPECT_EQ(node->getPosition(), Vec2(300, 400)) << "and put back";
    Director::getInstance()->setRenderer(nullptr);

    EXPECT_EQ(ghost->getParent(), m_pScene);
    // One below the node's order of 5, so the ghost is drawn behind it.
    EXPECT_EQ(ghost->getLocalZOrder(), 4);
    EXPECT_EQ(ghost->getPosition(), Vec2(300, 400));
    EXPECT_EQ(ghost->getAnchorPoint(), Vec2::ANCHOR_MIDDLE_BOTTOM);
    EXPECT_EQ(ghost->getContentSize(), Size(60, 100));
    // The extra reference lets the test ask for the parent after the ghost has removed itself.
    ghost->retain();
    // Half of the 0.3 s: fading, but still on the scene. The next 200 ms bring it to 0.35 s, past
    // the end.
    advance(150);
    EXPECT_LT(ghost->getOpacity(), 255);
    EXPECT_EQ(ghost->getParent(), m_pScene);
    advance(200);
    EXPECT_EQ(ghost->getParent(), nullptr);
    ghost->release();
}

TEST_F(EffectTest, GhostNeedsANodeOnAParent) {
    EXPECT_EQ(addGhost(nullptr, 1), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(node)"));
    // A node that was never added has no parent to take the ghost, which is a check of its own
    // beside the one for null.
    EXPECT_EQ(addGhost(Node::create(), 1), nullptr);
    EXPECT_TRUE(logs().contains("CHECKF(pParent)"));
}

// --- pixels --------------------------------------------------------------------------------------

std::vector<uint8_t> grey(const std::vector<uint8_t>& values) {
    std::vector<uint8_t> px;
    // Each value goes into all four channels, alpha included, so one comparison covers the four of
    // them.
    for (uint8_t v : values) px.insert(px.end(), {v, v, v, v});
    return px;
}

TEST(StackBlurTest, OnePointSpreadsAsATent) {
    std::vector<uint8_t> px = grey({0, 0, 0, 0, 255, 0, 0, 0, 0});
    stackblur(px.data(), 9, 1, 2);
    // With radius 2 the weights are 1, 2, 3, 2, 1, nine in all. 255 * 1 / 9 is 28.3, 255 * 2 / 9
    // is 56.7 and 255 * 3 / 9 is 85; fractions are cut off, not rounded.
    EXPECT_EQ(px, grey({0, 0, 28, 56, 85, 56, 28, 0, 0}));
}

TEST(StackBlurTest, VerticalPassFollows) {
    // The point is at index 8 of 18, so the same tent as in the row test has to appear at 6 to 10.
    // With a width of one, the horizontal pass averages each pixel with itself and changes
    // nothing.
    std::vector<uint8_t> px = grey({0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    stackblur(px.data(), 1, 18, 2);  // one column: only the vertical pass blurs
    EXPECT_EQ(px, grey({0, 0, 0, 0, 0, 0, 28, 56, 85, 56, 28, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(StackBlurTest, FlatPicturesStayFlatAndEdgesAreClamped) {
    // The larger radii reach far beyond a picture of 7 x 5, so most of what is summed is the
    // repeated edge pixel. Any value taken from elsewhere or a wrong divisor would show as
    // something other than 173.
    for (int radius : {2, 4, 30, 254}) {
        std::vector<uint8_t> px(7 * 5 * 4, 173);
        stackblur(px.data(), 7, 5, radius);
        EXPECT_EQ(px, std::vector<uint8_t>(7 * 5 * 4, 173)) << radius;
    }
}

TEST(StackBlurTest, RadiusOutOfRangeOrBadPictureChangesNothing) {
    const std::vector<uint8_t> before = grey({0, 255, 0, 255});
    // The values next to the accepted range of 2 to 254 are here, 1 and 255, along with some
    // further out.
    for (int radius : {-1, 0, 1, 255, 1000}) {
        // A fresh copy for each radius, so a change made by one cannot carry over to the next.
        std::vector<uint8_t> px = before;
        stackblur(px.data(), 4, 1, radius);
        EXPECT_EQ(px, before) << radius;
    }
    std::vector<uint8_t> px = before;
    // A width of zero and a missing picture are refused with a valid radius, so it is the picture
    // that stops them.
    stackblur(px.data(), 0, 1, 4);
    stackblur(nullptr, 4, 1, 4);
    EXPECT_EQ(px, before);
}

TEST(ImageZoomTest, NearestNeighbourQuarter) {
    // 8 x 8, each pixel's red = x, green = y.
    std::vector<uint8_t> src(8 * 8 * 4, 0);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The position is written into the pixel, so each pixel of the result tells where it
            // was taken from.
            src[(y * 8 + x) * 4] = static_cast<uint8_t>(x);
            src[(y * 8 + x) * 4 + 1] = static_cast<uint8_t>(y);
        }
    // Filled with 99, a value the source does not contain, so a pixel left unwritten would be
    // noticed.
    std::vector<uint8_t> dst(2 * 2 * 4, 99);
    // A region is the pixels, the bytes per row, the width and the height. Rows of 2 and 8 pixels
    // at four bytes each make 8 and 32.
    ASSERT_TRUE(ImageZoom(ImageRegion{dst.data(), 8, 2, 2}, ImageRegion{src.data(), 32, 8, 8}));
    // Each target step is 8 / 2 = 4 source pixels, and the first pixel of each block is taken
    // without mixing. Target 1, 0 therefore comes from source 4, 0.
    const uint8_t expected[][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dst[i * 4], expected[i][0]) << i;
        EXPECT_EQ(dst[i * 4 + 1], expected[i][1]) << i;
    }
}

TEST(ImageZoomTest, StretchingStaysInsideTheSource) {
    std::vector<uint8_t> src = {1, 2, 3, 4};
    std::vector<uint8_t> dst(1000 * 3 * 4, 0);
    ASSERT_TRUE(ImageZoom(ImageRegion{dst.data(), 4000, 1000, 3}, ImageRegion{src.data(), 4, 1, 1}));
    // The last pixel of the last row, at byte 11996 of 12000, is where an inexact step would first
    // run past the single source pixel. It must still get that pixel's first channel.
    EXPECT_EQ(dst[999 * 4 + 2 * 4000], 1);
}

TEST(ImageZoomTest, BadRegionsAreRefused) {
    // These tests have no fixture, so this one brings its own recorder for the log.
    testing_support::LogRecorder logs;
    std::vector<uint8_t> buf(64, 0);
    // 4 x 4 pixels at four bytes fill the 64 bytes exactly, with 16 bytes per row.
    const ImageRegion good{buf.data(), 16, 4, 4};
    EXPECT_FALSE(ImageZoom(ImageRegion{nullptr, 16, 4, 4}, good));
    // Rows of 8 bytes cannot hold four pixels, which need 16. The other two refusals are for
    // missing pixels and for a width of zero, on either side of the copy.
    EXPECT_FALSE(ImageZoom(good, ImageRegion{buf.data(), 8, 4, 4}));
    EXPECT_FALSE(ImageZoom(good, ImageRegion{buf.data(), 16, 0, 4}));
    // The text stops before the argument, so it matches the check of the target as well as that of
    // the source.
    EXPECT_EQ(logs.count("CHECKF(validRegion"), 3u);
}

}  // namespace
