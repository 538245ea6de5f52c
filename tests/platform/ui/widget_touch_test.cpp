/*
 * Drives engine widgets with synthetic touches and checks which of them turn into clicks. One
 * parameterised test runs a table of cases: each case rearranges a small tree, then a single tap
 * must give exactly one click or none. The other tests build their own widgets, record clicks,
 * touch events, press hooks or observer calls in order, and compare the record with an exact
 * sequence. Widgets have to be in the scene, sized and positioned before the touch, since the
 * dispatcher works on the tree as it stands at that moment.
 */
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testing_support::tapAt;
using ui_test::UiWorld;

namespace {

// --- hit test -------------------------------------------------------------------------------

// The target is a 100 x 100 touchable widget centred on (200, 200) inside a full-screen panel
// "root"; each case changes the tree and taps one point.
struct HitCase {
    // Shown on failure and turned into the generated test's name, so two cases must still differ
    // once their punctuation has become underscores.
    const char* name;
    // Runs when the target already hangs under root with its click listener attached, and before
    // the tap, so a case may undo any part of the common setup.
    std::function<void(Layout* root, Widget* target)> arrange;
    Vec2 point;
    bool hit;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in HitCase's namespace;
// without it a failing case is printed as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes through WithParamInterface because UiWorld already brings in
// ::testing::Test; TestWithParam would add that base a second time.
class HitTest : public UiWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, TapReachesTargetOnlyWhenItMayBeHit) {
    const HitCase& c = GetParam();
    Layout* root = panel("root", 0, 0, 1080, 1920);
    scene()->addChild(root);
    Widget* target = Widget::create();
    target->setContentSize(Size(100, 100));
    // With root at the origin this is also the world position: the square spans 150..250 on both
    // axes, which is what the points in the table are measured against.
    target->setPosition(200, 200);
    target->setTouchEnabled(true);
    root->addChild(target);
    int clicks = 0;
    target->addClickEventListener([&](Ref*) { ++clicks; });
    c.arrange(root, target);

    tapAt(c.point.x, c.point.y);
    // Comparing the count rather than a flag also catches a tap that is delivered twice.
    EXPECT_EQ(clicks, c.hit ? 1 : 0) << c.name;
}

// Moves the target under a new parent that sits between root and target.
void reparent(Widget* target, Node* parent, Layout* root) {
    // Between leaving the old parent and joining the new one no node owns the target, so this
    // extra reference keeps it alive until the matching release below.
    target->retain();
    target->removeFromParent();
    root->addChild(parent);
    // The local position is left alone, so under a parent at the origin the target is still
    // centred on (200, 200) and the case's point keeps its meaning.
    parent->addChild(target);
    target->release();
}

// Points are chosen close to a border, so that a small error in the bounds flips the result. The
// corner (250, 250) still counts as inside, while x = 251 is one unit too far. At scale 2 the half
// side grows from 50 to 100, the target spans 100..300, and (290, 290) hits.
const HitCase kHitCases[] = {
    {"inside", [](Layout*, Widget*) {}, {200, 200}, true},
    {"on the edge", [](Layout*, Widget*) {}, {250, 250}, true},
    {"just outside", [](Layout*, Widget*) {}, {251, 200}, false},
    {"hidden", [](Layout*, Widget* t) { t->setVisible(false); }, {200, 200}, false},
    {"hidden grandparent",
     [](Layout* root, Widget* t) {
         // The extra node puts the hidden panel two levels above the target, so looking at the
         // direct parent alone would not be enough to refuse the tap.
         Node* mid = Node::create();
         reparent(t, mid, root);
         root->setVisible(false);
     },
     {200, 200},
     false},
    {"touch disabled", [](Layout*, Widget* t) { t->setTouchEnabled(false); }, {200, 200}, false},
    {"disabled", [](Layout*, Widget* t) { t->setEnabled(false); }, {200, 200}, false},
    {"disabled widget ancestor", [](Layout* root, Widget*) { root->setEnabled(false); }, {200, 200}, false},
    {"scaled up", [](Layout*, Widget* t) { t->setScale(2); }, {290, 290}, true},
    {"clipping parent, point clipped away",
     [](Layout* root, Widget* t) {
         // The clip covers 0..180 and the target 150..250, so (190, 190) lies on the target but in
         // the part that is cut off.
         Layout* clip = UiWorld::panel("clip", 0, 0, 180, 180);
         clip->setClippingEnabled(true);
         reparent(t, clip, root);
     },
     {190, 190},
     false},
    {"clipping parent, point inside it",
     [](Layout* root, Widget* t) {
         // Same tree as the case before, but (170, 170) lies in the 150..180 strip shared by clip
         // and target; it shows that clipping does not block the target as a whole.
         Layout* clip = UiWorld::panel("clip", 0, 0, 180, 180);
         clip->setClippingEnabled(true);
         reparent(t, clip, root);
     },
     {170, 170},
     true},
    {"panel without clipping",
     [](Layout* root, Widget* t) { reparent(t, UiWorld::panel("noclip", 0, 0, 180, 180), root); },
     {190, 190},
     true},
    {"clipping grandparent",
     [](Layout* root, Widget* t) {
         Layout* clip = UiWorld::panel("clip", 0, 0, 180, 180);
         clip->setClippingEnabled(true);
         // Built by hand because reparent() hangs the new parent directly under root, and here a
         // plain node has to stand between the clipping panel and the target.
         Node* mid = Node::create();
         root->addChild(clip);
         t->retain();
         t->removeFromParent();
         clip->addChild(mid);
         mid->addChild(t);
         t->release();
     },
     {190, 190},
     false},
    // The view shows y 0..400; the inner top shows (inner y = -600), so the child spans 380..480.
    {"scroll view child, part outside the view",
     [](Layout* root, Widget* t) {
         ScrollView* view = ScrollView::create();
         view->setContentSize(Size(400, 400));
         view->setInnerContainerSize(Size(400, 1000));
         reparent(t, view, root);
         // Positions inside a scroll view are relative to the inner container: 1030 - 600 puts the
         // centre at 430. The tap at y = 420 is on the child but beyond the view's upper edge at
         // 400.
         t->setPosition(200, 1030);
     },
     {200, 420},
     false},
    {"scroll view child, part in the view",
     [](Layout* root, Widget* t) {
         ScrollView* view = ScrollView::create();
         view->setContentSize(Size(400, 400));
         view->setInnerContainerSize(Size(400, 1000));
         reparent(t, view, root);
         // Same layout as above; y = 390 falls in 380..400, the strip of the child that is still
         // in view.
         t->setPosition(200, 1030);
     },
     {200, 390},
     true},
    {"scroll view child moved by a jump",
     [](Layout* root, Widget* t) {
         ScrollView* view = ScrollView::create();
         view->setContentSize(Size(400, 400));
         view->setInnerContainerSize(Size(400, 1000));
         reparent(t, view, root);
         // The tap at y = 300 misses the child after the first jump and hits it after the second,
         // so the case passes only if the hit test uses the latest scroll offset. The second
         // offset is 10% of the 600 scrollable units.
         t->setPosition(200, 380);
         view->jumpToBottom();             // inner y = 0: the child spans 330..430
         view->jumpToPercentVertical(90);  // inner y = -60: the child spans 270..370
     },
     {200, 300},
     true},
    {"clipping node, outside the stencil",
     [](Layout* root, Widget* t) {
         Node* stencil = Node::create();
         // The stencil's size decides what can be hit: it covers 0..180, so (190, 190) is on the
         // target but outside the stencil.
         stencil->setContentSize(Size(180, 180));
         reparent(t, ClippingNode::create(stencil), root);
     },
     {190, 190},
     false},
    {"clipping node, inside the stencil",
     [](Layout* root, Widget* t) {
         Node* stencil = Node::create();
         stencil->setContentSize(Size(180, 180));
         reparent(t, ClippingNode::create(stencil), root);
     },
     {170, 170},
     true},
    {"inverted clipping node, inside the hole",
     [](Layout* root, Widget* t) {
         Node* stencil = Node::create();
         stencil->setContentSize(Size(180, 180));
         ClippingNode* clip = ClippingNode::create(stencil);
         // Inverting turns the stencil into a hole: points within 0..180 are now refused and those
         // beyond it accepted, the reverse of the two cases above.
         clip->setInverted(true);
         reparent(t, clip, root);
     },
     {170, 170},
     false},
    {"inverted clipping node, outside the hole",
     [](Layout* root, Widget* t) {
         Node* stencil = Node::create();
         stencil->setContentSize(Size(180, 180));
         ClippingNode* clip = ClippingNode::create(stencil);
         clip->setInverted(true);
         reparent(t, clip, root);
     },
     {190, 190},
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, HitTest, ::testing::ValuesIn(kHitCases),
                         [](const ::testing::TestParamInfo<HitCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // generated name: "scaled up" becomes "scaled_up". The cast in the
                             // loop is needed because isalnum is undefined for negative char
                             // values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// --- swallowing, events, press hooks --------------------------------------------------------

class WidgetTouch : public UiWorld {
protected:
    // Each call adds its widget to the scene after the earlier ones, so where two overlap the
    // later one is in front.
    Widget* addButton(const std::string& name, float x, float y) {
        Widget* w = Widget::create();
        w->setName(name);
        w->setContentSize(Size(100, 100));
        w->setPosition(x, y);
        w->setTouchEnabled(true);
        // The name is captured by value because the parameter is gone by the time a click arrives;
        // `this` is fine, as the fixture outlives the touches of its test.
        w->addClickEventListener([this, name](Ref*) { m_log.push_back(name + ":click"); });
        scene()->addChild(w);
        return w;
    }
    // Shared by all widgets of a test, so it shows the order of clicks between widgets as well as
    // their number.
    std::vector<std::string> m_log;
};

TEST_F(WidgetTouch, SwallowingWidgetHidesTheTouchFromWidgetsBelow) {
    addButton("below", 200, 200);
    Widget* above = addButton("above", 220, 220);
    EXPECT_TRUE(above->isSwallowTouches());  // widgets swallow unless told otherwise
    // The squares span 150..250 and 170..270, so (210, 210) lies on both and only swallowing
    // decides who gets the touch.
    tapAt(210, 210);
    EXPECT_EQ(m_log, (std::vector<std::string>{"above:click"}));

    m_log.clear();
    above->setSwallowTouches(false);
    tapAt(210, 210);
    // The front widget still comes first; without swallowing the touch simply goes on to the one
    // below.
    EXPECT_EQ(m_log, (std::vector<std::string>{"above:click", "below:click"}));
}

TEST_F(WidgetTouch, TouchEventsArriveInOrderAndEndingOutsideIsNoClick) {
    Widget* w = addButton("w", 200, 200);
    std::vector<Widget::TouchEventType> events;
    w->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { events.push_back(t); });

    press({200, 200});
    EXPECT_TRUE(w->isHighlighted());
    EXPECT_EQ(w->getTouchBeganPosition(), Vec2(200, 200));
    moveTo({400, 400});  // off the widget: no longer pressed
    EXPECT_FALSE(w->isHighlighted());
    EXPECT_EQ(w->getTouchMovePosition(), Vec2(400, 400));
    release({400, 400});
    // Releasing off the widget reports CANCELED instead of ENDED, and only ENDED goes with a
    // click.
    EXPECT_EQ(events, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                                                          Widget::TouchEventType::CANCELED}));
    EXPECT_TRUE(m_log.empty());

    events.clear();
    press({200, 200});
    // Leaving the widget does not end the touch: what counts is where the finger is on release, so
    // coming back before then still gives a click.
    moveTo({400, 400});
    moveTo({210, 190});  // back on it
    release({210, 190});
    EXPECT_EQ(events.back(), Widget::TouchEventType::ENDED);
    EXPECT_EQ(m_log, (std::vector<std::string>{"w:click"}));
    EXPECT_EQ(w->getTouchEndPosition(), Vec2(210, 190));
}

// Records the press hooks, as the game's image buttons use them.
class HookedWidget : public Widget {
public:
    static HookedWidget* create() {
        auto* w = new HookedWidget();
        w->init();
        // Hands the creation reference to the autorelease pool; the widget lives on because
        // addChild keeps its own reference.
        w->autorelease();
        return w;
    }
    std::vector<std::string> hooks;

protected:
    void onPressStateChangedToNormal() override { hooks.push_back("normal"); }
    void onPressStateChangedToPressed() override { hooks.push_back("pressed"); }
    void onPressStateChangedToDisabled() override { hooks.push_back("disabled"); }
};

TEST_F(WidgetTouch, PressHooksFollowThePressAndTheEnabledState) {
    HookedWidget* w = HookedWidget::create();
    w->setContentSize(Size(100, 100));
    w->setPosition(200, 200);
    w->setTouchEnabled(true);
    scene()->addChild(w);

    tapAt(200, 200);
    w->setEnabled(false);
    w->setEnabled(true);
    // The tap yields "pressed" then "normal", disabling "disabled" and enabling again "normal".
    // The list is exact, so the setup calls before the tap must not fire a hook.
    EXPECT_EQ(w->hooks, (std::vector<std::string>{"pressed", "normal", "disabled", "normal"}));
}

TEST_F(WidgetTouch, ObserversSeeEveryPhaseBesideTheScreensOwnListeners) {
    Widget* w = addButton("w", 200, 200);
    int screenEvents = 0;
    w->addTouchEventListener([&](Ref*, Widget::TouchEventType) { ++screenEvents; });
    std::vector<std::string> seen;
    w->setTouchObserver([&](Widget*, Widget::TouchEventType t, Touch* touch) {
        // Encodes phase and x in one string, so touches and press states share a list and their
        // relative order can be checked.
        seen.push_back("touch" + std::to_string(static_cast<int>(t)) + "@" +
                       std::to_string(static_cast<int>(touch->getLocation().x)));
    });
    w->setPressStateObserver(
        [&](Widget*, Widget::PressState s) { seen.push_back("press" + std::to_string(static_cast<int>(s))); });

    press({200, 200});
    moveTo({400, 200});  // off: back to normal
    release({400, 200});
    w->setEnabled(false);
    // The press state changes before the touch event of the same step is reported: "press1"
    // precedes "touch0", and "press0" precedes "touch1". The release adds no press entry because
    // the widget was already back to normal. The numbers are raw enum values, so reordering either
    // enum breaks this line.
    EXPECT_EQ(seen, (std::vector<std::string>{"press1", "touch0@200", "press0", "touch1@400", "touch2@400", "press2"}));
    EXPECT_EQ(screenEvents, 3);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(WidgetTouch, ClickCallbackMayRemoveItsOwnWidget) {
    Widget* w = addButton("w", 200, 200);
    int clicks = 0;
    w->addClickEventListener([&](Ref* sender) {
        ++clicks;
        // Removes the sender while its own click is still being delivered, so the touch code must
        // cope with the widget leaving the tree under it.
        static_cast<Node*>(sender)->removeFromParent();
    });
    tapAt(200, 200);
    // Runs a whole frame so that releases put off until the frame's end happen before the checks.
    stepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    tapAt(200, 200);  // gone: nothing listens there any more
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouch, WidgetRemovedMidTouchNeverClicks) {
    Widget* w = addButton("w", 200, 200);
    // Keeps the widget alive while it is out of the scene, and lets the test inspect it at the
    // end; balanced by the release in the last line.
    w->retain();
    press({200, 200});
    w->removeFromParent();
    // Back at the same position, so the finger does lift over the widget. The click is still
    // withheld, because leaving the tree ended the press.
    scene()->addChild(w);
    release({200, 200});
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(w->isHighlighted());
    w->release();
}

// Neither control gets a setTouchEnabled(true) call here, unlike the plain widgets above. They are
// placed far apart so that no tap reaches both.
TEST_F(WidgetTouch, ButtonAndCheckBoxTakeTouchesFromTheStart) {
    Button* b = Button::create();
    b->setContentSize(Size(100, 50));
    b->setPosition(200, 200);
    int clicks = 0;
    b->addClickEventListener([&](Ref*) { ++clicks; });
    scene()->addChild(b);
    CheckBox* c = CheckBox::create();
    c->setContentSize(Size(50, 50));
    c->setPosition(600, 600);
    std::vector<CheckBox::EventType> events;
    c->addEventListener([&](Ref*, CheckBox::EventType t) { events.push_back(t); });
    scene()->addChild(c);

    tapAt(200, 200);
    tapAt(600, 600);
    tapAt(600, 600);
    EXPECT_EQ(clicks, 1);
    using E = CheckBox::EventType;
    // The first tap ticks the box and the second unticks it, each reported once.
    EXPECT_EQ(events, (std::vector<E>{E::SELECTED, E::UNSELECTED}));
    EXPECT_FALSE(c->isSelected());
}

TEST_F(WidgetTouch, SliderFollowsTheFinger) {
    Slider* s = Slider::create();
    s->setContentSize(Size(200, 20));
    s->setPosition(300, 300);  // spans x 200..400
    scene()->addChild(s);
    std::vector<int> seen;
    s->addEventListener([&](Ref*, Slider::EventType t) {
        if (t == Slider::EventType::ON_PERCENTAGE_CHANGED) seen.push_back(s->getPercent());
    });
    // 50 units into a bar 200 wide is 25 percent.
    press({250, 300});
    moveTo({500, 300});  // past the end: 100
    release({500, 300});
    // The release adds no third entry, since the value already stands at 100.
    EXPECT_EQ(seen, (std::vector<int>{25, 100}));
    // A value set from code is held to the same upper limit as one set by dragging.
    s->setPercent(150);
    EXPECT_EQ(s->getPercent(), 100);
}

}  // namespace
