// SPDX-License-Identifier: MIT
#include "raster/fast/PolygonStamps.h"

bool CPolygonStamps::CShape::Set(const CPoint* pPoints, int nCount, int nFillMode) {
    if (nCount < 1 || nCount > MaxPoints) {
        return false;
    }
    m_words.fill(0);
    for (int i = 0; i < nCount; ++i) {
        const std::int64_t dx = std::int64_t(pPoints[i].x) - pPoints[0].x;
        const std::int64_t dy = std::int64_t(pPoints[i].y) - pPoints[0].y;
        if (dx < -MaxReach || dx > MaxReach || dy < -MaxReach || dy > MaxReach) {
            return false;
        }
        const std::uint64_t nPoint =
            std::uint64_t(std::uint8_t(dx)) | (std::uint64_t(std::uint8_t(dy)) << 8);
        m_words[std::size_t(i / 4)] |= nPoint << (16 * (i % 4));
    }
    m_words.back() = std::uint64_t(nCount) | (std::uint64_t(nFillMode) << 8);
    return true;
}

std::size_t CPolygonStamps::Hash(const CShape& shape) {
    std::uint64_t h = 0;
    for (const std::uint64_t word : shape.m_words) {
        h = (h ^ word) * 0x9E3779B97F4A7C15u;
    }
    return std::size_t(h >> 32);
}
