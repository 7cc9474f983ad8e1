// SPDX-License-Identifier: MIT
#include "raster/fast/KeptWideShapes.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Whether the run end base + d, rounded as the stroke from x = 0 rounds it, gives the same
// pixel as the stroke moved by any whole x0 gives, moved back (bLowEnd: the end is a run's
// low end, which is rounded up; else a high end, rounded down).
// A run end base + d (base the x of an end point, a multiple of one half) computed for a
// segment starting at x = 0, and the same end for the segment moved by a whole x0: the
// rounding of x0 + base + d differs from that of base + d only in its last bits (by less
// than 2^-21 for any int x0), so ceil and floor move by exactly x0 when the end is more
// than 2^-19 from a whole number, or when d is a multiple of one half (both sums exact).
// Nearer a whole number n, only one side can go wrong: rounding never crosses n, which is
// a double itself, so a low end below n keeps its ceiling and a high end above n its floor.
// (An end exactly on n may be a sum just beside it rounded onto it, which a move can undo.)
bool MovesExactly(double base, double d, bool bLowEnd) {
    if (d * 2.0 == std::floor(d * 2.0) && std::abs(d) < 0x1p40) {
        return true;
    }
    const double v = base + d;
    const double n = std::nearbyint(v);
    if (std::abs(v - n) > 0x1p-19) {
        return true;
    }
    return bLowEnd ? v < n : v > n;
}

} // namespace

void CKeptWideShapes::MakePenCache(int nPenWidth) {
    if (m_caches.empty()) {
        m_caches.resize(MaxPenWidth + 1);
    }
    m_caches[std::size_t(nPenWidth)].shapes.resize(Side * Side);
}

// The rows a stroke reaches on the rows, as the reference finds them; each from the shape's
// run moved to the stroke, as long as the shape has every one of them.
bool CKeptWideShapes::DrawClipped(const CPixelRows& rows, int x0, int y0, int x1, int y1,
                                  std::uint32_t pixel) {
    int yFirst = 0, yLast = 0;
    if (!WideStrokeRows(rows, x0, y0, x1, y1, m_nPenWidth, yFirst, yLast)) {
        return true;
    }
    const CShape* pShape = Shape(std::int64_t(x1) - x0, std::int64_t(y1) - y0);
    if (pShape == nullptr || yFirst - std::int64_t(y0) < pShape->nFirstRow ||
        yLast - std::int64_t(y0) >= std::int64_t(pShape->nFirstRow) + pShape->nRows) {
        return false;
    }
    const CRun* pRun = Runs(*pShape) + (yFirst - std::int64_t(y0) - pShape->nFirstRow);
    for (int y = yFirst; y <= yLast; ++y, ++pRun) {
        std::int64_t lo = 0, hi = 0;
        RowColumns(*pRun, x0, lo, hi);
        FillStrokeRow(rows, y, lo, hi, pixel);
    }
    return true;
}

// The runs of the stroke from (0, 0) to (dx, dy), one per row from nFirstRow, as columns
// from the start point: each is the ceiling of the lowest run end and the floor of the
// highest, which for a stroke moved by whole pixels (x0, y0) are those of the moved stroke
// moved back, as long as every end moves exactly (MovesExactly; a row where one does not is
// marked, and drawn from the stroke's own doubles).
void CKeptWideShapes::Keep(CShape& shape, int dx, int dy) {
    CCache& cache = *m_pCache;
    const CWideStroke stroke(0, 0, dx, dy, m_nPenWidth);
    shape.nFirstRow = int(std::ceil(std::min(stroke.ay, stroke.by) - stroke.rBody));
    const int nLastRow = int(std::floor(std::max(stroke.ay, stroke.by) + stroke.rBody));
    shape.nRows = nLastRow - shape.nFirstRow + 1;
    shape.nStart = int(cache.runs.size());
    shape.nLeft = INT_MAX / 2;
    shape.nRight = INT_MIN / 2;
    shape.bMovesExactly = true;
    shape.bKept = true;
    for (int y = shape.nFirstRow; y <= nLastRow; ++y) {
        const CWideRowRuns runs = stroke.Row(y);
        double dLow = HUGE_VAL, dHigh = -HUGE_VAL;
        for (int i = 0; i < 3; ++i) {
            if (runs.lo[i] <= runs.hi[i]) {
                dLow = std::min(dLow, runs.Low(i));
                dHigh = std::max(dHigh, runs.High(i));
            }
        }
        // An empty row: lo above hi by more than any surface is wide.
        CRun run{INT_MAX / 2, INT_MIN / 2, true};
        if (dLow <= dHigh) {
            run.lo = int(std::ceil(dLow));
            run.hi = int(std::floor(dHigh));
        }
        // Only the ends that make the row's extremes count: moving the stroke moves every
        // end by less than 2^-21, which cannot bring an end further in past them.
        for (int i = 0; i < 3; ++i) {
            if (runs.lo[i] > runs.hi[i]) {
                continue;
            }
            if ((runs.Low(i) < dLow + 0x1p-18 && !MovesExactly(runs.base[i], runs.lo[i], true)) ||
                (runs.High(i) > dHigh - 0x1p-18 &&
                 !MovesExactly(runs.base[i], runs.hi[i], false))) {
                run.bMovesExactly = false;
            }
        }
        if (run.lo <= run.hi) {
            // A row that rounds differently once moved moves its ends by a pixel at most.
            const int nSlack = run.bMovesExactly ? 0 : 1;
            shape.nLeft = std::min(shape.nLeft, run.lo - nSlack);
            shape.nRight = std::max(shape.nRight, run.hi + nSlack);
        }
        if (!run.bMovesExactly) {
            shape.bMovesExactly = false;
            // Kept as doubles instead; lo indexes them.
            run.lo = int(cache.nearRows.size());
            cache.nearRows.push_back(runs);
        }
        cache.runs.push_back(run);
    }
}

// The pixels of the shape's rows that move exactly, for rows of the stride given, when there
// are few enough of them; none otherwise.
void CKeptWideShapes::MakeStamp(CShape& shape) {
    CCache& cache = *m_pCache;
    shape.bStamped = true;
    shape.nStampStart = int(cache.stamps.size());
    shape.nStampCount = 0;
    const CRun* pRun = Runs(shape);
    int nPixels = 0;
    for (int nRow = 0; nRow < shape.nRows; ++nRow) {
        if (pRun[nRow].bMovesExactly) {
            nPixels += std::max(pRun[nRow].hi - pRun[nRow].lo + 1, 0);
        }
    }
    if (nPixels == 0 || nPixels > StampMaxPixels) {
        return;
    }
    for (int nRow = 0; nRow < shape.nRows; ++nRow) {
        if (!pRun[nRow].bMovesExactly) {
            continue;
        }
        const std::ptrdiff_t nRowOffset = std::ptrdiff_t(shape.nFirstRow + nRow) * m_nStride;
        for (int x = pRun[nRow].lo; x <= pRun[nRow].hi; ++x) {
            cache.stamps.push_back(nRowOffset + x);
        }
    }
    PadStamp(cache.stamps, std::size_t(shape.nStampStart));
    shape.nStampCount = int(cache.stamps.size()) - shape.nStampStart;
}

// A shape wholly on the rows, row by row: all of it when it has no stamp, or the rows its
// stamp leaves out (bNearRowsOnly).
void CKeptWideShapes::FillRows(const CPixelRows& rows, const CShape& shape, int x0, std::int64_t sx,
                               std::int64_t sy, bool bNearRowsOnly, std::uint32_t pixel) const {
    const CRun* pRun = Runs(shape);
    // Column x0 of each row.
    std::uint32_t* pRow = rows.At(sx - x0, sy + shape.nFirstRow);
    for (int nRow = 0; nRow < shape.nRows; ++nRow, ++pRun, pRow += rows.nStride) {
        if (bNearRowsOnly && pRun->bMovesExactly) {
            continue;
        }
        std::int64_t lo = 0, hi = 0;
        RowColumns(*pRun, x0, lo, hi);
        for (std::int64_t x = lo; x <= hi; ++x) {
            pRow[x] = pixel;
        }
    }
}

// The columns of a kept row for the stroke starting at column x0: the row's integer run
// moved by x0, or, for a row whose run ends could round differently once moved, the
// stroke's own doubles moved by x0 exactly (x0 plus a multiple of one half) and rounded as
// every stroke rounds them. An empty row has lo above hi.
void CKeptWideShapes::RowColumns(const CRun& run, int x0, std::int64_t& lo,
                                 std::int64_t& hi) const {
    if (run.bMovesExactly) {
        lo = std::int64_t(x0) + run.lo;
        hi = std::int64_t(x0) + run.hi;
        return;
    }
    CWideRowRuns runs = m_pCache->nearRows[std::size_t(run.lo)];
    for (double& base : runs.base) {
        base += x0;
    }
    if (!runs.Columns(lo, hi)) {
        lo = 0;
        hi = -1;
    }
}
