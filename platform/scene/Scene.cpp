/*
 * Builds scenes and layers at the window size, and draws the colour layer as one filled rectangle.
 * Each create() allocates, runs an init and passes the outcome to finish, so the caller gets an
 * autoreleased object or null. The colour layer keeps its fill in the node's own colour and
 * opacity, and draw reads back the displayed values.
 */
#include "scene/Scene.h"

#include "app/Director.h"
#include "render/Renderer.h"

namespace engine {
namespace {
template <typename T>
T* finish(T* obj, bool ok) {
    if (ok) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}
}  // namespace

Scene* Scene::create() {
    Scene* s = new Scene();
    return finish(s, s->init());
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    Layer* l = new Layer();
    return finish(l, l->init());
}

bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create() {
    LayerColor* l = new LayerColor();
    return finish(l, l->init());
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = new LayerColor();
    return finish(l, l->initWithColor(color, width, height));
}

bool LayerColor::init() {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

// The qualified Layer::init() matters: a plain init() would dispatch to LayerColor::init, which
// calls this method again without end. The size is set afterwards because Layer::init sets the
// window size, which would otherwise replace width and height.
bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    renderer->drawRect(transform, Rect(0, 0, m_contentSize.width, m_contentSize.height),
                       Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
