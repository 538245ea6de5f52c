// Finding nodes by name, the name-based setters and the node conveniences.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Global/NodeHelper.h"
#include "Global/UIHelper.h"
#include "Global/WidgetPress.h"
#include "Spine/ShaderEffect.h"
#include "app/Director.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "support/Harness.h"
#include "ui/UI.h"

using namespace engine;
using namespace engine::ui;

namespace {

using UIHelperTest = testing_support::World;

// Hands back the same pointer with its own type, so a node can be created, named and assigned in
// one expression without a cast.
template <typename T>
T* named(T* node, const std::string& name) {
    node->setName(name);
    return node;
}

// --- search -------------------------------------------------------------------------------------

// root
//   A
//     A1
//       k          <- the plain depth-first match of "k"
//     k            <- seekNodeByName's: A's direct children are looked at before A1's subtree
//     dup          (a second "dup", deeper than B)
//   B "dup"        <- a direct child of root wins over any deeper "dup"
//   C
//     P (plain node)
//       deep       <- only reachable through a node that is not a widget
class SeekTree : public UIHelperTest {
protected:
    // Builds the tree drawn above. The order of the addChild calls is part of the fixture: A comes
    // before B, and A1 before the "k" and "dup" beside it, so a depth-first search and a
    // level-first one give different answers.
    void SetUp() override {
        UIHelperTest::SetUp();
        root = named(Widget::create(), "root");
        // The root has no parent to hold it, so the fixture takes a reference. The other nodes are
        // held by their parents.
        root->retain();
        a = named(Widget::create(), "A");
        a1 = named(Widget::create(), "A1");
        k1 = named(Widget::create(), "k");
        k2 = named(Widget::create(), "k");
        dupDeep = named(Widget::create(), "dup");
        b = named(Widget::create(), "dup");
        c = named(Widget::create(), "C");
        plain = named(Node::create(), "P");
        deep = named(Widget::create(), "deep");
        root->addChild(a);
        a->addChild(a1);
        a1->addChild(k1);
        a->addChild(k2);
        a->addChild(dupDeep);
        root->addChild(b);
        root->addChild(c);
        c->addChild(plain);
        plain->addChild(deep);
    }
    void TearDown() override {
        // Lets the whole tree go while the world is still up; the member pointers are invalid from
        // here on.
        root->release();
        UIHelperTest::TearDown();
    }
    // None of these owns its node; they stay valid through the reference on root. P is kept apart
    // as a Node because it is not a widget.
    Widget *root, *a, *a1, *k1, *k2, *dupDeep, *b, *c, *deep;
    Node* plain;
};

TEST_F(SeekTree, SeekNodeByNameLooksAtEachLevelBeforeGoingDeeper) {
    struct Case {
        Node* from;
        const char* name;
        Node* expected;
    };
    // The start node is a candidate itself, as the first row shows. From root, "dup" is B because
    // root's direct children are compared before A is entered; from A the same name gives A's own.
    // "k" gives k2, a direct child of A, ahead of k1 one level further down. "deep" is found
    // although a plain node lies on the way.
    const Case cases[] = {
        {root, "root", root},   {root, "dup", b},    {a, "dup", dupDeep}, {root, "k", k2},
        {a1, "k", k1},          {root, "deep", deep}, {root, "P", plain},  {root, "none", nullptr},
        {root, "", nullptr},
    };
    for (const Case& t : cases)
        EXPECT_EQ(UIHelper::seekNodeByName(t.from, t.name), t.expected) << t.name;
    // The name matches the plain node P, but the widget form answers only with widgets and so
    // returns null.
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "P"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByName(root, "dup"), b);
}

TEST_F(SeekTree, SeekWidgetByNameDfsIsAPlainDepthFirstSearchThroughWidgets) {
    // The walk goes root, A, A1, k1, so it meets the deeper "k" before the one directly under A.
    // In the same way it reaches A's "dup" before it gets to B.
    EXPECT_EQ(UIHelper::seekWidgetByNameDFS(root, "k"), k1);
    EXPECT_EQ(UIHelper::seekWidgetByNameDFS(root, "dup"), dupDeep);
    EXPECT_EQ(UIHelper::seekWidgetByNameDFS(root, "deep"), nullptr);  // behind a plain node
    EXPECT_EQ(UIHelper::seekWidgetByNameDFS(root, "root"), root);
}

TEST_F(SeekTree, ParentAndChildFormActsOnlyUnderTheNamedParent) {
    // "dup" alone finds B; under "A" it finds A's own.
    EXPECT_TRUE(UIHelper::setTag(root, "A", "dup", 7));
    // Both tags are checked, since a search that ignored the parent name would have changed B and
    // still returned true.
    EXPECT_EQ(dupDeep->getTag(), 7);
    EXPECT_NE(b->getTag(), 7);
    // A "k" exists in the tree, but not under C, so the call fails instead of falling back to a
    // search from root. A parent that is not found fails the same way, and neither "k" may end up
    // with the tag 8.
    EXPECT_FALSE(UIHelper::setTag(root, "C", "k", 8));
    EXPECT_FALSE(UIHelper::setTag(root, "missing", "k", 8));
    EXPECT_NE(k1->getTag(), 8);
    EXPECT_NE(k2->getTag(), 8);
}

TEST_F(UIHelperTest, NullRootIsRefusedAndLogged) {
    // Covers both searches and both forms of the setters, with and without a parent name. A search
    // answers null and a setter false; the log check proves only that at least one of them
    // reported it.
    EXPECT_EQ(UIHelper::seekNodeByName(nullptr, "x"), nullptr);
    EXPECT_EQ(UIHelper::seekWidgetByNameDFS(nullptr, "x"), nullptr);
    EXPECT_FALSE(UIHelper::setVisable(nullptr, "x", false));
    EXPECT_FALSE(UIHelper::setStringText(nullptr, "p", "x", "t"));
    EXPECT_TRUE(logs().contains("CHECKF(root)"));
}

// --- setters ------------------------------------------------------------------------------------

// Each setter on a node of the right kind, on one of another kind and on a missing name.
struct SetterCase {
    // More than a label: the test looks for the words "any node" in it to decide whether a plain
    // node should be accepted.
    const char* name;
    // Returns a new node without a parent; the test names it and adds it to a root.
    std::function<Node*()> make;                  // the right kind
    std::function<bool(Node* root)> set;         // acts on "target"
    // Must be false for a new node, so the value a row sets has to differ from the default.
    std::function<bool(Node* target)> applied;   // the change is visible
};

// GoogleTest picks this up by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

// Joins the engine world with the table parameter, so each row runs as a test with its own set-up
// and tear-down.
class Setter : public UIHelperTest, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setter, ActsOnTheRightKindOnlyAndAnswersWhetherItDid) {
    const SetterCase& c = GetParam();
    Node* root = Node::create();
    Node* target = c.make();
    target->setName("target");
    root->addChild(target);
    // Checked before the setter runs; otherwise a setter that did nothing could pass because the
    // default already matched.
    EXPECT_FALSE(c.applied(target)) << c.name;
    EXPECT_TRUE(c.set(root)) << c.name;
    EXPECT_TRUE(c.applied(target)) << c.name;

    Node* wrongRoot = Node::create();
    // A node that is no widget, sprite or text: every kind-specific setter refuses it.
    Node* wrong = Node::create();
    // Given the same name as the right node, so a refusal can come only from its kind and not from
    // a failed search.
    wrong->setName("target");
    wrongRoot->addChild(wrong);
    bool anyNode = std::string(c.name).find("any node") != std::string::npos;
    // The setters for visibility, tag and opacity work on a plain node and must return true here;
    // the other rows must return false.
    EXPECT_EQ(c.set(wrongRoot), anyNode) << c.name;

    // A root without children: the name is not found, and this makes even the "any node" setters
    // answer false.
    Node* empty = Node::create();
    EXPECT_FALSE(c.set(empty)) << c.name;
}

// Shared by the rows that need a Text. It returns a plain Node pointer, the type that
// SetterCase::make hands out.
Node* text() { return Text::create("", "", 20); }

// The static casts in the "applied" functions rely on the "make" function of the same row: the
// test calls them only on that node, never on the plain one. The value in the setDataText row,
// -9000000000, does not fit into 32 bits, so cutting it short would change the text.
const SetterCase kSetters[] = {
    {"setStringText", text, [](Node* r) { return UIHelper::setStringText(r, "target", "Gold"); },
     [](Node* t) { return static_cast<Text*>(t)->getString() == "Gold"; }},
    {"setStringTextBMFont", [] { return static_cast<Node*>(TextBMFont::create()); },
     [](Node* r) { return UIHelper::setStringTextBMFont(r, "target", "12"); },
     [](Node* t) { return static_cast<TextBMFont*>(t)->getString() == "12"; }},
    {"setDataText", text, [](Node* r) { return UIHelper::setDataText(r, "target", -9000000000LL); },
     [](Node* t) { return static_cast<Text*>(t)->getString() == "-9000000000"; }},
    {"setDataTextBMFont", [] { return static_cast<Node*>(TextBMFont::create()); },
     [](Node* r) { return UIHelper::setDataTextBMFont(r, "target", 42); },
     [](Node* t) { return static_cast<TextBMFont*>(t)->getString() == "42"; }},
    {"setTextColor", text, [](Node* r) { return UIHelper::setTextColor(r, "target", Color4B(1, 2, 3, 4)); },
     [](Node* t) {
         // Four different components, so a mix-up of channels would show.
         const Color4B& c = static_cast<Text*>(t)->getTextColor();
         return c.r == 1 && c.g == 2 && c.b == 3 && c.a == 4;
     }},
    {"setColor", [] { return static_cast<Node*>(Widget::create()); },
     [](Node* r) { return UIHelper::setColor(r, "target", Color3B(9, 8, 7)); },
     [](Node* t) { return t->getColor().r == 9 && t->getColor().g == 8 && t->getColor().b == 7; }},
    {"setVisable on any node", [] { return Node::create(); },
     [](Node* r) { return UIHelper::setVisable(r, "target", false); }, [](Node* t) { return !t->isVisible(); }},
    {"setTag on any node", [] { return Node::create(); }, [](Node* r) { return UIHelper::setTag(r, "target", 5); },
     [](Node* t) { return t->getTag() == 5; }},
    {"setOpacity on any node", [] { return Node::create(); },
     [](Node* r) { return UIHelper::setOpacity(r, "target", 100); }, [](Node* t) { return t->getOpacity() == 100; }},
    {"setTouchEnable", [] { return static_cast<Node*>(Widget::create()); },
     [](Node* r) { return UIHelper::setTouchEnable(r, "target", true); },
     [](Node* t) { return static_cast<Widget*>(t)->isTouchEnabled(); }},
    {"setImageViewScale", [] { return static_cast<Node*>(ImageView::create()); },
     [](Node* r) { return UIHelper::setImageViewScale(r, "target", 2, 3); },
     [](Node* t) { return t->getScaleX() == 2 && t->getScaleY() == 3; }},
    {"setImageViewTexturePlist", [] { return static_cast<Node*>(ImageView::create()); },
     [](Node* r) { return UIHelper::setImageViewTexturePlist(r, "target", "icon/gold.png"); },
     [](Node* t) {
         // Name and type are both checked: the same string taken as a loose file would be a
         // different texture source.
         auto* v = static_cast<ImageView*>(t);
         return v->getRenderFile() == "icon/gold.png" && v->getRenderFileType() == TextureResType::PLIST;
     }},
    {"setImageViewShaderEffect", [] { return static_cast<Node*>(ImageView::create()); },
     [](Node* r) { return UIHelper::setImageViewShaderEffect(r, "target", MY_SHADER_EFFECT_DARKER); },
     [](Node* t) { return static_cast<ImageView*>(t)->getColorEffect() == MY_SHADER_EFFECT_DARKER; }},
    {"setImageViewAttr", [] { return static_cast<Node*>(ImageView::create()); },
     [](Node* r) { return UIHelper::setImageViewAttr(r, "target", true, false, true, PRESS_EFFECT_SHRINK); },
     [](Node* t) {
         // Swallowing is the one flag that is off, so confusing it with touch or highlight would
         // fail the row.
         auto* v = static_cast<ImageView*>(t);
         return v->isTouchEnabled() && !v->isSwallowTouches() && WidgetPress::isImageViewHighlight(v) &&
                WidgetPress::getImageViewPressEffect(v) == PRESS_EFFECT_SHRINK;
     }},
    {"setImageViewButtonListen", [] { return static_cast<Node*>(ImageView::create()); },
     [](Node* r) { return UIHelper::setImageViewButtonListen(r, "target", [](Ref*) {}, false, PRESS_EFFECT_BURST); },
     [](Node* t) {
         // The call passes neither a touch nor a swallow flag, yet both must be on afterwards. The
         // false it does pass is the highlight.
         auto* v = static_cast<ImageView*>(t);
         return v->isTouchEnabled() && v->isSwallowTouches() && !WidgetPress::isImageViewHighlight(v) &&
                WidgetPress::getImageViewPressEffect(v) == PRESS_EFFECT_BURST;
     }},
    {"setWidgetClickEventListener", [] { return static_cast<Node*>(Layout::create()); },
     [](Node* r) { return UIHelper::setWidgetClickEventListener(r, "target", [](Ref*) {}); },
     [](Node* t) { return static_cast<Widget*>(t)->isTouchEnabled(); }},
    {"setPercent", [] { return static_cast<Node*>(LoadingBar::create()); },
     [](Node* r) { return UIHelper::setPercent(r, "target", 1, 4); },
     [](Node* t) { return static_cast<LoadingBar*>(t)->getPercent() == 25.0f; }},
};

// Names the tests by index, because GoogleTest allows no spaces in parameter names and some of the
// row names have them.
INSTANTIATE_TEST_SUITE_P(All, Setter, ::testing::ValuesIn(kSetters),
                         [](const ::testing::TestParamInfo<SetterCase>& i) { return std::to_string(i.index); });

TEST_F(UIHelperTest, ClickListenersFireOnATap) {
    Scene* scene = Scene::create();
    // The taps need a running scene, and the frame after this call lets the director take it up
    // before anything is touched.
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    ImageView* button = named(ImageView::create(), "ImageViewOk");
    // Each box is 100 wide and high and they sit 300 apart on both axes, so a tap on one cannot
    // hit the other.
    button->setContentSize(Size(100, 100));
    button->setPosition(100, 100);
    Layout* panel = named(Layout::create(), "LayoutBox");
    panel->setContentSize(Size(100, 100));
    panel->setPosition(400, 400);
    scene->addChild(button);
    scene->addChild(panel);
    // Separate counters, captured by reference, show that each tap fires its own listener exactly
    // once.
    int ok = 0, box = 0;
    // An assertion rather than an expectation, because without a listener the taps below would say
    // nothing.
    ASSERT_TRUE(UIHelper::setImageViewButtonListen(scene, "ImageViewOk", [&](Ref*) { ++ok; }, true, 1));
    ASSERT_TRUE(UIHelper::setWidgetClickEventListener(scene, "LayoutBox", [&](Ref*) { ++box; }));
    testing_support::tap(button);
    testing_support::tap(panel);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(box, 1);
}

TEST_F(UIHelperTest, PercentIsValueOverMaxAndFullWithoutAMax) {
    struct Case {
        int64_t value, max;
        float percent;
    };
    // A max of zero or less means full, even for a value of 0. Otherwise the result is value * 100
    // / max, held between 0 and 100: 50 of 200 gives 25, 30 of 10 stops at 100, and -5 of 10 stops
    // at 0. The last row needs 64-bit arithmetic, since both numbers are far beyond 32 bits.
    const Case cases[] = {{5, 0, 100},  {5, -3, 100}, {0, 0, 100},  {50, 200, 25},
                          {0, 10, 0},   {30, 10, 100}, {-5, 10, 0}, {4000000000000LL, 8000000000000LL, 50}};
    LoadingBar* bar = named(LoadingBar::create(), "LoadingBarExp");
    // The bar has no parent, so the test holds a reference itself until the loop is done.
    bar->retain();
    for (const Case& c : cases) {
        // 33 is none of the expected results, so a call that left the bar alone would be noticed
        // in every row.
        bar->setPercent(33);
        // The bar serves as the root of its own search, which works because the search looks at
        // the start node too.
        ASSERT_TRUE(UIHelper::setPercent(bar, "LoadingBarExp", c.value, c.max));
        EXPECT_FLOAT_EQ(bar->getPercent(), c.percent) << c.value << "/" << c.max;
    }
    bar->release();
}

TEST_F(UIHelperTest, SetSpriteTakesACachedFrameAndItsScale) {
    // The frame is registered under its own name, and the sprite is expected to end up with the
    // texture behind it: "icon_gold.png" is the key, "ui/icons.png" the texture.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("ui/icons.png", Rect(0, 0, 10, 12)),
                                                    "icon_gold.png");
    Node* root = Node::create();
    Sprite* sprite = named(Sprite::create(), "SpriteIcon");
    root->addChild(sprite);
    EXPECT_TRUE(UIHelper::setSprite(root, "SpriteIcon", "icon_gold.png", 1.5f));
    EXPECT_EQ(sprite->getTextureName(), "ui/icons.png");
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);
    // A frame missing from the cache makes the call fail before it touches the sprite: the scale
    // stays at 1.5 instead of becoming 2.
    EXPECT_FALSE(UIHelper::setSprite(root, "SpriteIcon", "icon_none.png", 2.0f));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.5f);
    // The cache is a singleton, so it is dropped here to keep the frame out of later tests.
    SpriteFrameCache::destroyInstance();
}

TEST_F(UIHelperTest, ImageViewEnableGreysOrClearsButKeepsTheLitEffect) {
    struct Case {
        int before;
        bool enable;
        int after;
    };
    // Enabling clears an effect unless it is BRIGHTER, while disabling greys whatever was there.
    // The lit effect does not survive a round trip: disabling turns BRIGHTER into BLACK_AND_WHITE,
    // and enabling turns that into NONE.
    const Case cases[] = {
        {MY_SHADER_EFFECT_NONE, false, MY_SHADER_EFFECT_BLACK_AND_WHITE},
        {MY_SHADER_EFFECT_BLACK_AND_WHITE, true, MY_SHADER_EFFECT_NONE},
        {MY_SHADER_EFFECT_DARKER, true, MY_SHADER_EFFECT_NONE},
        {MY_SHADER_EFFECT_BRIGHTER, true, MY_SHADER_EFFECT_BRIGHTER},
        {MY_SHADER_EFFECT_BRIGHTER, false, MY_SHADER_EFFECT_BLACK_AND_WHITE},
    };
    Node* root = Node::create();
    ImageView* v = named(ImageView::create(), "ImageViewBuy");
    // A child image view, there to show that the effect is passed down and does not stop at the
    // named node.
    ImageView* icon = ImageView::create();
    v->addChild(icon);
    root->addChild(v);
    for (const Case& c : cases) {
        v->setColorEffect(c.before);
        // Both nodes start each round with the same effect, so the child's result does not depend
        // on the round before.
        icon->setColorEffect(c.before);
        ASSERT_TRUE(UIHelper::setImageViewEnable(root, "ImageViewBuy", c.enable));
        EXPECT_EQ(v->getColorEffect(), c.after) << c.before << " " << c.enable;
        EXPECT_EQ(icon->getColorEffect(), c.after) << c.before << " " << c.enable;
    }
}

TEST_F(UIHelperTest, ListViewCenterAlignFitsItsItemsUpToTheLimit) {
    // The width is the sum of the items plus the margins between them, cut at the limit. Two items
    // give 2 * 100 + 10 = 210. Five would need 5 * 100 + 4 * 10 = 540 and are cut to 250, or to
    // the list's own 300 when no limit is given. One item has no margin, and an empty list gets 0,
    // not a negative margin.
    struct Case {
        const char* name;
        int items;
        Size limit;
        float width;
    };
    // Items 100 wide with 10 between them; the list is 300 wide.
    const Case cases[] = {
        {"two items", 2, Size(1000, 0), 210},
        {"over the limit", 5, Size(250, 0), 250},
        {"no limit: the list's own width", 5, Size::ZERO, 300},
        {"one item", 1, Size::ZERO, 100},
        {"no items", 0, Size(500, 0), 0},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        ListView* list = named(ListView::create(), "ListViewAward");
        list->setContentSize(Size(300, 120));
        list->setItemsMargin(10);
        for (int i = 0; i < c.items; ++i) {
            Layout* item = Layout::create();
            item->setContentSize(Size(100, 100));
            list->pushBackCustomItem(item);
        }
        root->addChild(list);
        // The scroll bar flag is derived from the item count only to try both values: odd counts
        // turn it on, 2 and 0 turn it off.
        ASSERT_TRUE(UIHelper::setListViewCenterAlign(root, "ListViewAward", c.items % 2 == 1, c.limit)) << c.name;
        EXPECT_FLOAT_EQ(list->getContentSize().width, c.width) << c.name;
        // Only the width is fitted; the height stays at 120 although the limits in the table have
        // a height of 0.
        EXPECT_FLOAT_EQ(list->getContentSize().height, 120) << c.name;
        EXPECT_EQ(list->isScrollBarEnabled(), c.items % 2 == 1) << c.name;
    }
}

// --- node conveniences and colour effects ---------------------------------------------------------

TEST_F(UIHelperTest, WorldPositionGoesThroughTheParent) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 20);
    outer->addChild(inner);
    // The inner position is scaled and moved by the parent: 100 + 2 * 10 = 120 and 50 + 2 * 20 =
    // 90.
    EXPECT_EQ(NodeHelper::getNodeWorldPosition(inner), Vec2(120, 90));
    // The position is worked out through the parent, so a node without one answers zero, not its
    // own (100, 50).
    EXPECT_EQ(NodeHelper::getNodeWorldPosition(outer), Vec2::ZERO);  // no parent
    EXPECT_EQ(NodeHelper::getNodeWorldPosition(nullptr), Vec2::ZERO);
    EXPECT_EQ(NodeHelper::getGlobalTouchPriority(inner), 10000);
}

TEST_F(UIHelperTest, AddChildWithWorldPositionLandsOnThePointWithItsOwnZAndName) {
    Node* world = Node::create();
    Node* target = Node::create();
    target->setPosition(300, 400);
    target->setScale(0.5f);
    world->addChild(target);
    Node* other = Node::create();
    // A sibling with a higher z order than the child's 3, so a child placed on top of its siblings
    // would be told apart from one that keeps its own z.
    target->addChild(other, 5);
    Node* child = named(Node::create(), "NodeFly");
    child->setLocalZOrder(3);

    ASSERT_TRUE(NodeHelper::addChildWithWorldPosition(target, child, Vec2(350, 420)));
    EXPECT_EQ(child->getParent(), target);
    // The world point is turned into the target's space: (350 - 300) / 0.5 = 100 and (420 - 400) /
    // 0.5 = 40. Reading the world position back must give the point that was passed in.
    EXPECT_EQ(child->getPosition(), Vec2(100, 40));
    EXPECT_EQ(NodeHelper::getNodeWorldPosition(child), Vec2(350, 420));
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(target->getChildByName("NodeFly"), child);

    EXPECT_FALSE(NodeHelper::addChildWithWorldPosition(world, child, Vec2(0, 0)));  // has a parent
    EXPECT_FALSE(NodeHelper::addChildWithWorldPosition(nullptr, Node::create(), Vec2(0, 0)));
    // The refused call must not have moved the child to the other parent either.
    EXPECT_EQ(child->getParent(), target);
}

TEST_F(UIHelperTest, ShaderEffectsTakeOnlyKnownNumbers) {
    Sprite* sprite = Sprite::create();
    // Held by the test, since the sprite is never added to a parent.
    sprite->retain();
    EXPECT_TRUE(NodeHelper::setShaderEffect(sprite, MY_SHADER_EFFECT_FLASH, true));
    EXPECT_EQ(sprite->getColorEffect(), MY_SHADER_EFFECT_FLASH);
    // END is the first number past the valid range and -1 lies just below it. Both are refused
    // before the sprite is changed, so FLASH stays.
    EXPECT_FALSE(NodeHelper::setShaderEffect(sprite, MY_SHADER_EFFECT_END, true));
    EXPECT_FALSE(NodeHelper::setShaderEffect(sprite, -1, false));
    EXPECT_EQ(sprite->getColorEffect(), MY_SHADER_EFFECT_FLASH);
    EXPECT_TRUE(logs().contains("CHECKF(nEffect >= MY_SHADER_EFFECT_NONE && nEffect < MY_SHADER_EFFECT_END)"));
    // The cast picks the Sprite overload; a bare nullptr would fit the image view one as well.
    EXPECT_FALSE(NodeHelper::setShaderEffect(static_cast<Sprite*>(nullptr), 1, true));
    sprite->release();

    // An image view passes it to its child image views and theirs, not past other nodes.
    ImageView* v = ImageView::create();
    // Two chains hang from v: image views all the way down to grandChild, and one interrupted by a
    // Layout. The effect reaches the end of the first, but behindPanel keeps NONE because the
    // panel in between is not an image view.
    ImageView* child = ImageView::create();
    ImageView* grandChild = ImageView::create();
    Layout* panel = Layout::create();
    ImageView* behindPanel = ImageView::create();
    v->addChild(child);
    child->addChild(grandChild);
    v->addChild(panel);
    panel->addChild(behindPanel);
    EXPECT_TRUE(NodeHelper::setShaderEffect(v, MY_SHADER_EFFECT_SEPIA));
    EXPECT_EQ(v->getColorEffect(), MY_SHADER_EFFECT_SEPIA);
    EXPECT_EQ(child->getColorEffect(), MY_SHADER_EFFECT_SEPIA);
    EXPECT_EQ(grandChild->getColorEffect(), MY_SHADER_EFFECT_SEPIA);
    EXPECT_EQ(behindPanel->getColorEffect(), MY_SHADER_EFFECT_NONE);
    // The image view form checks the number too, and a refusal leaves the earlier SEPIA in place.
    EXPECT_FALSE(NodeHelper::setShaderEffect(v, 11));
    EXPECT_EQ(v->getColorEffect(), MY_SHADER_EFFECT_SEPIA);
}

}  // namespace
