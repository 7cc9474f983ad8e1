// SPDX-License-Identifier: MIT
// The pixel target every drawing routine of the engine writes through: rows of 32-bit
// 0x00RRGGBB pixels, their size and stride, and where the drawing's plane lies on them. The
// rules and the speed-ups get these rows, never the surface, so each reads on its own.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

// A COLORREF (0x00BBGGRR) as a pixel (0x00RRGGBB): converted when a pen or brush is
// selected, never per pixel.
inline std::uint32_t ToPixel(COLORREF cr) {
    return (std::uint32_t(GetRValue(cr)) << 16) | (std::uint32_t(GetGValue(cr)) << 8) |
           GetBValue(cr);
}

// Coordinates "on the rows" count from the top left pixel; the drawing's coordinates are
// those moved by ptOrigin. Nothing here checks a pixel against the size: a routine decides
// once per primitive what lies on the rows, then writes without asking again.
struct CPixelRows {
    std::uint32_t* pBits = nullptr;
    int nWidth = 0;
    int nHeight = 0;
    int nStride = 0; // pixels from one row to the next, at least nWidth
    CPoint ptOrigin; // the drawing's point on the top left pixel

    bool IsEmpty() const { return nWidth == 0 || nHeight == 0; }
    std::uint32_t* Row(std::int64_t y) const { return pBits + y * nStride; }
    std::uint32_t* At(std::int64_t x, std::int64_t y) const { return Row(y) + x; }

    // Whether the pixel, on the rows' coordinates, is on them.
    bool Holds(std::int64_t x, std::int64_t y) const {
        return std::uint64_t(x) < unsigned(nWidth) && std::uint64_t(y) < unsigned(nHeight);
    }
    // Whether every pixel of the box, right and bottom included, is on the rows.
    bool HoldsBox(std::int64_t left, std::int64_t top, std::int64_t right,
                  std::int64_t bottom) const {
        return left >= 0 && top >= 0 && right < nWidth && bottom < nHeight;
    }

    // The pixel write, for a pixel on the rows.
    void Put(std::int64_t x, std::int64_t y, std::uint32_t pixel) const { *At(x, y) = pixel; }
    // The span fill: row y (on the rows) from column from up to, not including, column to,
    // as far as it lies on the rows.
    void FillSpan(std::int64_t y, std::int64_t from, std::int64_t to, std::uint32_t pixel) const {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, nWidth);
        if (from < to) {
            std::fill(Row(y) + from, Row(y) + to, pixel);
        }
    }
};

// The box of nCount > 0 points, right and bottom included.
inline CRect BoxOfPoints(const CPoint* pPoints, std::size_t nCount) {
    CRect box{pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
    for (std::size_t i = 1; i < nCount; ++i) {
        box = {std::min(box.left, pPoints[i].x), std::min(box.top, pPoints[i].y),
               std::max(box.right, pPoints[i].x), std::max(box.bottom, pPoints[i].y)};
    }
    return box;
}
