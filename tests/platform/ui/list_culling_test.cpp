// Lists and scroll views visit only the children that meet their clip.
#include <string>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_test::RecordingRenderer;
using ui_test::UiWorld;

namespace {

class ListCullingTest : public UiWorld {
protected:
    // A 600 x 500 list of `rows` rows 100 high, each a text naming its row.
    ListView* list(int rows) {
        ListView* view = ListView::create();
        view->setContentSize(Size(600, 500));
        view->setPosition(Vec2(100, 100));
        for (int i = 0; i < rows; ++i) {
            Layout* row = Layout::create();
            row->setContentSize(Size(600, 100));
            Text* text = Text::create("row " + std::to_string(i), "", 30);
            text->setPosition(Vec2(300, 50));
            row->addChild(text);
            view->pushBackCustomItem(row);
        }
        scene()->addChild(view);
        return view;
    }
    int textsDrawn(Node* node) {
        RecordingRenderer r;
        node->visit(&r, AffineTransform::IDENTITY);
        return static_cast<int>(r.texts.size());
    }
};

TEST_F(ListCullingTest, RowsOutsideTheViewAreNotVisited) {
    ListView* view = list(1000);
    // Five rows fill the view; a row that meets its edge is still drawn.
    const int nTop = textsDrawn(view);
    EXPECT_GE(nTop, 5);
    EXPECT_LE(nTop, 6);
    view->jumpToPercentVertical(50);
    RecordingRenderer r;
    view->visit(&r, AffineTransform::IDENTITY);
    ASSERT_FALSE(r.texts.empty());
    EXPECT_LE(r.texts.size(), 6u);
    for (const TextDraw& t : r.texts) {
        const int row = std::stoi(t.text.substr(4));
        EXPECT_NEAR(row, 500, 3) << t.text;  // rows 497.5 to 502.5 show
    }
}

TEST_F(ListCullingTest, AClippingPanelSkipsChildrenOutsideIt) {
    Layout* panel = UiWorld::panel("panel", 0, 0, 200, 200);
    panel->setClippingEnabled(true);
    Text* inside = Text::create("inside", "", 20);
    inside->setPosition(Vec2(100, 100));
    Text* outside = Text::create("outside", "", 20);
    outside->setPosition(Vec2(100, 400));
    Node* sizeless = Node::create();  // no size of its own: its children may be anywhere
    Text* below = Text::create("under a sizeless node", "", 20);
    below->setPosition(Vec2(100, 150));
    sizeless->setPosition(Vec2(0, -500));
    sizeless->addChild(below);
    panel->addChild(inside);
    panel->addChild(outside);
    panel->addChild(sizeless);
    scene()->addChild(panel);
    RecordingRenderer r;
    panel->visit(&r, AffineTransform::IDENTITY);
    std::vector<std::string> drawn;
    for (const TextDraw& t : r.texts) drawn.push_back(t.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"inside", "under a sizeless node"}));
}

}  // namespace
