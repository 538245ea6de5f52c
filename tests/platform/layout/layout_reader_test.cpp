/*
 * Loads layout files through CSLoader and checks the node trees that come out, or the null and log
 * line that a bad file must give. Most tests write JSON text into the fixture's temporary folder
 * under a .csb name, create the node by that bare name and then cast and inspect the result. The
 * name is resolved through a global resolver that the fixture installs; the last test replaces it
 * to reach the shipped resources. The sprite frame cache and the captured log are shared too, so
 * tests clear what they add or are about to check.
 */
#include <dirent.h>

#include <functional>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/PageView.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextBMFont.h"
#include "ui/TextField.h"

using namespace engine;
using layout_tests::LayoutTest;
using testing_support::find;

namespace {

// Keeps the order it is given, so the same helper can compare both file order and drawing order.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

// A node without the component gives a marker, which keeps "no custom field" apart from a custom
// field that is empty.
std::string customOf(const Node* node) {
    ComExtensionData* data = ComExtensionData::get(node);
    return data ? data->getCustomProperty() : "<none>";
}

TEST_F(LayoutTest, LoadsTheTreeWithItsNamesAndCommonFields) {
    write("LayerShop.csb", R"({"root": {"type": "Layer", "name": "LayerShop", "children": [
        {"type": "Node", "name": "NodeA", "tag": 7, "pos": [10, 20], "anchor": [0.5, 1], "size": [30, 40],
         "scale": [2, 3], "rotation": 45, "visible": false, "opacity": 128, "color": [1, 2, 3], "z": 5},
        {"type": "Node", "name": "NodeB", "scale": 0.5, "z": -1,
         "children": [{"type": "Sprite", "name": "SpriteIcon", "pos": [1, 2]}]},
        {"type": "Layout", "name": "LayoutTouch", "size": [200, 100], "touch": true, "swallow": false}
    ]}})");
    Node* root = CSLoader::createNode("LayerShop.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "LayerShop");
    // The root entry has no size field, so this size comes from the layer itself and not from the
    // file.
    EXPECT_EQ(root->getContentSize(), Size(1080, 1920));
    // Children in file order; drawing goes by z.
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"NodeA", "NodeB", "LayoutTouch"}));
    // The z values are 5 for NodeA, -1 for NodeB and the default 0 for LayoutTouch, which sorts to
    // -1, 0, 5.
    EXPECT_EQ(names(root->getSortedChildren()), (std::vector<std::string>{"NodeB", "LayoutTouch", "NodeA"}));

    Node* a = root->getChildByName("NodeA");
    EXPECT_EQ(a->getTag(), 7);
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(a->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(a->getContentSize(), Size(30, 40));
    EXPECT_EQ(a->getScaleX(), 2);
    EXPECT_EQ(a->getScaleY(), 3);
    EXPECT_EQ(a->getRotation(), 45);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->getOpacity(), 128);
    EXPECT_EQ(a->getColor(), Color3B(1, 2, 3));
    EXPECT_EQ(a->getLocalZOrder(), 5);

    Node* b = root->getChildByName("NodeB");
    // A single number for scale applies to both axes, while NodeA gave a pair with one value for
    // each.
    EXPECT_EQ(b->getScaleX(), 0.5f);
    EXPECT_EQ(b->getScaleY(), 0.5f);
    // An entry without a tag must not end up with a usable number such as 0.
    EXPECT_EQ(b->getTag(), kNodeTagInvalid);
    // The path starts below the root: the root's own name is not part of it, and each step is a
    // child's name.
    Node* icon = find(root, "NodeB/SpriteIcon");
    ASSERT_NE(dynamic_cast<Sprite*>(icon), nullptr);
    EXPECT_EQ(icon->getPosition(), Vec2(1, 2));

    auto* touch = dynamic_cast<ui::Layout*>(root->getChildByName("LayoutTouch"));
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->isTouchEnabled());
    // The file sets swallow to false explicitly, so touch and swallow are shown to be read as two
    // separate fields.
    EXPECT_FALSE(touch->isSwallowTouches());
    EXPECT_EQ(touch->getContentSize(), Size(200, 100));
}

// Each widget type with the fields of its own; the root of each case is the widget.
struct TypeCase {
    // Only the object for the root entry, not a whole file; the loop wraps it. The same text
    // serves as the trace label when a check fails.
    const char* entry;
    // An ASSERT inside the lambda leaves just the lambda, so a failed cast ends this case and the
    // loop goes on with the next one.
    std::function<void(Node*)> check;
};

TEST_F(LayoutTest, EachTypeMakesItsKindWithItsOwnFields) {
    const TypeCase cases[] = {
        {R"({"type": "Layout", "size": [50, 60], "bgColor": [9, 8, 7], "bgOpacity": 100, "clip": true})",
         [](Node* n) {
             auto* l = dynamic_cast<ui::Layout*>(n);
             ASSERT_NE(l, nullptr);
             // The file names no fill type: giving bgColor is enough to switch the panel to a
             // solid fill.
             EXPECT_EQ(l->getBackGroundColorType(), ui::Layout::BackGroundColorType::SOLID);
             EXPECT_EQ(l->getBackGroundColor(), Color3B(9, 8, 7));
             EXPECT_EQ(l->getBackGroundColorOpacity(), 100);
             EXPECT_TRUE(l->isClippingEnabled());
         }},
        {R"({"type": "ImageView", "image": "ui/missing.png", "scale9": true, "capInsets": [1, 2, 3, 4],
             "size": [70, 80]})",
         [](Node* n) {
             auto* v = dynamic_cast<ui::ImageView*>(n);
             ASSERT_NE(v, nullptr);
             // The picture does not exist in the test folder, yet the widget is still made and
             // keeps the name it was given. A missing image is not a reason to refuse the layout.
             EXPECT_EQ(v->getRenderFile(), "ui/missing.png");
             EXPECT_TRUE(v->isScale9Enabled());
             EXPECT_EQ(v->getCapInsets(), Rect(1, 2, 3, 4));
             // With no picture to take a size from, the size in the file is what counts.
             EXPECT_EQ(v->getContentSize(), Size(70, 80));
         }},
        {R"({"type": "Text", "text": "ab cd", "fontSize": 20, "font": "f.ttf", "textColor": [1, 2, 3],
             "hAlign": "center", "vAlign": "bottom"})",
         [](Node* n) {
             auto* t = dynamic_cast<ui::Text*>(n);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->getString(), "ab cd");
             EXPECT_EQ(t->getFontName(), "f.ttf");
             // Three numbers in the file become an opaque colour, as the fourth component is
             // filled with 255.
             EXPECT_EQ(t->getTextColor(), Color4B(1, 2, 3, 255));
             EXPECT_EQ(t->getTextHorizontalAlignment(), TextHAlignment::CENTER);
             EXPECT_EQ(t->getTextVerticalAlignment(), TextVAlignment::BOTTOM);
             EXPECT_EQ(t->getContentSize(), Size(50, 20));  // five ASCII characters at half the size
         }},
        {R"({"type": "Text", "text": "ab cd", "fontSize": 20, "size": [30, 0]})",
         [](Node* n) {
             auto* t = dynamic_cast<ui::Text*>(n);
             ASSERT_NE(t, nullptr);
             // At font size 20 an ASCII character is 10 wide, so "ab cd" needs 50 and a width of
             // 30 forces a break. The break falls at the space, which belongs to neither line.
             EXPECT_EQ(t->getLines(), (std::vector<std::string>{"ab", "cd"}));
             // The width stays as given and does not shrink to the 20 that the longest line needs.
             EXPECT_EQ(t->getContentSize().width, 30);
         }},
        {R"({"type": "TextBMFont", "text": "123", "font": "fonts/num.fnt"})",
         [](Node* n) {
             auto* t = dynamic_cast<ui::TextBMFont*>(n);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->getString(), "123");
             EXPECT_EQ(t->getFntFile(), "fonts/num.fnt");
         }},
        {R"({"type": "Button", "image": "b.png", "pressedImage": "p.png", "text": "OK", "textColor": [4, 5, 6]})",
         [](Node* n) {
             auto* b = dynamic_cast<ui::Button*>(n);
             ASSERT_NE(b, nullptr);
             EXPECT_EQ(b->getNormalFile(), "b.png");
             EXPECT_EQ(b->getPressedFile(), "p.png");
             EXPECT_EQ(b->getTitleText(), "OK");
             // For a button the text fields go to its title, whose colour has no alpha, unlike
             // that of a Text widget.
             EXPECT_EQ(b->getTitleColor(), Color3B(4, 5, 6));
         }},
        {R"({"type": "LoadingBar", "percent": 37.5, "direction": "right"})",
         [](Node* n) {
             auto* bar = dynamic_cast<ui::LoadingBar*>(n);
             ASSERT_NE(bar, nullptr);
             // 37.5 has an exact binary form, so comparing floats for equality works here.
             EXPECT_EQ(bar->getPercent(), 37.5f);
             EXPECT_EQ(bar->getDirection(), ui::LoadingBar::Direction::RIGHT);
         }},
        {R"({"type": "ScrollView", "direction": "horizontal", "size": [100, 50], "innerSize": [400, 50],
             "children": [{"type": "Node", "name": "NodeInside"}]})",
         [](Node* n) {
             auto* v = dynamic_cast<ui::ScrollView*>(n);
             ASSERT_NE(v, nullptr);
             EXPECT_EQ(v->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
             EXPECT_EQ(v->getInnerContainerSize(), Size(400, 50));
             // Children of a scroll view are placed in its inner container, the part that moves.
             // Asking the view itself by name must lead to the same node, so callers need not know
             // about the container.
             Node* inside = v->getInnerContainer()->getChildByName("NodeInside");
             ASSERT_NE(inside, nullptr);
             EXPECT_EQ(v->getChildByName("NodeInside"), inside);
         }},
        {R"({"type": "PageView", "size": [100, 50],
             "children": [{"type": "Layout", "name": "LayoutPage1"}, {"type": "Layout", "name": "LayoutPage2"}]})",
         [](Node* n) {
             auto* p = dynamic_cast<ui::PageView*>(n);
             ASSERT_NE(p, nullptr);
             ASSERT_EQ(p->getPageCount(), 2u);
             EXPECT_EQ(p->getItem(1)->getName(), "LayoutPage2");
             // The page entries have no size, so they take the 100 by 50 of the page view.
             EXPECT_EQ(p->getItem(1)->getContentSize(), Size(100, 50));
         }},
        {R"({"type": "TextField", "placeholder": "name", "maxLength": 3, "text": "abcdef"})",
         [](Node* n) {
             auto* t = dynamic_cast<ui::TextField*>(n);
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->getPlaceHolder(), "name");
             EXPECT_EQ(t->getMaxLength(), 3);
             // The limit of 3 also applies to text that comes from the file: "abcdef" is cut, and
             // the file is not refused for it.
             EXPECT_EQ(t->getString(), "abc");
         }},
        {R"({"type": "CheckBox", "image": "box.png", "crossImage": "tick.png", "selected": true})",
         [](Node* n) {
             auto* c = dynamic_cast<ui::CheckBox*>(n);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->getBackGroundFile(), "box.png");
             EXPECT_EQ(c->getFrontCrossFile(), "tick.png");
             EXPECT_TRUE(c->isSelected());
         }},
        {R"({"type": "Slider", "image": "bar.png", "ballImage": "ball.png", "percent": 60})",
         [](Node* n) {
             auto* s = dynamic_cast<ui::Slider*>(n);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->getBarFile(), "bar.png");
             EXPECT_EQ(s->getBallNormalFile(), "ball.png");
             EXPECT_EQ(s->getPercent(), 60);
         }},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.entry);
        // The same file name is used for every case, so a loader that kept the first tree or text
        // by name would fail from the second case on.
        write("Case.csb", std::string(R"({"root": )") + c.entry + "}");
        Node* node = CSLoader::createNode("Case.csb");
        // Unlike the asserts within the checks, this one ends the whole test, since a null node
        // would crash the check.
        ASSERT_NE(node, nullptr);
        c.check(node);
    }
}

TEST_F(LayoutTest, APictureTheFrameCacheKnowsIsTakenAsAFrame) {
    // Must come before the load: the loader looks up the name in the cache while it builds the
    // node. The key is the bare name, whereas the texture behind it has another name.
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("ui/atlas.png", Rect(4, 8, 16, 32)),
                                                    "icon_gold.png");
    write("NodeIcons.csb", R"({"root": {"type": "Node", "children": [
        {"type": "ImageView", "name": "ImageViewFrame", "image": "icon_gold.png"},
        {"type": "ImageView", "name": "ImageViewFile", "image": "ui/icon_gold.png"},
        {"type": "Sprite", "name": "SpriteFrame", "image": "icon_gold.png"}]}})");
    Node* root = CSLoader::createNode("NodeIcons.csb");
    // Removed before the first assert, which could return early and leave the frame in the shared
    // cache for later tests. The nodes keep using their frame after this.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("icon_gold.png");
    ASSERT_NE(root, nullptr);
    auto* frame = dynamic_cast<ui::ImageView*>(root->getChildByName("ImageViewFrame"));
    auto* file = dynamic_cast<ui::ImageView*>(root->getChildByName("ImageViewFile"));
    auto* sprite = dynamic_cast<Sprite*>(root->getChildByName("SpriteFrame"));
    ASSERT_TRUE(frame && file && sprite);
    // The name matches the cache key exactly, so it is taken as a frame and the widget gets the 16
    // by 32 of the frame's rectangle.
    EXPECT_EQ(frame->getRenderFileType(), ui::TextureResType::PLIST);
    EXPECT_EQ(frame->getContentSize(), Size(16, 32));
    // The folder in front makes it a different name, so the cache is not used even though the last
    // part is the same.
    EXPECT_EQ(file->getRenderFileType(), ui::TextureResType::LOCAL);
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    // A sprite follows the same lookup; its rectangle is the region inside the atlas, with the
    // offset 4, 8 included.
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 8, 16, 32));
}

TEST_F(LayoutTest, ListChildrenBecomeItemsInOrderWithTheirCustomProperties) {
    write("LayerLadder.csb", R"({"root": {"type": "Layer", "name": "LayerLadder", "children": [
        {"type": "ListView", "name": "ListViewGroup", "direction": "horizontal", "itemMargin": 8,
         "size": [500, 100], "children": [
            {"type": "Layout", "name": "LayoutGroup", "size": [100, 100], "custom": "3"},
            {"type": "Layout", "name": "LayoutGroup", "size": [100, 100], "custom": "1"},
            {"type": "Layout", "name": "LayoutGroup", "size": [100, 100]}]}]}})");
    Node* root = CSLoader::createNode("LayerLadder.csb");
    ASSERT_NE(root, nullptr);
    auto* list = dynamic_cast<ui::ListView*>(root->getChildByName("ListViewGroup"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(list->getItemsMargin(), 8);
    ASSERT_EQ(list->getItems().size(), 3u);
    std::vector<std::string> customs;
    for (ui::Widget* item : list->getItems()) customs.push_back(customOf(item));
    // The three items share one name, so the custom text is what tells them apart. The third has
    // none, and must not inherit the value of the item before it.
    EXPECT_EQ(customs, (std::vector<std::string>{"3", "1", "<none>"}));
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);
    // Laid out from the left with the margin between items.
    EXPECT_EQ(list->getItem(1)->getPositionX() - list->getItem(0)->getPositionX(), 108);
    // The custom texts stay on the items and do not reach the list that holds them.
    EXPECT_EQ(customOf(list), "<none>");
}

TEST_F(LayoutTest, AnEmbeddedFileBecomesTheNodeWithTheEntryFieldsOverIt) {
    write("NodeGoods.csb", R"({"root": {"type": "Node", "name": "NodeGoods", "pos": [5, 5], "tag": 3,
        "children": [{"type": "Layout", "name": "Layout", "size": [120, 150],
                      "children": [{"type": "Text", "name": "TextCount", "text": "x1"}]}]}})");
    write("LayerShop.csb", R"({"root": {"type": "Layer", "name": "LayerShop", "children": [
        {"type": "File", "file": "NodeGoods.csb", "name": "NodeGoods1", "pos": [100, 200]},
        {"type": "File", "file": "NodeGoods.csb", "custom": "second",
         "children": [{"type": "Node", "name": "NodeExtra"}]}]}})");
    Node* root = CSLoader::createNode("LayerShop.csb");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    Node* first = root->getChildren()[0];
    Node* second = root->getChildren()[1];
    EXPECT_EQ(first->getName(), "NodeGoods1");
    EXPECT_EQ(first->getPosition(), Vec2(100, 200));
    EXPECT_EQ(first->getTag(), 3);  // kept from the embedded file
    // This entry gives neither name nor position, so both come from the embedded root. A field
    // overrides just when the entry has it.
    EXPECT_EQ(second->getName(), "NodeGoods");
    EXPECT_EQ(second->getPosition(), Vec2(5, 5));
    EXPECT_EQ(customOf(second), "second");
    // Children of the entry are added after those of the embedded root and do not replace them.
    EXPECT_EQ(names(second->getChildren()), (std::vector<std::string>{"Layout", "NodeExtra"}));
    auto* count = dynamic_cast<ui::Text*>(find(first, "Layout/TextCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x1");
    // The two copies are separate trees.
    EXPECT_NE(find(first, "Layout/TextCount"), find(second, "Layout/TextCount"));
}

// Files that must be refused as a whole: null and a check line.
struct BadFile {
    // Used as the trace label, so a failure names the case.
    const char* what;
    // The complete file content, unlike the entry in TypeCase, because some cases break the outer
    // object itself.
    const char* text;
};

TEST_F(LayoutTest, MalformedFilesAnswerNullWithACheckLine) {
    write("Good.csb", R"({"root": {"type": "Node", "name": "Good"}})");
    // The files that other cases embed have to exist before the loop runs, or those cases would be
    // refused as missing files and not as cycles. Self.csb leads back to itself at once, PingA.csb
    // through PingB.csb.
    write("Self.csb", R"({"root": {"type": "File", "file": "Self.csb"}})");
    write("PingA.csb", R"({"root": {"type": "Node", "children": [{"type": "File", "file": "PingB.csb"}]}})");
    write("PingB.csb", R"({"root": {"type": "Node", "children": [{"type": "File", "file": "PingA.csb"}]}})");
    // Each row is meant to fail for one reason. The misspelt key "postion" counts as an unknown
    // field and is refused, not ignored. 256 is one past the largest opacity, and 3000000000 is
    // past 2147483647, the largest 32-bit int. The "bad grandchild" row shows that an error two
    // levels down rejects the whole file, so no partial tree is returned.
    const BadFile cases[] = {
        {"empty file", ""},
        {"not JSON", "<xml/>"},
        {"cut short", R"({"root": {"type": "Node", "children": [)"},
        {"an array", R"([{"type": "Node"}])"},
        {"no root", R"({"timeline": {}})"},
        {"root not an object", R"({"root": "Node"})"},
        {"unknown top-level member", R"({"root": {"type": "Node"}, "extra": 1})"},
        {"no type", R"({"root": {"name": "Nameless"}})"},
        {"unknown type", R"({"root": {"type": "Widget3D"}})"},
        {"type not a string", R"({"root": {"type": 5}})"},
        {"unknown field", R"({"root": {"type": "Node", "postion": [1, 2]}})"},
        {"pos of one number", R"({"root": {"type": "Node", "pos": [1]}})"},
        {"pos of strings", R"({"root": {"type": "Node", "pos": ["1", "2"]}})"},
        {"size negative", R"({"root": {"type": "Node", "size": [-1, 2]}})"},
        {"scale a string", R"({"root": {"type": "Node", "scale": "2"}})"},
        {"opacity over 255", R"({"root": {"type": "Node", "opacity": 256}})"},
        {"tag not whole", R"({"root": {"type": "Node", "tag": 1.5}})"},
        {"tag past int", R"({"root": {"type": "Node", "tag": 3000000000}})"},
        {"visible a number", R"({"root": {"type": "Node", "visible": 1}})"},
        {"color of two", R"({"root": {"type": "Node", "color": [1, 2]}})"},
        {"name not a string", R"({"root": {"type": "Node", "name": 12}})"},
        {"children not an array", R"({"root": {"type": "Node", "children": {"type": "Node"}}})"},
        {"child not an object", R"({"root": {"type": "Node", "children": [3]}})"},
        {"bad grandchild", R"({"root": {"type": "Node", "children": [{"type": "Node", "children": [{"type": "?"}]}]}})"},
        {"z a string", R"({"root": {"type": "Node", "children": [{"type": "Node", "z": "1"}]}})"},
        {"text not a string", R"({"root": {"type": "Text", "text": 12}})"},
        {"fontSize zero", R"({"root": {"type": "Text", "fontSize": 0}})"},
        {"percent over 100", R"({"root": {"type": "LoadingBar", "percent": 101}})"},
        {"unknown direction", R"({"root": {"type": "ListView", "direction": "diagonal"}})"},
        {"list item not a widget", R"({"root": {"type": "ListView", "children": [{"type": "Node"}]}})"},
        {"File without a name", R"({"root": {"type": "File"}})"},
        {"File that is missing", R"({"root": {"type": "File", "file": "Nowhere.csb"}})"},
        {"File that is malformed", R"({"root": {"type": "File", "file": "Broken.csb"}})"},
        {"File that embeds itself", R"({"root": {"type": "File", "file": "Self.csb"}})"},
        {"Files that embed each other", R"({"root": {"type": "File", "file": "PingA.csb"}})"},
    };
    // Valid JSON with a wrong field, so the case that embeds it fails on the content of the file
    // and not on finding it.
    write("Broken.csb", R"({"root": {"type": "Node", "pos": "here"}})");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        write("Bad.csb", c.text);
        // Without this a check line left by the previous case would satisfy the test for this one.
        logs().clear();
        EXPECT_EQ(CSLoader::createNode("Bad.csb"), nullptr);
        EXPECT_TRUE(logs().contains("CHECKF(")) << "no check line";
    }
    // The line names the file, the entry and the field.
    write("Bad.csb", R"({"root": {"type": "Layer", "name": "LayerBad", "children": [
        {"type": "Layout", "name": "LayoutTouch", "children": [{"type": "Text", "fontSize": "big"}]}]}})");
    logs().clear();
    EXPECT_EQ(CSLoader::createNode("Bad.csb"), nullptr);
    // The path starts with the word root, even though the root is named LayerBad. The layout
    // appears by its name, and the nameless text by its index among its siblings, 0.
    EXPECT_TRUE(logs().contains("Bad.csb: root/LayoutTouch/0 \"fontSize\"")) << ::testing::PrintToString(logs().lines());
    // The reader is left in a good state.
    EXPECT_NE(CSLoader::createNode("Good.csb"), nullptr);
}

TEST_F(LayoutTest, AMissingFileOrAnEmptyNameAnswersNull) {
    EXPECT_EQ(CSLoader::createNode("LayerNowhere.csb"), nullptr);
    // A missing file is reported by name, so the log tells which layout was asked for.
    EXPECT_TRUE(logs().contains("LayerNowhere.csb"));
    EXPECT_EQ(CSLoader::createTimeline("LayerNowhere.csb"), nullptr);
    EXPECT_EQ(CSLoader::createNode(""), nullptr);
    EXPECT_EQ(CSLoader::createTimeline(""), nullptr);
}

TEST_F(LayoutTest, EmbeddingAndNestingAreBounded) {
    // A chain Chain0 -> Chain1 -> ... of `files` files in all.
    auto writeChain = [this](int files) {
        // With 3 files, Chain0 points to Chain1, Chain1 to Chain2, and Chain2 holds the plain
        // node, since 2 + 1 is not below 3.
        for (int i = 0; i < files; ++i) {
            // The raw string is split around the number: for i = 0 the pieces join to
            // "Chain1.csb".
            std::string entry = i + 1 < files ? R"({"type": "File", "file": "Chain)" + std::to_string(i + 1) + R"(.csb"})"
                                              : R"({"type": "Node", "name": "Bottom"})";
            write("Chain" + std::to_string(i) + ".csb", "{\"root\": " + entry + "}");
        }
    };
    // The first file counts towards the limit: a chain of exactly this many files still loads.
    writeChain(LayoutReader::kMaxFileDepth);
    Node* deepest = CSLoader::createNode("Chain0.csb");
    ASSERT_NE(deepest, nullptr);
    // The File entries carry no name, so the name of the last node comes up unchanged through
    // every link.
    EXPECT_EQ(deepest->getName(), "Bottom");
    // Writes the chain anew, which turns the former last file into a link to one more.
    writeChain(LayoutReader::kMaxFileDepth + 1);
    EXPECT_EQ(CSLoader::createNode("Chain0.csb"), nullptr);

    auto nested = [](int levels) {
        std::string text = R"({"type": "Node", "name": "Leaf"})";
        // Wraps from the inside out, so the number of levels counts the parents: 2 levels give a
        // root, a middle node and the leaf, three nodes in all.
        for (int i = 0; i < levels; ++i) text = R"({"type": "Node", "children": [)" + text + "]}";
        return "{\"root\": " + text + "}";
    };
    // The leaf sits exactly kMaxTreeDepth steps below the root and is accepted; one more wrapper,
    // below, tips it over.
    write("Deep.csb", nested(LayoutReader::kMaxTreeDepth));
    EXPECT_NE(CSLoader::createNode("Deep.csb"), nullptr);
    write("Deep.csb", nested(LayoutReader::kMaxTreeDepth + 1));
    EXPECT_EQ(CSLoader::createNode("Deep.csb"), nullptr);
}

TEST_F(LayoutTest, TheVisibleSizeVariantSizesTheRoot) {
    write("LayerMain.csb", R"({"root": {"type": "Node", "name": "LayerMain", "size": [10, 10]}})");
    Node* root = CSLoader::createNodeWithVisibleSize("LayerMain.csb");
    ASSERT_NE(root, nullptr);
    // The 10 by 10 written in the file gives way to the visible size.
    EXPECT_EQ(root->getContentSize(), Director::getInstance()->getVisibleSize());
}

// Every layout file the game ships loads, tree and timeline.
TEST_F(LayoutTest, ShippedLayoutFilesLoad) {
    // The game names layout files bare ("LayerExit.csb"); they live in ui/.
    const std::string resources = CORVELLINE_RESOURCES_DIR;
    // Takes the place of the fixture's resolver, so names no longer lead to the temporary folder;
    // TearDown clears it. The folder is captured by value because the resolver is kept outside
    // this function.
    setResourceResolver([resources](const std::string& name) {
        // The ui folder is tried first and wins when both places have the name. The second place
        // serves names that already contain a folder.
        for (const std::string& path : {resources + "/ui/" + name, resources + "/" + name}) {
            struct stat st;
            if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
        }
        // An empty path is how the resolver says that nothing was found.
        return std::string();
    });
    std::vector<std::string> files;
    if (DIR* dir = opendir((resources + "/ui").c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            // The length test keeps size() - 4 from wrapping around on short names, and leaves out
            // a file called just ".csb".
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".csb") == 0) files.push_back(name);
        }
        closedir(dir);
    }
    // If the folder cannot be opened the list stays empty, and without this the loop would pass
    // having checked nothing.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_NE(CSLoader::createNode(file), nullptr);
        EXPECT_NE(CSLoader::createTimeline(file), nullptr);
    }
    Node* example = CSLoader::createNode("Example.csb");
    ASSERT_NE(example, nullptr);
    // find may give null and dynamic_cast passes null through, so this fails both for a wrong path
    // and for a node of another type.
    EXPECT_NE(dynamic_cast<ui::ImageView*>(find(example, "LayoutTouch/ImageViewOk")), nullptr);
    EXPECT_NE(dynamic_cast<ui::Text*>(find(example, "LayoutTouch/TextTitle")), nullptr);
    auto* list = dynamic_cast<ui::ListView*>(find(example, "LayoutTouch/ListViewItems"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);
    ActionTimeline* timeline = CSLoader::createTimeline("Example.csb");
    ASSERT_NE(timeline, nullptr);
    // The tree and the timeline come from the same file through separate calls, so the animation
    // names are checked on their own.
    EXPECT_TRUE(timeline->IsAnimationInfoExists("show"));
    EXPECT_TRUE(timeline->IsAnimationInfoExists("idle"));
}

}  // namespace
