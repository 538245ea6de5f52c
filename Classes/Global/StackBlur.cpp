/*
 * Scales RGBA pictures and blurs them with integer arithmetic. stackblur runs blurLine over the
 * rows and then over the columns, using the byte step to tell one direction from the other.
 * blurLine keeps running sums over a ring buffer of pixels, so the cost per pixel does not depend
 * on the radius, and it replaces the division by a multiplication and shift taken from BlurTables.
 */
#include "Global/StackBlur.h"

#include <cstddef>
#include <vector>

#include "Global/Check.h"

namespace {
constexpr int kMinRadius = 2;
constexpr int kMaxRadius = 254;

// The multiplier and shift that stand for a division by (radius + 1)^2, the sum of the stack's
// weights: shift is the smallest with 2^shift > 256 * (radius + 1)^2, multiplier the quotient
// rounded up.
struct BlurTables {
    uint32_t mul[kMaxRadius + 1];
    uint32_t shr[kMaxRadius + 1];
    BlurTables() {
        for (int r = 0; r <= kMaxRadius; ++r) {
            // The weights rise from 1 to r + 1 and fall back to 1: for r = 2 they are 1, 2, 3, 2,
            // 1, which add up to 9. The shift is then 12, as 4096 is above 2304, and the
            // multiplier is 456.
            const uint64_t weights = static_cast<uint64_t>(r + 1) * static_cast<uint64_t>(r + 1);
            uint32_t s = 0;
            while ((uint64_t{1} << s) <= 256 * weights) ++s;
            shr[r] = s;
            // Rounding up keeps a flat colour exact: nine times 255 times 456, shifted by 12,
            // gives 255 again. The factor 256 above keeps the excess below 1 for 8-bit values.
            mul[r] = static_cast<uint32_t>(((uint64_t{1} << s) + weights - 1) / weights);
        }
    }
};

const BlurTables& tables() {
    // Built on the first call and shared by later ones.
    static const BlurTables s_tables;
    return s_tables;
}

// Blurs one line of `count` pixels, `step` bytes apart, in place.
void blurLine(uint8_t* pLine, int count, std::ptrdiff_t step, int radius, std::vector<uint8_t>& stack) {
    const uint64_t mul = tables().mul[radius];
    const uint32_t shr = tables().shr[radius];
    const int div = 2 * radius + 1;
    const int last = count - 1;
    // sum is the weighted total of the stack. sumOut is the plain total of the centre and the
    // pixels before it, whose weights drop by one at the next step; sumIn is that of the pixels
    // after it, whose weights rise.
    uint64_t sum[4] = {0, 0, 0, 0}, sumIn[4] = {0, 0, 0, 0}, sumOut[4] = {0, 0, 0, 0};

    // The stack starts as the first pixel repeated (the edge is clamped), then the next ones.
    for (int i = 0; i <= radius; ++i) {
        uint8_t* s = &stack[4 * i];
        for (int c = 0; c < 4; ++c) {
            s[c] = pLine[c];
            sum[c] += pLine[c] * static_cast<uint64_t>(i + 1);
            sumOut[c] += pLine[c];
        }
    }
    for (int i = 1; i <= radius; ++i) {
        const uint8_t* src = pLine + (i <= last ? i : last) * step;
        uint8_t* s = &stack[4 * (i + radius)];
        for (int c = 0; c < 4; ++c) {
            s[c] = src[c];
            sum[c] += src[c] * static_cast<uint64_t>(radius + 1 - i);
            sumIn[c] += src[c];
        }
    }

    int sp = radius;
    int xp = radius < last ? radius : last;
    for (int x = 0; x < count; ++x) {
        uint8_t* dst = pLine + x * step;
        // With radius 2, a channel of 0, 0, 90, 0, 0 has the sums 90, 180, 270, 180, 90 and is
        // written as 10, 20, 30, 20, 10.
        for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((sum[c] * mul) >> shr);

        // The slot of the oldest pixel, radius places before the centre in the ring. With radius 2
        // and sp = 2 this is 5, which wraps to slot 0.
        int start = sp + div - radius;
        if (start >= div) start -= div;
        uint8_t* s = &stack[4 * start];
        if (xp < last) ++xp;
        const uint8_t* src = pLine + xp * step;
        for (int c = 0; c < 4; ++c) {
            sum[c] -= sumOut[c];
            sumOut[c] -= s[c];
            // The stack holds the original values; the line itself is overwritten behind the
            // centre and could not supply them when they leave.
            s[c] = src[c];
            sumIn[c] += src[c];
            sum[c] += sumIn[c];
        }

        // The next pixel becomes the centre, so it moves from the rising half to the falling half.
        if (++sp >= div) sp = 0;
        s = &stack[4 * sp];
        for (int c = 0; c < 4; ++c) {
            sumOut[c] += s[c];
            sumIn[c] -= s[c];
        }
    }
}

bool validRegion(const ImageRegion& r) {
    return r.pPixels && r.nWidth > 0 && r.nHeight > 0 && r.nPitch >= r.nWidth * 4;
}
}  // namespace

bool ImageZoom(const ImageRegion& dst, const ImageRegion& src) {
    CHECKF(validRegion(dst));
    CHECKF(validRegion(src));
    // 16.16 fixed-point source steps per target pixel.
    const uint64_t stepX = (static_cast<uint64_t>(src.nWidth) << 16) / static_cast<uint64_t>(dst.nWidth) + 1;
    const uint64_t stepY = (static_cast<uint64_t>(src.nHeight) << 16) / static_cast<uint64_t>(dst.nHeight) + 1;
    for (int y = 0; y < dst.nHeight; ++y) {
        // The extra 1 of a step can carry the last sample past the edge: clamp it.
        uint64_t sy = (static_cast<uint64_t>(y) * stepY) >> 16;
        if (sy >= static_cast<uint64_t>(src.nHeight)) sy = static_cast<uint64_t>(src.nHeight - 1);
        const uint8_t* pSrcRow = src.pPixels + static_cast<std::ptrdiff_t>(sy) * src.nPitch;
        uint8_t* pDstRow = dst.pPixels + static_cast<std::ptrdiff_t>(y) * dst.nPitch;
        for (int x = 0; x < dst.nWidth; ++x) {
            uint64_t sx = (static_cast<uint64_t>(x) * stepX) >> 16;
            // For example, a source 1 pixel wide on a target of 512 has a step of 129; the last
            // sample is 511 * 129 = 65919, which shifts down to 1 and is clamped to 0.
            if (sx >= static_cast<uint64_t>(src.nWidth)) sx = static_cast<uint64_t>(src.nWidth - 1);
            const uint8_t* s = pSrcRow + sx * 4;
            uint8_t* d = pDstRow + static_cast<std::ptrdiff_t>(x) * 4;
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = s[3];
        }
    }
    return true;
}

void stackblur(uint8_t* pPixels, int nWidth, int nHeight, int nRadius) {
    // Also keeps the radius within the tables, which blurLine indexes without a check.
    if (nRadius < kMinRadius || nRadius > kMaxRadius) return;
    if (!pPixels || nWidth <= 0 || nHeight <= 0) return;
    std::vector<uint8_t> stack(static_cast<size_t>(4 * (2 * nRadius + 1)));
    // Rows must be packed with no padding, since there is no pitch argument. The one stack serves
    // all lines because blurLine fills every slot before reading it.
    const std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(nWidth) * 4;
    for (int y = 0; y < nHeight; ++y) blurLine(pPixels + y * rowBytes, nWidth, 4, nRadius, stack);
    for (int x = 0; x < nWidth; ++x)
        blurLine(pPixels + static_cast<std::ptrdiff_t>(x) * 4, nHeight, rowBytes, nRadius, stack);
}
