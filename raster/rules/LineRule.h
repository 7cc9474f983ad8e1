// SPDX-License-Identifier: MIT
// The line rule: which pixels a one-pixel line covers, as the Windows GDI draws it. Every
// one-pixel line of the engine, whatever path draws it, covers exactly these pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/PixelRows.h"

// Step i of the major axis (0 <= i < major length, so the end point is left out) takes the
// minor offset i * minor / major rounded to the nearest pixel, a half going to the smaller
// coordinate: the tie rule. In integers, q(i) = floor((2 i minor + major - bias) /
// (2 major)), with bias 1 when the minor coordinate grows along the line and 0 when it
// shrinks. The reference pictures pin this down in every octant.
constexpr std::int64_t TieBias(bool bMinorGrows) {
    return bMinorGrows ? 1 : 0;
}

// Calls put(x, y) for each pixel of the line from (0, 0) to (dx, dy) in order, its end left
// out: the rule in its plainest form, q(i) from its numerator, which grows by 2 minor <
// 2 major a step. The tables and stamps of the speed-ups are made from it.
template <class Put> void ForEachLinePixel(std::int64_t dx, std::int64_t dy, Put put) {
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t da = bXMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t db = bXMajor ? std::abs(dy) : std::abs(dx);
    const std::int64_t sa = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sb = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    std::int64_t nNumerator = da - TieBias(sb > 0); // in [0, 2 da)
    std::int64_t b = 0;
    for (std::int64_t a = 0; a != sa * da; a += sa) {
        put(bXMajor ? a : b, bXMajor ? b : a);
        nNumerator += 2 * db;
        if (nNumerator >= 2 * da) {
            nNumerator -= 2 * da;
            b += sb;
        }
    }
}

// The walk: nCount pixels from p, one step along the major axis each, and one along the
// minor axis whenever the error term reaches 0. Everything that does not change from pixel
// to pixel (colour, steps in memory, clipping) is decided by the caller, so the loop is a
// store, two adds and a compare. (Taking the minor step through a mask instead of the branch
// measured no faster: long lines are bound by their stores.)
inline void WalkLine(std::uint32_t* p, std::int64_t nCount, std::ptrdiff_t nMajorStep,
                     std::ptrdiff_t nMinorStep, std::int64_t nError, std::int64_t nTwoMinor,
                     std::int64_t nTwoMajor, std::uint32_t pixel) {
    for (; nCount > 0; --nCount) {
        *p = pixel;
        p += nMajorStep;
        nError += nTwoMinor;
        if (nError >= 0) {
            nError -= nTwoMajor;
            p += nMinorStep;
        }
    }
}

// The reference one-pixel line from (x0, y0) to (x1, y1) in the drawing's coordinates, its
// end left out, clipped exactly to the rows: any line, at any coordinates of the int range.
void DrawThinLine(const CPixelRows& rows, int x0, int y0, int x1, int y1, std::uint32_t pixel);
