// SPDX-License-Identifier: MIT
// The SVG of a vector picture: width and height in millimetres (paper) or pixels with a
// viewBox in grid units, so that a reader shows it at its physical size; the background's bands
// as rectangles; each stroke one path of relative moves, strokes of one style in one group. The
// text goes to the sink in pieces as it is made: no more than a piece and one path stand in
// memory, whatever the picture.
#pragma once

#include <string>

#include "platform/gdi/SvgWriter.h"
#include "vector/VectorSink.h"

class CVectorSvgWriter : public CVectorSink {
public:
    explicit CVectorSvgWriter(CTextSink sink);

    void Begin(const CVectorPage& page) override;
    void FillCells(const CRect& rc, COLORREF cr) override;
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override;
    void BeginStrokes(const CStrokeStyle& style) override;
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override;
    void EndStrokes() override;
    void Dot(CPoint pt, COLORREF cr) override;
    std::string End() override;
    bool Failed() const override { return m_bRefused; }

private:
    // The cell edge left of x, or above y, on the sheet: "12.5".
    void AppendEdge(int v, int nOffset);
    void AppendNumber(std::int64_t n);
    void AppendPath(const CPoint* pPoints, int nCount, bool bClosed);
    void AppendCellRect(const CRect& rc);
    void AppendStrokeWidth(int nWidth);
    // Ends the group of dots, if one is open.
    void CloseDots();
    // Hands the text over once there is enough of it, or all of it.
    void Pass(bool bAll = false);

    CTextSink m_sink;
    std::string m_text;
    bool m_bRefused = false;
    CVectorPage m_page;
    bool m_bDotsOpen = false;
    COLORREF m_crDots = 0;
    bool m_bClipped = false;
};
