// SPDX-License-Identifier: MIT
// The raster surface: draws into 32-bit 0x00RRGGBB pixels (the layout of a Qt RGB32 image,
// so a window shows the buffer without conversion) by the Windows drawing rules, clipped to
// the buffer whatever the coordinates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/DC.h"
#include "raster/fast/PixelStamp.h"
#include "raster/fast/PolygonStamps.h"
#include "raster/rules/WideStroke.h"

class CRasterDC : public CDC {
public:
    // A surface with a buffer of its own, erased to crErase, of PaddedStride(nWidth) pixels a
    // row.
    CRasterDC(int nWidth, int nHeight, COLORREF crErase = 0x00FFFFFF);
    // A surface over a caller's buffer of nStridePixels pixels per row; the buffer must
    // outlive the surface.
    CRasterDC(std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels);

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    int SetPolyFillMode(int nMode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* pPoints, int nCount) override;
    void DrawSegments(const CPoint* pEnds, int nSegments) override;
    void DrawFigure(CSegmentFigure& figure, int x, int y) override;
    void Polygon(const CPoint* pPoints, int nCount) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, COLORREF cr) override;
    void FillRect(const CRect& rc, const CBrush& brush) override;
    void FillRects(const CFill* pFills, int nCount) override;
    using CDC::LineTo;
    using CDC::MoveTo;

    void Erase(COLORREF cr) override;
    // The surface's pixels in the drawing's coordinates.
    CRect GetClipBox() const override;

    // Makes the surface a window on a larger drawing: the drawing's point (x, y) lands on
    // pixel (x - ptOrigin.x, y - ptOrigin.y), and nothing is drawn outside the surface. The
    // pixels are exactly those of a surface large enough for the whole drawing, cropped, so a
    // host can show a zoomed picture without painting all of it.
    void SetDeviceOrigin(CPoint ptOrigin) { m_ptOrigin = ptOrigin; }
    CPoint GetDeviceOrigin() const { return m_ptOrigin; }

    // A row stride for a buffer nWidth pixels wide: whole cache lines, an odd number of them.
    // Rows a power of two apart (1024 pixels wide, 4 KiB) fall into the same cache sets, and a
    // figure spanning a few dozen rows then evicts its own pixels: a deep curve at 1024 x 1024
    // painted in about half the time once its rows were padded.
    static int PaddedStride(int nWidth);

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    int StridePixels() const { return m_nStride; }
    const std::uint32_t* Bits() const { return m_pBits; }
    // The surface's pixel (x, y), whatever the device origin, as a COLORREF (0x00BBGGRR); 0
    // outside the surface.
    COLORREF GetPixel(int x, int y) const;

private:
    // One non-horizontal polygon edge, walked one scanline at a time with exact integer
    // steps: xCeil is the first pixel column at or right of the crossing.
    struct CPolygonEdge {
        std::int64_t xCeil;  // ceil of the crossing x on the current scanline
        std::int64_t nError; // xCeil * nDy - exact crossing * nDy, in [0, nDy)
        std::int64_t nStepQuotient;
        std::int64_t nStepRemainder; // in [0, nDy)
        std::int64_t nDy;
        int yFirst; // first scanline drawn (already clipped to the surface)
        int yEnd;   // scanline after the last one drawn
        int nDirection;
    };

    // The lines of a deep curve reach at most this far each way: their pixels come from a
    // table, one entry per (dx, dy), as offsets in the buffer from the start pixel.
    static constexpr int ShortReach = 3;
    static constexpr int ShortSide = 2 * ShortReach + 1;
    struct CShortLine {
        // Lines of fewer pixels repeat the start pixel's offset 0: writing the same pixel
        // twice costs less than a branch on the count.
        std::ptrdiff_t offsets[ShortReach];
        bool bEmpty; // zero length: nothing drawn
    };

    // The row runs of short wide strokes, kept per pen width (see WideShape).
    static constexpr int WideCacheReach = 32;
    static constexpr int WideCacheSide = 2 * WideCacheReach + 1;
    static constexpr int WideCacheMaxWidth = 16;
    struct CWideRun {
        int lo; // first column, from the start point's
        int hi; // last column; below lo when the row has none
        // False when a run end lies so close to a whole number that the moved stroke could
        // round it differently: lo then indexes the row's runs in CWideCache::nearRows.
        bool bMovesExactly;
    };
    struct CWideShape {
        enum EState { Unknown, Kept };
        int nFirstRow = 0; // from the start point's row
        int nRows = 0;
        int nStart = 0; // index of the first row's run in CWideCache::runs
        // The columns of the leftmost and rightmost pixels, from the start point's.
        int nLeft = 0;
        int nRight = 0;
        bool bMovesExactly = true; // every row's does
        EState nState = Unknown;
        // The pixels of its rows that move exactly, as offsets in the buffer from the start
        // pixel, in CWideCache::stamps, for surfaces of the cache's stamp stride: made when
        // nStampGeneration is not the cache's; a count of 0 when the shape has none (too
        // many pixels, or none that move exactly).
        int nStampStart = 0;
        int nStampCount = 0;
        unsigned nStampGeneration = 0;
    };
    static constexpr int StampMaxPixels = 256;
    struct CWideCache {
        std::vector<CWideShape> shapes; // by (dx, dy), allocated on first use
        std::vector<CWideRun> runs;
        std::vector<CWideRowRuns> nearRows; // as doubles, for the stroke from x = 0
        std::vector<std::ptrdiff_t> stamps;
        std::ptrdiff_t nStampStride = -1; // the surfaces' stride the stamps are for
        unsigned nStampGeneration = 1;    // changes with the stride, retiring every stamp
    };

    void BuildShortLines();
    // Whether every pixel of the box, in the surface's coordinates and right and bottom
    // included, is on the surface.
    bool HoldsBox(std::int64_t left, std::int64_t top, std::int64_t right,
                  std::int64_t bottom) const {
        return left >= 0 && top >= 0 && right < m_nWidth && bottom < m_nHeight;
    }
    // The drawing's coordinates in, the origin applied inside.
    void DrawLine(int x0, int y0, int x1, int y1);
    // The surface's coordinates, from the drawing's moved by the origin.
    void ThinLineClipped(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1);
    // The drawing's coordinates: a wide stroke's rounding depends on where the stroke lies,
    // so it is computed where the drawing puts it and only then moved onto the surface.
    void WideLine(int x0, int y0, int x1, int y1);
    void DrawOtherLine(int x0, int y0, int x1, int y1);
    bool WideLineFromRuns(int x0, int y0, int x1, int y1);
    CWideShape* WideShape(std::int64_t dx, std::int64_t dy);
    void KeepWideShape(CWideShape& shape, CWideCache& cache, int dx, int dy) const;
    void MakeWideStamp(CWideShape& shape);
    void FillWideRows(const CWideShape& shape, int x0, std::int64_t sx, std::int64_t sy,
                      bool bNearRowsOnly);
    void KeptRowColumns(const CWideRun& run, int x0, std::int64_t& lo, std::int64_t& hi) const;
    void FillRowClipped(int y, std::int64_t lo, std::int64_t hi);
    // The surface's coordinates.
    void FillPolygon(const CPoint* pPoints, int nCount);
    bool FillSmallPolygon(const CPoint* pPoints, int nCount);
    bool PolygonFromStamp(const CPoint* pPoints, int nCount);
    // A few wide segments drawn together again and again (a curve's motif at one size): what
    // they cover together, kept for the last few such batches of this surface.
    static constexpr int MotifMaxPoints = 16;
    static constexpr int MotifMaxReach = 60;
    struct CMotif {
        int nPoints = 0;                               // 0: nothing kept
        std::array<CPoint, MotifMaxPoints> relative{}; // the points from the first
        bool bUsable = false; // false when a stroke's rounding depends on where it lies
        int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0; // its pixels' box, from the first point
        std::vector<std::ptrdiff_t> offsets; // from the first point's pixel, groups of four
    };
    // A figure's pixels are kept up to this many.
    static constexpr std::int64_t FigureMaxPixels = 4096;
    bool KeepFigurePixels(CSegmentFigure& figure) const;
    bool MotifFromStamp(const CPoint* pEnds, int nSegments);
    void MakeMotif(CMotif& motif, const CPoint* pEnds, int nSegments);
    void MakePolygonStamp(const CPoint* pPoints, int nCount, CPolygonStamps::CStamp& stamp) const;
    void FillSpans(int y);
    void FillRectPixels(std::int64_t left, std::int64_t top, std::int64_t right,
                        std::int64_t bottom, std::uint32_t pixel);

    std::vector<std::uint32_t> m_ownBuffer;
    std::uint32_t* m_pBits;
    int m_nWidth;
    int m_nHeight;
    int m_nStride;
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    // The selected pen and brush as pixels, converted once when selected.
    std::uint32_t m_penPixel = 0;
    std::uint32_t m_brushPixel = 0x00FFFFFF;
    int m_nPenWidth = 1; // 0 and 1 both draw one-pixel lines
    // The selected pen's cache of the selecting thread, when its shapes are kept.
    CWideCache* m_pWideCache = nullptr;
    int m_nPolyFillMode = ALTERNATE;
    CPoint m_ptCurrent;
    CPoint m_ptOrigin; // the drawing's point on the surface's top left pixel
    // A polygon's points moved by the origin, kept between calls like the fill's scratch.
    std::vector<CPoint> m_movedPoints;
    std::array<CShortLine, ShortSide * ShortSide> m_shortLines; // depends on the stride
    // Scratch space of the polygon fill, kept between calls so that a fill allocates only
    // when a polygon has more edges than any before it.
    std::vector<CPolygonEdge> m_edges;
    std::vector<CPolygonEdge*> m_active;
    // Made when the first small polygon is drawn.
    std::unique_ptr<CPolygonStamps> m_pPolygonStamps;
    // Two kept batches per pen width: a curve draws its motif at each size in a pen of its
    // own.
    std::array<std::array<CMotif, 2>, WideCacheMaxWidth + 1> m_motifs;
    std::array<std::uint8_t, WideCacheMaxWidth + 1> m_nextMotif{};
    std::int64_t m_nMotifsMade = 0;
    std::int64_t m_nMotifsUsed = 0;
    // FillRects' rectangles, clipped; kept between calls like the polygon's scratch space.
    struct CClippedFill {
        std::int64_t left, top, right, bottom;
        std::uint32_t pixel;
    };
    std::vector<CClippedFill> m_clippedFills;
    // Indexed by pen width; empty until a wide pen draws. The runs depend on the pen width
    // and the shape alone, not on the buffer, so every surface of a thread shares them: the
    // window makes a surface for each paint and would otherwise compute them each time.
    static thread_local std::vector<CWideCache> s_wideCaches;
};
