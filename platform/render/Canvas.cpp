/*
 * Builds, converts, recolours and scales pictures in memory, and works out which pixels a mapped
 * rectangle covers. Straight colours come in through reset and fromStraight and leave through
 * toStraight; between them the pixels are premultiplied. withEffect runs applyEffect on each
 * pixel, scaledByArea takes its weights from spansOf, and alignedPixels trims what coveredPixels
 * finds. No function keeps state between calls. Sizes or areas that cannot be used give an empty
 * picture or rectangle, so callers test empty() rather than an error.
 */
#include "render/Canvas.h"

#include <cstring>

namespace engine {
namespace canvas {
namespace {
// 0..1 to 0..255, clamped; a value that is not a number gives 0.
uint8_t toByte(float v) { return v > 0.0f ? (v < 1.0f ? static_cast<uint8_t>(v * 255.0f + 0.5f) : 255) : 0; }
}  // namespace

// A negative side counts as 0, which leaves an empty picture. The clear colour is premultiplied
// once and its four bytes are copied to each pixel.
void Picture::reset(int w, int h, const Color4B& clear) {
    width = std::max(0, w);
    height = std::max(0, h);
    const Pixel c = premultiply(clear);
    const uint8_t px[4] = {c.r, c.g, c.b, c.a};
    // Widened before multiplying, so that the product is not worked out in int.
    pixels.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], px, 4);
}

// Alpha itself stays as it is. A channel of 200 at alpha 128 becomes 200 * 128 / 255, rounded to
// 100.
Pixel premultiply(const Color4B& s) {
    return Pixel{static_cast<uint8_t>(mul255(s.r, s.a)), static_cast<uint8_t>(mul255(s.g, s.a)),
                 static_cast<uint8_t>(mul255(s.b, s.a)), s.a};
}

// Undoes premultiply as far as 8 bits allow: the stored 100 at alpha 128 gives (100 * 255 + 64) /
// 128 = 199, where 200 went in. Pixels that pass through both ways may therefore shift a little.
std::vector<uint8_t> toStraight(const Picture& p) {
    std::vector<uint8_t> out(p.pixels.size());
    for (size_t i = 0; i + 3 < p.pixels.size(); i += 4) {
        const uint8_t a = p.pixels[i + 3];
        if (a == 255) {  // the usual case: nothing to undo
            std::memcpy(&out[i], &p.pixels[i], 4);
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            // Adding a / 2 rounds to nearest. At alpha 0 the colour is lost and comes out black. A
            // channel larger than its alpha, which applyEffect can produce, would pass 255 and is
            // held there.
            unsigned v = a ? (p.pixels[i + k] * 255u + a / 2) / a : 0;
            out[i + k] = static_cast<uint8_t>(v > 255 ? 255 : v);
        }
        out[i + 3] = a;
    }
    return out;
}

Picture fromStraight(const uint8_t* rgba, int width, int height, int pitch) {
    Picture p;
    // The sides are checked before the pitch, so width * 4 is worked out only for a width within
    // kMaxSide and cannot overflow.
    if (!rgba || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || pitch < width * 4) return p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Source rows are stepped by pitch and the picture's own by width * 4, so padding at the
        // end of a source row is left behind.
        const uint8_t* src = rgba + static_cast<size_t>(y) * pitch;
        uint8_t* dst = &p.pixels[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            const unsigned a = src[3];
            dst[0] = static_cast<uint8_t>(mul255(src[0], a));
            dst[1] = static_cast<uint8_t>(mul255(src[1], a));
            dst[2] = static_cast<uint8_t>(mul255(src[2], a));
            dst[3] = static_cast<uint8_t>(a);
        }
    }
    return p;
}

// Works on channels scaled to 0..1 and rounds back through toByte. Each channel is clamped on its
// own, not to the new alpha, so a matrix may leave a colour channel above alpha.
Pixel applyEffect(const ColorTransform& t, const Pixel& texel) {
    constexpr float kInv = 1.0f / 255.0f;
    const float c[4] = {texel.r * kInv, texel.g * kInv, texel.b * kInv, texel.a * kInv};
    switch (t.kind) {
        case ColorTransform::Kind::None:
            return texel;
        case ColorTransform::Kind::Matrix: {
            const float* m = t.matrix;
            auto row = [&](int k) {
                // Row k gives output channel k from all four inputs, so a matrix can also make
                // alpha out of colour.
                return toByte(m[4 * k] * c[0] + m[4 * k + 1] * c[1] + m[4 * k + 2] * c[2] + m[4 * k + 3] * c[3]);
            };
            return Pixel{row(0), row(1), row(2), row(3)};
        }
        case ColorTransform::Kind::Hue: {
            const float* h = t.hue;
            // Hue mixes only the three colour channels; alpha is just scaled by hueAlpha.
            auto row = [&](int k) { return toByte(h[3 * k] * c[0] + h[3 * k + 1] * c[1] + h[3 * k + 2] * c[2]); };
            return Pixel{row(0), row(1), row(2), toByte(c[3] * t.hueAlpha)};
        }
    }
    return texel;
}

// The area is cut to the picture first, so the result can be smaller than asked for, and its pixel
// (0, 0) is the corner of the cut area.
Picture withEffect(const Picture& p, const PixelRect& area, const ColorTransform& effect) {
    Picture out;
    const PixelRect a = area.intersect(p.bounds());
    if (a.empty()) return out;
    out.width = a.x1 - a.x0;
    out.height = a.y1 - a.y0;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height * 4);
    uint8_t* dst = out.pixels.data();
    for (int y = a.y0; y < a.y1; ++y) {
        const uint8_t* src = &p.pixels[(static_cast<size_t>(y) * p.width + a.x0) * 4];
        for (int x = a.x0; x < a.x1; ++x, src += 4, dst += 4) {
            const Pixel c = applyEffect(effect, Pixel{src[0], src[1], src[2], src[3]});
            dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
        }
    }
    return out;
}

namespace {
// For each of `to` new pixels along a side of `from` old ones: the old pixels it covers and how
// much of each, summing to 1.
struct Span {
    // Index of the first old pixel, counted from the start of the area; weights[k] belongs to
    // pixel first + k.
    int first = 0;
    std::vector<float> weights;
};
// Both counts must be at least 1. Enlarging 2 to 4 puts new pixel 1 at 1.5 * 0.5 - 0.5 = 0.25, so
// it takes 0.75 of old pixel 0 and 0.25 of pixel 1. Reducing 3 to 2 makes new pixel 0 cover [0,
// 1.5), so it takes 2/3 of pixel 0 and 1/3 of pixel 1. Equal counts give one weight of 1 each.
std::vector<Span> spansOf(int from, int to) {
    std::vector<Span> spans(static_cast<size_t>(to));
    const double step = static_cast<double>(from) / to;
    if (to > from) {
        // Enlarged: the two old pixels around each new pixel's centre, mixed by distance.
        for (int j = 0; j < to; ++j) {
            // Held between the first and last old centres, so that the outer new pixels repeat the
            // edge instead of reading past it.
            const double c = std::min(static_cast<double>(from - 1), std::max(0.0, (j + 0.5) * step - 0.5));
            Span& s = spans[static_cast<size_t>(j)];
            s.first = static_cast<int>(c);
            // In 256ths, as a bilinear sample's weight (see tap).
            const float w = std::floor(static_cast<float>(c - s.first) * 256.0f) / 256.0f;
            s.weights.push_back(1.0f - w);
            // On the last old pixel the clamp has made w 0, so leaving the second weight out still
            // sums to 1.
            if (s.first + 1 < from) s.weights.push_back(w);
        }
        return spans;
    }
    for (int j = 0; j < to; ++j) {
        const double lo = j * step, hi = std::min(static_cast<double>(from), (j + 1) * step);
        Span& s = spans[static_cast<size_t>(j)];
        s.first = std::min(from - 1, static_cast<int>(lo));
        for (int i = s.first; i < from && i < hi; ++i) {
            const double cover = std::min(hi, i + 1.0) - std::max(lo, static_cast<double>(i));
            s.weights.push_back(static_cast<float>(std::max(0.0, cover) / (hi - lo)));
        }
        // Each new pixel needs at least one source, or it would come out transparent.
        if (s.weights.empty()) s.weights.push_back(1.0f);
    }
    return spans;
}
}  // namespace

// Scaling each side on its own lets one side shrink while the other grows. Mixing premultiplied
// values keeps the colour of transparent pixels from showing at edges.
Picture scaledByArea(const Picture& p, const PixelRect& area, int width, int height) {
    Picture out;
    const PixelRect a = area.intersect(p.bounds());
    if (a.empty() || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return out;
    const int aw = a.x1 - a.x0, ah = a.y1 - a.y0;
    const std::vector<Span> across = spansOf(aw, width), down = spansOf(ah, height);
    // Rows first, into floats, then columns.
    std::vector<float> rows(static_cast<size_t>(ah) * width * 4);
    for (int y = 0; y < ah; ++y) {
        const uint8_t* src = &p.pixels[(static_cast<size_t>(y + a.y0) * p.width + a.x0) * 4];
        float* dst = &rows[static_cast<size_t>(y) * width * 4];
        for (int j = 0; j < width; ++j, dst += 4) {
            const Span& s = across[static_cast<size_t>(j)];
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const uint8_t* t = src + (static_cast<size_t>(s.first) + k) * 4;
                for (int ch = 0; ch < 4; ++ch) c[ch] += t[ch] * s.weights[k];
            }
            std::memcpy(dst, c, sizeof(c));
        }
    }
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int i = 0; i < height; ++i) {
        const Span& s = down[static_cast<size_t>(i)];
        uint8_t* dst = &out.pixels[static_cast<size_t>(i) * width * 4];
        for (int j = 0; j < width; ++j, dst += 4) {
            float c[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < s.weights.size(); ++k) {
                const float* t = &rows[((static_cast<size_t>(s.first) + k) * width + j) * 4];
                for (int ch = 0; ch < 4; ++ch) c[ch] += t[ch] * s.weights[k];
            }
            uint8_t v[4];
            // The only rounding: the row pass stays in floats, so errors do not add up over the
            // two passes.
            for (int ch = 0; ch < 4; ++ch) v[ch] = static_cast<uint8_t>(std::min(255.0f, std::max(0.0f, c[ch] + 0.5f)));
            std::memcpy(dst, v, 4);
        }
    }
    return out;
}

// Rounds outwards to whole pixels: a box from 10.3 to 12.6 gives 10 up to 13, that is pixels 10,
// 11 and 12. The result may hold pixels whose centre lies outside, which callers still have to
// test.
PixelRect coveredPixels(const AffineTransform& m, const Rect& dest, const PixelRect& clip) {
    const float det = m.a * m.d - m.b * m.c;
    // Written as "not greater than" so that a size that is not a number is turned away too.
    if (!(dest.size.width > 0) || !(dest.size.height > 0) || clip.empty()) return PixelRect{};
    // A determinant this close to 0 means the rectangle is flattened to a line and the transform
    // has no usable inverse.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) return PixelRect{};
    const Rect box = m.apply(dest);
    if (!std::isfinite(box.getMinX()) || !std::isfinite(box.getMaxX()) || !std::isfinite(box.getMinY()) ||
        !std::isfinite(box.getMaxY()))
        return PixelRect{};
    // Clamped in floating point before converting, so that huge boxes cannot overflow an int.
    auto clampTo = [](float v, int lo, int hi) {
        return static_cast<int>(std::min(static_cast<float>(hi), std::max(static_cast<float>(lo), v)));
    };
    PixelRect r{
        clampTo(std::floor(box.getMinX()), clip.x0, clip.x1), clampTo(std::floor(box.getMinY()), clip.y0, clip.y1),
        clampTo(std::ceil(box.getMaxX()), clip.x0, clip.x1), clampTo(std::ceil(box.getMaxY()), clip.y0, clip.y1)};
    // A box wholly outside the clip is clamped onto its edge, has no width or height left and ends
    // up here as empty.
    return r.empty() ? PixelRect{} : r;
}

// Trims the outward-rounded box by pixel centres. Unscaled, 10.6 to 12.4 starts as pixels 10 to
// 12; the centres 10.5 and 12.5 fall outside, so only pixel 11 stays. The lower edge counts as
// inside and the upper does not, so under one transform two rectangles sharing an edge do not both
// claim a pixel.
PixelRect alignedPixels(const AffineTransform& m, const Rect& dest, const PixelRect& clip) {
    const PixelRect box = coveredPixels(m, dest, clip);
    if (box.empty()) return PixelRect{};
    const AffineTransform inv = m.inverse();
    const float minX = dest.getMinX(), maxX = dest.getMaxX(), minY = dest.getMinY(), maxY = dest.getMaxY();
    // The same test as pixel by pixel, on one row and one column: inside is a run in each.
    auto insideX = [&](int x) {
        // Uses x alone, which is right only while the transform does not turn; under a turn y
        // would matter too.
        const float u = inv.a * (x + 0.5f) + inv.tx;
        return u >= minX && u < maxX;
    };
    auto insideY = [&](int y) {
        const float v = inv.d * (y + 0.5f) + inv.ty;
        return v >= minY && v < maxY;
    };
    PixelRect r = box;
    while (r.x0 < r.x1 && !insideX(r.x0)) ++r.x0;
    while (r.x1 > r.x0 && !insideX(r.x1 - 1)) --r.x1;
    while (r.y0 < r.y1 && !insideY(r.y0)) ++r.y0;
    while (r.y1 > r.y0 && !insideY(r.y1 - 1)) --r.y1;
    return r.empty() ? PixelRect{} : r;
}

// With a side of 30, caps of 10 and a length of 50, offset 25 gives 10 + 15 * 10 / 30 = 15, and
// offset 45 gives 30 - 5 = 25. With a length of 10 the caps shrink by k = 0.5, so offset 2 gives 4
// and offset 8 gives 26.
float sliceMap(float t, float length, float side, float head, float tail) {
    // The head is fitted first and the tail gets what is left, so together they never exceed the
    // picture side.
    head = std::max(0.0f, std::min(head, side));
    tail = std::max(0.0f, std::min(tail, side - head));
    // Taking the equal case here also keeps the last line from dividing by zero.
    if (head + tail >= length) {
        // Too short for both caps: they shrink together and the middle disappears.
        const float k = head + tail > 0 ? length / (head + tail) : 0;
        if (k <= 0) return side / 2;
        return t < head * k ? t / k : side - (length - t) / k;
    }
    if (t < head) return t;
    if (t >= length - tail) return side - (length - t);
    return head + (t - head) * (side - head - tail) / (length - head - tail);
}

}  // namespace canvas
}  // namespace engine
