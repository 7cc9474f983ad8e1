// SPDX-License-Identifier: MIT
// The rules of rectangles and pixels: a fill paints its left and top edges and leaves out
// its right and bottom ones; a rectangle's outline runs through its outermost pixels, with
// the brush inside; a pixel is set where it lies on the rows.
#pragma once

#include <cstdint>

#include "raster/PixelRows.h"

// Paints columns left to right - 1 of rows top to bottom - 1, on the rows' coordinates, as
// far as they lie on the rows.
void FillBox(const CPixelRows& rows, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, std::uint32_t pixel);

// The edges a fill of rc paints, moved onto the rows, as FillBox takes them: left and top in,
// right and bottom out. An inverted side keeps that meaning for the edges as given: the
// Windows GDI paints (30, 10, 25, 2) as columns 26 to 30 and rows 3 to 10, as the reference
// pictures show.
struct CFillEdges {
    std::int64_t left, top, right, bottom;
};
CFillEdges FillEdges(const CRect& rc, CPoint ptOrigin);

// The reference rectangle fill, rc in the drawing's coordinates.
inline void FillRect(const CPixelRows& rows, const CRect& rc, std::uint32_t pixel) {
    const CFillEdges edges = FillEdges(rc, rows.ptOrigin);
    FillBox(rows, edges.left, edges.top, edges.right, edges.bottom, pixel);
}

// The reference pixel, (x, y) in the drawing's coordinates.
inline void PutPixel(const CPixelRows& rows, int x, int y, std::uint32_t pixel) {
    const std::int64_t sx = std::int64_t(x) - rows.ptOrigin.x;
    const std::int64_t sy = std::int64_t(y) - rows.ptOrigin.y;
    if (rows.Holds(sx, sy)) {
        rows.Put(sx, sy, pixel);
    }
}

// The reference rectangle, in the drawing's coordinates: normalised, and nothing when empty;
// the brush fills what is inside the outline, then drawLine(x0, y0, x1, y1) draws the
// outline in the pen as four lines through the outermost pixels (the last column being
// right - 1, the last row bottom - 1), clockwise from the top left corner.
template <class DrawLine>
void DrawRectangle(const CPixelRows& rows, int left, int top, int right, int bottom,
                   std::uint32_t brushPixel, DrawLine drawLine) {
    CRect rc{left, top, right, bottom};
    rc.NormalizeRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    const std::int64_t ox = rows.ptOrigin.x, oy = rows.ptOrigin.y;
    FillBox(rows, rc.left + 1 - ox, rc.top + 1 - oy, rc.right - 1 - ox, rc.bottom - 1 - oy,
            brushPixel);
    const int r = rc.right - 1, b = rc.bottom - 1;
    drawLine(rc.left, rc.top, r, rc.top);
    drawLine(r, rc.top, r, b);
    drawLine(r, b, rc.left, b);
    drawLine(rc.left, b, rc.left, rc.top);
}
