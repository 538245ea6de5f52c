/*
 * Static helpers that place nodes across coordinate spaces and set colour effects on sprites and
 * image views. The placing helpers set the child's position first and then add it to its new
 * parent. The effect helpers check the effect number and have the effects registered before they
 * give a node a new one.
 */
#include "Global/NodeHelper.h"

#include "Global/Check.h"
#include "Spine/ShaderEffect.h"
#include "scene/Node.h"
#include "scene/Sprite.h"
#include "ui/ImageView.h"

using namespace engine;

namespace {

// This engine has no global z order: drawing goes by local z order within each parent.
constexpr float kGlobalZOrder = 0.0f;

// Recurses only through image views: one that sits under a child of another type is not reached.
void applyImageViewEffect(ui::ImageView* view, int effect) {
    view->setColorEffect(effect);
    for (Node* child : view->getChildren())
        if (auto* childView = dynamic_cast<ui::ImageView*>(child)) applyImageViewEffect(childView, effect);
}

}  // namespace

int NodeHelper::getGlobalTouchPriority(const Node* pNode) {
    CHECKF(pNode);
    return static_cast<int>(10000.0f - kGlobalZOrder);
}

Vec2 NodeHelper::getNodeWorldPosition(const Node* pNode) {
    if (!pNode || !pNode->getParent()) return Vec2::ZERO;
    // A node's position is in its parent's space, so the parent converts it, not the node.
    return pNode->getParent()->convertToWorldSpace(pNode->getPosition());
}

bool NodeHelper::addChildWithWorldPosition(Node* pParent, Node* pChild, const Vec2& worldPoint) {
    CHECKF(pParent && pChild);
    CHECKF(pChild->getParent() == nullptr);
    CHECKF(pChild != pParent);
    pChild->setPosition(pParent->convertToNodeSpace(worldPoint));
    pParent->addChild(pChild, pChild->getLocalZOrder(), pChild->getName());
    return true;
}

bool NodeHelper::setShaderEffect(Sprite* pSprite, int nEffect, bool /*bSwitchOn*/) {
    CHECKF(pSprite);
    CHECKF(nEffect >= MY_SHADER_EFFECT_NONE && nEffect < MY_SHADER_EFFECT_END);
    if (pSprite->getColorEffect() == nEffect) return true;
    RegisterShaderEffects();
    pSprite->setColorEffect(nEffect);
    return true;
}

bool NodeHelper::setShaderEffect(ui::ImageView* pImageView, int nEffect) {
    CHECKF(pImageView);
    CHECKF(nEffect >= MY_SHADER_EFFECT_NONE && nEffect < MY_SHADER_EFFECT_END);
    RegisterShaderEffects();
    // No early return for an unchanged effect here, since child views may differ from their
    // parent.
    applyImageViewEffect(pImageView, nEffect);
    return true;
}

bool NodeHelper::addChildCentred(Node* pHolder, Node* pChild) {
    CHECKF(pHolder && pChild);
    const Size& holder = pHolder->getContentSize();
    const Size& child = pChild->getContentSize();
    const Vec2& anchor = pChild->getAnchorPoint();
    // A child 100 wide with anchor x 0 and scale 1 in a holder 200 wide goes to 100 - 0.5 * 100 =
    // 50 and so covers 50 to 150.
    pChild->setPosition(Vec2(holder.width / 2 + (anchor.x - 0.5f) * child.width * pChild->getScaleX(),
                             holder.height / 2 + (anchor.y - 0.5f) * child.height * pChild->getScaleY()));
    pHolder->addChild(pChild);
    return true;
}
