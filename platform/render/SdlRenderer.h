#pragma once
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/Canvas.h"
#include "render/Renderer.h"

struct SDL_Window;

namespace engine {

class TextPainter;

// Draws in software into a frame of its own (no GPU needed): pictures through SDL2_image, text
// through SDL2_ttf, colour effects per pixel, clip rectangles, stencils and off-screen targets.
// With a window attached each finished frame is also shown there.
//
// The frame shows the design area stretched onto it (exact fit), cleared to opaque black at the
// start of every frame. Stencils: a pixel drawn between beginStencil and useStencil marks the
// mask when its alpha exceeds the threshold; a threshold of 1 or more marks every pixel drawn,
// whatever its alpha. Off-screen targets map design units 1:1 onto their pixels, origin at the
// bottom left, and start with no clip and no stencil of their own. Pictures read back (frame and
// targets) are straight, not premultiplied, RGBA; the frame read back is the last one finished,
// never one still being drawn.
class SdlRenderer : public Renderer {
public:
    // Null (and a log line) for a frame size out of range or an empty design size.
    static std::unique_ptr<SdlRenderer> create(int frameWidth, int frameHeight, const Size& designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Shows each finished frame in `window` (scaled when its size differs); null detaches it.
    // The window must stay open while attached.
    void setWindow(SDL_Window* window) { m_pWindow = window; }
    int getFrameWidth() const { return m_nFrameWidth; }
    int getFrameHeight() const { return m_nFrameHeight; }
    // Font for texts that name none or one that cannot be found.
    void setDefaultFont(const std::string& path);
    // Text lines rendered by the font so far (a line stays cached while it is in use).
    size_t getRenderedTextLines() const;
    // Pictures made from others so far (scaled to the window, or with a colour effect), and
    // those kept now; they are kept least recently used first out within kMaxDerivedBytes.
    size_t getDerivedPicturesMade() const { return m_nDerivedMade; }
    size_t getDerivedPicturesKept() const { return m_derived.size(); }
    static constexpr size_t kMaxDerivedBytes = 48u << 20;
    // Writes the last finished frame as PNG; false (and a log line) without a frame or on failure.
    bool saveFrame(const std::string& path) const;

    void beginFrame() override;
    void endFrame() override;
    bool keepsFrame() const override { return true; }
    void beginPartialFrame() override;
    void beginArea(const Rect& worldArea) override;
    void endArea() override;
    void drawRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) override;
    void drawImage(const ImageDraw& image) override;
    void drawText(const TextDraw& text) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void beginStencil() override;
    void useStencil(bool inverted, float alphaThreshold) override;
    void endStencil() override;
    void beginTarget(int width, int height, const Color4B& clear) override;
    std::vector<uint8_t> endTarget() override;
    std::vector<uint8_t> readPixels(int* width, int* height) override;

private:
    // A stencil covers the clip in force when it began: nothing under it can be drawn elsewhere.
    // Its buffers are kept for the next stencil at the same depth.
    struct Stencil {
        canvas::PixelRect area;
        std::vector<int16_t> coverage;  // highest alpha drawn (0..255), -1 where nothing was drawn
        std::vector<uint8_t> inside;    // the mask once in use
        bool recording = true;
        bool inverted = false;
        // Whether a pixel of the picture shows through the mask in use.
        bool shows(int x, int y) const {
            if (x < area.x0 || x >= area.x1 || y < area.y0 || y >= area.y1) return inverted;
            return inside[static_cast<size_t>(y - area.y0) * static_cast<size_t>(area.x1 - area.x0) +
                          static_cast<size_t>(x - area.x0)] != 0;
        }
    };
    // What draws go into: the frame, or an off-screen target above it.
    struct Layer {
        canvas::Picture picture;
        AffineTransform worldToPixel;
        std::vector<canvas::PixelRect> clips;
        std::vector<Stencil> stencils;  // [0, stencilDepth) in use
        size_t stencilDepth = 0;
    };
    struct PictureEntry {
        canvas::Picture picture;
        bool missing = false;
    };
    // The pictures made in memory drawn last, converted, by serial, most recent first; a few
    // only, as their textures may go at any time.
    static constexpr size_t kMaxMemoryPictures = 4;
    std::list<std::pair<uint64_t, PictureEntry>> m_memoryPictures;

    // A picture laid onto a node-space rectangle: which part, stretched or sliced, flipped,
    // coloured.
    struct PictureDraw {
        const canvas::Picture* picture = nullptr;
        canvas::PixelRect area;      // picture pixels that may be sampled
        float sx0 = 0, sy0 = 0;      // source origin
        float sw = 0, sh = 0;        // source size
        float dw = 0, dh = 0;        // rectangle size
        float stepX = 0, stepY = 0;  // source pixels per node unit, stretched plainly
        bool slice = false;
        float headX = 0, tailX = 0, headY = 0, tailY = 0;  // nine-slice caps
        bool flipX = false, flipY = false;
        const ColorTransform* effect = nullptr;
        canvas::Pixel tint{255, 255, 255, 255};
        // Drawn from a copy already at the size it shows: each pixel takes the copy's pixel it
        // falls on, the copy's column being (u - originU) * scaleU.
        bool nearest = false;
        float originU = 0, originV = 0, scaleU = 1, scaleV = 1;
        // Picture coordinates of an offset from the rectangle's top left.
        float mapU(float fromLeft) const;
        float mapV(float fromTop) const;
    };

    SdlRenderer(int frameWidth, int frameHeight, const Size& designSize);
    void drawPicture(const AffineTransform& transform, const Rect& dest, const PictureDraw& draw);
    const PictureEntry& picture(const std::string& name);
    // A picture made from another, by key; null when not kept.
    const canvas::Picture* derived(const std::string& key);
    const canvas::Picture* keepDerived(const std::string& key, canvas::Picture picture);
    // Points `draw` at a copy of its picture with its colour effect applied, and at a copy scaled
    // to the window when it is drawn at the window's scale, without turning.
    void useDerived(const std::string& texture, const AffineTransform& transform, PictureDraw& draw);
    template <typename Shade>
    void fill(const AffineTransform& nodeToWorld, const Rect& dest, Shade shade);
    // Logs and drops clips and stencils left open on a layer.
    void closeLeftovers(Layer& layer, const char* where);
    // Copies the pixels redrawn since the last frame into the finished frame and the window.
    void finishFrame();
    void present();

    int m_nFrameWidth;
    int m_nFrameHeight;
    std::vector<Layer> m_layers;  // [0] is the frame
    std::vector<uint8_t> m_lastFrame;  // the finished frame, straight RGBA (the frame is opaque)
    bool m_bInFrame = false;
    bool m_bWholeFrame = true;                  // the frame in progress is drawn whole
    std::vector<canvas::PixelRect> m_redrawn;  // else the parts redrawn
    SDL_Window* m_pWindow = nullptr;
    bool m_bPresentFailed = false;
    std::map<std::string, PictureEntry> m_pictures;
    std::list<std::pair<std::string, canvas::Picture>> m_derived;  // most recently used first
    std::map<std::string, std::list<std::pair<std::string, canvas::Picture>>::iterator> m_derivedIndex;
    size_t m_nDerivedBytes = 0;
    size_t m_nDerivedMade = 0;
    std::unique_ptr<TextPainter> m_pText;
};

}  // namespace engine
