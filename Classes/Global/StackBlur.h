#pragma once
// Pixel work for the blurred backdrop: a nearest-neighbour scale and Stack Blur, both on 8-bit
// RGBA pictures (4 bytes a pixel, rows top first).
#include <cstdint>

// A picture in memory: the first pixel, the bytes from one row to the next, and its size.
struct ImageRegion {
    uint8_t* pPixels = nullptr;
    int nPitch = 0;
    int nWidth = 0;
    int nHeight = 0;
};

// Scales `src` onto the whole of `dst` by nearest-neighbour sampling (16.16 fixed-point steps).
// False (logged) for a null picture, a size below 1 or a pitch shorter than a row.
bool ImageZoom(const ImageRegion& dst, const ImageRegion& src);

// Stack Blur in place: one horizontal pass over all rows, then one vertical pass over all
// columns, each with a stack of 2 * radius + 1 pixels. A radius outside 2..254, a null picture
// or an empty size leaves the picture unchanged.
void stackblur(uint8_t* pPixels, int nWidth, int nHeight, int nRadius);
