#pragma once
#include "base/FrameDirty.h"
#include <string>

#include "ui/Widget.h"

namespace engine {
namespace ui {

// A picture from a file or from a frame of the sprite-frame cache.
//
// Size: unless a size was set with setContentSize (or nine-slice is on), the content size follows
// the picture. A picture that cannot be found keeps its name (the back end draws a placeholder).
// An empty name draws nothing.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& file, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& file, TextureResType type);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // The picture as given to loadTexture, and how it was given.
    const std::string& getRenderFile() const { return m_strFile; }
    TextureResType getRenderFileType() const { return m_fileType; }
    // What the back end draws: the picture file (the atlas picture for a frame) and its pixels.
    const std::string& getTextureName() const { return m_strTexture; }
    const Rect& getTextureRect() const { return m_textureRect; }
    // Only part of the picture (picture pixels); a zero size shows the whole picture.
    void setTextureRect(const Rect& rect);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_bScale9Enabled; }
    void setCapInsets(const Rect& capInsets) { assignMarking(m_capInsets, capInsets); }
    const Rect& getCapInsets() const { return m_capInsets; }

    // Colour effect number (0 = none); drawn with the matrix registered under it.
    void setColorEffect(int effect) { assignMarking(m_nColorEffect, effect); }
    int getColorEffect() const { return m_nColorEffect; }

    void setFlippedX(bool flipped) { assignMarking(m_bFlippedX, flipped); }
    void setFlippedY(bool flipped) { assignMarking(m_bFlippedY, flipped); }
    bool isFlippedX() const { return m_bFlippedX; }
    bool isFlippedY() const { return m_bFlippedY; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override { return m_textureRect.size; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ImageView() = default;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;
    void adaptSize();

    std::string m_strFile;
    TextureResType m_fileType = TextureResType::LOCAL;
    std::string m_strTexture;
    Rect m_textureRect;
    bool m_bScale9Enabled = false;
    Rect m_capInsets;
    int m_nColorEffect = 0;
    bool m_bFlippedX = false;
    bool m_bFlippedY = false;
};

// What a picture name resolves to: the texture to draw and its rectangle in picture pixels.
struct PictureRef {
    std::string texture;
    Rect rect;
};
// The whole picture for a file; the frame's rectangle for a cache frame. False (and a log line)
// for a frame the cache does not know; a file that cannot be found answers true with a zero
// rectangle (the back end draws its placeholder). An empty name clears `out` and answers true.
bool resolvePicture(const std::string& file, TextureResType type, PictureRef* out);
// Draws a picture over `dest` (node space) with the node's displayed colour and opacity.
void drawPicture(Renderer* renderer, const AffineTransform& transform, const Node* node, const PictureRef& picture,
                 const Rect& dest, bool scale9, const Rect& capInsets, int colorEffect = 0);

}  // namespace ui
}  // namespace engine
