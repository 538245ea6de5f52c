/*
 * Draws a panel's background and confines its children to the panel's box when clipping is on.
 * Setting a background picture resolves it at once into a texture name and a source rectangle, and
 * draw works from those stored values. visit puts the whole widget pass inside a clip rectangle,
 * and getChildCullRect hands out the same box. Both ask the virtual isClippingChildren, so a
 * subclass can force clipping without touching m_bClippingEnabled.
 */
#include "ui/Layout.h"

#include "render/Renderer.h"
#include "ui/ImageView.h"

namespace engine {
namespace ui {

Layout* Layout::create() {
    auto* l = new Layout();
    if (l->init()) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels are placed by their bottom-left corner, as the editor lays them out.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

// The name is resolved here, not at draw time. An empty name resolves to an empty texture, which
// is what makes draw skip the picture.
void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    markFrameDirty();
    m_strBackGroundImage = file;
    m_backGroundImageType = type;
    PictureRef picture;
    resolvePicture(file, type, &picture);
    m_strBackGroundTexture = picture.texture;
    m_backGroundSource = picture.rect;
}

Rect Layout::getClippingRect() const {
    return getNodeToWorldTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!renderer || !isClippingChildren()) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    // Built for the clip box alone; Widget::visit still takes the parent's transform. The early
    // returns come before the push, so each push is matched by the pop below.
    AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    renderer->pushClipRect(transform.apply(Rect(0, 0, m_contentSize.width, m_contentSize.height)));
    Widget::visit(renderer, parentTransform);
    renderer->popClipRect();
}

bool Layout::getChildCullRect(const AffineTransform& transform, Rect* worldRect) const {
    if (!isClippingChildren()) return false;
    *worldRect = transform.apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
    return true;
}

void Layout::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer) return;
    Rect box(0, 0, m_contentSize.width, m_contentSize.height);
    if (m_backGroundColorType == BackGroundColorType::SOLID) {
        // Multiplied before dividing, so an opacity of 128 under a displayed opacity of 128 gives
        // 64.
        auto alpha = static_cast<uint8_t>(m_backGroundColorOpacity * getDisplayedOpacity() / 255);
        renderer->drawRect(transform, box, Color4B(m_backGroundColor, alpha));
    }
    if (!m_strBackGroundTexture.empty()) {
        PictureRef picture{m_strBackGroundTexture, m_backGroundSource};
        drawPicture(renderer, transform, this, picture, box, m_bBackGroundScale9, m_backGroundCapInsets);
    }
}

Widget* Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget* model) {
    const auto* l = dynamic_cast<const Layout*>(model);
    if (!l) return;
    m_backGroundColorType = l->m_backGroundColorType;
    m_backGroundColor = l->m_backGroundColor;
    m_backGroundColorOpacity = l->m_backGroundColorOpacity;
    m_strBackGroundImage = l->m_strBackGroundImage;
    m_backGroundImageType = l->m_backGroundImageType;
    // The resolved rectangle and texture are copied along with the name, so a clone needs no
    // second lookup.
    m_backGroundSource = l->m_backGroundSource;
    m_strBackGroundTexture = l->m_strBackGroundTexture;
    m_bBackGroundScale9 = l->m_bBackGroundScale9;
    m_backGroundCapInsets = l->m_backGroundCapInsets;
    m_bClippingEnabled = l->m_bClippingEnabled;
}

}  // namespace ui
}  // namespace engine
