/*
 * Drives scroll views, lists and page views with simulated touches and frames, and checks where
 * their content ends up and which events they send. The inner container holds the children and
 * moves under the fixed view; y grows upwards, so a vertical view at its top has the container at
 * view height minus content height, and at its bottom at 0. The list tests add stacking, margins
 * and selection on top of this, and the page test adds snapping to whole pages. Timed movement
 * needs frames to be stepped before its result is read.
 */
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testing_support::drag;
using testing_support::tapAt;
using ui_test::UiWorld;

namespace {

// --- scroll view ----------------------------------------------------------------------------

// A 400 x 400 vertical view at the origin over 400 x 1200 of content, top showing; a touchable
// child "item" sits at view (200, 300).
class ScrollFixture : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        m_pView = ScrollView::create();
        m_pView->setContentSize(Size(400, 400));
        // The content is 800 taller than the view, so the container's y runs from -800 at the top
        // to 0 at the bottom.
        m_pView->setInnerContainerSize(Size(400, 1200));
        scene()->addChild(m_pView);
        m_pItem = Widget::create();
        m_pItem->setName("item");
        m_pItem->setContentSize(Size(200, 100));
        m_pItem->setPosition(200, 1100);  // inner y -800: shows at 300
        m_pItem->setTouchEnabled(true);
        // Clicks are counted apart from the raw touch phases, so a test can tell a cancelled touch
        // from a finished one.
        m_pItem->addClickEventListener([this](Ref*) { ++m_nClicks; });
        m_pItem->addTouchEventListener([this](Ref*, Widget::TouchEventType t) { m_events.push_back(t); });
        m_pView->addChild(m_pItem);
        // Scroll events are recorded in order; some tests need just their presence, others the
        // last one.
        m_pView->addEventListener([this](Ref*, ScrollView::EventType t) { m_scrollEvents.push_back(t); });
    }
    // Tells whether an event came at any time, for cases where the number of repeats depends on
    // how many steps the drag had.
    bool saw(ScrollView::EventType t) const {
        for (auto e : m_scrollEvents)
            if (e == t) return true;
        return false;
    }
    ScrollView* m_pView = nullptr;
    Widget* m_pItem = nullptr;
    int m_nClicks = 0;
    std::vector<Widget::TouchEventType> m_events;
    std::vector<ScrollView::EventType> m_scrollEvents;
};

TEST_F(ScrollFixture, ChildrenLiveInTheInnerContainer) {
    // The child was added to the view but belongs to the container; the view's own lookups and
    // child count answer for the container's children.
    EXPECT_EQ(m_pItem->getParent(), m_pView->getInnerContainer());
    EXPECT_EQ(m_pView->getChildByName("item"), m_pItem);
    EXPECT_EQ(m_pView->getChildrenCount(), 1u);
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -800));
}

TEST_F(ScrollFixture, TapOnChildClicksAndSmallJitterStillClicks) {
    tapAt(200, 300);
    // The finger moves 5 across and 10 down, about 11 in all, so the touch stays a tap and the
    // second click is counted.
    drag({200, 300}, {205, 290}, 3);  // under the drag threshold
    EXPECT_EQ(m_nClicks, 2);
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -800));
}

TEST_F(ScrollFixture, DragFromChildScrollsAndCancelsItsClick) {
    // The drag begins on the item, so the item gets the touch first and the view takes it over
    // once the finger has moved far enough. The container goes from -800 to -800 + 200 = -600.
    drag({200, 300}, {200, 500}, 4);  // finger up 200: content follows
    EXPECT_EQ(m_nClicks, 0);
    // The item must be told CANCELED and lose its highlight, or it would stay drawn as pressed
    // after the view took the touch.
    EXPECT_EQ(m_events.back(), Widget::TouchEventType::CANCELED);
    EXPECT_FALSE(m_pItem->isHighlighted());
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -600));
    EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING_BEGAN));
    EXPECT_TRUE(saw(ScrollView::EventType::SCROLLING));
    EXPECT_EQ(m_scrollEvents.back(), ScrollView::EventType::SCROLLING_ENDED);
    EXPECT_FALSE(m_pView->isScrolling());
}

TEST_F(ScrollFixture, DragThatComesBackToItsStartStaysCancelled) {
    press({200, 300});
    // A move of 60 passes the threshold and cancels the item's touch. Coming back undoes the
    // scroll but does not bring the click back, although the finger is released over the item.
    moveTo({200, 360});
    moveTo({200, 300});
    release({200, 300});
    EXPECT_EQ(m_nClicks, 0);
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -800));
}

TEST_F(ScrollFixture, DragStopsAtTheEdgesAndTellsSo) {
    drag({200, 200}, {200, 0}, 4);  // finger down at the top: nothing above
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -800));
    // The finger moves up 1850 but the container has just 800 to go, so it stops at 0, the bottom,
    // which is 100 percent.
    drag({200, 50}, {200, 1900}, 10);  // far past the bottom
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_TRUE(saw(ScrollView::EventType::SCROLL_TO_BOTTOM));
    EXPECT_FLOAT_EQ(m_pView->getScrolledPercentVertical(), 100);
}

TEST_F(ScrollFixture, HorizontalDragDoesNotMoveAVerticalView) {
    // The item is 200 wide and centred on x 200, so it ends at x 300 and the release at 380 is
    // outside it.
    drag({100, 300}, {380, 300}, 4);
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -800));
    EXPECT_EQ(m_nClicks, 0);  // ended off the child
}

TEST_F(ScrollFixture, PercentJumpsAreClamped) {
    struct Case {
        // The expected y is -800 + 8 x percent: 50 gives -400. Values below 0 or above 100 are
        // treated as 0 and 100, so -20 gives -800 and 250 gives 0.
        float percent;
        float y;
    } cases[] = {{0, -800}, {50, -400}, {100, 0}, {-20, -800}, {250, 0}};
    for (const Case& c : cases) {
        m_pView->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(m_pView->getInnerContainerPosition().y, c.y) << c.percent;
    }
    m_pView->jumpToTop();
    EXPECT_FLOAT_EQ(m_pView->getScrolledPercentVertical(), 0);
    // The content is as wide as the view, so x can be nothing but 0, and y 300 would leave a gap
    // below the content, so it is held at 0.
    m_pView->setInnerContainerPosition(Vec2(50, 300));  // the container always covers the view
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(ScrollFixture, ScrollToPercentMovesOverFramesAndArrivesExactly) {
    m_pView->scrollToPercentVertical(100, 0.5f, true);
    // A few frames must leave the container strictly between its two ends, which shows that it
    // moves gradually and does not jump.
    stepFrames(3);
    float midway = m_pView->getInnerContainerPosition().y;
    EXPECT_GT(midway, -800);
    EXPECT_LT(midway, 0);
    // This runs past the half second of the movement, so the exact end position, the cleared flag
    // and the closing event can be checked together.
    advance(600);
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(m_pView->isAutoScrolling());
    EXPECT_EQ(m_scrollEvents.back(), ScrollView::EventType::AUTOSCROLL_ENDED);
}

TEST_F(ScrollFixture, InnerSizeNeverSmallerThanTheViewAndKeepsTheTop) {
    // Each side is raised to the view's own size: 100 x 100 becomes 400 x 400.
    m_pView->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(m_pView->getInnerContainerSize(), Size(400, 400));
    m_pView->setInnerContainerSize(Size(400, 2000));
    // Growing the content keeps its top in view, so the container moves down to 400 - 2000 =
    // -1600.
    EXPECT_EQ(m_pView->getInnerContainerPosition(), Vec2(0, -1600));
}

// --- list view ------------------------------------------------------------------------------

class ListFixture : public UiWorld {
protected:
    void SetUp() override {
        UiWorld::SetUp();
        m_pList = ListView::create();
        m_pList->setContentSize(Size(300, 500));
        // With a margin of 10 and items 100 high, the top edges of neighbouring items are 110
        // apart in the vertical tests.
        m_pList->setItemsMargin(10);
        scene()->addChild(m_pList);
    }
    // The item is not yet in the list; its name lets a test compare the order without keeping
    // pointers.
    Widget* item(const std::string& name, float height = 100) {
        Widget* w = Widget::create();
        w->setName(name);
        w->setContentSize(Size(300, height));
        return w;
    }
    // Reads the order from the list's items and not from their positions, so it holds even before
    // a new layout.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (Widget* w : m_pList->getItems()) out.push_back(w->getName());
        return out;
    }
    // Top edge of an item in the inner container.
    static float top(Widget* w) { return w->getBoundingBox().getMaxY(); }
    ListView* m_pList = nullptr;
};

TEST_F(ListFixture, InsertRemoveAndOrder) {
    m_pList->pushBackCustomItem(item("a"));
    m_pList->pushBackCustomItem(item("c"));
    // Indices refer to the list as it is at each call: "b" goes between "a" and "c", then "first"
    // pushes all three up by one.
    m_pList->insertCustomItem(item("b"), 1);
    m_pList->insertCustomItem(item("first"), 0);
    m_pList->insertCustomItem(item("last"), 99);  // past the end appends
    EXPECT_EQ(names(), (std::vector<std::string>{"first", "a", "b", "c", "last"}));
    Widget* b = m_pList->getItem(2);
    EXPECT_EQ(m_pList->getIndex(b), 2);

    m_pList->removeItem(0);
    m_pList->removeLastItem();
    EXPECT_EQ(names(), (std::vector<std::string>{"a", "b", "c"}));
    // With "first" gone, "b" moves from index 2 to 1; the index follows the current order and is
    // not fixed when the item is added.
    EXPECT_EQ(m_pList->getIndex(b), 1);

    // The list has 3 items, so index 7 removes nothing and leaves a log entry. Reading a wrong
    // index gives null, and asking for a widget that is not in the list gives -1.
    m_pList->removeItem(7);
    EXPECT_TRUE(logs().contains("CHECK(item)"));
    EXPECT_EQ(m_pList->getItems().size(), 3u);
    EXPECT_EQ(m_pList->getItem(-1), nullptr);
    EXPECT_EQ(m_pList->getIndex(item("stranger")), -1);

    m_pList->removeAllItems();
    EXPECT_TRUE(m_pList->getItems().empty());
}

TEST_F(ListFixture, ItemsStackFromTheTopWithTheMargin) {
    for (const char* n : {"a", "b", "c", "d", "e"}) m_pList->pushBackCustomItem(item(n));
    // 5 x 100 + 4 x 10 = 540: taller than the 500 view.
    EXPECT_EQ(m_pList->getInnerContainerSize(), Size(300, 540));
    EXPECT_FLOAT_EQ(top(m_pList->getItem(0)), 540);
    // The second top is one item and one margin lower, 540 - 110 = 430; the fifth is four steps
    // down, 540 - 440 = 100.
    EXPECT_FLOAT_EQ(top(m_pList->getItem(1)), 430);
    EXPECT_FLOAT_EQ(top(m_pList->getItem(4)), 100);

    m_pList->removeItem(1);  // the rest close up
    // Four items need 4 x 100 + 3 x 10 = 430, less than the view, so the container stays at 500
    // and the second item's top is at 500 - 110 = 390.
    EXPECT_EQ(m_pList->getInnerContainerSize(), Size(300, 500));
    EXPECT_FLOAT_EQ(top(m_pList->getItem(1)), 390);
}

TEST_F(ListFixture, ItemThatChangesSizeIsLaidOutAgain) {
    m_pList->pushBackCustomItem(item("a"));
    m_pList->pushBackCustomItem(item("b"));
    // The list is not told of the change by the test. The first item now takes 200 and the margin
    // 10, so the second one starts 210 below the top.
    m_pList->getItem(0)->setContentSize(Size(300, 200));
    EXPECT_FLOAT_EQ(top(m_pList->getItem(1)), 500 - 210);

    // A text item grows with its text.
    Text* text = Text::create("one", "", 20);
    m_pList->insertCustomItem(text, 0);
    float before = top(m_pList->getItem(1));
    text->setString("one\ntwo\nthree");
    // Two more lines of size 20 make the text 40 higher, and the item below it moves down by the
    // same 40.
    EXPECT_FLOAT_EQ(top(m_pList->getItem(1)), before - 40);
}

TEST_F(ListFixture, ItemRemovedBehindTheListsBackLeavesIt) {
    m_pList->pushBackCustomItem(item("a"));
    m_pList->pushBackCustomItem(item("b"));
    // The item is detached through its own method, not through the list, yet the list must drop it
    // at once so that no stale entry stays behind.
    m_pList->getItem(0)->removeFromParent();
    EXPECT_EQ(names(), (std::vector<std::string>{"b"}));
    stepFrames(1);
    m_pList->visit(nullptr, AffineTransform::IDENTITY);  // the next draw lays it out again
    // Alone in the list, "b" takes the place of the removed "a", with its top at the container's
    // 500.
    EXPECT_FLOAT_EQ(top(m_pList->getItem(0)), 500);
}

TEST_F(ListFixture, DefaultItemsAreCopiesOfTheModel) {
    Layout* model = panel("row", 0, 0, 300, 80);
    Text* label = Text::create("label", "", 20);
    label->setName("TextLabel");
    model->addChild(label);
    // The model serves as a pattern and does not become an item: the list is still empty until a
    // default item is asked for.
    m_pList->setItemModel(model);
    m_pList->pushBackDefaultItem();
    m_pList->insertDefaultItem(0);
    ASSERT_EQ(m_pList->getItems().size(), 2u);
    EXPECT_NE(m_pList->getItem(0), model);
    // Each default item is a clone of its own, so changing one row leaves the other rows and the
    // model alone.
    EXPECT_NE(m_pList->getItem(0), m_pList->getItem(1));
    auto* copied = dynamic_cast<Text*>(m_pList->getItem(1)->getChildByName("TextLabel"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getString(), "label");

    ListView* bare = ListView::create();
    // A list without a model has nothing to copy: the call is logged and adds no item.
    bare->pushBackDefaultItem();
    EXPECT_TRUE(bare->getItems().empty());
    EXPECT_TRUE(logs().contains("CHECK(m_pItemModel)"));
}

TEST_F(ListFixture, HorizontalListGoesLeftToRight) {
    m_pList->setDirection(ScrollView::Direction::HORIZONTAL);
    for (const char* n : {"a", "b", "c"}) {
        Widget* w = item(n);
        w->setContentSize(Size(120, 100));
        m_pList->pushBackCustomItem(w);
    }
    // Three widths and two margins give 3 x 120 + 2 x 10 = 380, wider than the view's 300, while
    // the height stays that of the view.
    EXPECT_EQ(m_pList->getInnerContainerSize(), Size(380, 500));
    // The third item starts after two widths and two margins: 2 x 130 = 260.
    EXPECT_FLOAT_EQ(m_pList->getItem(2)->getBoundingBox().getMinX(), 260);
    EXPECT_FLOAT_EQ(m_pList->getItem(2)->getBoundingBox().getMidY(), 250);  // centred across
}

TEST_F(ListFixture, TouchOnAnItemSelectsItUnlessItBecomesADrag) {
    // Six items need 6 x 100 + 5 x 10 = 650 in a 500 view, so there are 150 units to scroll; a
    // shorter list could not show the drag.
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) {
        Widget* w = item(n);
        w->setTouchEnabled(true);
        m_pList->pushBackCustomItem(w);
    }
    std::vector<ListView::EventType> events;
    m_pList->addEventListener([&](Ref*, ListView::EventType t) { events.push_back(t); });
    testing_support::tap(m_pList->getItem(1));
    EXPECT_EQ(m_pList->getCurSelectedIndex(), 1);
    EXPECT_EQ(events, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START,
                                                       ListView::EventType::ON_SELECTED_ITEM_END}));
    events.clear();
    // The centre is read after the tap, from where the item lies now, so the drag is sure to start
    // on it.
    Vec2 start = testing_support::worldCenter(m_pList->getItem(0));
    drag(start, start + Vec2(0, 150), 5);
    // The start event goes out at the press, before it is known whether the touch becomes a drag.
    // Scrolling then withholds the end event, which is what tells a selection from a scroll.
    EXPECT_EQ(events, (std::vector<ListView::EventType>{ListView::EventType::ON_SELECTED_ITEM_START}));
    EXPECT_GT(m_pList->getScrolledPercentVertical(), 0);
}

TEST_F(ListFixture, JumpsOfAListClamp) {
    // Ten items take 10 x 100 + 9 x 10 = 1090, well over the view, so the top and bottom are
    // different positions.
    for (int i = 0; i < 10; ++i) m_pList->pushBackCustomItem(item("i" + std::to_string(i)));
    m_pList->jumpToBottom();
    EXPECT_FLOAT_EQ(m_pList->getScrolledPercentVertical(), 100);
    m_pList->jumpToPercentVertical(-5);
    EXPECT_FLOAT_EQ(m_pList->getScrolledPercentVertical(), 0);
}

// --- page view ------------------------------------------------------------------------------

TEST_F(UiWorld, PageViewTurnsOnAFarDragAndSnapsBackOnAShortOne) {
    PageView* pages = PageView::create();
    pages->setContentSize(Size(500, 300));
    scene()->addChild(pages);
    for (int i = 0; i < 3; ++i) {
        // The page has no size of its own; adding it to the view gives it the view's 500 x 300, as
        // checked below.
        Layout* page = Layout::create();
        page->setTouchEnabled(true);
        pages->addPage(page);
    }
    EXPECT_EQ(pages->getItem(2)->getContentSize(), Size(500, 300));
    int turns = 0;
    pages->addEventListener([&](Ref*, PageView::EventType) { ++turns; });

    drag({400, 150}, {250, 150}, 5);  // 150 > 500 / 5: on to page 1
    // After the release the container still slides to the page, so time must pass before its
    // position is read. Page 1 rests at x = -500, one page width to the left.
    advance(500);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -500);

    // A turn needs more than a fifth of the width, 500 / 5 = 100, so 60 is too short and the
    // container slides back to -500.
    drag({300, 150}, {240, 150}, 3);  // 60: back to where it was
    advance(500);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -500);
    // Just the first drag turned a page; sliding back to the same page sends no event.
    EXPECT_EQ(turns, 1);

    // Pages run from 0 to 2, so 9 is held at the last one.
    pages->setCurrentPageIndex(9);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
}

}  // namespace
