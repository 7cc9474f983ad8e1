// SPDX-License-Identifier: MIT
// A surface that hands every drawing call on to another one, answering for what it shows as that
// one does: a test puts it in front of a raster surface to change one answer (the part shown,
// whether only pixels are kept) and see the curve draw the same pixels.
#pragma once

#include "platform/gdi/DC.h"

class CForwardingDC : public CDC {
public:
    explicit CForwardingDC(CDC& dc)
        : m_dc(dc) {}
    CPen SelectObject(const CPen& pen) override { return m_dc.SelectObject(pen); }
    CBrush SelectObject(const CBrush& brush) override { return m_dc.SelectObject(brush); }
    int SetPolyFillMode(int nMode) override { return m_dc.SetPolyFillMode(nMode); }
    void MoveTo(int x, int y) override { m_dc.MoveTo(x, y); }
    void LineTo(int x, int y) override { m_dc.LineTo(x, y); }
    void Polyline(const CPoint* pPoints, int nCount) override { m_dc.Polyline(pPoints, nCount); }
    void DrawSegments(const CPoint* pEnds, int nSegments) override {
        m_dc.DrawSegments(pEnds, nSegments);
    }
    void Polygon(const CPoint* pPoints, int nCount) override { m_dc.Polygon(pPoints, nCount); }
    void Rectangle(int left, int top, int right, int bottom) override {
        m_dc.Rectangle(left, top, right, bottom);
    }
    void SetPixel(int x, int y, COLORREF cr) override { m_dc.SetPixel(x, y, cr); }
    void FillRect(const CRect& rc, const CBrush& brush) override { m_dc.FillRect(rc, brush); }
    void FillRects(const CFill* pFills, int nCount) override { m_dc.FillRects(pFills, nCount); }
    void Erase(COLORREF cr) override { m_dc.Erase(cr); }
    CRect GetClipBox() const override { return m_dc.GetClipBox(); }
    using CDC::LineTo;
    using CDC::MoveTo;

private:
    CDC& m_dc;
};
