#pragma once
#include "base/FrameDirty.h"
#include "scene/Node.h"

namespace engine {

// Shows its children only where the stencil node draws (pixels above the alpha threshold), or
// only outside it when inverted. The stencil is retained but is not a child; it lives in this
// node's space. Without a visible stencil nothing shows, or, when inverted, everything does.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_pStencil; }
    // 0..1; pixels of the stencil whose alpha is above it make the mask. 1 = the whole
    // rectangle of each stencil picture counts.
    void setAlphaThreshold(float threshold) { assignMarking(m_fAlphaThreshold, threshold); }
    float getAlphaThreshold() const { return m_fAlphaThreshold; }
    void setInverted(bool inverted) { assignMarking(m_bInverted, inverted); }
    bool isInverted() const { return m_bInverted; }

    // The stencil's rectangle (its bounding box and those of its children) in world coordinates;
    // Rect::ZERO without a stencil.
    Rect getStencilWorldRect() const;
    // Whether a world point can show through: inside the stencil rectangle (outside it when
    // inverted). Without a visible stencil: never, or always when inverted.
    bool containsWorldPoint(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;

protected:
    ClippingNode() = default;
    Node* m_pStencil = nullptr;
    float m_fAlphaThreshold = 1.0f;
    bool m_bInverted = false;
};

}  // namespace engine
