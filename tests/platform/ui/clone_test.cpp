/*
 * Checks that cloning a UI tree gives a full and separate copy. A shared template with nested
 * images, texts, plain nodes and a list is built, cloned through its root, and the copy is
 * searched by name path, so a lost child shows up as a null pointer. Further tests change the copy
 * and look at the model, tap a copy, and compare the scroll state of two views. The sprite frame
 * registered during set-up must exist before a template is built, because its pictures are looked
 * up by frame name.
 */
#include <string>

#include "UiFixture.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

using namespace engine;
using namespace engine::ui;
using testing_support::find;
using ui_test::UiWorld;

namespace {

class CloneTest : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        // The frame starts at (10, 20) in the atlas and is 64 x 32, which is where the rectangles
        // and sizes expected of the copies come from.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create("ui/atlas.png", Rect(10, 20, 64, 32)),
                                                        "star.png");
    }
};

// A template as screens keep them: a panel holding an image with a text inside, a plain node
// holding a sprite, and a list of two rows.
Layout* makeTemplate() {
    Layout* root = UiWorld::panel("LayoutTemplate", 10, 20, 300, 200);
    root->setTag(7);
    root->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    root->setBackGroundColor(Color3B::RED);
    root->setClippingEnabled(true);

    ImageView* icon = ImageView::create("star.png", TextureResType::PLIST);
    icon->setName("ImageViewIcon");
    icon->setTag(11);
    // No matrix is registered for effect 3 here; the tests compare just the number carried by the
    // widget.
    icon->setColorEffect(3);
    icon->setPosition(50, 60);
    root->addChild(icon, 2);
    Text* num = Text::create("x12", "", 20);
    num->setName("TextNum");
    num->setTextColor(Color4B(1, 2, 3, 4));
    // The text hangs under the image and not under the root, so cloning has to go down more than
    // one level to reach it.
    icon->addChild(num);

    Node* holder = Node::create();
    holder->setName("NodeMagic");
    root->addChild(holder);
    // A sprite inside a plain node checks that cloning also carries over children that are not
    // looked up as widgets.
    Sprite* sprite = Sprite::createWithSpriteFrameName("star.png");
    sprite->setName("SpriteStar");
    holder->addChild(sprite);

    ListView* list = ListView::create();
    list->setName("ListViewRows");
    list->setContentSize(Size(100, 300));
    list->setItemsMargin(5);
    root->addChild(list);
    for (const char* n : {"row0", "row1"}) {
        Text* row = Text::create(n, "", 20);
        row->setName(n);
        list->pushBackCustomItem(row);
    }
    return root;
}

TEST_F(CloneTest, CopyKeepsNamesTagsPicturesTextsAndItems) {
    Layout* model = makeTemplate();
    Widget* copy = model->clone();
    // ASSERT stops the test here, since the lines below would go through a null pointer; EXPECT
    // lets the remaining checks run.
    ASSERT_NE(copy, nullptr);
    auto* layout = dynamic_cast<Layout*>(copy);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getName(), "LayoutTemplate");
    EXPECT_EQ(layout->getTag(), 7);
    EXPECT_EQ(layout->getPosition(), Vec2(10, 20));
    EXPECT_EQ(layout->getContentSize(), Size(300, 200));
    EXPECT_EQ(layout->getBackGroundColor(), Color3B::RED);
    EXPECT_TRUE(layout->isClippingEnabled());

    auto* icon = dynamic_cast<ImageView*>(find(copy, "ImageViewIcon"));
    ASSERT_NE(icon, nullptr);
    // Equal names are not enough: the pointer must differ, or the copy would be sharing the
    // model's child.
    EXPECT_NE(icon, model->getChildByName("ImageViewIcon"));
    EXPECT_EQ(icon->getTag(), 11);
    EXPECT_EQ(icon->getLocalZOrder(), 2);
    EXPECT_EQ(icon->getRenderFile(), "star.png");
    EXPECT_EQ(icon->getTextureName(), "ui/atlas.png");
    EXPECT_EQ(icon->getContentSize(), Size(64, 32));
    EXPECT_EQ(icon->getColorEffect(), 3);
    auto* num = dynamic_cast<Text*>(find(copy, "ImageViewIcon/TextNum"));
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getString(), "x12");
    EXPECT_EQ(num->getTextColor(), Color4B(1, 2, 3, 4));

    auto* sprite = dynamic_cast<Sprite*>(find(copy, "NodeMagic/SpriteStar"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 20, 64, 32));

    auto* list = dynamic_cast<ListView*>(find(copy, "ListViewRows"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(1)->getName(), "row1");
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5);
    // Rows stack down from the list's top at 300: row0 is 20 high and ends at 280, the margin
    // takes 5, so the top of row1 is at 275.
    EXPECT_FLOAT_EQ(list->getItem(1)->getBoundingBox().getMaxY(), 300 - 20 - 5);
}

TEST_F(CloneTest, CopyIsIndependentOfItsModel) {
    Layout* model = makeTemplate();
    Widget* copy = model->clone();
    // One edit changes a nested text and the next removes a subtree, so both values and structure
    // are shown to be separate from the model.
    dynamic_cast<Text*>(find(copy, "ImageViewIcon/TextNum"))->setString("changed");
    find(copy, "NodeMagic")->removeFromParent();
    EXPECT_EQ(dynamic_cast<Text*>(find(model, "ImageViewIcon/TextNum"))->getString(), "x12");
    EXPECT_NE(find(model, "NodeMagic"), nullptr);
}

TEST_F(CloneTest, CopyOfATouchableWidgetTakesTouchesWithTheSameCallback) {
    ImageView* model = ImageView::create("star.png", TextureResType::PLIST);
    model->setTouchEnabled(true);
    model->setSwallowTouches(false);
    int clicks = 0;
    model->addClickEventListener([&](Ref*) { ++clicks; });
    Widget* copy = model->clone();
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isSwallowTouches());
    copy->setPosition(500, 500);
    // Only the copy enters the scene, so the counted click must have come through the callback it
    // got from the model.
    scene()->addChild(copy);
    testing_support::tap(copy);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CloneTest, ScrollViewCopyKeepsTheInnerContent) {
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(200, 200));
    view->setInnerContainerSize(Size(200, 800));
    // The content can travel 800 - 200 = 600, so 50 percent puts the container at y -300, a
    // position a freshly made view would not have by chance.
    view->jumpToPercentVertical(50);
    Widget* child = Widget::create();
    child->setName("Child");
    view->addChild(child);
    auto* copy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getInnerContainerSize(), Size(200, 800));
    EXPECT_EQ(copy->getInnerContainerPosition(), view->getInnerContainerPosition());
    ASSERT_NE(copy->getChildByName("Child"), nullptr);
    // The lookup by name on the view reaches into its container, so the parent is compared too, to
    // prove that the child was not attached to the view itself.
    EXPECT_EQ(copy->getChildByName("Child")->getParent(), copy->getInnerContainer());
}

}  // namespace
