/*
 * Draws a subtree through a mask that another node paints. Because the stencil is retained but is
 * no child, the base class does not reach it: enter, exit and drawing are passed on to it here by
 * hand. Drawing uses the stencil's pixels, while the point test works with rectangles only, so the
 * two can differ near the edges of a shape.
 */
#include "scene/ClippingNode.h"

#include "render/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() {
    auto* c = new ClippingNode();
    if (c->init()) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (c->init(stencil)) {
        c->autorelease();
        return c;
    }
    delete c;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    if (m_pStencil && m_pStencil->isRunning()) m_pStencil->onExit();
    safeRelease(m_pStencil);
}

void ClippingNode::setStencil(Node* stencil) {
    markFrameDirty();
    if (stencil == m_pStencil) return;
    // The new stencil is retained before the old one is released, as the old one may hold the last
    // reference to it.
    if (stencil) stencil->retain();
    if (m_pStencil && m_pStencil->isRunning()) m_pStencil->onExit();
    safeRelease(m_pStencil);
    m_pStencil = stencil;
    // The stencil runs its actions while this node is on a running scene.
    if (m_pStencil && isRunning()) m_pStencil->onEnter();
}

Rect ClippingNode::getStencilWorldRect() const {
    if (!m_pStencil) return Rect::ZERO;
    // The stencil's own rectangle and its children's, in this node's space.
    Rect box = m_pStencil->getBoundingBox();
    // Child boxes are in the stencil's space and need its transform to join the stencil's own box.
    // Grandchildren are not counted.
    AffineTransform stencilToThis = m_pStencil->getNodeToParentTransform();
    for (Node* child : m_pStencil->getChildren()) {
        Rect childBox = stencilToThis.apply(child->getBoundingBox());
        // A stencil without size gives an empty box, which is replaced and not joined; otherwise
        // its bare position would stretch the result.
        box = box.size.width <= 0 && box.size.height <= 0 ? childBox : box.unionWithRect(childBox);
    }
    return getNodeToWorldTransform().apply(box);
}

bool ClippingNode::containsWorldPoint(const Vec2& worldPoint) const {
    // Follows the same rule as visit(), so points and drawing agree when no stencil is visible.
    if (!m_pStencil || !m_pStencil->isVisible()) return m_bInverted;
    bool inside = getStencilWorldRect().containsPoint(worldPoint);
    return m_bInverted ? !inside : inside;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // The base call may already have led to the stencil being entered; the check keeps it from
    // entering twice.
    if (m_pStencil && !m_pStencil->isRunning()) m_pStencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_pStencil && m_pStencil->isRunning()) m_pStencil->onExit();
    Node::onExit();
}

void ClippingNode::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!renderer) return;
    if (!m_pStencil || !m_pStencil->isVisible()) {
        if (m_bInverted) Node::visit(renderer, parentTransform);
        return;
    }
    // The stencil gets this node's combined transform, but Node::visit gets the parent's, since it
    // applies this node's transform itself.
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // The order matters: the stencil's drawing fills the mask, useStencil turns it on for the
    // children, and endStencil closes the pair.
    renderer->beginStencil();
    m_pStencil->visit(renderer, transform);
    renderer->useStencil(m_bInverted, m_fAlphaThreshold);
    Node::visit(renderer, parentTransform);
    renderer->endStencil();
}

}  // namespace engine
