// SPDX-License-Identifier: MIT
// The digest surface: folds every call, in order, into one 64-bit digest and counts them,
// keeping nothing else, so that two drawings of millions of calls can be told apart (the same
// calls give the same digest) in constant memory.
#pragma once

#include <climits>
#include <cstdint>
#include <initializer_list>

#include "platform/gdi/DC.h"

class CDigestDC : public CDC {
public:
    std::uint64_t Digest() const { return m_nDigest; }
    // How many calls were made.
    std::uint64_t Calls() const { return m_nCalls; }
    // The part of the plane the drawing is for: the curves skip what lies beside it.
    void SetClipBox(const CRect& rcClip) { m_rcClip = rcClip; }
    CRect GetClipBox() const override { return m_rcClip; }

    CPen SelectObject(const CPen& pen) override {
        Call(1, {pen.nWidth, std::int64_t(pen.crColor)});
        const CPen previous = m_pen;
        m_pen = pen;
        return previous;
    }
    CBrush SelectObject(const CBrush& brush) override {
        Call(2, {std::int64_t(brush.crColor)});
        const CBrush previous = m_brush;
        m_brush = brush;
        return previous;
    }
    int SetPolyFillMode(int nMode) override {
        Call(3, {nMode});
        const int nPrevious = m_nMode;
        m_nMode = nMode;
        return nPrevious;
    }
    void MoveTo(int x, int y) override { Call(4, {x, y}); }
    void LineTo(int x, int y) override { Call(5, {x, y}); }
    void Polyline(const CPoint* pPoints, int nCount) override { CallPoints(6, pPoints, nCount); }
    void Polygon(const CPoint* pPoints, int nCount) override { CallPoints(7, pPoints, nCount); }
    void Rectangle(int left, int top, int right, int bottom) override {
        Call(8, {left, top, right, bottom});
    }
    void SetPixel(int x, int y, COLORREF cr) override { Call(9, {x, y, std::int64_t(cr)}); }
    void FillRect(const CRect& rc, const CBrush& brush) override {
        Call(10, {rc.left, rc.top, rc.right, rc.bottom, std::int64_t(brush.crColor)});
    }
    void Erase(COLORREF cr) override { Call(11, {std::int64_t(cr)}); }
    using CDC::LineTo;
    using CDC::MoveTo;

private:
    void Call(int nKind, std::initializer_list<std::int64_t> values) {
        ++m_nCalls;
        Fold(nKind);
        for (const std::int64_t nValue : values) {
            Fold(nValue);
        }
    }
    void CallPoints(int nKind, const CPoint* pPoints, int nCount) {
        Call(nKind, {nCount});
        for (int i = 0; i < nCount; ++i) {
            Fold(pPoints[i].x);
            Fold(pPoints[i].y);
        }
    }
    // FNV-1a, a value at a time.
    void Fold(std::int64_t nValue) {
        m_nDigest = (m_nDigest ^ std::uint64_t(nValue)) * 0x100000001B3ull;
    }

    std::uint64_t m_nDigest = 0xCBF29CE484222325ull;
    std::uint64_t m_nCalls = 0;
    CRect m_rcClip{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    int m_nMode = ALTERNATE;
};
