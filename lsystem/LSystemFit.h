// SPDX-License-Identifier: MIT
// Where a turtle's points land on the device: the box of what it draws fitted into the
// drawing rectangle, centred, its aspect kept, the lattice's y up and the device's down. For
// the exact turtle this is the one rounding of its geometry, done in integers (a shift, a
// product and a shift, in 64 bits), so a point gives the same pixel on every machine and at
// every crop of the picture.
#pragma once

#include <climits>
#include <cstdint>

#include "lsystem/LSystemPlan.h"
#include "platform/gdi/GdiTypes.h"

class CLatticeFit {
public:
    // The box's extreme points land on the rectangle's first and last pixels along the axis
    // that fills it. An empty box maps nothing; a box of one point maps it to the middle.
    CLatticeFit(const CLatticeBox& box, const CRect& rcDraw);

    // A point of the box (every point the turtle draws); inline: the walk maps each one.
    CPoint Map(std::int64_t x, std::int64_t y) const {
        return CPoint{m_nLeft + Device(std::uint64_t(x - m_nMinX), m_nPadX),
                      m_nTop + Device(std::uint64_t(m_nMaxY - y), m_nPadY)};
    }
    // The pixels the corners of box moved to (x, y) land on: left and top in, right and
    // bottom too (an inclusive box).
    CRect MapBox(std::int64_t x, std::int64_t y, const CLatticeBox& box) const {
        const CPoint topLeft = Map(x + box.minX, y + box.maxY);
        const CPoint bottomRight = Map(x + box.maxX, y + box.minY);
        return CRect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }

private:
    // The pixel of a distance from the box's edge: at most the rectangle's side, so that the
    // product and the padding stay below 2^62.
    int Device(std::uint64_t nDistance, std::uint64_t nPad) const {
        return int(((nDistance >> m_nDrop) * m_nScale + nPad) >> m_nShift);
    }

    std::int64_t m_nMinX = 0, m_nMaxY = 0;
    // The low bits of a distance dropped first, so that the box's sides fit in 31 bits (a
    // 2^-31 part of the picture, far below a pixel).
    int m_nDrop = 0;
    // Device pixels a dropped lattice unit, with m_nShift fraction bits.
    std::uint64_t m_nScale = 0;
    int m_nShift = 1;
    // Centring, with half a pixel for the rounding, in the same fraction bits.
    std::uint64_t m_nPadX = 0, m_nPadY = 0;
    int m_nLeft = 0, m_nTop = 0;
};

// The same fit in floating point, for the turtle of free angles and scaling.
struct CFloatBox {
    double minX = 0.0, minY = 0.0, maxX = -1.0, maxY = -1.0;

    bool IsEmpty() const { return !(minX <= maxX); }
    void Add(double x, double y);
};

class CFloatFit {
public:
    CFloatFit(const CFloatBox& box, const CRect& rcDraw);

    // False for a point beyond the device's range (a step scaled past any picture).
    bool Map(double x, double y, CPoint& pt) const;

private:
    double m_fMinX = 0.0, m_fMaxY = 0.0, m_fScale = 0.0;
    double m_fPadX = 0.0, m_fPadY = 0.0;
    int m_nLeft = 0, m_nTop = 0;
};
