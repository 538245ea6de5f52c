#pragma once
// Software drawing on pictures in memory: the pixel work of the SDL back end.
//
// Colours are premultiplied by alpha throughout, as the phone's GL pipeline had them: a texel is
// premultiplied, the colour transform works on it, the vertex colour (premultiplied by the
// opacity) multiplies it, and the result goes over the target with out = src + dst * (1 - src.a).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/Types.h"
#include "render/Renderer.h"

namespace engine {
namespace canvas {

// One premultiplied pixel, 0..255 a channel.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// Pixel rectangle [x0, x1) x [y0, y1), rows counted from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& o) const {
        PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (r.empty()) r = PixelRect{};
        return r;
    }
};

// A picture: premultiplied RGBA, 8 bits a channel, rows top first, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    PixelRect bounds() const { return PixelRect{0, 0, width, height}; }
    // Resizes and fills with a straight (not premultiplied) colour.
    void reset(int w, int h, const Color4B& clear);
};

// Largest side accepted for frames, targets and pictures.
constexpr int kMaxSide = 8192;

Pixel premultiply(const Color4B& straight);
// Straight RGBA rows of a picture (what files and read-back carry).
std::vector<uint8_t> toStraight(const Picture& picture);
// A picture from straight RGBA rows `pitch` bytes apart; empty for a size out of range.
Picture fromStraight(const uint8_t* rgba, int width, int height, int pitch);

// The colour-matrix and hue programs, on a premultiplied texel; the result is clamped to 0..255.
Pixel applyEffect(const ColorTransform& effect, const Pixel& texel);
// The pixels `area` of a picture with a colour effect applied to each; `area` must lie inside.
Picture withEffect(const Picture& picture, const PixelRect& area, const ColorTransform& effect);
// The pixels `area` of a picture scaled to width x height. Along a side made smaller each new
// pixel is the average of the picture pixels it covers (weighted by how much of each it covers);
// along a side made larger it mixes the two nearest, as a bilinear sample would. `area` must lie
// inside the picture; width and height from 1 to kMaxSide.
Picture scaledByArea(const Picture& picture, const PixelRect& area, int width, int height);

// x * y / 255, rounded, for x and y in 0..255.
inline unsigned mul255(unsigned x, unsigned y) {
    unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}
// Multiplies by a vertex colour given premultiplied (see premultiply).
inline Pixel modulate(const Pixel& c, const Pixel& tint) {
    return Pixel{static_cast<uint8_t>(mul255(c.r, tint.r)), static_cast<uint8_t>(mul255(c.g, tint.g)),
                 static_cast<uint8_t>(mul255(c.b, tint.b)), static_cast<uint8_t>(mul255(c.a, tint.a))};
}
// The two picture pixels a coordinate falls between and the weight of the second (1/256ths),
// for a bilinear sample. Pixel i covers [i, i + 1); the taps are held inside [lo, hi) so that
// neighbouring atlas pictures never bleed in. [lo, hi) must not be empty.
struct Tap {
    int i0 = 0, i1 = 0;
    unsigned w = 0;
};
inline Tap tap(float coord, int lo, int hi) {
    // Clamped first, so that anything, even a value that is not a number, lands on a real pixel.
    const float f = std::min(static_cast<float>(hi - 1), std::max(static_cast<float>(lo), coord - 0.5f));
    Tap t;
    t.i0 = static_cast<int>(f);  // not negative: truncation is floor
    t.i1 = std::min(t.i0 + 1, hi - 1);
    t.w = static_cast<unsigned>((f - static_cast<float>(t.i0)) * 256.0f);
    return t;
}
// Mixes two pixels packed as 32-bit words, two channels at a time: (a * (256 - w) + b * w) / 256.
__attribute__((always_inline)) inline uint32_t lerpPacked(uint32_t a, uint32_t b, unsigned w) {
    const uint32_t rb = (((a & 0x00FF00FFu) * (256 - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    const uint32_t ga = ((((a >> 8) & 0x00FF00FFu) * (256 - w) + ((b >> 8) & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
    return rb | (ga << 8);
}
// Inlined into the pixel loops, which it dominates.
__attribute__((always_inline)) inline Pixel sample(const Picture& p, const Tap& tx, const Tap& ty) {
    const uint8_t* row0 = &p.pixels[static_cast<size_t>(ty.i0) * p.width * 4];
    const uint8_t* row1 = &p.pixels[static_cast<size_t>(ty.i1) * p.width * 4];
    uint32_t p00, p10, p01, p11;
    std::memcpy(&p00, row0 + tx.i0 * 4, 4);
    std::memcpy(&p10, row0 + tx.i1 * 4, 4);
    std::memcpy(&p01, row1 + tx.i0 * 4, 4);
    std::memcpy(&p11, row1 + tx.i1 * 4, 4);
    const uint32_t top = tx.w ? lerpPacked(p00, p10, tx.w) : p00;
    const uint32_t bottom = tx.w ? lerpPacked(p01, p11, tx.w) : p01;
    const uint32_t mixed = ty.w ? lerpPacked(top, bottom, ty.w) : top;
    uint8_t c[4];
    std::memcpy(c, &mixed, 4);
    return Pixel{c[0], c[1], c[2], c[3]};
}
// Bilinear sample at picture coordinates (u, v), held inside `area` (not empty).
inline Pixel sample(const Picture& p, const PixelRect& area, float u, float v) {
    return sample(p, tap(u, area.x0, area.x1), tap(v, area.y0, area.y1));
}
// Source-over onto one premultiplied pixel.
inline void blend(uint8_t* dst, const Pixel& s) {
    if (s.a == 255) {
        dst[0] = s.r, dst[1] = s.g, dst[2] = s.b, dst[3] = 255;
        return;
    }
    const unsigned keep = 255u - s.a;
    auto mix = [keep](uint8_t d, uint8_t v) {
        const unsigned out = v + mul255(d, keep);
        return static_cast<uint8_t>(out > 255 ? 255 : out);
    };
    dst[0] = mix(dst[0], s.r);
    dst[1] = mix(dst[1], s.g);
    dst[2] = mix(dst[2], s.b);
    dst[3] = mix(dst[3], s.a);
}

// The pixels of `clip` that a node-space rectangle mapped by `nodeToPixel` may touch; empty for
// a degenerate or non-finite transform or rectangle.
PixelRect coveredPixels(const AffineTransform& nodeToPixel, const Rect& dest, const PixelRect& clip);

inline bool isAxisAligned(const AffineTransform& t) { return t.b == 0 && t.c == 0; }

// For a transform that does not turn (isAxisAligned): the pixels of `clip` whose centre falls
// inside `dest` once mapped, which then form a rectangle.
PixelRect alignedPixels(const AffineTransform& nodeToPixel, const Rect& dest, const PixelRect& clip);

// Pixels of `clip` whose centre falls inside `dest` (a node-space rectangle) once mapped by
// `nodeToPixel`. Calls fn(x, y, localPoint) for each.
template <typename Fn>
void forEachPixel(const AffineTransform& nodeToPixel, const Rect& dest, const PixelRect& clip, Fn fn) {
    const AffineTransform inv = nodeToPixel.inverse();
    if (isAxisAligned(nodeToPixel)) {
        // Not turned: the pixels inside form a rectangle, found once.
        const PixelRect span = alignedPixels(nodeToPixel, dest, clip);
        for (int y = span.y0; y < span.y1; ++y) {
            Vec2 p = inv.apply(Vec2(span.x0 + 0.5f, y + 0.5f));
            for (int x = span.x0; x < span.x1; ++x, p.x += inv.a) fn(x, y, p);
        }
        return;
    }
    const PixelRect box = coveredPixels(nodeToPixel, dest, clip);
    if (box.empty()) return;
    const float minX = dest.getMinX(), maxX = dest.getMaxX(), minY = dest.getMinY(), maxY = dest.getMaxY();
    // Along a row the point moves by (inv.a, inv.b) a pixel, so the pixels inside are one run:
    // it is worked out from the four edges, and the test itself runs on it alone (with a pixel
    // to spare at each end for rounding).
    auto runOf = [](float start, float step, float lo, float hi, float* from, float* to) {
        if (step == 0) {
            if (!(start >= lo && start < hi)) *from = 1, *to = 0;
            return;
        }
        float a = (lo - start) / step, b = (hi - start) / step;
        if (a > b) std::swap(a, b);
        *from = std::max(*from, a);
        *to = std::min(*to, b);
    };
    for (int y = box.y0; y < box.y1; ++y) {
        const Vec2 start = inv.apply(Vec2(box.x0 + 0.5f, y + 0.5f));
        float from = 0, to = static_cast<float>(box.x1 - box.x0);
        runOf(start.x, inv.a, minX, maxX, &from, &to);
        runOf(start.y, inv.b, minY, maxY, &from, &to);
        if (!(from <= to)) continue;
        const int x0 = box.x0 + std::max(0, static_cast<int>(std::floor(from)) - 1);
        const int x1 = std::min(box.x1, box.x0 + static_cast<int>(std::ceil(to)) + 1);
        Vec2 p(start.x + inv.a * static_cast<float>(x0 - box.x0), start.y + inv.b * static_cast<float>(x0 - box.x0));
        for (int x = x0; x < x1; ++x, p.x += inv.a, p.y += inv.b) {
            if (p.x >= minX && p.x < maxX && p.y >= minY && p.y < maxY) fn(x, y, p);
        }
    }
}

// Maps an offset along one side of a nine-slice picture back into the picture. The two ends keep
// their size in picture pixels (shrinking together when the side is shorter than both); the
// middle stretches. `length` is the drawn side, `side` the picture side, `head` and `tail` the
// cap sizes at either end.
float sliceMap(float offset, float length, float side, float head, float tail);

}  // namespace canvas
}  // namespace engine
