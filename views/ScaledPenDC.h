// SPDX-License-Identifier: MIT
// A picture drawn with wider pens than the window's (a poster whose lines keep their weight):
// the surface hands every call on to the one it wraps, every pen the curve selects made
// nScale times as wide. The geometry is the curve's own; only the strokes grow, by the wrapped
// surface's own wide-stroke rule, so that strips and tiles still join exactly.
#pragma once

#include "platform/gdi/DC.h"

class CScaledPenDC : public CDC {
public:
    // nWidestPen is the widest pen the curve selects (a one-pixel line's is 1): the clip box
    // the curve culls against grows by what such a pen gains, so that nothing it skips could
    // reach the surface.
    CScaledPenDC(CDC& dc, int nScale, int nWidestPen);

    // The curve gets back the pen it selected before, not the widened one.
    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override { return m_dc.SelectObject(brush); }
    int SetPolyFillMode(int nMode) override { return m_dc.SetPolyFillMode(nMode); }
    void MoveTo(int x, int y) override { m_dc.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_dc.LineTo(x, y); }
    void Polyline(const CPoint* pPoints, int nCount) override { m_dc.Polyline(pPoints, nCount); }
    void DrawSegments(const CPoint* pEnds, int nSegments) override {
        m_dc.DrawSegments(pEnds, nSegments);
    }
    void DrawFigure(CSegmentFigure& figure, int x, int y) override {
        m_dc.DrawFigure(figure, x, y);
    }
    void Polygon(const CPoint* pPoints, int nCount) override { m_dc.Polygon(pPoints, nCount); }
    void Rectangle(int left, int top, int right, int bottom) override {
        m_dc.Rectangle(left, top, right, bottom);
    }
    void SetPixel(int x, int y, COLORREF cr) override { m_dc.SetPixel(x, y, cr); }
    void FillRect(const CRect& rc, const CBrush& brush) override { m_dc.FillRect(rc, brush); }
    void FillRects(const CFill* pFills, int nCount) override { m_dc.FillRects(pFills, nCount); }
    void Erase(COLORREF cr) override { m_dc.Erase(cr); }
    CRect GetClipBox() const override;
    bool KeepsOnlyPixels() const override { return m_dc.KeepsOnlyPixels(); }
    using CDC::LineTo;
    using CDC::MoveTo;

private:
    CDC& m_dc;
    int m_nScale;
    // How much farther than the curve expects a stroke reaches beside its line, in pixels.
    int m_nExtraReach;
    CPen m_pen = DefaultPen;
};
