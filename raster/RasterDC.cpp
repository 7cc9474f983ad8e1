// SPDX-License-Identifier: MIT
#include "raster/RasterDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// Exact intermediate products of coordinates anywhere in the int range (a difference of two
// ints needs 33 bits, a product of two differences 66).
using Int128 = __int128;

std::uint32_t ToPixel(COLORREF cr) {
    return (std::uint32_t(GetRValue(cr)) << 16) | (std::uint32_t(GetGValue(cr)) << 8) |
           GetBValue(cr);
}

// Floor and ceiling of a / b for b > 0, in 64 bits where the operands fit (a 128-bit
// division is a library call several times slower).
template <class Int> Int FloorDiv(Int a, Int b) {
    const Int q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class Int> Int CeilDiv(Int a, Int b) {
    const Int q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// The inner loop of every one-pixel line: nCount pixels from p, one step along the major
// axis each, and one along the minor axis whenever the error term reaches 0. Everything that
// does not change from pixel to pixel (colour, steps in memory, clipping) is decided by the
// caller, so the loop is a store, two adds and a compare. (Taking the minor step through a
// mask instead of the branch measured no faster: long lines are bound by their stores.)
inline void WalkLine(std::uint32_t* p, std::int64_t nCount, std::ptrdiff_t nMajorStep,
                     std::ptrdiff_t nMinorStep, std::int64_t nError, std::int64_t nTwoMinor,
                     std::int64_t nTwoMajor, std::uint32_t pixel) {
    for (; nCount > 0; --nCount) {
        *p = pixel;
        p += nMajorStep;
        nError += nTwoMinor;
        if (nError >= 0) {
            nError -= nTwoMajor;
            p += nMinorStep;
        }
    }
}

// Lines on the surface up to this many pixels long take each pixel's minor offset from a
// multiplication instead (StepLine).
constexpr int StepLineMaxLength = 1024;

// 2^40 / d rounded up, for d = 2 a, 0 < a <= StepLineMaxLength.
struct CLineReciprocals {
    std::uint64_t values[StepLineMaxLength + 1] = {};
    constexpr CLineReciprocals() {
        for (std::uint64_t a = 1; a <= StepLineMaxLength; ++a) {
            values[a] = ((std::uint64_t(1) << 40) + 2 * a - 1) / (2 * a);
        }
    }
};
constexpr CLineReciprocals LineReciprocals;

// The same pixels as WalkLine from the error term -nMajor - bias: step i takes the minor
// offset floor((2 i nMinor + nMajor - bias) / (2 nMajor)) (see below), here as the product of
// the numerator and the rounded-up reciprocal, shifted. Every numerator is below 2^22 and the
// reciprocal's excess below 2^11, so the product errs by less than 2^33 / 2^40 of a step:
// the quotients are exact. No pixel waits for the one before it, and no branch decides the
// minor step, which in a curve's short slanted lines was often mispredicted.
inline void StepLine(std::uint32_t* p, int nMajor, int nMinor, std::int64_t bias,
                     std::ptrdiff_t nMajorStep, std::ptrdiff_t nMinorStep, std::uint32_t pixel) {
    const std::uint64_t nReciprocal = LineReciprocals.values[nMajor];
    const std::uint64_t nStep = 2 * std::uint64_t(nMinor);
    std::uint64_t nNumerator = std::uint64_t(nMajor - bias);
    for (int i = 0; i < nMajor; ++i, p += nMajorStep, nNumerator += nStep) {
        p[std::ptrdiff_t((nNumerator * nReciprocal) >> 40) * nMinorStep] = pixel;
    }
}

// The pixels of a one-pixel line, as the Windows GDI draws them: step i of the major axis
// (0 <= i < major length, so the end point is left out) takes the minor offset
// i * minor / major rounded to the nearest pixel, a half going to the smaller coordinate.
// In integers: q(i) = floor((2 i minor + major - bias) / (2 major)), with bias 1 when the
// minor coordinate grows along the line and 0 when it shrinks. The reference pictures pin
// this down in every octant.
constexpr std::int64_t TieBias(bool bMinorGrows) {
    return bMinorGrows ? 1 : 0;
}

// The box of nCount > 0 points, right and bottom included.
CRect BoxOfPoints(const CPoint* pPoints, std::size_t nCount) {
    CRect box{pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
    for (std::size_t i = 1; i < nCount; ++i) {
        box = {std::min(box.left, pPoints[i].x), std::min(box.top, pPoints[i].y),
               std::max(box.right, pPoints[i].x), std::max(box.bottom, pPoints[i].y)};
    }
    return box;
}

// Calls put(x, y) for each pixel of the one-pixel line from (0, 0) to (dx, dy) in order, its
// end left out, by the rounding rule above (WalkLine's and StepLine's pixels): q(i) from its
// numerator, which grows by 2 minor < 2 major a step.
template <class Put> void ForEachLinePixel(std::int64_t dx, std::int64_t dy, Put put) {
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t da = bXMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t db = bXMajor ? std::abs(dy) : std::abs(dx);
    const std::int64_t sa = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const std::int64_t sb = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    std::int64_t nNumerator = da - TieBias(sb > 0); // in [0, 2 da)
    std::int64_t b = 0;
    for (std::int64_t a = 0; a != sa * da; a += sa) {
        put(bXMajor ? a : b, bXMajor ? b : a);
        nNumerator += 2 * db;
        if (nNumerator >= 2 * da) {
            nNumerator -= 2 * da;
            b += sb;
        }
    }
}

// Qt's drawing (AVX code that does not clear up after itself) can leave the upper halves of
// the vector registers dirty, and then every SSE instruction of the surface, built for
// baseline x86-64, pays for merging them: a deep curve painted in the window took twice as
// long as the same paint in a process where Qt had not drawn. vzeroupper marks them clean;
// the surface calls it when a paint begins (Erase, and a surface made over a window's image).
void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool bHasAvx = __builtin_cpu_supports("avx");
    if (bHasAvx) {
        __asm__ volatile("vzeroupper");
    }
#endif
}

} // namespace

thread_local std::vector<CRasterDC::CWideCache> CRasterDC::s_wideCaches;

int CRasterDC::PaddedStride(int nWidth) {
    constexpr std::int64_t LinePixels = 16; // a 64-byte cache line
    std::int64_t nLines = (std::int64_t(std::max(nWidth, 0)) + LinePixels - 1) / LinePixels;
    nLines += nLines % 2 == 0 ? 1 : 0;
    return nWidth > 0 && nLines * LinePixels <= INT_MAX ? int(nLines * LinePixels)
                                                        : std::max(nWidth, 0);
}

CRasterDC::CRasterDC(int nWidth, int nHeight, COLORREF crErase)
    : m_ownBuffer(std::size_t(PaddedStride(nWidth)) * std::size_t(std::max(nHeight, 0)))
    , m_pBits(m_ownBuffer.data())
    , m_nWidth(nHeight > 0 ? std::max(nWidth, 0) : 0)
    , m_nHeight(nWidth > 0 ? std::max(nHeight, 0) : 0)
    , m_nStride(PaddedStride(nWidth)) {
    BuildShortLines();
    Erase(crErase);
}

CRasterDC::CRasterDC(std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels)
    : m_pBits(pBits)
    , m_nWidth(pBits != nullptr ? std::clamp(nWidth, 0, std::max(nStridePixels, 0)) : 0)
    , m_nHeight(pBits != nullptr ? std::max(nHeight, 0) : 0)
    , m_nStride(std::max(nStridePixels, 0)) {
    ClearUpperVectorState();
    BuildShortLines();
}

// Every line of up to ShortReach pixels each way, by the same rounding rule as WalkLine.
void CRasterDC::BuildShortLines() {
    for (int dy = -ShortReach; dy <= ShortReach; ++dy) {
        for (int dx = -ShortReach; dx <= ShortReach; ++dx) {
            CShortLine& line =
                m_shortLines[std::size_t((dy + ShortReach) * ShortSide + dx + ShortReach)];
            line = CShortLine{{0, 0, 0}, dx == 0 && dy == 0};
            std::size_t i = 0;
            ForEachLinePixel(dx, dy, [&](std::int64_t x, std::int64_t y) {
                line.offsets[i++] = std::ptrdiff_t(y) * m_nStride + x;
            });
        }
    }
}

CPen CRasterDC::SelectObject(const CPen& pen) {
    m_penPixel = ToPixel(pen.crColor);
    m_nPenWidth = std::max(pen.nWidth, 1);
    m_pWideCache = nullptr;
    if (m_nPenWidth > 1 && m_nPenWidth <= WideCacheMaxWidth) {
        if (s_wideCaches.empty()) {
            s_wideCaches.resize(WideCacheMaxWidth + 1);
        }
        m_pWideCache = &s_wideCaches[std::size_t(m_nPenWidth)];
        if (m_pWideCache->shapes.empty()) {
            m_pWideCache->shapes.resize(WideCacheSide * WideCacheSide);
        }
    }
    // Field by field: a curve builds the pen it selects field by field just before, and one
    // wide load of it would wait for those stores to reach the cache.
    const CPen previous = m_pen;
    m_pen.nWidth = pen.nWidth;
    m_pen.crColor = pen.crColor;
    return previous;
}

CBrush CRasterDC::SelectObject(const CBrush& brush) {
    m_brushPixel = ToPixel(brush.crColor);
    return std::exchange(m_brush, brush);
}

int CRasterDC::SetPolyFillMode(int nMode) {
    return std::exchange(m_nPolyFillMode, nMode);
}

void CRasterDC::MoveTo(int x, int y) {
    m_ptCurrent = {x, y};
}

void CRasterDC::LineTo(int x, int y) {
    DrawLine(m_ptCurrent.x, m_ptCurrent.y, x, y);
    m_ptCurrent = {x, y};
}

// The wide strokes of a curve: a kept shape wholly on the surface. Setup: the shape from the
// table by (dx, dy) and one box test, in integers. Loop: the stores of its stamp (then any row
// that rounds where it lies), or its rows' runs when it has none. False, having drawn
// nothing, for any other stroke.
[[gnu::always_inline]] inline bool CRasterDC::WideLineFromRuns(int x0, int y0, int x1, int y1) {
    CWideShape* pShape = WideShape(std::int64_t(x1) - x0, std::int64_t(y1) - y0);
    if (pShape == nullptr) {
        return false;
    }
    const CWideShape& shape = *pShape;
    const std::int64_t sx = std::int64_t(x0) - m_ptOrigin.x, sy = std::int64_t(y0) - m_ptOrigin.y;
    if (!HoldsBox(sx + shape.nLeft, sy + shape.nFirstRow, sx + shape.nRight,
                  sy + shape.nFirstRow + shape.nRows - 1)) {
        return false;
    }
    const CWideCache& cache = *m_pWideCache;
    if (cache.nStampStride != m_nStride || shape.nStampGeneration != cache.nStampGeneration) {
        MakeWideStamp(*pShape);
    }
    const int nCount = shape.nStampCount;
    if (nCount == 0) {
        FillWideRows(shape, x0, sx, sy, false);
        return true;
    }
    StoreStamp(m_pBits + sy * m_nStride + sx, cache.stamps.data() + shape.nStampStart,
               std::size_t(nCount), m_penPixel);
    if (!shape.bMovesExactly) {
        FillWideRows(shape, x0, sx, sy, true);
    }
    return true;
}

[[gnu::always_inline]] inline void CRasterDC::DrawLine(int x0, int y0, int x1, int y1) {
    // The short lines of a deep curve land here millions of times a paint, so this is only
    // their path, which needs no call and few registers; the others go on in DrawOtherLine.
    // When both ends are on the surface, so is every pixel between them: the clip test is
    // four unsigned compares, and the differences cannot overflow. The colour was converted
    // when the pen was selected, and the pixels of lines of up to three pixels each way were
    // tabled with the surface: three stores, no loop to mispredict.
    const std::int64_t sx0 = std::int64_t(x0) - m_ptOrigin.x, sy0 = std::int64_t(y0) - m_ptOrigin.y;
    const std::int64_t sx1 = std::int64_t(x1) - m_ptOrigin.x, sy1 = std::int64_t(y1) - m_ptOrigin.y;
    const std::uint64_t nWidth = unsigned(m_nWidth), nHeight = unsigned(m_nHeight);
    const unsigned ix = unsigned(sx1 - sx0 + ShortReach), iy = unsigned(sy1 - sy0 + ShortReach);
    if (m_nPenWidth > 1 || std::uint64_t(sx0) >= nWidth || std::uint64_t(sx1) >= nWidth ||
        std::uint64_t(sy0) >= nHeight || std::uint64_t(sy1) >= nHeight ||
        ix >= unsigned(ShortSide) || iy >= unsigned(ShortSide)) {
        // One-pixel lines wholly beside the surface (most of a zoomed picture's) end here.
        if (m_nPenWidth > 1 ||
            !((sx0 < 0 && sx1 < 0) || (sy0 < 0 && sy1 < 0) ||
              (sx0 >= m_nWidth && sx1 >= m_nWidth) || (sy0 >= m_nHeight && sy1 >= m_nHeight))) {
            DrawOtherLine(x0, y0, x1, y1);
        }
        return;
    }
    const CShortLine& line = m_shortLines[iy * ShortSide + ix];
    if (!line.bEmpty) {
        std::uint32_t* p = m_pBits + std::ptrdiff_t(sy0) * m_nStride + sx0;
        const std::uint32_t pixel = m_penPixel;
        p[line.offsets[0]] = pixel;
        p[line.offsets[1]] = pixel;
        p[line.offsets[2]] = pixel;
    }
}

// Every line but a short one-pixel line on the surface: wide lines, longer lines on the
// surface (StepLine or WalkLine straight into the rows), and lines reaching off it.
[[gnu::noinline]] void CRasterDC::DrawOtherLine(int x0, int y0, int x1, int y1) {
    if (m_nPenWidth > 1) {
        if (!WideLineFromRuns(x0, y0, x1, y1)) {
            WideLine(x0, y0, x1, y1);
        }
        return;
    }
    const std::int64_t sx0 = std::int64_t(x0) - m_ptOrigin.x, sy0 = std::int64_t(y0) - m_ptOrigin.y;
    const std::int64_t sx1 = std::int64_t(x1) - m_ptOrigin.x, sy1 = std::int64_t(y1) - m_ptOrigin.y;
    const std::uint64_t nWidth = unsigned(m_nWidth), nHeight = unsigned(m_nHeight);
    if (std::uint64_t(sx0) < nWidth && std::uint64_t(sx1) < nWidth &&
        std::uint64_t(sy0) < nHeight && std::uint64_t(sy1) < nHeight) {
        const int dx = int(sx1 - sx0), dy = int(sy1 - sy0);
        std::uint32_t* p = m_pBits + std::ptrdiff_t(sy0) * m_nStride + sx0;
        const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
        const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
        const std::ptrdiff_t yStep = dy < 0 ? -std::ptrdiff_t(m_nStride) : m_nStride;
        if (std::max(adx, ady) <= StepLineMaxLength) {
            if (adx >= ady) {
                StepLine(p, int(adx), int(ady), TieBias(dy > 0), xStep, yStep, m_penPixel);
            } else {
                StepLine(p, int(ady), int(adx), TieBias(dx > 0), yStep, xStep, m_penPixel);
            }
            return;
        }
        if (adx >= ady) {
            WalkLine(p, adx, xStep, yStep, -adx - TieBias(dy > 0), 2 * ady, 2 * adx, m_penPixel);
        } else {
            WalkLine(p, ady, yStep, xStep, -ady - TieBias(dx > 0), 2 * adx, 2 * ady, m_penPixel);
        }
        return;
    }
    ThinLineClipped(sx0, sy0, sx1, sy1);
}

namespace {

// A coordinate of the drawing moved onto the surface, held inside the int range.
int MoveToSurface(int v, int nOrigin) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) - nOrigin, INT_MIN, INT_MAX));
}

} // namespace

// A one-pixel line with an end off the surface. Setup: the range of steps whose pixel is on
// the surface is found exactly from the rounding rule (the major coordinate bounds it
// directly; the minor offset never decreases, so its bounds are two divisions), and the
// error term is set up at the first visible step. Loop: the same WalkLine, over the visible
// steps only, so a line from -2e9 to 2e9 costs what its visible part costs.
void CRasterDC::ThinLineClipped(std::int64_t x0, std::int64_t y0, std::int64_t x1,
                                std::int64_t y1) {
    const std::int64_t dx = x1 - x0, dy = y1 - y0;
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t a0 = bXMajor ? x0 : y0, b0 = bXMajor ? y0 : x0;
    const std::int64_t da = bXMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t db = bXMajor ? std::abs(dy) : std::abs(dx);
    const int sa = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t aLimit = bXMajor ? m_nWidth : m_nHeight;
    const std::int64_t bLimit = bXMajor ? m_nHeight : m_nWidth;
    if (da == 0 || aLimit == 0 || bLimit == 0) {
        return;
    }
    const std::int64_t bias = TieBias(sb > 0);

    std::int64_t iFirst = 0, iLast = da - 1;
    if (sa > 0) {
        iFirst = std::max(iFirst, -a0);
        iLast = std::min(iLast, aLimit - 1 - a0);
    } else {
        iFirst = std::max(iFirst, a0 - (aLimit - 1));
        iLast = std::min(iLast, a0);
    }
    // The smallest step whose minor offset is at least q, or da when none is.
    const auto firstStepReaching = [&](std::int64_t q) -> std::int64_t {
        if (q <= 0) {
            return 0;
        }
        if (db == 0) {
            return da;
        }
        const Int128 i = CeilDiv(Int128(2) * q * da - da + bias, Int128(2) * db);
        return i > da ? da : std::int64_t(i);
    };
    const std::int64_t qLow = sb > 0 ? -b0 : b0 - (bLimit - 1);
    const std::int64_t qHigh = sb > 0 ? bLimit - 1 - b0 : b0;
    iFirst = std::max(iFirst, firstStepReaching(qLow));
    iLast = std::min(iLast, firstStepReaching(qHigh + 1) - 1);
    if (iFirst > iLast) {
        return;
    }

    const Int128 num = Int128(2) * iFirst * db + da - bias;
    const std::int64_t q = std::int64_t(num / (2 * da));
    const std::int64_t nError = std::int64_t(num - Int128(q) * (2 * da)) - 2 * da;
    const std::int64_t a = a0 + sa * iFirst, b = b0 + sb * q;
    const std::int64_t x = bXMajor ? a : b, y = bXMajor ? b : a;
    const std::ptrdiff_t xStep = bXMajor ? sa : sb;
    const std::ptrdiff_t yStep = std::ptrdiff_t(bXMajor ? sb : sa) * m_nStride;
    WalkLine(m_pBits + y * m_nStride + x, iLast - iFirst + 1, bXMajor ? xStep : yStep,
             bXMajor ? yStep : xStep, nError, 2 * db, 2 * da, m_penPixel);
}

// A kept shape wholly on the surface, row by row: all of it when it has no stamp, or the
// rows its stamp leaves out (bNearRowsOnly).
void CRasterDC::FillWideRows(const CWideShape& shape, int x0, std::int64_t sx, std::int64_t sy,
                             bool bNearRowsOnly) {
    const std::uint32_t pixel = m_penPixel;
    const CWideRun* pRun = m_pWideCache->runs.data() + shape.nStart;
    // Column x0 of each row.
    std::uint32_t* pRow = m_pBits + (sy + shape.nFirstRow) * m_nStride + sx - x0;
    for (int nRow = 0; nRow < shape.nRows; ++nRow, ++pRun, pRow += m_nStride) {
        if (bNearRowsOnly && pRun->bMovesExactly) {
            continue;
        }
        std::int64_t lo = 0, hi = 0;
        KeptRowColumns(*pRun, x0, lo, hi);
        for (std::int64_t x = lo; x <= hi; ++x) {
            pRow[x] = pixel;
        }
    }
}

// The pixels of the shape's rows that move exactly, for surfaces of the cache's stamp
// stride, when there are few enough of them; none otherwise.
void CRasterDC::MakeWideStamp(CWideShape& shape) {
    CWideCache& cache = *m_pWideCache;
    if (cache.nStampStride != m_nStride) {
        // Surfaces of another stride drew last: their stamps do not fit this one's rows.
        cache.stamps.clear();
        cache.nStampStride = m_nStride;
        ++cache.nStampGeneration;
    }
    shape.nStampGeneration = cache.nStampGeneration;
    shape.nStampStart = int(cache.stamps.size());
    shape.nStampCount = 0;
    const CWideRun* pRun = cache.runs.data() + shape.nStart;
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

// The columns of a kept row for the stroke starting at column x0: the row's integer run
// moved by x0, or, for a row whose run ends could round differently once moved, the
// stroke's own doubles moved by x0 exactly (x0 plus a multiple of one half) and rounded as
// every stroke rounds them. An empty row has lo above hi.
void CRasterDC::KeptRowColumns(const CWideRun& run, int x0, std::int64_t& lo,
                               std::int64_t& hi) const {
    if (run.bMovesExactly) {
        lo = std::int64_t(x0) + run.lo;
        hi = std::int64_t(x0) + run.hi;
        return;
    }
    CWideRowRuns runs = m_pWideCache->nearRows[std::size_t(run.lo)];
    for (double& base : runs.base) {
        base += x0;
    }
    if (!runs.Columns(lo, hi)) {
        lo = 0;
        hi = -1;
    }
}

// A pen wider than one pixel: the segment with round ends (joins come out round from the
// ends of neighbouring segments). Setup: the rows the stroke can reach, clipped to the
// surface; even widths are centred half a pixel up and left, as the Windows GDI centres
// them. Loop: per row, the run of CWideStroke::Row clipped and filled straight into the row.
// A curve draws thousands of short strokes with one pen and a few distinct (dx, dy): their
// runs, relative to the start point, come from WideShape, computed once per shape.
void CRasterDC::WideLine(int x0, int y0, int x1, int y1) {
    if ((x0 == x1 && y0 == y1) || m_nWidth == 0 || m_nHeight == 0) {
        return;
    }
    const double rBody = m_nPenWidth * 0.5 + WideBodyGrowth;
    const double offset = m_nPenWidth % 2 == 0 ? 0.5 : 0.0;
    const double ax = x0 - offset, ay = y0 - offset, bx = x1 - offset, by = y1 - offset;
    // The surface's first and last pixels, in the drawing's coordinates.
    const std::int64_t xFirst = m_ptOrigin.x, xLast = xFirst + m_nWidth - 1;
    const std::int64_t yTop = m_ptOrigin.y, yBottom = yTop + m_nHeight - 1;
    const double top = std::max(std::min(ay, by) - rBody, double(yTop));
    const double bottom = std::min(std::max(ay, by) + rBody, double(yBottom));
    const double left = std::min(ax, bx) - rBody, right = std::max(ax, bx) + rBody;
    if (top > bottom || right < double(xFirst) || left > double(xLast)) {
        return;
    }
    const int yFirst = int(std::ceil(top)), yLast = int(std::floor(bottom));
    // One row the way every row was drawn before runs were kept: from the stroke's doubles.
    std::optional<CWideStroke> stroke;
    const auto fillRowFromStroke = [&](int y) {
        if (!stroke) {
            stroke.emplace(x0, y0, x1, y1, m_nPenWidth);
        }
        std::int64_t lo = 0, hi = 0;
        if (stroke->Row(y).Columns(lo, hi)) {
            FillRowClipped(y, lo, hi);
        }
    };

    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    if (const CWideShape* pShape = WideShape(dx, dy);
        pShape != nullptr && yFirst - std::int64_t(y0) >= pShape->nFirstRow &&
        yLast - std::int64_t(y0) < std::int64_t(pShape->nFirstRow) + pShape->nRows) {
        const CWideRun* pRun = m_pWideCache->runs.data() + pShape->nStart +
                               (yFirst - std::int64_t(y0) - pShape->nFirstRow);
        for (int y = yFirst; y <= yLast; ++y, ++pRun) {
            std::int64_t lo = 0, hi = 0;
            KeptRowColumns(*pRun, x0, lo, hi);
            FillRowClipped(y, lo, hi);
        }
        return;
    }
    for (int y = yFirst; y <= yLast; ++y) {
        fillRowFromStroke(y);
    }
}

// Row y of the drawing from column lo to column hi, what of it is on the surface, in the pen.
void CRasterDC::FillRowClipped(int y, std::int64_t lo, std::int64_t hi) {
    const std::int64_t xFirst = m_ptOrigin.x;
    lo = std::max(lo, xFirst);
    hi = std::min(hi, xFirst + m_nWidth - 1);
    if (lo <= hi) {
        std::uint32_t* pRow = m_pBits + (std::int64_t(y) - m_ptOrigin.y) * m_nStride - xFirst;
        std::fill(pRow + lo, pRow + hi + 1, m_penPixel);
    }
}

// The runs of a stroke from (0, 0) to (dx, dy) in the selected pen, one per row from
// nFirstRow, as columns from the start point: each is the ceiling of the lowest run end and
// the floor of the highest, which for a stroke moved by whole pixels (x0, y0) are those of
// the moved stroke moved back, as long as every end moves exactly (MovesExactly; a row where
// one does not is marked, and drawn from the stroke itself). Null when the shape is not
// kept: a pen too wide or a segment too long.
CRasterDC::CWideShape* CRasterDC::WideShape(std::int64_t dx, std::int64_t dy) {
    // A stroke of no length draws nothing (WideLine), and has no shape.
    if (m_pWideCache == nullptr || std::uint64_t(dx + WideCacheReach) >= WideCacheSide ||
        std::uint64_t(dy + WideCacheReach) >= WideCacheSide || (dx == 0 && dy == 0)) {
        return nullptr;
    }
    CWideShape& shape =
        m_pWideCache
            ->shapes[std::size_t((dy + WideCacheReach) * WideCacheSide + (dx + WideCacheReach))];
    if (shape.nState == CWideShape::Unknown) {
        KeepWideShape(shape, *m_pWideCache, int(dx), int(dy));
    }
    return &shape;
}

void CRasterDC::KeepWideShape(CWideShape& shape, CWideCache& cache, int dx, int dy) const {
    const CWideStroke stroke(0, 0, dx, dy, m_nPenWidth);
    shape.nFirstRow = int(std::ceil(std::min(stroke.ay, stroke.by) - stroke.rBody));
    const int nLastRow = int(std::floor(std::max(stroke.ay, stroke.by) + stroke.rBody));
    shape.nRows = nLastRow - shape.nFirstRow + 1;
    shape.nStart = int(cache.runs.size());
    shape.nLeft = INT_MAX / 2;
    shape.nRight = INT_MIN / 2;
    shape.bMovesExactly = true;
    shape.nState = CWideShape::Kept;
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
        CWideRun run{INT_MAX / 2, INT_MIN / 2, true};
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

void CRasterDC::Polyline(const CPoint* pPoints, int nCount) {
    if (pPoints == nullptr) {
        return;
    }
    for (int i = 1; i < nCount; ++i) {
        DrawLine(pPoints[i - 1].x, pPoints[i - 1].y, pPoints[i].x, pPoints[i].y);
    }
}

// Wide segments drawn together as a batch drawn before, from the pixels kept for it: all
// they cover together, as they share the pen and their order cannot matter. False, having
// drawn nothing, for a batch not kept (it is kept now, when it can be), one whose strokes
// round differently where they lie, or one reaching off the surface.
bool CRasterDC::MotifFromStamp(const CPoint* pEnds, int nSegments) {
    const int nPoints = 2 * nSegments;
    // A surface whose batches seldom come back stops keeping them.
    if (m_pWideCache == nullptr || nPoints > MotifMaxPoints ||
        m_nMotifsMade > 16 + m_nMotifsUsed / 4) {
        return false;
    }
    std::array<CMotif, 2>& motifs = m_motifs[std::size_t(m_nPenWidth)];
    CMotif* pMotif = nullptr;
    for (CMotif& motif : motifs) {
        bool bSame = motif.nPoints == nPoints;
        for (int i = 1; bSame && i < nPoints; ++i) {
            bSame = std::int64_t(pEnds[i].x) - pEnds[0].x == motif.relative[std::size_t(i)].x &&
                    std::int64_t(pEnds[i].y) - pEnds[0].y == motif.relative[std::size_t(i)].y;
        }
        if (bSame) {
            pMotif = &motif;
            break;
        }
    }
    std::uint8_t& nNext = m_nextMotif[std::size_t(m_nPenWidth)];
    if (pMotif == nullptr) {
        pMotif = &motifs[nNext];
        MakeMotif(*pMotif, pEnds, nSegments);
        ++m_nMotifsMade;
    } else {
        ++m_nMotifsUsed;
    }
    // The other one goes next.
    nNext = std::uint8_t(pMotif == &motifs[0] ? 1 : 0);
    const std::int64_t sx = std::int64_t(pEnds[0].x) - m_ptOrigin.x;
    const std::int64_t sy = std::int64_t(pEnds[0].y) - m_ptOrigin.y;
    if (!pMotif->bUsable || !HoldsBox(sx + pMotif->nLeft, sy + pMotif->nTop, sx + pMotif->nRight,
                                      sy + pMotif->nBottom)) {
        return false;
    }
    StoreStamp(m_pBits + sy * m_nStride + sx, pMotif->offsets.data(), pMotif->offsets.size(),
               m_penPixel);
    return true;
}

// The batch's key, and, when every stroke is a kept shape whose rows all move exactly (so
// that its pixels are its rows' runs wherever it lies), the union of those runs.
void CRasterDC::MakeMotif(CMotif& motif, const CPoint* pEnds, int nSegments) {
    const int nPoints = 2 * nSegments;
    motif.nPoints = nPoints;
    motif.bUsable = false;
    motif.offsets.clear();
    bool bNear = true;
    for (int i = 0; i < nPoints; ++i) {
        const std::int64_t dx = std::int64_t(pEnds[i].x) - pEnds[0].x;
        const std::int64_t dy = std::int64_t(pEnds[i].y) - pEnds[0].y;
        bNear = bNear && std::abs(dx) <= MotifMaxReach && std::abs(dy) <= MotifMaxReach;
        // Held in range: a batch too far apart is kept as unusable, and one that looks like
        // it after the clamp is only drawn stroke by stroke.
        motif.relative[std::size_t(i)] = {int(std::clamp<std::int64_t>(dx, INT_MIN, INT_MAX)),
                                          int(std::clamp<std::int64_t>(dy, INT_MIN, INT_MAX))};
    }
    if (!bNear) {
        return;
    }
    // Each stroke's shape; none for a stroke of no length, which draws nothing.
    std::array<const CWideShape*, MotifMaxPoints / 2> shapes{};
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < nSegments; ++i) {
        const CPoint from = motif.relative[std::size_t(2 * i)];
        const CPoint to = motif.relative[std::size_t(2 * i + 1)];
        if (from == to) {
            continue;
        }
        const CWideShape* pShape = WideShape(to.x - from.x, to.y - from.y);
        if (pShape == nullptr || !pShape->bMovesExactly) {
            return;
        }
        shapes[std::size_t(i)] = pShape;
        left = std::min(left, from.x + pShape->nLeft);
        right = std::max(right, from.x + pShape->nRight);
        top = std::min(top, from.y + pShape->nFirstRow);
        bottom = std::max(bottom, from.y + pShape->nFirstRow + pShape->nRows - 1);
    }
    if (left > right || top > bottom) {
        return;
    }
    const int nColumns = right - left + 1;
    std::vector<bool> covered(std::size_t(nColumns) * std::size_t(bottom - top + 1));
    for (int i = 0; i < nSegments; ++i) {
        const CWideShape* pShape = shapes[std::size_t(i)];
        if (pShape == nullptr) {
            continue;
        }
        const CPoint from = motif.relative[std::size_t(2 * i)];
        const CWideRun* pRun = m_pWideCache->runs.data() + pShape->nStart;
        for (int nRow = 0; nRow < pShape->nRows; ++nRow, ++pRun) {
            const int y = from.y + pShape->nFirstRow + nRow - top;
            for (int x = from.x + pRun->lo - left; x <= from.x + pRun->hi - left; ++x) {
                covered[std::size_t(y) * std::size_t(nColumns) + std::size_t(x)] = true;
            }
        }
    }
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (covered[std::size_t(y - top) * std::size_t(nColumns) + std::size_t(x - left)]) {
                motif.offsets.push_back(std::ptrdiff_t(y) * m_nStride + x);
            }
        }
    }
    if (motif.offsets.empty()) {
        return;
    }
    PadStamp(motif.offsets);
    motif.nLeft = left;
    motif.nTop = top;
    motif.nRight = right;
    motif.nBottom = bottom;
    motif.bUsable = true;
}

void CRasterDC::DrawSegments(const CPoint* pEnds, int nSegments) {
    if (pEnds == nullptr || nSegments <= 0) {
        return;
    }
    const CPoint* pEnd = pEnds + 2 * std::ptrdiff_t(nSegments);
    if (m_nPenWidth > 1 && MotifFromStamp(pEnds, nSegments)) {
        m_ptCurrent = pEnd[-1];
        return;
    }
    if (m_nPenWidth > 1) {
        for (const CPoint* p = pEnds; p != pEnd; p += 2) {
            if (!WideLineFromRuns(p[0].x, p[0].y, p[1].x, p[1].y)) {
                WideLine(p[0].x, p[0].y, p[1].x, p[1].y);
            }
        }
    } else {
        for (const CPoint* p = pEnds; p != pEnd; p += 2) {
            DrawLine(p[0].x, p[0].y, p[1].x, p[1].y);
        }
    }
    m_ptCurrent = pEnd[-1];
}

// A figure in a one-pixel pen: nothing when the box of its ends lies beside the surface; once
// it has come back wholly on the surface, its kept pixels, a run of stores instead of a line
// setup and a loop that can end anywhere for each segment; else its segments.
void CRasterDC::DrawFigure(CSegmentFigure& figure, int x, int y) {
    const std::size_t nEnds = figure.ends.size() & ~std::size_t(1);
    if (m_nPenWidth > 1 || nEnds == 0) {
        CDC::DrawFigure(figure, x, y);
        return;
    }
    if (!figure.bMeasured) {
        figure.rcBox = BoxOfPoints(figure.ends.data(), nEnds);
        figure.bMeasured = true;
    }
    const std::int64_t sx = std::int64_t(x) - m_ptOrigin.x, sy = std::int64_t(y) - m_ptOrigin.y;
    const std::int64_t left = sx + figure.rcBox.left, right = sx + figure.rcBox.right;
    const std::int64_t top = sy + figure.rcBox.top, bottom = sy + figure.rcBox.bottom;
    const bool bBeside = right < 0 || left >= m_nWidth || bottom < 0 || top >= m_nHeight;
    if (HoldsBox(left, top, right, bottom) && KeepFigurePixels(figure)) {
        StoreStamp(m_pBits + top * m_nStride + left, figure.pixels.data(), figure.pixels.size(),
                   m_penPixel);
    } else if (!bBeside) {
        for (std::size_t i = 0; i < nEnds; i += 2) {
            const CPoint& a = figure.ends[i];
            const CPoint& b = figure.ends[i + 1];
            DrawLine(MoveBy(a.x, x), MoveBy(a.y, y), MoveBy(b.x, x), MoveBy(b.y, y));
        }
    }
    const CPoint& last = figure.ends[nEnds - 1];
    m_ptCurrent = {MoveBy(last.x, x), MoveBy(last.y, y)};
}

// Whether the figure's pixels are kept for surfaces of this stride, making them the second
// time it is drawn on one: a figure that never comes back costs nothing more than its lines.
bool CRasterDC::KeepFigurePixels(CSegmentFigure& figure) const {
    if (figure.nStride != m_nStride) {
        figure.nStride = m_nStride;
        figure.nDrawn = 0;
        figure.pixels.clear();
    }
    if (!figure.pixels.empty()) {
        return true;
    }
    if (figure.nDrawn > 1 || ++figure.nDrawn < 2) {
        return false;
    }
    // Its segments' pixels in order, as offsets from its box's top left pixel; a pixel two of
    // them share is stored twice. None for a figure too large to be worth keeping, or one
    // without a pixel.
    const std::size_t nEnds = figure.ends.size() & ~std::size_t(1);
    std::int64_t nPixels = 0;
    for (std::size_t i = 0; i < nEnds; i += 2) {
        const CPoint& a = figure.ends[i];
        const CPoint& b = figure.ends[i + 1];
        nPixels += std::max(std::abs(std::int64_t(b.x) - a.x), std::abs(std::int64_t(b.y) - a.y));
    }
    const std::int64_t nSpan =
        (std::int64_t(figure.rcBox.bottom) - figure.rcBox.top + 1) * m_nStride;
    if (nPixels == 0 || nPixels > FigureMaxPixels || nSpan > INT32_MAX) {
        return false;
    }
    figure.pixels.reserve(std::size_t(nPixels) + StampGroup);
    for (std::size_t i = 0; i < nEnds; i += 2) {
        const CPoint& a = figure.ends[i];
        const CPoint& b = figure.ends[i + 1];
        const std::int64_t nStart = (std::int64_t(a.y) - figure.rcBox.top) * m_nStride +
                                    (std::int64_t(a.x) - figure.rcBox.left);
        ForEachLinePixel(std::int64_t(b.x) - a.x, std::int64_t(b.y) - a.y,
                         [&](std::int64_t dx, std::int64_t dy) {
                             figure.pixels.push_back(std::int32_t(nStart + dy * m_nStride + dx));
                         });
    }
    PadStamp(figure.pixels);
    return true;
}

// A small polygon in a one-pixel pen, well inside the surface, from the pixels kept for its
// shape: its fill, then its outline. False, having drawn nothing, for any other polygon, and
// for a shape not kept (yet).
bool CRasterDC::PolygonFromStamp(const CPoint* pPoints, int nCount) {
    constexpr int Reach = CPolygonStamps::MaxReach;
    const std::int64_t sx = std::int64_t(pPoints[0].x) - m_ptOrigin.x;
    const std::int64_t sy = std::int64_t(pPoints[0].y) - m_ptOrigin.y;
    if (m_nPenWidth > 1 || sx < Reach || sx >= m_nWidth - Reach || sy < Reach ||
        sy >= m_nHeight - Reach) {
        return false;
    }
    CPolygonStamps::CShape shape;
    if (!shape.Set(pPoints, nCount, m_nPolyFillMode)) {
        return false;
    }
    if (m_pPolygonStamps == nullptr) {
        m_pPolygonStamps = std::make_unique<CPolygonStamps>();
    } else if (!m_pPolygonStamps->Pays()) {
        return false;
    }
    const CPolygonStamps::CStamp* pStamp = m_pPolygonStamps->Find(
        shape, [&](CPolygonStamps::CStamp& stamp) { MakePolygonStamp(pPoints, nCount, stamp); });
    if (pStamp == nullptr) {
        return false;
    }
    std::uint32_t* p = m_pBits + sy * m_nStride + sx;
    StoreStamp(p, pStamp->fill.data(), pStamp->fill.size(), m_brushPixel);
    StoreStamp(p, pStamp->outline.data(), pStamp->outline.size(), m_penPixel);
    return true;
}

// The polygon drawn on a surface of its own, around its first point, as Polygon draws it
// (the fill's pixels and the outline's told apart by their values), read back as offsets
// in this surface's rows.
void CRasterDC::MakePolygonStamp(const CPoint* pPoints, int nCount,
                                 CPolygonStamps::CStamp& stamp) const {
    // The polygon's box, from its first point.
    const CRect box = BoxOfPoints(pPoints, std::size_t(nCount));
    const int left = box.left - pPoints[0].x, top = box.top - pPoints[0].y;
    const int right = box.right - pPoints[0].x, bottom = box.bottom - pPoints[0].y;
    constexpr std::uint32_t Fill = 1, Outline = 2;
    CRasterDC scratch(right - left + 1, bottom - top + 1, 0);
    scratch.m_brushPixel = Fill;
    scratch.m_penPixel = Outline;
    scratch.m_nPolyFillMode = m_nPolyFillMode;
    std::vector<CPoint> points(pPoints, pPoints + nCount);
    for (CPoint& pt : points) {
        pt = {pt.x - pPoints[0].x - left, pt.y - pPoints[0].y - top};
    }
    scratch.FillPolygon(points.data(), nCount);
    for (int i = 0; i < nCount; ++i) {
        const CPoint& to = points[std::size_t(i + 1 == nCount ? 0 : i + 1)];
        scratch.DrawLine(points[std::size_t(i)].x, points[std::size_t(i)].y, to.x, to.y);
    }
    for (int y = 0; y < scratch.m_nHeight; ++y) {
        for (int x = 0; x < scratch.m_nWidth; ++x) {
            const std::uint32_t pixel = scratch.m_pBits[std::ptrdiff_t(y) * scratch.m_nStride + x];
            if (pixel != 0) {
                const std::ptrdiff_t nOffset =
                    std::ptrdiff_t(y + top) * m_nStride + std::ptrdiff_t(x + left);
                (pixel == Fill ? stamp.fill : stamp.outline).push_back(nOffset);
            }
        }
    }
}

void CRasterDC::Polygon(const CPoint* pPoints, int nCount) {
    if (pPoints == nullptr || nCount < 2 || PolygonFromStamp(pPoints, nCount)) {
        return;
    }
    if (m_ptOrigin == CPoint{}) {
        FillPolygon(pPoints, nCount);
    } else {
        // A point so far out that the move leaves the int range is held at its edge: that
        // far from the surface, it can no longer change which pixels are filled.
        m_movedPoints.resize(std::size_t(nCount));
        for (int i = 0; i < nCount; ++i) {
            m_movedPoints[std::size_t(i)] = {MoveToSurface(pPoints[i].x, m_ptOrigin.x),
                                             MoveToSurface(pPoints[i].y, m_ptOrigin.y)};
        }
        FillPolygon(m_movedPoints.data(), nCount);
    }
    for (int i = 0; i < nCount; ++i) {
        const CPoint& to = pPoints[i + 1 == nCount ? 0 : i + 1];
        DrawLine(pPoints[i].x, pPoints[i].y, to.x, to.y);
    }
}

namespace {

// A stable sort that costs what insertion sort costs on nearly sorted input (a curve's
// polygons: a handful of edges, an order that hardly changes from row to row) and never more
// than std::stable_sort's O(n log n) (a polygon of thousands of random points). Once the
// insertion sort has moved more than a few elements per element it hands over; both keep
// equal elements in their order, so the result is the same either way.
template <class T, class Less> void SortStably(std::vector<T>& items, Less less) {
    const std::size_t nBudget = 4 * items.size() + 16;
    std::size_t nMoves = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!less(items[i], items[i - 1])) {
            continue;
        }
        const T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
        nMoves += i - j;
        if (nMoves > nBudget) {
            std::stable_sort(items.begin(), items.end(), less);
            return;
        }
    }
}

} // namespace

// Scan conversion of the interior. A pixel is filled when its centre (the integer point) is
// inside, an edge owning the scanlines from its upper end down to, not including, its lower
// end and the columns from its crossing rightwards: left and top borders are in, right and
// bottom ones out, so polygons sharing an edge never overlap. Setup: each edge is clipped
// to the surface rows once and its crossing is set up exactly at its first row (one
// division, 128-bit only for huge coordinates). Loop: per row, the active edges step by
// integer quotient and remainder, and the runs between crossings are filled into the row.
void CRasterDC::FillPolygon(const CPoint* pPoints, int nCount) {
    if (m_nWidth == 0 || m_nHeight == 0 || FillSmallPolygon(pPoints, nCount)) {
        return;
    }
    m_edges.clear();
    for (int i = 0; i < nCount; ++i) {
        const CPoint& from = pPoints[i];
        const CPoint& to = pPoints[i + 1 == nCount ? 0 : i + 1];
        if (from.y == to.y) {
            continue;
        }
        const CPoint& upper = from.y < to.y ? from : to;
        const CPoint& lower = from.y < to.y ? to : from;
        const int yFirst = std::max(upper.y, 0), yEnd = std::min(lower.y, m_nHeight);
        if (yFirst >= yEnd) {
            continue;
        }
        CPolygonEdge edge;
        edge.nDy = std::int64_t(lower.y) - upper.y;
        const std::int64_t dx = std::int64_t(lower.x) - upper.x;
        edge.nStepQuotient = FloorDiv(dx, edge.nDy);
        edge.nStepRemainder = dx - edge.nStepQuotient * edge.nDy;
        // The crossing at yFirst is upper.x + rows * dx / nDy; rows * dx fits 64 bits unless
        // both are beyond 31 bits.
        const std::int64_t rows = std::int64_t(yFirst) - upper.y;
        std::int64_t nCeil = 0;
        if (rows == 0) {
            edge.nError = 0;
        } else if (rows < (std::int64_t(1) << 31) && std::abs(dx) < (std::int64_t(1) << 31)) {
            const std::int64_t offset = rows * dx;
            nCeil = CeilDiv(offset, edge.nDy);
            edge.nError = nCeil * edge.nDy - offset;
        } else {
            const Int128 offset = Int128(rows) * dx;
            nCeil = std::int64_t(CeilDiv(offset, Int128(edge.nDy)));
            edge.nError = std::int64_t(Int128(nCeil) * edge.nDy - offset);
        }
        edge.xCeil = upper.x + nCeil;
        edge.yFirst = yFirst;
        edge.yEnd = yEnd;
        edge.nDirection = from.y < to.y ? 1 : -1;
        m_edges.push_back(edge);
    }
    if (m_edges.empty()) {
        return;
    }
    SortStably(m_edges,
               [](const CPolygonEdge& a, const CPolygonEdge& b) { return a.yFirst < b.yFirst; });

    m_active.clear();
    std::size_t nNext = 0;
    for (int y = m_edges.front().yFirst;; ++y) {
        m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                      [y](const CPolygonEdge* e) { return e->yEnd <= y; }),
                       m_active.end());
        if (m_active.empty()) {
            if (nNext == m_edges.size()) {
                break;
            }
            y = m_edges[nNext].yFirst;
        }
        while (nNext < m_edges.size() && m_edges[nNext].yFirst == y) {
            m_active.push_back(&m_edges[nNext++]);
        }
        // The order changes little from row to row in a curve's polygons.
        SortStably(m_active, [](const CPolygonEdge* a, const CPolygonEdge* b) {
            return a->xCeil < b->xCeil;
        });
        FillSpans(y);
        for (CPolygonEdge* e : m_active) {
            e->xCeil += e->nStepQuotient;
            e->nError -= e->nStepRemainder;
            if (e->nError < 0) {
                e->nError += e->nDy;
                ++e->xCeil;
            }
        }
    }
}

namespace {

// The polygons of the curves: a few rows high, a few crossings a row.
constexpr int SmallPolygonRows = 64;
constexpr int SmallPolygonCrossings = 8;
// Columns are stored doubled (see below), so they must stay below 2^30.
constexpr int SmallPolygonMaxColumn = 1 << 30;

// floor(a / b) for 0 < b <= SmallPolygonRows and |a| < 2^31, as a multiplication by the
// rounded-up reciprocal 2^40 / b: the remainder's error a * (M b - 2^40) / 2^40 stays below
// 2^31 * 2^6 / 2^40 of one, so the quotient is exact. A division per edge was half the cost
// of the curves' small polygons.
struct CSmallDivisors {
    std::uint64_t reciprocals[SmallPolygonRows + 1] = {};
    constexpr CSmallDivisors() {
        for (std::uint64_t b = 1; b <= SmallPolygonRows; ++b) {
            reciprocals[b] = ((std::uint64_t(1) << 40) + b - 1) / b;
        }
    }
};
constexpr CSmallDivisors SmallDivisors;

int FloorDivSmall(int a, int b) {
    const auto divide = [b](std::uint64_t n) {
        return std::int64_t((unsigned __int128)n * SmallDivisors.reciprocals[b] >> 40);
    };
    return a >= 0 ? int(divide(std::uint64_t(a)))
                  : int(-divide(std::uint64_t(-std::int64_t(a)) + std::uint64_t(b) - 1));
}

} // namespace

// The same fill for the small polygons the curves draw by the thousand, when the polygon
// lies on the surface (no clipping, and every coordinate difference fits 32 bits). Setup:
// each edge is walked once, top to bottom, dropping its crossing column into the bucket of
// each row it spans; no edge list, sorting of edges or active-edge bookkeeping. Loop: per
// row, the two or so crossings are put in order and the runs written into the row. False
// when the polygon does not qualify or a row has too many crossings; the general fill then
// draws it.
bool CRasterDC::FillSmallPolygon(const CPoint* pPoints, int nCount) {
    const auto [left, top, right, bottom] = BoxOfPoints(pPoints, std::size_t(nCount));
    if (!HoldsBox(left, top, right, bottom) || bottom - top > SmallPolygonRows ||
        right >= SmallPolygonMaxColumn) {
        return false;
    }
    // Each crossing is stored as column * 2 + (1 for a downward edge), so that sorting the
    // values sorts the columns and the winding direction rides along.
    int crossings[SmallPolygonRows][SmallPolygonCrossings];
    int counts[SmallPolygonRows];
    std::fill_n(counts, bottom - top, 0);
    for (int i = 0; i < nCount; ++i) {
        const CPoint& from = pPoints[i];
        const CPoint& to = pPoints[i + 1 == nCount ? 0 : i + 1];
        if (from.y == to.y) {
            continue;
        }
        const bool bDown = from.y < to.y;
        const CPoint& upper = bDown ? from : to;
        const CPoint& lower = bDown ? to : from;
        const int dy = lower.y - upper.y, dx = lower.x - upper.x;
        const int nQuotient = FloorDivSmall(dx, dy), nRemainder = dx - nQuotient * dy;
        int x = upper.x, nError = 0;
        for (int row = upper.y - top, rowEnd = lower.y - top; row < rowEnd; ++row) {
            if (counts[row] == SmallPolygonCrossings) {
                return false;
            }
            crossings[row][counts[row]++] = x * 2 + (bDown ? 1 : 0);
            x += nQuotient;
            nError -= nRemainder;
            if (nError < 0) {
                nError += dy;
                ++x;
            }
        }
    }
    const std::uint32_t pixel = m_brushPixel;
    std::uint32_t* pRow = m_pBits + std::ptrdiff_t(top) * m_nStride;
    for (int row = 0; row < bottom - top; ++row, pRow += m_nStride) {
        int* pCrossings = crossings[row];
        const int n = counts[row];
        for (int i = 1; i < n; ++i) {
            const int value = pCrossings[i];
            int j = i;
            for (; j > 0 && pCrossings[j - 1] > value; --j) {
                pCrossings[j] = pCrossings[j - 1];
            }
            pCrossings[j] = value;
        }
        if (m_nPolyFillMode == WINDING) {
            int nWinding = 0, from = 0;
            for (int i = 0; i < n; ++i) {
                const int nBefore = nWinding;
                nWinding += (pCrossings[i] & 1) != 0 ? 1 : -1;
                if (nBefore == 0) {
                    from = pCrossings[i] >> 1;
                } else if (nWinding == 0) {
                    std::fill(pRow + from, pRow + (pCrossings[i] >> 1), pixel);
                }
            }
            continue;
        }
        for (int i = 0; i + 1 < n; i += 2) {
            std::fill(pRow + (pCrossings[i] >> 1), pRow + (pCrossings[i + 1] >> 1), pixel);
        }
    }
    return true;
}

// Fills row y between the crossings of the active edges (sorted by column): by pairs for
// the ALTERNATE mode, where the winding number is not zero for WINDING.
void CRasterDC::FillSpans(int y) {
    std::uint32_t* pRow = m_pBits + std::ptrdiff_t(y) * m_nStride;
    const auto fill = [&](std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, 0);
        to = std::min<std::int64_t>(to, m_nWidth);
        if (from < to) {
            std::fill(pRow + from, pRow + to, m_brushPixel);
        }
    };
    if (m_nPolyFillMode == WINDING) {
        int nWinding = 0;
        std::int64_t from = 0;
        for (const CPolygonEdge* e : m_active) {
            const int nBefore = nWinding;
            nWinding += e->nDirection;
            if (nBefore == 0) {
                from = e->xCeil;
            } else if (nWinding == 0) {
                fill(from, e->xCeil);
            }
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < m_active.size(); i += 2) {
        fill(m_active[i]->xCeil, m_active[i + 1]->xCeil);
    }
}

void CRasterDC::Rectangle(int left, int top, int right, int bottom) {
    CRect rc{left, top, right, bottom};
    rc.NormalizeRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    // The outline runs through the outermost pixels, the last column and row being
    // right - 1 and bottom - 1; the brush fills what is inside it.
    const std::int64_t ox = m_ptOrigin.x, oy = m_ptOrigin.y;
    FillRectPixels(rc.left + 1 - ox, rc.top + 1 - oy, rc.right - 1 - ox, rc.bottom - 1 - oy,
                   m_brushPixel);
    const int r = rc.right - 1, b = rc.bottom - 1;
    DrawLine(rc.left, rc.top, r, rc.top);
    DrawLine(r, rc.top, r, b);
    DrawLine(r, b, rc.left, b);
    DrawLine(rc.left, b, rc.left, rc.top);
}

void CRasterDC::SetPixel(int x, int y, COLORREF cr) {
    const std::int64_t sx = std::int64_t(x) - m_ptOrigin.x, sy = std::int64_t(y) - m_ptOrigin.y;
    if (std::uint64_t(sx) < unsigned(m_nWidth) && std::uint64_t(sy) < unsigned(m_nHeight)) {
        m_pBits[sy * m_nStride + sx] = ToPixel(cr);
    }
}

namespace {

// The left and top edges are painted, the right and bottom ones left out. An inverted side
// keeps that meaning for the edges as given: the Windows GDI paints (30, 10, 25, 2) as
// columns 26 to 30 and rows 3 to 10, as the reference pictures show. The edges come back
// moved by the device origin, onto the surface.
std::array<std::int64_t, 4> FillEdges(const CRect& rc, CPoint ptOrigin) {
    const auto span = [](int from, int to) {
        return from <= to ? std::pair<std::int64_t, std::int64_t>(from, to)
                          : std::pair<std::int64_t, std::int64_t>(std::int64_t(to) + 1,
                                                                  std::int64_t(from) + 1);
    };
    const auto [left, right] = span(rc.left, rc.right);
    const auto [top, bottom] = span(rc.top, rc.bottom);
    return {left - ptOrigin.x, top - ptOrigin.y, right - ptOrigin.x, bottom - ptOrigin.y};
}

// FillRects paints its rows in bands of this many rows: few enough that a band's rows stay
// in the cache even when they are 4 KiB apart and collide, enough that going through the
// rectangles once per band costs little.
constexpr std::int64_t FillBandRows = 8;

} // namespace

void CRasterDC::FillRect(const CRect& rc, const CBrush& brush) {
    const auto [left, top, right, bottom] = FillEdges(rc, m_ptOrigin);
    FillRectPixels(left, top, right, bottom, ToPixel(brush.crColor));
}

// Setup: each rectangle's edges as FillRect takes them, clipped to the surface, once. Loop:
// the rows in bands of a few rows, each band painted rectangle by rectangle in the order
// given, so every pixel ends in the colour of the last rectangle covering it, as with
// FillRect calls one after another.
void CRasterDC::FillRects(const CFill* pFills, int nCount) {
    if (pFills == nullptr || m_nWidth == 0 || m_nHeight == 0) {
        return;
    }
    m_clippedFills.clear();
    std::int64_t top = m_nHeight, bottom = 0;
    for (int i = 0; i < nCount; ++i) {
        const auto [left, fillTop, right, fillBottom] = FillEdges(pFills[i].rc, m_ptOrigin);
        const CClippedFill fill{std::max<std::int64_t>(left, 0), std::max<std::int64_t>(fillTop, 0),
                                std::min<std::int64_t>(right, m_nWidth),
                                std::min<std::int64_t>(fillBottom, m_nHeight),
                                ToPixel(pFills[i].cr)};
        if (fill.left >= fill.right || fill.top >= fill.bottom) {
            continue;
        }
        top = std::min(top, fill.top);
        bottom = std::max(bottom, fill.bottom);
        m_clippedFills.push_back(fill);
    }
    const std::int64_t nBandRows = FillBandRows;
    for (std::int64_t y = top; y < bottom; y += nBandRows) {
        const std::int64_t yEnd = std::min(y + nBandRows, bottom);
        for (const CClippedFill& fill : m_clippedFills) {
            const std::int64_t from = std::max(fill.top, y), to = std::min(fill.bottom, yEnd);
            std::uint32_t* pRow = m_pBits + from * m_nStride;
            for (std::int64_t row = from; row < to; ++row, pRow += m_nStride) {
                std::fill(pRow + fill.left, pRow + fill.right, fill.pixel);
            }
        }
    }
}

void CRasterDC::FillRectPixels(std::int64_t left, std::int64_t top, std::int64_t right,
                               std::int64_t bottom, std::uint32_t pixel) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, m_nWidth);
    bottom = std::min<std::int64_t>(bottom, m_nHeight);
    if (left >= right || top >= bottom) {
        return;
    }
    std::uint32_t* pRow = m_pBits + top * m_nStride;
    for (std::int64_t y = top; y < bottom; ++y, pRow += m_nStride) {
        std::fill(pRow + left, pRow + right, pixel);
    }
}

void CRasterDC::Erase(COLORREF cr) {
    ClearUpperVectorState();
    FillRectPixels(0, 0, m_nWidth, m_nHeight, ToPixel(cr));
}

CRect CRasterDC::GetClipBox() const {
    const auto end = [](int nOrigin, int nSize) {
        return int(std::min<std::int64_t>(std::int64_t(nOrigin) + nSize, INT_MAX));
    };
    return CRect{m_ptOrigin.x, m_ptOrigin.y, end(m_ptOrigin.x, m_nWidth),
                 end(m_ptOrigin.y, m_nHeight)};
}

COLORREF CRasterDC::GetPixel(int x, int y) const {
    if (unsigned(x) >= unsigned(m_nWidth) || unsigned(y) >= unsigned(m_nHeight)) {
        return 0;
    }
    const std::uint32_t p = m_pBits[std::ptrdiff_t(y) * m_nStride + x];
    return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}
