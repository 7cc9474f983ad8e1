// SPDX-License-Identifier: MIT
// The Cesaro pattern: a square frame holding, recursively, a motif of two diagonals and
// four ticks, drawn thinner at every generation.
#pragma once

#include "views/NimbrelBaseView.h"

// The record: m_nLevel, recursion level and the pen width of the outermost motif (ribbon
// 1..10); m_nFrame, m_nGrain and m_nParam1 to m_nParam3 unused.
class CCesaroView : public CNimbrelBaseView {
public:
    // The level is also the pen width of the outermost motif. A stored level above the
    // ribbon's 10 draws as 10, so no paint makes a pen wider than 10 pixels or recurses
    // deeper than 10; a stored level below 0 draws as 0 (one motif, one-pixel lines).
    // Every level shows: each widens every pen, and the recursion itself stops at squares
    // too small for a motif (DeepestShownLevel keeps the base's "all").
    static constexpr int kMaxLevel = 10;
    // Where detail follows the zoom: the deepest level drawn (and its outermost pen), squares
    // of 8 pixels in the largest power-of-two square the geometry takes, 2^23.
    static constexpr int kDetailCeiling = 21;

    CCesaroView();

    void SetDefaults() override;
    // Draws the square's motif and the squares within it, as DrawStepPlain does, call for
    // call, skipping only the squares that cannot reach the surface, and with each motif
    // handed over as one batch of segments.
    virtual void DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel);
    // The pattern as its definition reads, one line at a time.
    void DrawStepPlain(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel);
    void DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) override;
    // Every level shows, but where detail follows the zoom a level is drawn deeper only while
    // its smallest squares keep ticks of 2 pixels (a side of 8): deeper, a motif is a blot.
    int DeepestDetailLevel(const CRect& rcDraw) const override;
    // The power-of-two square, a side of a power of two.
    CRect GetDrawingFrame() const override;
    // The outermost motif's pen, as wide as its level.
    int WidestPen() const override;

private:
    void DrawMotifBatched(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) const;
};
