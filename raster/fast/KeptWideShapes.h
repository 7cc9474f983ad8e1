// SPDX-License-Identifier: MIT
// Draws exactly the pixels of DrawWideLine (raster/rules/WideStroke.h) for strokes of up to
// 32 pixels each way in pens of 2 to 16 pixels, from the rows of the stroke's shape, kept:
// a curve draws thousands of short strokes with one pen and a few distinct (dx, dy), so each
// shape's rows are computed once, from the stroke from (0, 0), and moved onto every stroke of
// that shape; a stroke wholly on the rows is stored from a stamp of pixel offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/PixelRows.h"
#include "raster/fast/PixelStamp.h"
#include "raster/rules/WideStroke.h"

class CKeptWideShapes {
public:
    static constexpr int Reach = 32; // the longest stroke kept, each way
    static constexpr int MaxPenWidth = 16;

    // One row of a shape: the run of the stroke from (0, 0), columns from the start point's.
    struct CRun {
        int lo;
        int hi; // below lo when the row has none
        // False when a run end lies so close to a whole number that the moved stroke could
        // round it differently: lo then indexes the row's runs, kept as doubles.
        bool bMovesExactly;
    };
    struct CShape {
        int nFirstRow = 0; // from the start point's row
        int nRows = 0;
        int nStart = 0; // index of the first row's run
        // The columns of the leftmost and rightmost pixels, from the start point's.
        int nLeft = 0;
        int nRight = 0;
        bool bMovesExactly = true; // every row's does
        bool bKept = false;        // false until the shape is first asked for
        // The pixels of its rows that move exactly, as offsets in the buffer from the start
        // pixel, in the stamps: a count of 0 when the shape has none (too many pixels, or
        // none that move exactly). Made the first time a stroke lies wholly on the rows.
        bool bStamped = false;
        int nStampStart = 0;
        int nStampCount = 0;
    };

    // Stamps are made for rows of nStride pixels a row.
    explicit CKeptWideShapes(int nStride)
        : m_nStride(nStride) {}

    // The pen the next calls draw with: its shapes are kept when it is 2 to MaxPenWidth wide.
    // Inline: a curve selects a pen and the previous one back around every motif it draws.
    void SelectPen(int nPenWidth) {
        m_nPenWidth = nPenWidth;
        m_pCache = nPenWidth > 1 && nPenWidth <= MaxPenWidth ? PenCache(nPenWidth) : nullptr;
    }
    bool IsKeeping() const { return m_pCache != nullptr; }

    // The stroke from (x0, y0) to (x1, y1) in the drawing's coordinates, when its shape is
    // kept and it lies wholly on the rows (of the stride given): the stores of its stamp,
    // then any row that rounds where it lies. False, having drawn nothing, for any other.
    [[gnu::always_inline]] bool DrawOnRows(const CPixelRows& rows, int x0, int y0, int x1, int y1,
                                           std::uint32_t pixel) {
        CShape* pShape = KeptShape(std::int64_t(x1) - x0, std::int64_t(y1) - y0);
        if (pShape == nullptr) {
            return false;
        }
        const CShape& shape = *pShape;
        const std::int64_t sx = std::int64_t(x0) - rows.ptOrigin.x;
        const std::int64_t sy = std::int64_t(y0) - rows.ptOrigin.y;
        if (!rows.HoldsBox(sx + shape.nLeft, sy + shape.nFirstRow, sx + shape.nRight,
                           sy + shape.nFirstRow + shape.nRows - 1)) {
            return false;
        }
        if (!shape.bStamped) {
            MakeStamp(*pShape);
        }
        const int nCount = shape.nStampCount;
        if (nCount == 0) {
            FillRows(rows, shape, x0, sx, sy, false, pixel);
            return true;
        }
        StoreStamp(rows.At(sx, sy), m_pCache->stamps.data() + shape.nStampStart,
                   std::size_t(nCount), pixel);
        if (!shape.bMovesExactly) {
            FillRows(rows, shape, x0, sx, sy, true, pixel);
        }
        return true;
    }

    // The stroke, anywhere, from its shape's rows moved and clipped to the rows; false,
    // having drawn nothing, when its shape is not kept.
    bool DrawClipped(const CPixelRows& rows, int x0, int y0, int x1, int y1, std::uint32_t pixel);

    // The shape of the stroke from (0, 0) to (dx, dy) in the selected pen, computed the first
    // time it is asked for; null when it is not kept (a pen too narrow or too wide, a stroke
    // too long, or one of no length, which draws nothing).
    const CShape* Shape(std::int64_t dx, std::int64_t dy) { return KeptShape(dx, dy); }
    // The shape's rows, nRows of them from nFirstRow.
    const CRun* Runs(const CShape& shape) const { return m_pCache->runs.data() + shape.nStart; }

private:
    static constexpr int Side = 2 * Reach + 1;
    static constexpr int StampMaxPixels = 256;

    CShape* KeptShape(std::int64_t dx, std::int64_t dy) {
        if (m_pCache == nullptr || std::uint64_t(dx + Reach) >= Side ||
            std::uint64_t(dy + Reach) >= Side || (dx == 0 && dy == 0)) {
            return nullptr;
        }
        CShape& shape = m_pCache->shapes[std::size_t((dy + Reach) * Side + (dx + Reach))];
        if (!shape.bKept) {
            Keep(shape, int(dx), int(dy));
        }
        return &shape;
    }

    // The shapes of one pen width.
    struct CCache {
        std::vector<CShape> shapes; // by (dx, dy)
        std::vector<CRun> runs;
        std::vector<CWideRowRuns> nearRows; // as doubles, for the stroke from x = 0
        std::vector<std::ptrdiff_t> stamps;
    };

    // The cache of a pen width, made when the width is first selected.
    CCache* PenCache(int nPenWidth) {
        if (m_caches.empty() || m_caches[std::size_t(nPenWidth)].shapes.empty()) {
            MakePenCache(nPenWidth);
        }
        return &m_caches[std::size_t(nPenWidth)];
    }
    void MakePenCache(int nPenWidth);
    void Keep(CShape& shape, int dx, int dy);
    void MakeStamp(CShape& shape);
    void FillRows(const CPixelRows& rows, const CShape& shape, int x0, std::int64_t sx,
                  std::int64_t sy, bool bNearRowsOnly, std::uint32_t pixel) const;
    void RowColumns(const CRun& run, int x0, std::int64_t& lo, std::int64_t& hi) const;

    int m_nStride;
    int m_nPenWidth = 1;
    std::vector<CCache> m_caches; // by pen width, made when a wide pen is first selected
    CCache* m_pCache = nullptr;   // the selected pen's, when its shapes are kept
};
