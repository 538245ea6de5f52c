#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/Scheduler.h"
#include "base/Ref.h"
#include "base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scene;

// A node of the scene graph.
//
// Children keep their order of addition; drawing and hit testing go by local z order, then by
// order of addition. A parent retains its children. Removing with clean-up stops the actions and
// callbacks of the whole subtree.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- geometry -------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    // Position as a fraction of the parent's content size (0..1); applied when set.
    void setNormalizedPosition(const Vec2& position);

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their origin at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_bIgnoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_fScaleX; }
    float getScaleX() const { return m_fScaleX; }
    float getScaleY() const { return m_fScaleY; }

    // Degrees, clockwise as the engine draws it.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_fRotation; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return m_bVisible; }

    // --- colour and opacity -----------------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_bCascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_bCascadeColor; }

    // --- identity ---------------------------------------------------------------------------
    void setTag(int tag) { m_nTag = tag; }
    int getTag() const { return m_nTag; }
    void setName(const std::string& name) { m_strName = name; }
    const std::string& getName() const { return m_strName; }
    void setUserData(void* data) { m_pUserData = data; }
    void* getUserData() const { return m_pUserData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_pUserObject; }

    // --- tree -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // Direct children only, in order of addition.
    virtual Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_pParent; }
    // Children in drawing order: by local z order, then by order of addition.
    std::vector<Node*> getSortedChildren() const;

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_nLocalZOrder; }
    uint64_t getOrderOfArrival() const { return m_uOrderOfArrival; }

    // Overridable: some screens play a closing animation first. The engine's own removal
    // paths never call it; they use removeFromParentAndCleanup.
    virtual void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);

    // --- life cycle -------------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and callbacks of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return m_bRunning; }
    // The scene this node is attached to, or null.
    Scene* getScene() const;

    // --- scheduling (runs only while the node is running) -------------------------------------
    void schedule(const SchedulerFunc& callback, float interval, const std::string& key);
    void schedule(const SchedulerFunc& callback, float interval, unsigned int repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const SchedulerFunc& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Pauses or resumes this node's callbacks and actions.
    virtual void pause();
    virtual void resume();

    // --- actions ----------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- transforms -------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // In the parent's space.
    Rect getBoundingBox() const;
    // This node's rectangle in world (design) coordinates.
    Rect getWorldBoundingBox() const;

    // --- drawing ----------------------------------------------------------------------------
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    virtual void draw(Renderer* renderer, const AffineTransform& transform);
    // Asks for the next frame to be drawn. Every setter of what a node shows calls it when the
    // value changes; a node whose drawing depends on something else calls it itself.
    void markDirty();

protected:
    Node();
    virtual void onChildAdded(Node* child) {}
    // A container that clips gives the world rectangle its children show in (`transform` is
    // its own node-to-world transform); a child wholly outside it is not visited. False: no cut.
    virtual bool getChildCullRect(const AffineTransform& transform, Rect* worldRect) const { return false; }
    // Detaches without calling the overridable removeFromParent.
    void detachChild(Node* child, bool cleanup);
    void setParent(Node* parent) { m_pParent = parent; }

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
    float m_fRotation = 0.0f;
    bool m_bVisible = true;
    bool m_bIgnoreAnchorPointForPosition = false;

    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_bCascadeOpacity = false;
    Color3B m_realColor;
    Color3B m_displayedColor;
    bool m_bCascadeColor = false;

    int m_nTag = -1;
    std::string m_strName;
    void* m_pUserData = nullptr;
    Ref* m_pUserObject = nullptr;

    Node* m_pParent = nullptr;
    std::vector<Node*> m_children;
    int m_nLocalZOrder = 0;
    uint64_t m_uOrderOfArrival = 0;
    bool m_bRunning = false;
};

// Tag that a node has until one is set.
constexpr int kNodeTagInvalid = -1;

}  // namespace engine
