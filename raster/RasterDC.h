// SPDX-License-Identifier: MIT
// The raster surface: draws into 32-bit 0x00RRGGBB pixels (the layout of a Qt RGB32 image,
// so a window shows the buffer without conversion) by the Windows drawing rules, clipped to
// the buffer whatever the coordinates. Call by call it chooses between the exact rules of
// raster/rules/ and the speed-ups of raster/fast/, each of which draws exactly the pixels of
// its rule, and it owns the speed-ups' caches: a surface and its caches belong to one
// thread, and surfaces on other threads share nothing with it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/DC.h"
#include "raster/PixelRows.h"
#include "raster/fast/FillBands.h"
#include "raster/fast/KeptWideShapes.h"
#include "raster/fast/MotifStamps.h"
#include "raster/fast/PolygonStamps.h"
#include "raster/fast/ShortLines.h"
#include "raster/rules/PolygonFill.h"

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
    bool KeepsOnlyPixels() const override { return true; }

    // Makes the surface a window on a larger drawing: the drawing's point (x, y) lands on
    // pixel (x - ptOrigin.x, y - ptOrigin.y), and nothing is drawn outside the surface. The
    // pixels are exactly those of a surface large enough for the whole drawing, cropped, so a
    // host can show a zoomed picture without painting all of it.
    void SetDeviceOrigin(CPoint ptOrigin) { m_rows.ptOrigin = ptOrigin; }
    CPoint GetDeviceOrigin() const { return m_rows.ptOrigin; }

    // Lets another thread end a drawing early: once *pStop is true the surface draws nothing
    // more and answers an empty clip box, so that the curves stop walking where they look at
    // it (as they do for a recording over its memory limit). The pixels drawn before stay.
    // The flag must outlive the surface; null never stops.
    void SetStopSignal(const std::atomic<bool>* pStop) {
        m_pStop = pStop != nullptr ? pStop : &kNeverStops;
    }
    bool IsStopped() const { return m_pStop->load(std::memory_order_relaxed); }

    // A row stride for a buffer nWidth pixels wide: whole cache lines, an odd number of them.
    // Rows a power of two apart (1024 pixels wide, 4 KiB) fall into the same cache sets, and a
    // figure spanning a few dozen rows then evicts its own pixels: a deep curve at 1024 x 1024
    // painted in about half the time once its rows were padded.
    static int PaddedStride(int nWidth);

    int Width() const { return m_rows.nWidth; }
    int Height() const { return m_rows.nHeight; }
    int StridePixels() const { return m_rows.nStride; }
    const std::uint32_t* Bits() const { return m_rows.pBits; }
    // The surface's pixel (x, y), whatever the device origin, as a COLORREF (0x00BBGGRR); 0
    // outside the surface.
    COLORREF GetPixel(int x, int y) const;

private:
    // The paths of a line, the drawing's coordinates in.
    void DrawLine(int x0, int y0, int x1, int y1);
    void DrawOtherLine(int x0, int y0, int x1, int y1);
    void DrawWide(int x0, int y0, int x1, int y1);
    // The polygon's points moved onto the rows.
    const CPoint* PointsOnRows(const CPoint* pPoints, int nCount);

    // Never raised: the stop signal of a surface nobody stops, so that each call looks at a
    // flag without asking whether there is one.
    inline static const std::atomic<bool> kNeverStops{false};

    std::vector<std::uint32_t> m_ownBuffer;
    CPixelRows m_rows;
    const std::atomic<bool>* m_pStop = &kNeverStops;
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    // The selected pen and brush as pixels, converted once when selected.
    std::uint32_t m_penPixel = 0;
    std::uint32_t m_brushPixel = 0x00FFFFFF;
    int m_nPenWidth = 1; // 0 and 1 both draw one-pixel lines
    int m_nPolyFillMode = ALTERNATE;
    CPoint m_ptCurrent;

    // The speed-ups, each with what it keeps. Their pixels depend on the stride: they are
    // made for this surface's.
    CShortLines m_shortLines;
    CKeptWideShapes m_wideShapes;
    CMotifStamps m_motifs;
    std::unique_ptr<CPolygonStamps> m_pPolygonStamps; // made for the first polygon
    CFillBands m_fillBands;
    // Scratch space, kept between calls so that a call allocates only when it needs more
    // than any before it.
    CPolygonFillScratch m_fillScratch;
    std::vector<CPoint> m_movedPoints;
};
