// SPDX-License-Identifier: MIT
#include "raster/fast/FigureStamps.h"

#include <algorithm>
#include <cstdlib>

#include "raster/fast/PixelStamp.h"
#include "raster/rules/LineRule.h"

namespace {

// A figure's pixels are kept up to this many.
constexpr std::int64_t FigureMaxPixels = 4096;

// Whether the figure's pixels are kept for rows of nStride pixels, making them the second
// time it is drawn on such rows: a figure that never comes back costs nothing more than its
// lines.
bool KeepFigurePixels(CSegmentFigure& figure, int nStride) {
    if (figure.nStride != nStride) {
        figure.nStride = nStride;
        figure.nDrawn = 0;
        figure.pixels.clear();
    }
    if (!figure.pixels.empty()) {
        return true;
    }
    if (figure.nDrawn > 1 || ++figure.nDrawn < 2) {
        return false;
    }
    // Its segments' pixels in order, as offsets from its box's top left pixel; a pixel two of
    // them share is stored twice. None for a figure too large to be worth keeping, or one
    // without a pixel.
    const std::size_t nEnds = figure.ends.size() & ~std::size_t(1);
    std::int64_t nPixels = 0;
    for (std::size_t i = 0; i < nEnds; i += 2) {
        const CPoint& a = figure.ends[i];
        const CPoint& b = figure.ends[i + 1];
        nPixels += std::max(std::abs(std::int64_t(b.x) - a.x), std::abs(std::int64_t(b.y) - a.y));
    }
    const std::int64_t nSpan = (std::int64_t(figure.rcBox.bottom) - figure.rcBox.top + 1) * nStride;
    if (nPixels == 0 || nPixels > FigureMaxPixels || nSpan > INT32_MAX) {
        return false;
    }
    figure.pixels.reserve(std::size_t(nPixels) + StampGroup);
    for (std::size_t i = 0; i < nEnds; i += 2) {
        const CPoint& a = figure.ends[i];
        const CPoint& b = figure.ends[i + 1];
        const std::int64_t nStart = (std::int64_t(a.y) - figure.rcBox.top) * nStride +
                                    (std::int64_t(a.x) - figure.rcBox.left);
        ForEachLinePixel(std::int64_t(b.x) - a.x, std::int64_t(b.y) - a.y,
                         [&](std::int64_t dx, std::int64_t dy) {
                             figure.pixels.push_back(std::int32_t(nStart + dy * nStride + dx));
                         });
    }
    PadStamp(figure.pixels);
    return true;
}

} // namespace

bool DrawFigureFromStamp(const CPixelRows& rows, CSegmentFigure& figure, int x, int y,
                         std::uint32_t pixel) {
    if (!figure.bMeasured) {
        figure.rcBox = BoxOfPoints(figure.ends.data(), figure.ends.size() & ~std::size_t(1));
        figure.bMeasured = true;
    }
    const std::int64_t sx = std::int64_t(x) - rows.ptOrigin.x;
    const std::int64_t sy = std::int64_t(y) - rows.ptOrigin.y;
    const std::int64_t left = sx + figure.rcBox.left, right = sx + figure.rcBox.right;
    const std::int64_t top = sy + figure.rcBox.top, bottom = sy + figure.rcBox.bottom;
    if (rows.HoldsBox(left, top, right, bottom) && KeepFigurePixels(figure, rows.nStride)) {
        StoreStamp(rows.At(left, top), figure.pixels.data(), figure.pixels.size(), pixel);
        return true;
    }
    // A one-pixel line stays within the box of its ends.
    return right < 0 || left >= rows.nWidth || bottom < 0 || top >= rows.nHeight;
}
