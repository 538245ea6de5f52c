/*
 * Creates sprites from a file, a texture or an atlas frame and submits them to the renderer as
 * image draws. The init paths with a picture all end in setTexture or setSpriteFrame followed by
 * setTextureRect, which fixes both the source area and the node's size. The sprite retains its
 * texture and frame, but draw identifies the picture by name, so a frame that carries no texture
 * object can still be shown.
 */
#include "scene/Sprite.h"

#include "base/Log.h"
#include "render/Renderer.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"

namespace engine {
namespace {
Sprite* finish(Sprite* s, bool ok) {
    if (ok) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}
}  // namespace

Sprite::Sprite() { m_anchorPoint = Vec2::ANCHOR_MIDDLE; }

Sprite::~Sprite() {
    safeRelease(m_pTexture);
    safeRelease(m_pSpriteFrame);
}

Sprite* Sprite::create() {
    Sprite* s = new Sprite();
    return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& filename) {
    Sprite* s = new Sprite();
    return finish(s, s->initWithFile(filename));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = new Sprite();
    return finish(s, s->initWithSpriteFrame(frame));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("%s(%u): CHECKF(%s) %s", __FILE__, (unsigned)__LINE__, "frame", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// With a null texture the && stops before getContentSize is reached, and finish deletes the empty
// sprite and returns null.
Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = new Sprite();
    return finish(s, texture && s->initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    if (!t) return false;
    return initWithTexture(t, Rect(Vec2::ZERO, t->getContentSize()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture || !init()) return false;
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

// When the picture cannot be loaded, the sprite keeps its current texture and rectangle. On
// success the rectangle is reset to the whole picture, which also resets the content size.
void Sprite::setTexture(const std::string& filename) {
    Texture2D* t = TextureCache::getInstance()->addImage(filename);
    if (!t) return;
    setTexture(t);
    setTextureRect(Rect(Vec2::ZERO, t->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == m_pTexture) return;
    // The new texture is retained before the old one is released, so releasing the old one cannot
    // destroy something the new one still depends on.
    if (texture) texture->retain();
    safeRelease(m_pTexture);
    m_pTexture = texture;
    markFrameDirty();
    m_strTextureName = texture ? texture->getPath() : std::string();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    markFrameDirty();
    if (!frame) return;
    frame->retain();
    safeRelease(m_pSpriteFrame);
    m_pSpriteFrame = frame;
    if (frame->getTexture()) setTexture(frame->getTexture());
    // Must follow setTexture, which writes the texture's own path into the same field; the name
    // given by the frame has the last word.
    m_strTextureName = frame->getTextureName();
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!frame) {
        log("%s(%u): CHECK(%s) %s", __FILE__, (unsigned)__LINE__, "frame", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Resizes the node along with the source area, so a size chosen earlier is lost. To stretch a
// picture, set the content size afterwards: a 32x32 rectangle followed by a 64x64 content size
// draws the same source at double size.
void Sprite::setTextureRect(const Rect& rect) {
    assignMarking(m_textureRect, rect);
    setContentSize(rect.size);
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || m_strTextureName.empty()) return;
    ImageDraw image;
    image.transform = transform;
    image.texture = m_strTextureName;
    image.source = m_textureRect;
    image.dest = Rect(0, 0, m_contentSize.width, m_contentSize.height);
    image.flipX = m_bFlippedX;
    image.flipY = m_bFlippedY;
    image.color = Color4B(getDisplayedColor(), getDisplayedOpacity());
    // A number that ColorEffects does not know yields null, and the image is then drawn with its
    // default effect.
    if (m_nColorEffect != 0)
        if (const ColorTransform* effect = ColorEffects::get(m_nColorEffect)) image.effect = *effect;
    renderer->drawImage(image);
}

}  // namespace engine
