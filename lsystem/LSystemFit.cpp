// SPDX-License-Identifier: MIT
#include "lsystem/LSystemFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// The most fraction bits of the scale: enough that a picture 2^24 pixels wide is off by less
// than a pixel's 2^-30 across the whole of it.
constexpr int kMaxShift = 62;

} // namespace

CLatticeFit::CLatticeFit(const CLatticeBox& box, const CRect& rcDraw)
    : m_nLeft(rcDraw.left)
    , m_nTop(rcDraw.top) {
    if (box.IsEmpty()) {
        return;
    }
    m_nMinX = box.minX;
    m_nMaxY = box.maxY;
    const __int128 nWidth = std::max(rcDraw.Width() - 1, 0);
    const __int128 nHeight = std::max(rcDraw.Height() - 1, 0);
    const __int128 nSpanX = __int128(box.maxX) - box.minX;
    const __int128 nSpanY = __int128(box.maxY) - box.minY;
    m_nShift = kMaxShift;
    if (nSpanX > 0 || nSpanY > 0) {
        // The scale is p / q pixels a unit: the axis that fills its side first sets it.
        const bool bWide = nSpanX * nHeight >= nSpanY * nWidth;
        const __int128 p = bWide ? nWidth : nHeight;
        const __int128 q = bWide ? nSpanX : nSpanY;
        while (m_nShift > 1 && (p << m_nShift) / q >= (__int128(1) << 62)) {
            --m_nShift;
        }
        m_nScale = std::int64_t((p << m_nShift) / q);
    }
    const __int128 nHalf = __int128(1) << (m_nShift - 1);
    m_nPadX = ((nWidth << m_nShift) - nSpanX * m_nScale) / 2 + nHalf;
    m_nPadY = ((nHeight << m_nShift) - nSpanY * m_nScale) / 2 + nHalf;
}

int CLatticeFit::Device(int nOrigin, __int128 nFixed) const {
    const __int128 nPixel = nOrigin + (nFixed >> m_nShift);
    return int(std::clamp<__int128>(nPixel, INT_MIN, INT_MAX));
}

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
    if (fSpanX > 0 || fSpanY > 0) {
        m_fScale = fSpanX * fHeight >= fSpanY * fWidth ? fWidth / fSpanX : fHeight / fSpanY;
    }
    m_fPadX = (fWidth - fSpanX * m_fScale) / 2 + 0.5;
    m_fPadY = (fHeight - fSpanY * m_fScale) / 2 + 0.5;
}

bool CFloatFit::Map(double x, double y, CPoint& pt) const {
    const double fX = std::floor((x - m_fMinX) * m_fScale + m_fPadX) + m_nLeft;
    const double fY = std::floor((m_fMaxY - y) * m_fScale + m_fPadY) + m_nTop;
    if (!(std::fabs(fX) < double(INT_MAX) && std::fabs(fY) < double(INT_MAX))) {
        return false;
    }
    pt = CPoint{int(fX), int(fY)};
    return true;
}
