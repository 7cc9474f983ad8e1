// SPDX-License-Identifier: MIT
#include "raster/RasterDC.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "raster/fast/FigureStamps.h"
#include "raster/fast/UnclippedLine.h"
#include "raster/rules/LineRule.h"
#include "raster/rules/Rectangles.h"
#include "raster/rules/SmallPolygonFill.h"
#include "raster/rules/WideStroke.h"

namespace {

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

// A coordinate of the drawing moved onto the rows, held inside the int range.
int MoveOntoRows(int v, int nOrigin) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) - nOrigin, INT_MIN, INT_MAX));
}

} // namespace

int CRasterDC::PaddedStride(int nWidth) {
    constexpr std::int64_t LinePixels = 16; // a 64-byte cache line
    std::int64_t nLines = (std::int64_t(std::max(nWidth, 0)) + LinePixels - 1) / LinePixels;
    nLines += nLines % 2 == 0 ? 1 : 0;
    return nWidth > 0 && nLines * LinePixels <= INT_MAX ? int(nLines * LinePixels)
                                                        : std::max(nWidth, 0);
}

CRasterDC::CRasterDC(int nWidth, int nHeight, COLORREF crErase)
    : m_ownBuffer(std::size_t(PaddedStride(nWidth)) * std::size_t(std::max(nHeight, 0)))
    , m_rows{m_ownBuffer.data(), nHeight > 0 ? std::max(nWidth, 0) : 0,
             nWidth > 0 ? std::max(nHeight, 0) : 0, PaddedStride(nWidth), CPoint{}}
    , m_shortLines(m_rows.nStride)
    , m_wideShapes(m_rows.nStride)
    , m_motifs(m_rows.nStride) {
    Erase(crErase);
}

CRasterDC::CRasterDC(std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels)
    : m_rows{pBits, pBits != nullptr ? std::clamp(nWidth, 0, std::max(nStridePixels, 0)) : 0,
             pBits != nullptr ? std::max(nHeight, 0) : 0, std::max(nStridePixels, 0), CPoint{}}
    , m_shortLines(m_rows.nStride)
    , m_wideShapes(m_rows.nStride)
    , m_motifs(m_rows.nStride) {
    ClearUpperVectorState();
}

CPen CRasterDC::SelectObject(const CPen& pen) {
    m_penPixel = ToPixel(pen.crColor);
    m_nPenWidth = std::max(pen.nWidth, 1);
    m_wideShapes.SelectPen(m_nPenWidth);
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
    if (IsStopped()) {
        return;
    }
    DrawLine(m_ptCurrent.x, m_ptCurrent.y, x, y);
    m_ptCurrent = {x, y};
}

[[gnu::always_inline]] inline void CRasterDC::DrawLine(int x0, int y0, int x1, int y1) {
    // The short lines of a deep curve land here millions of times a paint, so this is only
    // their path, which needs no call and few registers; the others go on in DrawOtherLine.
    // When both ends are on the surface, so is every pixel between them: the clip test is
    // four unsigned compares, and the differences cannot overflow. The colour was converted
    // when the pen was selected, and the pixels of lines of up to three pixels each way were
    // tabled with the surface (CShortLines).
    const std::int64_t sx0 = std::int64_t(x0) - m_rows.ptOrigin.x;
    const std::int64_t sy0 = std::int64_t(y0) - m_rows.ptOrigin.y;
    const std::int64_t sx1 = std::int64_t(x1) - m_rows.ptOrigin.x;
    const std::int64_t sy1 = std::int64_t(y1) - m_rows.ptOrigin.y;
    const std::uint64_t nWidth = unsigned(m_rows.nWidth), nHeight = unsigned(m_rows.nHeight);
    constexpr int Reach = CShortLines::Reach;
    const unsigned ix = unsigned(sx1 - sx0 + Reach), iy = unsigned(sy1 - sy0 + Reach);
    if (m_nPenWidth > 1 || std::uint64_t(sx0) >= nWidth || std::uint64_t(sx1) >= nWidth ||
        std::uint64_t(sy0) >= nHeight || std::uint64_t(sy1) >= nHeight ||
        ix >= unsigned(CShortLines::Side) || iy >= unsigned(CShortLines::Side)) {
        // One-pixel lines wholly beside the surface (most of a zoomed picture's) end here.
        if (m_nPenWidth > 1 || !((sx0 < 0 && sx1 < 0) || (sy0 < 0 && sy1 < 0) ||
                                 (sx0 >= m_rows.nWidth && sx1 >= m_rows.nWidth) ||
                                 (sy0 >= m_rows.nHeight && sy1 >= m_rows.nHeight))) {
            DrawOtherLine(x0, y0, x1, y1);
        }
        return;
    }
    m_shortLines.Draw(m_rows.pBits + std::ptrdiff_t(sy0) * m_rows.nStride + sx0, ix, iy,
                      m_penPixel);
}

// Every line but a short one-pixel line on the surface: wide lines, longer lines wholly on
// the surface, and lines reaching off it (the line rule's own clipping).
[[gnu::noinline]] void CRasterDC::DrawOtherLine(int x0, int y0, int x1, int y1) {
    if (m_nPenWidth > 1) {
        if (!m_wideShapes.DrawOnRows(m_rows, x0, y0, x1, y1, m_penPixel)) {
            DrawWide(x0, y0, x1, y1);
        }
        return;
    }
    const std::int64_t sx0 = std::int64_t(x0) - m_rows.ptOrigin.x;
    const std::int64_t sy0 = std::int64_t(y0) - m_rows.ptOrigin.y;
    const std::int64_t sx1 = std::int64_t(x1) - m_rows.ptOrigin.x;
    const std::int64_t sy1 = std::int64_t(y1) - m_rows.ptOrigin.y;
    if (m_rows.Holds(sx0, sy0) && m_rows.Holds(sx1, sy1)) {
        DrawUnclippedLine(m_rows, sx0, sy0, sx1, sy1, m_penPixel);
        return;
    }
    DrawThinLine(m_rows, x0, y0, x1, y1, m_penPixel);
}

// A wide stroke not wholly on the surface, or of a shape not kept.
void CRasterDC::DrawWide(int x0, int y0, int x1, int y1) {
    if (!m_wideShapes.IsKeeping() ||
        !m_wideShapes.DrawClipped(m_rows, x0, y0, x1, y1, m_penPixel)) {
        DrawWideLine(m_rows, x0, y0, x1, y1, m_nPenWidth, m_penPixel);
    }
}

void CRasterDC::Polyline(const CPoint* pPoints, int nCount) {
    if (IsStopped() || pPoints == nullptr) {
        return;
    }
    for (int i = 1; i < nCount; ++i) {
        DrawLine(pPoints[i - 1].x, pPoints[i - 1].y, pPoints[i].x, pPoints[i].y);
    }
}

// A batch drawn before comes from its kept pixels (CMotifStamps); else each
// segment takes the path its own LineTo would.
void CRasterDC::DrawSegments(const CPoint* pEnds, int nSegments) {
    if (IsStopped() || pEnds == nullptr || nSegments <= 0) {
        return;
    }
    const CPoint* pEnd = pEnds + 2 * std::ptrdiff_t(nSegments);
    if (m_motifs.Draw(m_rows, m_wideShapes, m_nPenWidth, pEnds, nSegments, m_penPixel)) {
        m_ptCurrent = pEnd[-1];
        return;
    }
    if (m_nPenWidth > 1) {
        for (const CPoint* p = pEnds; p != pEnd; p += 2) {
            if (!m_wideShapes.DrawOnRows(m_rows, p[0].x, p[0].y, p[1].x, p[1].y, m_penPixel)) {
                DrawWide(p[0].x, p[0].y, p[1].x, p[1].y);
            }
        }
    } else {
        for (const CPoint* p = pEnds; p != pEnd; p += 2) {
            DrawLine(p[0].x, p[0].y, p[1].x, p[1].y);
        }
    }
    m_ptCurrent = pEnd[-1];
}

// A figure in a one-pixel pen from its kept pixels (or nothing, beside the surface) when it
// can be (DrawFigureFromStamp), else segment by segment.
void CRasterDC::DrawFigure(CSegmentFigure& figure, int x, int y) {
    if (IsStopped()) {
        return;
    }
    const std::size_t nEnds = figure.ends.size() & ~std::size_t(1);
    if (m_nPenWidth > 1 || nEnds == 0) {
        CDC::DrawFigure(figure, x, y);
        return;
    }
    if (!DrawFigureFromStamp(m_rows, figure, x, y, m_penPixel)) {
        for (std::size_t i = 0; i < nEnds; i += 2) {
            const CPoint& a = figure.ends[i];
            const CPoint& b = figure.ends[i + 1];
            DrawLine(MoveBy(a.x, x), MoveBy(a.y, y), MoveBy(b.x, x), MoveBy(b.y, y));
        }
    }
    const CPoint& last = figure.ends[nEnds - 1];
    m_ptCurrent = {MoveBy(last.x, x), MoveBy(last.y, y)};
}

// The fill by the brush, then the outline by the pen: a small polygon in a one-pixel pen from
// the pixels kept for its shape (CPolygonStamps), else the fill for small polygons or the
// general one, and the outline's lines.
void CRasterDC::Polygon(const CPoint* pPoints, int nCount) {
    if (IsStopped() || pPoints == nullptr || nCount < 2) {
        return;
    }
    if (m_nPenWidth <= 1) {
        if (m_pPolygonStamps == nullptr) {
            m_pPolygonStamps = std::make_unique<CPolygonStamps>(m_rows.nStride);
        }
        if (m_pPolygonStamps->Draw(m_rows, pPoints, nCount, m_nPolyFillMode, m_penPixel,
                                   m_brushPixel)) {
            return;
        }
    }
    const CPoint* pOnRows = PointsOnRows(pPoints, nCount);
    if (!m_rows.IsEmpty() &&
        !FillSmallPolygon(m_rows, pOnRows, nCount, m_nPolyFillMode, m_brushPixel)) {
        FillPolygon(m_rows, pOnRows, nCount, m_nPolyFillMode, m_brushPixel, m_fillScratch);
    }
    for (int i = 0; i < nCount; ++i) {
        const CPoint& to = pPoints[i + 1 == nCount ? 0 : i + 1];
        DrawLine(pPoints[i].x, pPoints[i].y, to.x, to.y);
    }
}

// A point so far out that the move leaves the int range is held at its edge: that far from
// the surface, it can no longer change which pixels are filled.
const CPoint* CRasterDC::PointsOnRows(const CPoint* pPoints, int nCount) {
    if (m_rows.ptOrigin == CPoint{}) {
        return pPoints;
    }
    m_movedPoints.resize(std::size_t(nCount));
    for (int i = 0; i < nCount; ++i) {
        m_movedPoints[std::size_t(i)] = {MoveOntoRows(pPoints[i].x, m_rows.ptOrigin.x),
                                         MoveOntoRows(pPoints[i].y, m_rows.ptOrigin.y)};
    }
    return m_movedPoints.data();
}

void CRasterDC::Rectangle(int left, int top, int right, int bottom) {
    if (IsStopped()) {
        return;
    }
    DrawRectangle(m_rows, left, top, right, bottom, m_brushPixel,
                  [this](int x0, int y0, int x1, int y1) { DrawLine(x0, y0, x1, y1); });
}

void CRasterDC::SetPixel(int x, int y, COLORREF cr) {
    if (IsStopped()) {
        return;
    }
    PutPixel(m_rows, x, y, ToPixel(cr));
}

void CRasterDC::FillRect(const CRect& rc, const CBrush& brush) {
    if (IsStopped()) {
        return;
    }
    ::FillRect(m_rows, rc, ToPixel(brush.crColor));
}

void CRasterDC::FillRects(const CFill* pFills, int nCount) {
    if (IsStopped()) {
        return;
    }
    m_fillBands.Fill(m_rows, pFills, nCount);
}

void CRasterDC::Erase(COLORREF cr) {
    if (IsStopped()) {
        return;
    }
    ClearUpperVectorState();
    FillBox(m_rows, 0, 0, m_rows.nWidth, m_rows.nHeight, ToPixel(cr));
}

CRect CRasterDC::GetClipBox() const {
    // Stopped: an empty box in a corner no part of a drawing reaches, so that every curve's
    // test of a part against it fails.
    if (IsStopped()) {
        return CRect{INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    }
    const auto end = [](int nOrigin, int nSize) {
        return int(std::min<std::int64_t>(std::int64_t(nOrigin) + nSize, INT_MAX));
    };
    const CPoint origin = m_rows.ptOrigin;
    return CRect{origin.x, origin.y, end(origin.x, m_rows.nWidth), end(origin.y, m_rows.nHeight)};
}

COLORREF CRasterDC::GetPixel(int x, int y) const {
    if (!m_rows.Holds(x, y)) {
        return 0;
    }
    const std::uint32_t p = *m_rows.At(x, y);
    return RGB(BYTE(p >> 16), BYTE(p >> 8), BYTE(p));
}
