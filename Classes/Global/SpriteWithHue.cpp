/*
 * Draws a sprite whose colours are multiplied by a 3 x 3 rotation matrix. setHueByAngle stores the
 * angle in radians and rebuilds m_arrHueMatrix at once, and draw only copies that matrix into the
 * image it hands to the renderer. Anything that changes m_fHue must therefore call updateHueMatrix
 * too, or the picture keeps its old hue.
 */
#include "Global/SpriteWithHue.h"

#include <cmath>

#include "Global/Check.h"
#include "Global/CreateHelper.h"
#include "render/Renderer.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture2D.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// 3 x 3 matrices, rows first.
struct Mat3 {
    double m[9];
};

// For column vectors the product a * b applies b first and then a, which sets the order of the
// factors in updateHueMatrix.
Mat3 multiply(const Mat3& a, const Mat3& b) {
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int k = 0; k < 3; ++k) v += a.m[3 * i + k] * b.m[3 * k + j];
            r.m[3 * i + j] = v;
        }
    return r;
}

// Each helper takes the sine and cosine instead of an angle, so the fixed tilts can be given as
// exact roots and an inverse is had by negating s.
Mat3 rotateX(double s, double c) { return Mat3{{1, 0, 0, 0, c, -s, 0, s, c}}; }
Mat3 rotateY(double s, double c) { return Mat3{{c, 0, s, 0, 1, 0, -s, 0, c}}; }
Mat3 rotateZ(double s, double c) { return Mat3{{c, -s, 0, s, c, 0, 0, 0, 1}}; }
}  // namespace

SpriteWithHue* SpriteWithHue::create(const std::string& strFile) {
    SpriteWithHue* pSprite = new SpriteWithHue();
    return finishCreate(pSprite, pSprite->initWithFile(strFile));
}

SpriteWithHue* SpriteWithHue::createWithTexture(engine::Texture2D* pTexture) {
    SpriteWithHue* pSprite = new SpriteWithHue();
    // The null test comes first, so getContentSize is not called on a null texture; the whole
    // texture is used as the source.
    return finishCreate(pSprite, pTexture && pSprite->initWithTexture(
                                                 pTexture, engine::Rect(engine::Vec2::ZERO, pTexture->getContentSize())));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrame(engine::SpriteFrame* pSpriteFrame) {
    SpriteWithHue* pSprite = new SpriteWithHue();
    return finishCreate(pSprite, pSprite->initWithSpriteFrame(pSpriteFrame));
}

SpriteWithHue* SpriteWithHue::createWithSpriteFrameName(const std::string& strFrameName) {
    engine::SpriteFrame* pSpriteFrame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(strFrameName);
    CHECKF(pSpriteFrame);
    return createWithSpriteFrame(pSpriteFrame);
}

void SpriteWithHue::setHueByAngle(float fHueAngle) {
    // A NaN fails both comparisons and is refused as well, leaving hue and matrix as they were.
    CHECK(fHueAngle >= -180.f && fHueAngle <= 180.f);
    m_fHue = static_cast<float>(fHueAngle / 180.0 * kPi);
    updateHueMatrix();
}

float SpriteWithHue::getHueByAngle() const { return static_cast<float>(m_fHue * 180.0 / kPi); }

void SpriteWithHue::updateHueMatrix() {
    // Turn the grey axis onto z, turn about z by the hue, turn back.
    const double xs = 1.0 / std::sqrt(2.0), xc = 1.0 / std::sqrt(2.0);
    // The X turn takes (1, 1, 1) to (1, 0, sqrt 2), and this Y turn takes that to (0, 0, sqrt 3),
    // which lies on the z axis.
    const double ys = -1.0 / std::sqrt(3.0), yc = std::sqrt(2.0 / 3.0);
    const Mat3 toZ = multiply(rotateY(ys, yc), rotateX(xs, xc));
    // The inverse of toZ: both sines negated and the two turns in the opposite order.
    const Mat3 back = multiply(rotateX(-xs, xc), rotateY(-ys, yc));
    const Mat3 m = multiply(back, multiply(rotateZ(std::sin(m_fHue), std::cos(m_fHue)), toZ));
    for (int i = 0; i < 9; ++i) m_arrHueMatrix[i] = static_cast<float>(m.m[i]);
}

void SpriteWithHue::draw(engine::Renderer* pRenderer, const engine::AffineTransform& transform) {
    if (!pRenderer || m_strTextureName.empty()) return;
    engine::ImageDraw image;
    image.transform = transform;
    image.texture = m_strTextureName;
    image.source = m_textureRect;
    // The target rectangle is in the sprite's own space, from its origin to its content size; the
    // transform places it.
    image.dest = engine::Rect(0, 0, m_contentSize.width, m_contentSize.height);
    image.flipX = m_bFlippedX;
    image.flipY = m_bFlippedY;
    // The vertex colour carries the displayed opacity (premultiplied by the back end), so the
    // hue program gets the bare rotation and a full alpha factor.
    image.color = engine::Color4B(getDisplayedColor(), getDisplayedOpacity());
    image.effect.kind = engine::ColorTransform::Kind::Hue;
    for (int i = 0; i < 9; ++i) image.effect.hue[i] = m_arrHueMatrix[i];
    image.effect.hueAlpha = 1.0f;
    pRenderer->drawImage(image);
}
