// SPDX-License-Identifier: MIT
#include "raster/fast/PolygonStamps.h"

#include "raster/rules/LineRule.h"
#include "raster/rules/PolygonFill.h"
#include "raster/rules/SmallPolygonFill.h"

// Packs the shape into words so that two polygons of one shape at different places compare equal.
// It fails for an empty polygon, more than MaxPoints points, or a point over MaxReach from the
// first.
bool CPolygonStamps::CShape::Set(const CPoint* pPoints, int nCount, int nFillMode) {
    if (nCount < 1 || nCount > MaxPoints) {
        return false;
    }
    // Cleared first so that the bits of unused points match between shapes with the same count.
    m_words.fill(0);
    for (int i = 0; i < nCount; ++i) {
        const std::int64_t dx = std::int64_t(pPoints[i].x) - pPoints[0].x;
        const std::int64_t dy = std::int64_t(pPoints[i].y) - pPoints[0].y;
        if (dx < -MaxReach || dx > MaxReach || dy < -MaxReach || dy > MaxReach) {
            return false;
        }
        // Each offset, within ±MaxReach, fits one byte as two's complement, so -1 becomes 0xFF and
        // distinct offsets stay distinct.
        const std::uint64_t nPoint =
            std::uint64_t(std::uint8_t(dx)) | (std::uint64_t(std::uint8_t(dy)) << 8);
        // Point i goes to word i/4 at bit 16·(i%4); for example, point 5 lands in bits 16–31 of
        // word 1.
        m_words[std::size_t(i / 4)] |= nPoint << (16 * (i % 4));
    }
    // The last word holds only the count and fill mode, since MaxPoints points fill the words
    // before it.
    m_words.back() = std::uint64_t(nCount) | (std::uint64_t(nFillMode) << 8);
    return true;
}

// Mixes every word, then keeps the high half, where the multiplications mix most; Find reduces it
// modulo SetCount.
std::size_t CPolygonStamps::Hash(const CShape& shape) {
    std::uint64_t h = 0;
    for (const std::uint64_t word : shape.m_words) {
        h = (h ^ word) * 0x9E3779B97F4A7C15u;
    }
    return std::size_t(h >> 32);
}

// The polygon drawn by the rules on rows of its own, around its first point (the fill's
// pixels and the outline's told apart by their values), read back as offsets in rows of
// the stride given.
void CPolygonStamps::MakeStamp(const CPoint* pPoints, int nCount, int nFillMode,
                               CStamp& stamp) const {
    // The polygon's box, from its first point.
    const CRect box = BoxOfPoints(pPoints, std::size_t(nCount));
    const int left = box.left - pPoints[0].x, top = box.top - pPoints[0].y;
    const int right = box.right - pPoints[0].x, bottom = box.bottom - pPoints[0].y;
    constexpr std::uint32_t Fill = 1, Outline = 2;
    const int nWidth = right - left + 1, nHeight = bottom - top + 1;
    stamp.nLeft = left;
    stamp.nTop = top;
    stamp.nRight = right;
    stamp.nBottom = bottom;
    // Scratch rows exactly the box's size, with stride nWidth and origin zero.
    std::vector<std::uint32_t> bits(std::size_t(nWidth) * std::size_t(nHeight), 0);
    const CPixelRows scratch{bits.data(), nWidth, nHeight, nWidth, CPoint{}};
    std::vector<CPoint> points(pPoints, pPoints + nCount);
    for (CPoint& pt : points) {
        // Moves the points so the box's top-left corner is scratch pixel (0, 0).
        pt = {pt.x - pPoints[0].x - left, pt.y - pPoints[0].y - top};
    }
    if (!FillSmallPolygon(scratch, points.data(), nCount, nFillMode, Fill)) {
        CPolygonFillScratch fillScratch;
        FillPolygon(scratch, points.data(), nCount, nFillMode, Fill, fillScratch);
    }
    // Drawn after the fill, so pixels that both cover end up as Outline and go to the outline
    // list.
    for (int i = 0; i < nCount; ++i) {
        const CPoint& to = points[std::size_t(i + 1 == nCount ? 0 : i + 1)];
        DrawThinLine(scratch, points[std::size_t(i)].x, points[std::size_t(i)].y, to.x, to.y,
                     Outline);
    }
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const std::uint32_t pixel = *scratch.At(x, y);
            if (pixel != 0) {
                // Measured from the first point's pixel in the target stride; for example, scratch
                // (0, 0) with left -3 and top -2 gives -2·stride - 3.
                const std::ptrdiff_t nOffset =
                    std::ptrdiff_t(y + top) * m_nStride + std::ptrdiff_t(x + left);
                (pixel == Fill ? stamp.fill : stamp.outline).push_back(nOffset);
            }
        }
    }
}
