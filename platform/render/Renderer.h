#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Types.h"

namespace engine {

// How a picture's colours are transformed before the vertex colour is applied.
//   Matrix: out_k = dot(texel(r, g, b, a), row k), the colour-matrix program.
//   Hue:    rgb' = hue3x3 * rgb, alpha' = alpha * hueAlpha, the hue program.
struct ColorTransform {
    enum class Kind { None, Matrix, Hue };
    Kind kind = Kind::None;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // rows
    float hue[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    float hueAlpha = 1.0f;
};

// Colour effects by number. The game registers its matrices at start; a node that carries an
// effect number is drawn with the registered matrix (unknown numbers draw unchanged).
class ColorEffects {
public:
    static void setMatrix(int effect, const float rows[16]);
    // Null when nothing is registered under the number.
    static const ColorTransform* get(int effect);
    static void clear();
};

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// One picture to draw: `dest` is the node-space rectangle, mapped to the screen by `transform`.
struct ImageDraw {
    AffineTransform transform;
    std::string texture;           // picture file as the game names it (resolved by the back end)
    Rect source;                   // pixels of the picture; zero size = the whole picture
    Rect dest;                     // node space
    Rect capInsets;                // nine-slice insets in picture pixels; zero size = plain stretch
    bool nineSlice = false;
    bool flipX = false, flipY = false;
    Color4B color = Color4B::WHITE;  // displayed colour and opacity
    ColorTransform effect;
};

struct TextDraw {
    AffineTransform transform;
    std::string text;   // UTF-8
    std::string font;   // font file or family as the game names it; empty = the default font
    float fontSize = 24;
    Rect box;           // node space; lines are laid out by the deterministic text metrics
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    Color4B color = Color4B::WHITE;
    float wrapWidth = 0;  // 0 = no wrapping
};

// Drawing back end. The director calls beginFrame, draws what the running scene shows, then
// endFrame; it does so only for a frame in which something on the screen changed.
// Coordinates reaching the back end are design coordinates (1080 x 1920, y up).
//
// A back end that keeps its last frame can also redraw parts of it: beginPartialFrame, then for
// each changed world rectangle beginArea (its pixels are cleared and drawing is clipped to it),
// the draws that meet it and endArea; endFrame then presents only those rectangles.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame() {}
    virtual void endFrame() {}

    virtual bool keepsFrame() const { return false; }
    virtual void beginPartialFrame() { beginFrame(); }
    virtual void beginArea(const Rect& /*worldArea*/) {}
    virtual void endArea() {}

    virtual void drawRect(const AffineTransform& transform, const Rect& rect, const Color4B& color) {}
    virtual void drawImage(const ImageDraw& image) {}
    virtual void drawText(const TextDraw& text) {}

    // Clip rectangles nest; each is given in world (design) coordinates.
    virtual void pushClipRect(const Rect& worldRect) {}
    virtual void popClipRect() {}

    // Stencil clipping: what is drawn between beginStencil and useStencil makes the mask (pixels
    // whose alpha exceeds the threshold); what is drawn until endStencil shows only inside the
    // mask, or only outside it when inverted.
    virtual void beginStencil() {}
    virtual void useStencil(bool inverted, float alphaThreshold) {}
    virtual void endStencil() {}

    // Off-screen target: what is drawn until endTarget goes into a width x height picture.
    virtual void beginTarget(int width, int height, const Color4B& clear) {}
    // The drawn picture as RGBA rows, top row first.
    virtual std::vector<uint8_t> endTarget() { return {}; }

    // The last finished frame as RGBA rows, top row first (empty when nothing was drawn).
    virtual std::vector<uint8_t> readPixels(int* width, int* height) {
        if (width) *width = 0;
        if (height) *height = 0;
        return {};
    }
};

// Draws nothing.
class NullRenderer : public Renderer {};

}  // namespace engine
