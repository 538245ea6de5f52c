#pragma once
#include <string>

#include "scene/Sprite.h"

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

// A sprite drawn with its colours turned about the grey axis by a hue angle (the hue program):
// grey stays grey, and a turn of 120 degrees takes red to green and green to blue.
class SpriteWithHue : public engine::Sprite {
public:
    // Null (logged by the engine) when the picture or frame cannot be found.
    static SpriteWithHue* create(const std::string& strFile);
    static SpriteWithHue* createWithTexture(engine::Texture2D* pTexture);
    static SpriteWithHue* createWithSpriteFrame(engine::SpriteFrame* pSpriteFrame);
    static SpriteWithHue* createWithSpriteFrameName(const std::string& strFrameName);

    // Degrees in -180..180; others are logged and ignored.
    void setHueByAngle(float fHueAngle);
    float getHueByAngle() const;
    // Radians.
    float getHue() const { return m_fHue; }
    // The 3 x 3 rotation, rows first: rgb' = M * rgb.
    const float* getHueMatrix() const { return m_arrHueMatrix; }

    void draw(engine::Renderer* pRenderer, const engine::AffineTransform& transform) override;

protected:
    SpriteWithHue() = default;
    void updateHueMatrix();

    float m_fHue = 0;
    float m_arrHueMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
