/*
 * Checks the scene tree's rules: child order and lookup, reference counting, cascading colour,
 * transforms, running state, and the sprite frame cache. Objects come from create() owned by an
 * autorelease pool that is emptied when stepFrames finishes a frame, so a test that needs one for
 * longer retains it or gives it a parent. Frames are stepped on purpose to drop the pool's
 * reference and leave just the owners under test. Destruction is observed through a global counter
 * that the fixture resets, and refused calls through the captured log.
 */
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Director.h"
#include "base/Ref.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"
#include "support/Harness.h"

using namespace engine;
using testing_support::World;

namespace {

// Global because a node has to report its end after it can no longer be asked; reset before each
// test.
int g_destroyed = 0;

class CountedNode : public Node {
public:
    static CountedNode* create() {
        auto* n = new CountedNode();
        n->init();
        n->autorelease();
        return n;
    }
    ~CountedNode() override { ++g_destroyed; }
    // A screen that closes with an animation overrides this; the engine never calls it.
    void removeFromParent() override { ++overrideCalls; }
    // The override only counts and does not detach. If the engine removed children through it, the
    // node would keep its parent, and this count would show the call.
    int overrideCalls = 0;
};

class NodeTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        g_destroyed = 0;
    }
};

// Turns pointers into names so that a failed comparison prints readable lists. The entries must
// not be null.
std::vector<std::string> names(const std::vector<Node*>& nodes) {
    std::vector<std::string> out;
    for (Node* n : nodes) out.push_back(n->getName());
    return out;
}

TEST_F(NodeTest, ChildrenKeepAdditionOrderAndDrawByZThenAddition) {
    Node* root = Node::create();
    const char* order[] = {"a", "b", "c", "d"};
    int z[] = {2, -1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        Node* n = Node::create();
        root->addChild(n, z[i], order[i]);
    }
    // Lowers a from 2 to 0, level with d. The tie goes to the one added first, not the one changed
    // last, so drawing runs b (-1), a (0), d (0), c (2), while getChildren keeps the order of
    // addition.
    root->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(names(root->getChildren()), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(names(root->getSortedChildren()), (std::vector<std::string>{"b", "a", "d", "c"}));
    // No child was given a tag, so -1 is what an untagged one carries, and the first added is
    // found.
    EXPECT_EQ(root->getChildByTag(-1), root->getChildByName("a"));
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
}

TEST_F(NodeTest, DestructorRunsWhenTheLastReferenceGoes) {
    CountedNode* n = CountedNode::create();
    Node* parent = Node::create();
    // Without this the pool would destroy the parent at the end of the frame, and the child with
    // it.
    parent->retain();
    parent->addChild(n);
    stepFrames(1);  // the pool lets go; the parent still holds it
    EXPECT_EQ(g_destroyed, 0);
    // The count of n goes 1 on creation, 2 with the parent, 1 after the frame, 2 here, 1 after
    // removeChild and 0 at release, which is where the destructor must run.
    n->retain();
    parent->removeChild(n);
    EXPECT_EQ(g_destroyed, 0);
    n->release();
    EXPECT_EQ(g_destroyed, 1);
    parent->release();
}

TEST_F(NodeTest, EngineRemovalNeverCallsTheOverridableRemoveFromParent) {
    Node* parent = Node::create();
    CountedNode* n = CountedNode::create();
    parent->addChild(n, 0, "child");
    n->retain();
    parent->removeChildByName("child");
    // Adding it again needs the removal above to have cleared its parent, since a child that has
    // one is refused.
    parent->addChild(n);
    parent->removeAllChildren();
    EXPECT_EQ(n->overrideCalls, 0);
    n->release();
}

// A node whose lookup by name searches the whole subtree, as some scenes have it.
class DeepLookupNode : public Node {
public:
    static DeepLookupNode* create() {
        auto* n = new DeepLookupNode();
        n->init();
        n->autorelease();
        return n;
    }
    Node* getChildByName(const std::string& name) const override {
        // Direct children are tried first, so a near match wins over a deeper one under an earlier
        // sibling. The second loop calls each child's own virtual lookup, so the depth reached
        // depends on the child's class.
        for (Node* c : getChildren())
            if (c->getName() == name) return c;
        for (Node* c : getChildren())
            if (Node* found = c->getChildByName(name)) return found;
        return nullptr;
    }
};

TEST_F(NodeTest, RemovalByNameTouchesOnlyDirectChildrenWhateverTheLookup) {
    DeepLookupNode* root = DeepLookupNode::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    root->addChild(child, 0, "child");
    child->addChild(grandchild, 0, "grandchild");
    EXPECT_EQ(root->getChildByName("grandchild"), grandchild);
    // The overridden lookup does find this node, as the line above shows. Removal that relied on
    // it would act on a node whose parent is not root.
    root->removeChildByName("grandchild");
    EXPECT_EQ(grandchild->getParent(), child) << "not a direct child: left alone";
    root->removeChildByName("child");
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of both over 255: 128 * 128 / 255 = 64.25, stored as 64.
    // Before cascading was enabled the parent's value had no part in it.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setColor(Color3B(255, 0, 128));
    parent->setCascadeColorEnabled(true);
    child->setColor(Color3B(255, 255, 255));
    // Each channel is multiplied the same way, so a white child shows the parent's colour, while
    // getColor still returns its own.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getColor(), Color3B(255, 255, 255));
}

TEST_F(NodeTest, TransformsPlaceTheAnchorAtThePosition) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(50, 20));
    child->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    child->setPosition(10, 10);
    parent->addChild(child);
    // The middle anchor lies 25,10 into the node and sits at 10,10, so the box starts at 10 - 25 =
    // -15 and 10 - 10 = 0. Through the parent, the left edge is 100 + 2 * -15 = 70 and the top 200
    // + 2 * 20 = 240.
    Rect box = child->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMinX(), -15);
    EXPECT_FLOAT_EQ(box.getMinY(), 0);
    Rect world = child->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(world.getMinX(), 70);
    EXPECT_FLOAT_EQ(world.getMaxY(), 240);
    Vec2 back = child->convertToNodeSpace(child->convertToWorldSpace(Vec2(3, 4)));
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);

    child->setRotation(90);  // clockwise: the node's x axis points down
    // The AR form measures from the anchor, which is at 120,220 in the world. Ten units along the
    // turned x axis, doubled by the parent's scale, go 20 down to 120,200.
    Vec2 p = child->convertToWorldSpaceAR(Vec2(10, 0));
    EXPECT_NEAR(p.x, 120, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);

    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    EXPECT_FLOAT_EQ(layer->getWorldBoundingBox().getMinX(), 5);  // origin at the position
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Having a parent is not enough: a itself is outside the scene. Attaching a then starts the
    // whole subtree, and removing it stops b as well.
    EXPECT_FALSE(b->isRunning());
    scene->addChild(a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(b->getScene(), scene);
    a->retain();
    a->removeFromParent();
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->getScene(), nullptr);
    a->release();
}

TEST_F(NodeTest, CleanupStopsCallbacksOfTheWholeSubtree) {
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    scene->addChild(a);
    int runs = 0;
    // Interval 0 means a call on every frame. The callback holds a reference to the local runs, so
    // it must not outlive this test.
    b->schedule([&](float) { ++runs; }, 0, "tick");
    stepFrames(1);
    EXPECT_EQ(runs, 1);
    a->retain();
    a->removeFromParentAndCleanup(true);
    EXPECT_FALSE(b->isScheduled("tick"));
    // Back in the running scene, two frames pass without a call, which proves the callback was
    // removed and not merely paused.
    scene->addChild(a);
    stepFrames(2);
    EXPECT_EQ(runs, 1);
    a->release();
}

TEST_F(NodeTest, NullAndDoubleParentAreRefusedWithACheck) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(nullptr);
    a->addChild(b);
    Node* c = Node::create();
    c->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    // A refused call logs the text of the failed condition and returns, leaving the tree
    // unchanged. The match is on that text, so renaming the parameter in the engine breaks these
    // lines.
    EXPECT_TRUE(logs().contains("CHECK(child)"));
    EXPECT_TRUE(logs().contains("CHECK(child->getParent() == nullptr)"));
}

TEST_F(NodeTest, CachesDropWhatOnlyTheyHold) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::create("atlas.png", Rect(0, 0, 10, 10)), "kept.png");
    frames->addSpriteFrame(SpriteFrame::create("atlas.png", Rect(10, 0, 10, 10)), "dropped.png");
    // Empties the pool so that the cache is the sole owner of both frames; otherwise they would
    // still count as used below.
    stepFrames(1);
    Sprite* s = Sprite::createWithSpriteFrameName("kept.png");
    ASSERT_NE(s, nullptr);
    s->retain();
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    frames->removeUnusedSpriteFrames();
    EXPECT_NE(frames->getSpriteFrameByName("kept.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("dropped.png"), nullptr);
    s->release();
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(logs().contains("missing picture no/such/picture.png"));
}

TEST_F(NodeTest, AFrameOfAnAtlasDroppedAsUnusedIsReadAgainWhenAskedFor) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/corvelline-atlas-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string atlas = std::string(dir) + "/sheet.plist";
    FILE* f = fopen(atlas.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Each frame is x, y, width, height, so b.png measures 4 x 4. The picture itself is never
    // written: reading the frames must work without it.
    fputs(R"({"image": "sheet.png", "frames": {"a.png": [0, 0, 8, 8], "b.png": [8, 0, 4, 4]}})", f);
    fclose(f);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(atlas));
    stepFrames(1);
    Sprite* held = Sprite::createWithSpriteFrameName("a.png");
    ASSERT_NE(held, nullptr);
    held->retain();
    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->getSpriteFrameCount(), 1u);
    // The purge left just a.png, held by the sprite. Asking for b.png brings it back through its
    // atlas, while a name the atlas does not list still gives null.
    SpriteFrame* b = frames->getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect().size, Size(4, 4));
    EXPECT_EQ(frames->getSpriteFrameByName("never.png"), nullptr);
    // Once an atlas is taken away on purpose its frames stay away.
    frames->removeUnusedSpriteFrames();
    frames->removeSpriteFramesFromFile(atlas);
    EXPECT_EQ(frames->getSpriteFrameByName("b.png"), nullptr);
    held->release();
    // The file goes first, since rmdir removes only an empty directory.
    unlink(atlas.c_str());
    rmdir(dir);
}

TEST_F(NodeTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    // The result is dropped on purpose: the pool's reference is the only one, so the node dies
    // with the frame and not before.
    CountedNode::create();
    EXPECT_EQ(g_destroyed, 0);
    stepFrames(1);
    EXPECT_EQ(g_destroyed, 1);
}

}  // namespace
