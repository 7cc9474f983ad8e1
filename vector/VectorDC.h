// SPDX-License-Identifier: MIT
// The vector surface: takes a curve's drawing calls as they come and writes them to a vector
// file (through a CVectorSink) as few, long strokes in the order a plotter draws them best.
// What one colour draws is gathered in a batch: its line pieces as the union of each line's
// pieces (SegmentUnion), its filled shapes, its points. When the colour changes, at the end,
// or when the batch reaches its memory limit, the batch goes to the file: the fills, then the
// segments joined into strokes at their shared ends (StrokeJoin) in plotting order
// (PlotOrder), then the points. Memory is the batch's, whatever the number of calls.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/DC.h"
#include "vector/PlotOrder.h"
#include "vector/SegmentUnion.h"
#include "vector/VectorSink.h"

class CVectorDC : public CDC {
public:
    // Draws the part rcClip of the drawing (in the drawing's coordinates), which the sink's
    // picture shows with ptOrigin at its top left. With bPenWidths every pen strokes with its
    // own width, else all with the page's; nReach is how far, in the drawing's units, a stroke
    // reaches beside its line at most. Once *pCancel is true (set on any thread), nothing more
    // is drawn or written.
    CVectorDC(CVectorSink& sink, const CRect& rcClip, CPoint ptOrigin, bool bPenWidths, int nReach,
              const std::atomic<bool>* pCancel = nullptr);

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    int SetPolyFillMode(int nMode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void DrawSegments(const CPoint* pEnds, int nSegments) override;
    void Polyline(const CPoint* pPoints, int nCount) override;
    void Polygon(const CPoint* pPoints, int nCount) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, COLORREF cr) override;
    void FillRect(const CRect& rc, const CBrush& brush) override;
    // The picture's whole part of the drawing in cr, over whatever was drawn.
    void Erase(COLORREF cr) override;
    // Empty once cancelled or once the sink has failed, so that the curves stop.
    CRect GetClipBox() const override;
    using CDC::LineTo;
    using CDC::MoveTo;

    // Writes what is still gathered; after the last call.
    void Finish();
    bool IsCancelled() const {
        return m_pCancel != nullptr && m_pCancel->load(std::memory_order_relaxed);
    }
    // A batch that would need more than this to hold and write goes to the file at once.
    void SetBatchLimit(std::size_t nBytes) { m_nBatchLimit = nBytes; }
    // Where the pen starts, in the picture's coordinates, for the figures below.
    void SetPenStart(CPoint pt);

    // The plotting figures of what was written: the strokes in the order they were made (the
    // drawing's), and in the order they were written.
    const CPlotStats& DrawingOrderStats() const { return m_drawingOrder.Stats(); }
    const CPlotStats& PlotOrderStats() const { return m_plotOrder.Stats(); }

private:
    // A rectangle's cells from the centre of (left, top) to that of (right, bottom).
    struct CBox {
        int top, bottom, left, right;
    };

    // Starts a new batch unless the current one is in this colour.
    void Use(COLORREF cr);
    void AddSegment(CPoint a, CPoint b);
    void AddPolygon(const CPoint* pPoints, int nCount);
    CPoint Moved(int x, int y) const;
    bool MayShow(int x1, int y1, int x2, int y2) const;
    void CheckBatchSize();
    std::size_t BatchBytes() const;
    void Flush();
    void WriteBoxes();
    void WriteStrokes();
    void WriteDots();
    void WriteStrokeList(const CStrokeList& strokes, bool bDots);
    bool Stopped() const { return IsCancelled() || m_sink.Failed(); }

    CVectorSink& m_sink;
    CRect m_rcClip;
    CPoint m_ptOrigin;
    bool m_bPenWidths;
    int m_nReach;
    std::size_t m_nBatchLimit = std::size_t(192) << 20;
    const std::atomic<bool>* m_pCancel;

    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    int m_nPolyFillMode = ALTERNATE;
    CPoint m_ptCurrent; // in the drawing's coordinates

    // The batch: its colour, and what it holds.
    bool m_bBatchOpen = false;
    COLORREF m_crBatch = 0;
    std::vector<CStrokeStyle> m_styles;
    std::uint32_t m_nStyle = UINT32_MAX; // of the selected pen in m_styles, once looked for
    CSegmentUnion m_segments;
    std::vector<CRect> m_cells;
    std::vector<CPoint> m_polygonPoints;
    std::vector<std::uint32_t> m_polygonFirsts{0};
    std::vector<std::uint8_t> m_polygonEvenOdd;
    std::vector<CBox> m_boxes;
    std::size_t m_nMergedBoxes = 0;
    std::vector<CPoint> m_dots;
    std::uint32_t m_nSinceCheck = 0;

    CPenPath m_drawingOrder{CPoint{}};
    CPenPath m_plotOrder{CPoint{}};
};
