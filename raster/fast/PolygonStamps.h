// SPDX-License-Identifier: MIT
// Draws exactly the pixels of a polygon's fill (raster/rules/PolygonFill.h) and its outline
// by the line rule in a one-pixel pen, from the pixels kept for its shape: a curve fills the
// same few shapes thousands of times at other places (the cells of a Sierpinski curve, the
// leaves of its objects), and a polygon's fill and one-pixel outline move with it pixel for
// pixel, so a shape's pixels found once are stored again wherever it comes back.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "raster/PixelRows.h"
#include "raster/fast/PixelStamp.h"

class CPolygonStamps {
public:
    // The largest polygon kept: its points, and its extent each way from its first point.
    static constexpr int MaxPoints = 16;
    static constexpr int MaxReach = 60;

    // Stamps are made for rows of nStride pixels a row.
    explicit CPolygonStamps(int nStride)
        : m_nStride(nStride) {}

    // The polygon of nCount points (the drawing's coordinates) in a one-pixel pen: its fill
    // in brushPixel by nFillMode, then its outline in penPixel, from the pixels kept for its
    // shape, when they all lie on the rows. False, having drawn nothing, for any other
    // polygon, for a shape not kept (yet), and once keeping shapes does not pay.
    bool Draw(const CPixelRows& rows, const CPoint* pPoints, int nCount, int nFillMode,
              std::uint32_t penPixel, std::uint32_t brushPixel);

    // A shape's pixels as offsets in the buffer from its first point's pixel, for rows of
    // the stride given: the fill's, then the outline's drawn over them, each padded.
    // The box of those pixels, from the first point, tells whether a polygon lies on the rows:
    // a picture drawn in bands has bands lower than a margin of MaxReach above and below.
    struct CStamp {
        std::vector<std::ptrdiff_t> fill;
        std::vector<std::ptrdiff_t> outline;
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    };

    // A polygon's shape: its points from its first one, and the fill mode.
    class CShape {
    public:
        // False when the polygon is too large or has too many points to be kept.
        bool Set(const CPoint* pPoints, int nCount, int nFillMode);

        friend bool operator==(const CShape&, const CShape&) = default;

    private:
        friend class CPolygonStamps;
        // Each point's offsets from the first as two bytes, four points to a word (built in
        // registers: stored byte by byte, the words would be read back slowly), then the
        // point count and the fill mode.
        std::array<std::uint64_t, MaxPoints / 4 + 1> m_words{};
    };

    // The stamp of the shape, or null. A shape is kept the second time it is looked up, when
    // it looks like one that comes back (make then says how its pixels lie); until then and
    // for shapes that do not come back, the caller draws the polygon itself.
    template <class Make> const CStamp* Find(const CShape& shape, Make make) {
        CSet& set = m_sets[Hash(shape) % SetCount];
        CSlot* pSlot = nullptr;
        for (CSlot& slot : set.ways) {
            if (slot.shape == shape) {
                pSlot = &slot;
            }
        }
        if (pSlot == nullptr) {
            // The slot used less lately gets the new shape, which is kept if it comes again.
            CSlot& slot = set.ways[set.nLastUsed ^ 1];
            set.nLastUsed ^= 1;
            slot.shape = shape;
            slot.bKept = false;
            return nullptr;
        }
        set.nLastUsed = std::size_t(pSlot - set.ways.data());
        if (!pSlot->bKept) {
            pSlot->stamp.fill.clear();
            pSlot->stamp.outline.clear();
            make(pSlot->stamp);
            PadStamp(pSlot->stamp.fill);
            PadStamp(pSlot->stamp.outline);
            pSlot->bKept = true;
            ++m_nMade;
        } else {
            ++m_nUsed;
        }
        return &pSlot->stamp;
    }

    // False once stamps are made far more often than they are used again: a curve of many
    // shapes, each coming back rarely, which is then drawn polygon by polygon as before.
    bool Pays() const { return m_nMade <= std::int64_t(SlotCount) + m_nUsed / 4; }

private:
    // Shapes go to one of two slots by their hash, so that two shapes of one hash that come
    // by turns both stay kept.
    static constexpr std::size_t SetCount = 256;
    static constexpr std::size_t SlotCount = 2 * SetCount;
    struct CSlot {
        CShape shape;
        bool bKept = false;
        CStamp stamp;
    };
    struct CSet {
        std::array<CSlot, 2> ways;
        std::size_t nLastUsed = 0;
    };

    static std::size_t Hash(const CShape& shape);
    void MakeStamp(const CPoint* pPoints, int nCount, int nFillMode, CStamp& stamp) const;

    int m_nStride;
    std::array<CSet, SetCount> m_sets;
    std::int64_t m_nMade = 0;
    std::int64_t m_nUsed = 0;
};

// In the header, so that the surface's call inlines it: the curves draw their small polygons
// by the hundred thousand, and most come from a stamp.
inline bool CPolygonStamps::Draw(const CPixelRows& rows, const CPoint* pPoints, int nCount,
                                 int nFillMode, std::uint32_t penPixel, std::uint32_t brushPixel) {
    const std::int64_t sx = std::int64_t(pPoints[0].x) - rows.ptOrigin.x;
    const std::int64_t sy = std::int64_t(pPoints[0].y) - rows.ptOrigin.y;
    // The first point is one of the stamp's pixels.
    if (!rows.HoldsBox(sx, sy, sx, sy)) {
        return false;
    }
    CShape shape;
    if (!shape.Set(pPoints, nCount, nFillMode) || !Pays()) {
        return false;
    }
    const CStamp* pStamp =
        Find(shape, [&](CStamp& stamp) { MakeStamp(pPoints, nCount, nFillMode, stamp); });
    if (pStamp == nullptr || !rows.HoldsBox(sx + pStamp->nLeft, sy + pStamp->nTop,
                                            sx + pStamp->nRight, sy + pStamp->nBottom)) {
        return false;
    }
    std::uint32_t* p = rows.At(sx, sy);
    StoreStamp(p, pStamp->fill.data(), pStamp->fill.size(), brushPixel);
    StoreStamp(p, pStamp->outline.data(), pStamp->outline.size(), penPixel);
    return true;
}
