#pragma once
// Node conveniences and the colour effects of sprites and image views.
#include "base/Types.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class ImageView;
}
}  // namespace engine

class NodeHelper {
public:
    // (int)(10000 - global z order); this engine draws by local z order only, so every node's
    // global z order is 0.
    static int getGlobalTouchPriority(const engine::Node* pNode);
    // The node's position in world space (through its parent); (0, 0) without a parent or for
    // null.
    static engine::Vec2 getNodeWorldPosition(const engine::Node* pNode);
    // Adds `pChild` to `pParent` at the world point (converted into the parent's space), with
    // the child's own z order and name. False for null nodes or a child that has a parent.
    static bool addChildWithWorldPosition(engine::Node* pParent, engine::Node* pChild, const engine::Vec2& worldPoint);
    // Adds `pChild` to `pHolder` with the middle of its box on the middle of the holder's box,
    // whatever the child's anchor. False for null nodes.
    static bool addChildCentred(engine::Node* pHolder, engine::Node* pChild);

    // Colour effect (MY_SHADER_EFFECT, 0..10) of a sprite. Every sprite of this engine draws
    // through the colour-matrix transform, so `bSwitchOn` has nothing to switch; it is kept for
    // the callers. An unchanged effect does nothing. False (logged) for null or out of range.
    static bool setShaderEffect(engine::Sprite* pSprite, int nEffect, bool bSwitchOn);
    // Colour effect of an image view's picture and of every child image view (and theirs).
    // This covers nine-slice pictures too: they are image views here. False (logged) for null
    // or out of range.
    static bool setShaderEffect(engine::ui::ImageView* pImageView, int nEffect);
};
