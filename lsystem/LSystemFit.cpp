// SPDX-License-Identifier: MIT
#include "lsystem/LSystemFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The number of bits n needs: 5 gives 3, 2^40 gives 41. Zero is handled apart because
// __builtin_clzll has no defined result for it.
int BitLength(std::uint64_t n) {
    return n == 0 ? 0 : 64 - __builtin_clzll(n);
}

} // namespace

CLatticeFit::CLatticeFit(const CLatticeBox& box, const CRect& rcDraw)
    : m_nLeft(rcDraw.left)
    , m_nTop(rcDraw.top) {
    if (box.IsEmpty()) {
        return;
    }
    m_nMinX = box.minX;
    m_nMaxY = box.maxY;
    // One less than the side, so the box's extremes land on the first and last pixels rather than
    // one past them.
    const std::uint64_t nWidth = std::uint64_t(std::max(rcDraw.Width() - 1, 0));
    const std::uint64_t nHeight = std::uint64_t(std::max(rcDraw.Height() - 1, 0));
    // Shifts the larger span into 31 bits: a span of 2^40 has 41 bits, so 10 are dropped and it
    // becomes 2^30.
    m_nDrop = std::max(0, BitLength(std::max(std::uint64_t(box.maxX - box.minX),
                                             std::uint64_t(box.maxY - box.minY))) -
                              31);
    const std::uint64_t nSpanX = std::uint64_t(box.maxX - box.minX) >> m_nDrop;
    const std::uint64_t nSpanY = std::uint64_t(box.maxY - box.minY) >> m_nDrop;
    // Every product and padding below 2^62: the side times 2^shift at most 2^61.
    m_nShift = std::max(1, 61 - BitLength(std::max(nWidth, nHeight) + 1));
    if (nSpanX > 0 || nSpanY > 0) {
        // The scale is p / q pixels a unit: the axis that fills its side first sets it.
        const bool bWide = __int128(nSpanX) * nHeight >= __int128(nSpanY) * nWidth;
        const std::uint64_t p = bWide ? nWidth : nHeight;
        const std::uint64_t q = bWide ? nSpanX : nSpanY;
        // The scale truncated to m_nShift fraction bits. In the example above it is 200 / 100, 2
        // pixels a unit, so the 50-unit height fills 100 of the 200 pixels.
        m_nScale = (p << m_nShift) / q;
    }
    const std::uint64_t nHalf = std::uint64_t(1) << (m_nShift - 1);
    // Half the leftover pixels on each axis, plus half a pixel so that Device's shift rounds to
    // the nearest pixel. In the example the y padding is (200 - 100) / 2 = 50 pixels.
    m_nPadX = ((nWidth << m_nShift) - nSpanX * m_nScale) / 2 + nHalf;
    m_nPadY = ((nHeight << m_nShift) - nSpanY * m_nScale) / 2 + nHalf;
}

// An empty box is marked by min above max, so the first point sets both corners; later points only
// widen them.
void CFloatBox::Add(double x, double y) {
    if (IsEmpty()) {
        minX = maxX = x;
        minY = maxY = y;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

CFloatFit::CFloatFit(const CFloatBox& box, const CRect& rcDraw)
    : m_nLeft(rcDraw.left)
    , m_nTop(rcDraw.top) {
    if (box.IsEmpty()) {
        return;
    }
    m_fMinX = box.minX;
    m_fMaxY = box.maxY;
    const double fWidth = std::max(rcDraw.Width() - 1, 0);
    const double fHeight = std::max(rcDraw.Height() - 1, 0);
    const double fSpanX = box.maxX - box.minX, fSpanY = box.maxY - box.minY;
    // With both spans zero the scale stays 0, and every point maps to the middle through the
    // padding alone.
    if (fSpanX > 0 || fSpanY > 0) {
        m_fScale = fSpanX * fHeight >= fSpanY * fWidth ? fWidth / fSpanX : fHeight / fSpanY;
    }
    // The half pixel with the floor in Map rounds to the nearest pixel.
    m_fPadX = (fWidth - fSpanX * m_fScale) / 2 + 0.5;
    m_fPadY = (fHeight - fSpanY * m_fScale) / 2 + 0.5;
}

bool CFloatFit::Map(double x, double y, CPoint& pt) const {
    const double fX = std::floor((x - m_fMinX) * m_fScale + m_fPadX) + m_nLeft;
    const double fY = std::floor((m_fMaxY - y) * m_fScale + m_fPadY) + m_nTop;
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // refused as well.
    if (!(std::fabs(fX) < double(INT_MAX) && std::fabs(fY) < double(INT_MAX))) {
        return false;
    }
    pt = CPoint{int(fX), int(fY)};
    return true;
}
