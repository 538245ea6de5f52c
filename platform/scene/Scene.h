#pragma once
#include "scene/Node.h"

namespace engine {

// Root of a tree the director runs. Its size is the design size; its origin is bottom-left.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen node whose origin sits at its position.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& transform) override;
};

}  // namespace engine
