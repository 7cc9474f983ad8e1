// SPDX-License-Identifier: MIT
#include "raster/rules/Rectangles.h"

#include <algorithm>
#include <utility>

// Clamps the box to columns 0 to nWidth and rows 0 to nHeight in 64 bits, so edges far outside the
// int range clip without overflow; a box that is empty or lies off the rows returns before Row is
// ever asked for.
void FillBox(const CPixelRows& rows, std::int64_t left, std::int64_t top, std::int64_t right,
             std::int64_t bottom, std::uint32_t pixel) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, rows.nWidth);
    bottom = std::min<std::int64_t>(bottom, rows.nHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    std::uint32_t* pRow = rows.Row(top);
    // pRow starts at row top and moves one stride a row; each fill covers columns left to right -
    // 1.
    for (std::int64_t y = top; y < bottom; ++y, pRow += rows.nStride) {
        std::fill(pRow + left, pRow + right, pixel);
    }
}

CFillEdges FillEdges(const CRect& rc, CPoint ptOrigin) {
    // A side given in order stays; an inverted one becomes to + 1 to from + 1, widened first so
    // INT_MAX + 1 cannot overflow. From 5 to 1 gives 2 to 6: columns 2 to 5.
    const auto span = [](int from, int to) {
        return from <= to ? std::pair<std::int64_t, std::int64_t>(from, to)
                          : std::pair<std::int64_t, std::int64_t>(std::int64_t(to) + 1,
                                                                  std::int64_t(from) + 1);
    };
    const auto [left, right] = span(rc.left, rc.right);
    const auto [top, bottom] = span(rc.top, rc.bottom);
    // Subtracting the origin in 64 bits moves the edges onto the rows.
    return {left - ptOrigin.x, top - ptOrigin.y, right - ptOrigin.x, bottom - ptOrigin.y};
}
