// SPDX-License-Identifier: MIT
// The digest surface: folds every call, in order, into one 64-bit digest and keeps nothing
// else, so that two drawings can be told apart (the same calls give the same digest) in
// constant memory whatever their size.
#pragma once

#include <climits>
#include <cstdint>

#include "platform/gdi/DC.h"

class CDigestDC : public CDC {
public:
    std::uint64_t Digest() const { return m_nDigest; }
    // The part of the plane the drawing is for: the curves skip what lies beside it.
    void SetClipBox(const CRect& rcClip) { m_rcClip = rcClip; }
    CRect GetClipBox() const override { return m_rcClip; }

    CPen SelectObject(const CPen& pen) override {
        Fold(1, pen.nWidth, std::int64_t(pen.crColor));
        CPen previous = m_pen;
        m_pen = pen;
        return previous;
    }
    CBrush SelectObject(const CBrush& brush) override {
        Fold(2, std::int64_t(brush.crColor));
        CBrush previous = m_brush;
        m_brush = brush;
        return previous;
    }
    int SetPolyFillMode(int nMode) override {
        Fold(3, nMode);
        const int nPrevious = m_nMode;
        m_nMode = nMode;
        return nPrevious;
    }
    void MoveTo(int x, int y) override { Fold(4, x, y); }
    void LineTo(int x, int y) override { Fold(5, x, y); }
    void Polyline(const CPoint* pPoints, int nCount) override { FoldPoints(6, pPoints, nCount); }
    void Polygon(const CPoint* pPoints, int nCount) override { FoldPoints(7, pPoints, nCount); }
    void Rectangle(int left, int top, int right, int bottom) override {
        Fold(8, left, top);
        Fold(8, right, bottom);
    }
    void SetPixel(int x, int y, COLORREF cr) override { Fold(9, x, y, std::int64_t(cr)); }
    void FillRect(const CRect& rc, const CBrush& brush) override {
        Fold(10, rc.left, rc.top);
        Fold(10, rc.right, rc.bottom, std::int64_t(brush.crColor));
    }
    void Erase(COLORREF cr) override { Fold(11, std::int64_t(cr)); }
    using CDC::LineTo;
    using CDC::MoveTo;

private:
    // FNV-1a over the call's kind and values.
    void Fold(int nKind, std::int64_t a = 0, std::int64_t b = 0, std::int64_t c = 0) {
        for (const std::int64_t nValue : {std::int64_t(nKind), a, b, c}) {
            m_nDigest = (m_nDigest ^ std::uint64_t(nValue)) * 0x100000001B3ull;
        }
    }
    void FoldPoints(int nKind, const CPoint* pPoints, int nCount) {
        Fold(nKind, nCount);
        for (int i = 0; i < nCount; ++i) {
            Fold(nKind, pPoints[i].x, pPoints[i].y);
        }
    }

    std::uint64_t m_nDigest = 0xCBF29CE484222325ull;
    CRect m_rcClip{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    int m_nMode = ALTERNATE;
};
