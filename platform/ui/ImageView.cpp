/*
 * Turns a picture name into a texture and a rectangle within it, and draws such pictures as plain
 * or nine-slice images. resolvePicture() and drawPicture() are free functions that other widgets
 * share, while ImageView keeps the resolved texture and rectangle in fields of its own, so that
 * the rectangle can be replaced later. Loading, changing the rectangle and changing the size mode
 * end in adaptSize(), which passes the rectangle's size to the widget unless a size was fixed or
 * nine-slice is on.
 */
#include "ui/ImageView.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"

namespace engine {
namespace ui {

// The result is cleared first, so nothing of an earlier picture survives. False comes back only
// for a sprite frame that is not found; an empty name counts as success and yields no picture.
bool resolvePicture(const std::string& file, TextureResType type, PictureRef* out) {
    *out = PictureRef();
    if (file.empty()) return true;
    if (type == TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
        if (!frame) {
            log("%s(%u): CHECK(%s) %s", __FILE__, (unsigned)__LINE__, "frame", file.c_str());
            // The missing frame's name is kept as the texture name, so the drawing code does not
            // treat the picture as absent; the rectangle stays at its default.
            out->texture = file;
            return false;
        }
        out->texture = frame->getTextureName();
        out->rect = frame->getRect();
        return true;
    }
    out->texture = file;
    // An image that gives no texture leaves the default rectangle, and the result is still true.
    if (Texture2D* texture = TextureCache::getInstance()->addImage(file))
        out->rect = Rect(Vec2::ZERO, texture->getContentSize());
    return true;
}

void drawPicture(Renderer* renderer, const AffineTransform& transform, const Node* node, const PictureRef& picture,
                 const Rect& dest, bool scale9, const Rect& capInsets, int colorEffect) {
    if (!renderer || picture.texture.empty()) return;
    ImageDraw draw;
    draw.transform = transform;
    draw.texture = picture.texture;
    draw.source = picture.rect;
    draw.dest = dest;
    draw.nineSlice = scale9;
    draw.capInsets = capInsets;
    draw.color = Color4B(node->getDisplayedColor(), node->getDisplayedOpacity());
    // Effect 0 skips the lookup, and an id for which get() returns null leaves the default effect.
    if (colorEffect != 0)
        if (const ColorTransform* effect = ColorEffects::get(colorEffect)) draw.effect = *effect;
    renderer->drawImage(draw);
}

ImageView* ImageView::create() {
    auto* v = new ImageView();
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

ImageView* ImageView::create(const std::string& file, TextureResType type) {
    auto* v = new ImageView();
    if (v->init(file, type)) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    m_bIgnoreSize = true;
    return true;
}

bool ImageView::init(const std::string& file, TextureResType type) {
    if (!init()) return false;
    // The outcome of the lookup is not passed on, so a view whose frame is missing is still
    // created.
    loadTexture(file, type);
    return true;
}

void ImageView::loadTexture(const std::string& file, TextureResType type) {
    m_strFile = file;
    m_fileType = type;
    PictureRef picture;
    resolvePicture(file, type, &picture);
    assignMarking(m_strTexture, picture.texture);
    assignMarking(m_textureRect, picture.rect);
    adaptSize();
}

void ImageView::setTextureRect(const Rect& rect) {
    markFrameDirty();
    m_textureRect = rect;
    adaptSize();
}

void ImageView::setScale9Enabled(bool enabled) {
    markFrameDirty();
    m_bScale9Enabled = enabled;
    // A nine-slice picture is stretched to the size it is given.
    if (enabled) m_bIgnoreSize = false;
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    markFrameDirty();
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void ImageView::adaptSize() {
    if (m_bIgnoreSize && !m_bScale9Enabled) applyContentSize(m_textureRect.size);
}

// Fills ImageDraw itself instead of calling drawPicture(), which takes no flip flags.
void ImageView::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_strTexture.empty()) return;
    ImageDraw draw;
    draw.transform = transform;
    draw.texture = m_strTexture;
    draw.source = m_textureRect;
    draw.dest = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    draw.nineSlice = m_bScale9Enabled;
    draw.capInsets = m_capInsets;
    draw.flipX = m_bFlippedX;
    draw.flipY = m_bFlippedY;
    draw.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    if (m_nColorEffect != 0)
        if (const ColorTransform* effect = ColorEffects::get(m_nColorEffect)) draw.effect = *effect;
    renderer->drawImage(draw);
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model) {
    const auto* v = dynamic_cast<const ImageView*>(model);
    if (!v) return;
    m_strFile = v->m_strFile;
    m_fileType = v->m_fileType;
    // The resolved texture and rectangle are copied as they are, so a rectangle set with
    // setTextureRect() is kept, which loading the file again would lose.
    m_strTexture = v->m_strTexture;
    m_textureRect = v->m_textureRect;
    m_bScale9Enabled = v->m_bScale9Enabled;
    m_capInsets = v->m_capInsets;
    m_nColorEffect = v->m_nColorEffect;
    m_bFlippedX = v->m_bFlippedX;
    m_bFlippedY = v->m_bFlippedY;
}

}  // namespace ui
}  // namespace engine
