/*
 * Sends touches and keys through the dispatcher of a running scene and compares what the listeners
 * heard, in order. The helpers register listeners that append "name:phase" to a shared log,
 * touch() plays one began, moved, ended sequence, and the tests compare the log with the expected
 * lines. Scene-graph listeners belong to a node and depend on its place in the scene; fixed ones
 * have just a priority number. The scene must be running before a touch is sent, which SetUp takes
 * care of.
 */
#include <string>
#include <vector>

#include "app/Director.h"
#include "input/EventDispatcher.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

class TouchTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        m_pScene = Scene::create();
        Director::getInstance()->runWithScene(m_pScene);
        // One frame is stepped so that the scene is the running one before a test dispatches
        // anything.
        stepFrames(1);
    }
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A node with a listener that logs its phases under the node's name.
    Node* addListening(Node* parent, const std::string& name, int z, bool claims, bool swallow) {
        Node* n = Node::create();
        n->setName(name);
        parent->addChild(n, z);
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The result decides whether this listener gets the later phases of the touch. The name
        // and the flag are captured by value because the lambda outlives this call.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            m_log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { m_log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { m_log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { m_log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
    // Logs no moved phase, unlike addListening, so a claimed touch leaves two lines here and not
    // three.
    EventListenerTouchOneByOne* addFixed(const std::string& name, int priority, bool claims, bool swallow) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            m_log.push_back(name + ":began");
            return claims;
        };
        l->onTouchEnded = [this, name](Touch*, Event*) { m_log.push_back(name + ":ended"); };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    }
    void touch() {
        dispatcher()->dispatchTouch(EventTouch::EventCode::BEGAN, 1, Vec2(10, 10));
        dispatcher()->dispatchTouch(EventTouch::EventCode::MOVED, 1, Vec2(12, 10));
        dispatcher()->dispatchTouch(EventTouch::EventCode::ENDED, 1, Vec2(12, 10));
    }

    Scene* m_pScene = nullptr;
    std::vector<std::string> m_log;
};

// The flags for the low node come first although the test adds the high node first, so read the
// rows with care: true, false, false, false means that low claims.
struct OrderCase {
    const char* name;
    bool lowClaims, lowSwallows, highClaims, highSwallows;
    std::vector<std::string> expected;
};

TEST_F(TouchTest, TopmostDrawnHearsFirstAndSwallowingHidesTheTouch) {
    // In the second row low still hears began because high does not swallow, but it declines and
    // gets no more. In the third row low would claim too, yet never hears of the touch.
    const std::vector<OrderCase> cases = {
        {"nobody claims", false, false, false, false, {"high:began", "low:began"}},
        {"top claims without swallowing",
         false, false, true, false,
         {"high:began", "low:began", "high:moved", "high:ended"}},
        {"top claims and swallows", true, true, true, true, {"high:began", "high:moved", "high:ended"}},
        {"lower claims", true, false, false, false, {"high:began", "low:began", "low:moved", "low:ended"}},
    };
    for (const OrderCase& c : cases) {
        // Drops the nodes of the previous row along with their listeners, which would otherwise
        // log into this row as well.
        m_pScene->removeAllChildren();
        m_log.clear();
        // Added first but drawn above: z order decides, not addition.
        addListening(m_pScene, "high", 5, c.highClaims, c.highSwallows);
        addListening(m_pScene, "low", 1, c.lowClaims, c.lowSwallows);
        touch();
        EXPECT_EQ(m_log, c.expected) << c.name;
    }
}

TEST_F(TouchTest, FixedPriorityBelowZeroRunsBeforeTheSceneGraph) {
    addListening(m_pScene, "node", 0, true, false);
    addFixed("guard", -99, true, true);
    touch();
    // The node would claim the touch, but the guard runs earlier and swallows it. There is no
    // guard:moved because addFixed sets no handler for it.
    EXPECT_EQ(m_log, (std::vector<std::string>{"guard:began", "guard:ended"}));
}

TEST_F(TouchTest, ListenersOfNodesOffTheRunningSceneHearNothing) {
    Node* n = addListening(m_pScene, "node", 0, true, false);
    // Holds the node while it has no parent; the scene's reference goes away with the removal
    // below.
    n->retain();
    // Passing false skips the cleanup, so the listener stays registered and works again once the
    // node is back.
    n->removeFromParentAndCleanup(false);
    touch();
    EXPECT_TRUE(m_log.empty());
    m_pScene->addChild(n);
    touch();
    // Began, moved and ended, all from the second touch.
    EXPECT_EQ(m_log.size(), 3u);
    n->release();
}

TEST_F(TouchTest, DisabledDispatcherDropsTouchesAndRemovingTwiceIsHarmless) {
    addListening(m_pScene, "node", 0, true, false);
    dispatcher()->setEnabled(false);
    touch();
    EXPECT_TRUE(m_log.empty());
    dispatcher()->setEnabled(true);
    auto* l = addFixed("fixed", 3, false, false);
    dispatcher()->removeEventListener(l);
    dispatcher()->removeEventListener(l);
    touch();
    EXPECT_EQ(m_log, (std::vector<std::string>{"node:began", "node:moved", "node:ended"}));
}

TEST_F(TouchTest, AListenerMayRemoveItselfAndItsNodeWhileHandlingATouch) {
    Node* n = Node::create();
    m_pScene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    int ended = 0;
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // The node pointer is copied while the counter is shared by reference, so the test can read it
    // after the dispatch.
    l->onTouchEnded = [&, n](Touch*, Event*) {
        ++ended;
        n->removeFromParent();  // the node and its listener go away mid-dispatch
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    touch();
    touch();
    // The second touch finds no listener, so the count stays at one.
    EXPECT_EQ(ended, 1);
}

TEST_F(TouchTest, KeysReachKeyboardListeners) {
    Node* n = Node::create();
    m_pScene->addChild(n);
    auto* k = EventListenerKeyboard::create();
    std::vector<EventKeyboard::KeyCode> released;
    k->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { released.push_back(code); };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    // Two dispatches give one entry: the press has no handler here and just the release is
    // recorded.
    EXPECT_EQ(released, (std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_BACK}));
}

}  // namespace
