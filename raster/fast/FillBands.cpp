// SPDX-License-Identifier: MIT
#include "raster/fast/FillBands.h"

#include <algorithm>

#include "raster/rules/Rectangles.h"

namespace {

// Bands of this many rows: few enough that a band's rows stay in the cache even when they
// are 4 KiB apart and collide, enough that going through the rectangles once per band costs
// little.
constexpr std::int64_t FillBandRows = 8;

} // namespace

// Setup: each rectangle's edges as FillRect takes them, clipped to the rows, once. Loop: the
// rows in bands, each band painted rectangle by rectangle in the order given, so every pixel
// ends in the colour of the last rectangle covering it.
void CFillBands::Fill(const CPixelRows& rows, const CDC::CFill* pFills, int nCount) {
    if (pFills == nullptr || rows.IsEmpty()) {
        return;
    }
    m_fills.clear();
    std::int64_t top = rows.nHeight, bottom = 0;
    for (int i = 0; i < nCount; ++i) {
        const CFillEdges edges = FillEdges(pFills[i].rc, rows.ptOrigin);
        const CClippedFill fill{
            std::max<std::int64_t>(edges.left, 0), std::max<std::int64_t>(edges.top, 0),
            std::min<std::int64_t>(edges.right, rows.nWidth),
            std::min<std::int64_t>(edges.bottom, rows.nHeight), ToPixel(pFills[i].cr)};
        if (fill.left >= fill.right || fill.top >= fill.bottom) {
            continue;
        }
        top = std::min(top, fill.top);
        bottom = std::max(bottom, fill.bottom);
        m_fills.push_back(fill);
    }
    for (std::int64_t y = top; y < bottom; y += FillBandRows) {
        const std::int64_t yEnd = std::min(y + FillBandRows, bottom);
        for (const CClippedFill& fill : m_fills) {
            const std::int64_t from = std::max(fill.top, y), to = std::min(fill.bottom, yEnd);
            std::uint32_t* pRow = rows.Row(from);
            for (std::int64_t row = from; row < to; ++row, pRow += rows.nStride) {
                std::fill(pRow + fill.left, pRow + fill.right, fill.pixel);
            }
        }
    }
}
