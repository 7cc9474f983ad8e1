// SPDX-License-Identifier: MIT
// Draws exactly the pixels of a batch of segments drawn one by one (DrawWideLine each, or the
// line rule's in a one-pixel pen) when the batch comes back: a curve draws its motif at one
// size again and again in a pen of its own, and the union of its strokes' pixels, kept, is
// then stored in one go. The strokes share the pen, so their order cannot matter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/PixelRows.h"
#include "raster/fast/KeptWideShapes.h"

class CMotifStamps {
public:
    // The largest batch kept: its points, and its extent each way from its first point.
    static constexpr int MaxPoints = 16;
    static constexpr int MaxReach = 60;

    // Stamps are made for rows of nStride pixels a row.
    explicit CMotifStamps(int nStride)
        : m_nStride(nStride) {}

    // The nSegments segments of pEnds (in pairs, the drawing's coordinates) in the pen
    // selected in shapes, nPenWidth wide, from the batch's kept pixels. False, having drawn
    // nothing, for a batch not kept (it is kept now, when it can be), one whose strokes round
    // differently where they lie, or one reaching off the rows.
    bool Draw(const CPixelRows& rows, CKeptWideShapes& shapes, int nPenWidth, const CPoint* pEnds,
              int nSegments, std::uint32_t pixel);

private:
    struct CMotif {
        int nPoints = 0;                          // 0: nothing kept
        std::array<CPoint, MaxPoints> relative{}; // the points from the first
        bool bUsable = false; // false when a stroke's rounding depends on where it lies
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0; // its pixels' box, from the first point
        std::vector<std::ptrdiff_t> offsets;              // from the first point's pixel, padded
    };
    // Two kept batches per pen width: a curve draws its motif at each size in a pen of its
    // own.
    struct CPenMotifs {
        std::array<CMotif, 2> motifs;
        std::uint8_t nNext = 0; // the one a new batch replaces
    };

    CMotif* Find(CPenMotifs& pen, const CPoint* pEnds, int nPoints);
    void Make(CMotif& motif, CKeptWideShapes& shapes, int nPenWidth, const CPoint* pEnds,
              int nSegments) const;
    void MakeThin(CMotif& motif, int nSegments) const;
    void Keep(CMotif& motif, const std::vector<bool>& covered, int left, int top, int right,
              int bottom) const;

    int m_nStride;
    std::array<CPenMotifs, CKeptWideShapes::MaxPenWidth + 1> m_pens;
    std::int64_t m_nMade = 0;
    std::int64_t m_nUsed = 0;
};

// In the header, so that the surface's call inlines it: a curve's motif comes back by the
// ten thousand in a paint.
inline bool CMotifStamps::Draw(const CPixelRows& rows, CKeptWideShapes& shapes, int nPenWidth,
                               const CPoint* pEnds, int nSegments, std::uint32_t pixel) {
    const int nPoints = 2 * nSegments;
    // Rows whose batches seldom come back stop keeping them.
    if ((nPenWidth > 1 && !shapes.IsKeeping()) || nPoints > MaxPoints ||
        m_nMade > 16 + m_nUsed / 4) {
        return false;
    }
    CPenMotifs& pen = m_pens[std::size_t(nPenWidth)];
    CMotif* pMotif = Find(pen, pEnds, nPoints);
    if (pMotif == nullptr) {
        pMotif = &pen.motifs[pen.nNext];
        Make(*pMotif, shapes, nPenWidth, pEnds, nSegments);
        ++m_nMade;
    } else {
        ++m_nUsed;
    }
    // The other one goes next.
    pen.nNext = std::uint8_t(pMotif == &pen.motifs[0] ? 1 : 0);
    const std::int64_t sx = std::int64_t(pEnds[0].x) - rows.ptOrigin.x;
    const std::int64_t sy = std::int64_t(pEnds[0].y) - rows.ptOrigin.y;
    if (!pMotif->bUsable || !rows.HoldsBox(sx + pMotif->nLeft, sy + pMotif->nTop,
                                           sx + pMotif->nRight, sy + pMotif->nBottom)) {
        return false;
    }
    StoreStamp(rows.At(sx, sy), pMotif->offsets.data(), pMotif->offsets.size(), pixel);
    return true;
}
