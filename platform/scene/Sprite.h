#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A picture on screen: a whole texture or one frame of an atlas.
class Sprite : public Node {
public:
    static Sprite* create();
    // Null (and a log line) when the picture cannot be found.
    static Sprite* create(const std::string& filename);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithTexture(Texture2D* texture);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    void setTexture(const std::string& filename);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_pTexture; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_pSpriteFrame; }
    // The picture this sprite shows: the texture file name (the atlas image for a frame).
    const std::string& getTextureName() const { return m_strTextureName; }
    const Rect& getTextureRect() const { return m_textureRect; }
    void setTextureRect(const Rect& rect);

    void setFlippedX(bool flipped) { assignMarking(m_bFlippedX, flipped); }
    void setFlippedY(bool flipped) { assignMarking(m_bFlippedY, flipped); }
    bool isFlippedX() const { return m_bFlippedX; }
    bool isFlippedY() const { return m_bFlippedY; }

    // Colour effect drawn by the back end (0 = none). Numbers belong to the game.
    void setColorEffect(int effect) { assignMarking(m_nColorEffect, effect); }
    int getColorEffect() const { return m_nColorEffect; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Sprite();
    Texture2D* m_pTexture = nullptr;
    SpriteFrame* m_pSpriteFrame = nullptr;
    std::string m_strTextureName;
    Rect m_textureRect;
    bool m_bFlippedX = false;
    bool m_bFlippedY = false;
    int m_nColorEffect = 0;
};

}  // namespace engine
