// SPDX-License-Identifier: MIT
#include "fractals/HilbertView.h"

#include <algorithm>
#include <cstdint>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/ClipCulling.h"
#include "views/CurveSquare.h"

namespace {

// r x 2^nExponent, exact for the clamped level and ratio.
std::int64_t GridCount(int r, int nExponent) {
    // The shift is done in 64 bits because a ratio up to 2^20 shifted by a level up to 23 reaches
    // 2^43, far beyond an int.
    return std::int64_t(r) << nExponent;
}

// The part of a side of the parent, n - 1 grid steps long, that g steps of it take.
int Part(int nSide, std::int64_t g, std::int64_t n) {
    // nSide * g is formed in 64 bits before the division and the quotient is truncated. For
    // example, nSide 300, g 1 and n 4 give 100, a third of the side.
    return int(nSide * g / (n - 1));
}

} // namespace

CHilbertView::CHilbertView()
    : CNimbrelBaseView(kHilbertSettings) {
    SetDefaults();
    // The recursion slider edits m_nLevel and the similarity slider edits m_nParam1, which Ratio
    // clamps again on every use, so a stored value outside the ribbon still draws.
    BindSlider(ID_HILBERT_SLIDER_RECURSION, ID_HILBERT_RECURSION, &CHilbertView::m_nLevel);
    BindSlider(ID_HILBERT_SLIDER_SIMILARITY, ID_HILBERT_SIMILARITY, &CHilbertView::m_nParam1);
    MapColourCommand(ID_HILBERT_COLOR);
    MapClipboardCommand(ID_HILBERT_CLIPBOARD);
}

void CHilbertView::SetDefaults() {
    ResetParameters();
    m_nLevel = 4;
    m_crCurve = RGB(0, 147, 0);
    m_nParam1 = 2;
    m_Background.m_crFirst = RGB(255, 215, 0);
    m_Background.m_crSecond = RGB(255, 104, 32);
    m_Background.m_nFading = 6;
}

int CHilbertView::Ratio() const {
    return std::clamp(m_nParam1, 1, kMaxRatio);
}

int CHilbertView::ClampLevel(int nLevel) const {
    return std::clamp(nLevel, 1, LevelLimit(kMaxLevel, kDetailCeiling));
}

int CHilbertView::DeepestResolved(const CRect& rcDraw, int nDeepest) const {
    constexpr int kSmallestStep = 2;
    // The outer cell is n - 1 grid steps of the power-of-two square.
    const int nSide = PowerOfTwoSquare(rcDraw).Width();
    for (int nLevel = nDeepest; nLevel > 1; --nLevel) {
        // For example, a side of 512 at ratio 2 gives a step of 512 / 511 = 1 at level 8 and 512 /
        // 255 = 2 at level 7, so 7 is returned.
        if (nSide / (GridCount(Ratio(), nLevel) - 1) >= kSmallestStep) {
            return nLevel;
        }
    }
    // Level 1 is the floor whatever the side, even when no level reaches a 2-pixel step.
    return 1;
}

int CHilbertView::DeepestShownLevel(const CRect& rcDraw) const {
    return DeepestResolved(rcDraw, kMaxLevel);
}

int CHilbertView::DeepestDetailLevel(const CRect& rcDraw) const {
    return DeepestResolved(rcDraw, kDetailCeiling);
}

std::optional<CRect> CHilbertView::OuterCell(const CRect& rc, int nLevel) const {
    const std::int64_t n = GridCount(Ratio(), nLevel);
    // At ratio 1 and level 1, n is 2 and f is 0, which the division by f below cannot take.
    const std::int64_t f = n / 2 - 1;
    if (f == 0) {
        return std::nullopt;
    }
    // Shrunk to a whole number of grid steps, centred.
    const int W1 = rc.Width();
    const int H1 = rc.Height();
    // Part keeps f/(n-1) of the width, truncated, and scaling back by (n-1)/f gives a width no
    // larger than W1. For example, W1 256 at ratio 2 and level 4 gives n 32, f 15, Part 123 and Wq
    // 254.
    const int Wq = int(Part(W1, f, n) * (n - 1) / f);
    const int Hq = int(Part(H1, f, n) * (n - 1) / f);
    // The leftover is split between both sides; with an odd leftover the rectangle keeps one pixel
    // more than Wq.
    const int xo = (W1 - Wq) / 2;
    const int yo = (H1 - Hq) / 2;
    return CRect{rc.left + xo, rc.top + yo, rc.right - xo, rc.bottom - yo};
}

CRect CHilbertView::GetDrawingFrame() const {
    // The frame follows the level actually drawn, kept between 1 and the limit NextLevelLimit
    // gives for the two ceilings.
    const int nLevel = std::clamp(DrawnLevel(), 1, NextLevelLimit(kMaxLevel, kDetailCeiling));
    const std::optional<CRect> rc =
        HasRoomForCurve(m_rcDraw) ? OuterCell(PowerOfTwoFrame(m_rcDraw), nLevel) : std::nullopt;
    // With no room for a curve, or no grid step, the frame is the whole drawing rectangle.
    return rc.value_or(m_rcDraw);
}

// The level-1 "U" along the border of the cell, one move and three lines.
void CHilbertView::DrawCell(CDC* pDC, int x1, int y1, int x2, int y2, int nType) const {
    // u[0] is one end of the open side, and the three lines run round the closed sides to its
    // other end.
    CPoint u[4];
    switch (nType) {
    case OpenLeft:
        u[0] = {x1, y1}, u[1] = {x2, y1}, u[2] = {x2, y2}, u[3] = {x1, y2};
        break;
    case OpenRight:
        u[0] = {x2, y1}, u[1] = {x1, y1}, u[2] = {x1, y2}, u[3] = {x2, y2};
        break;
    case OpenTop:
        u[0] = {x1, y1}, u[1] = {x1, y2}, u[2] = {x2, y2}, u[3] = {x2, y1};
        break;
    case OpenBottom:
        u[0] = {x1, y2}, u[1] = {x1, y1}, u[2] = {x2, y1}, u[3] = {x2, y2};
        break;
    default:
        return;
    }
    pDC->MoveTo(u[0]);
    for (int i = 1; i < 4; ++i) {
        pDC->LineTo(u[i]);
    }
}

void CHilbertView::DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nType, int nLevel) {
    // Unknown orientations are rejected before any culling or recursion, so they draw nothing at
    // any depth.
    if (nType != OpenLeft && nType != OpenRight && nType != OpenTop && nType != OpenBottom) {
        return;
    }
    // Everything a cell draws lies inside it: a cell beside the surface is skipped whole.
    if (!MayShow(pDC->GetClipBox(), x1, y1, x2, y2, 1)) {
        return;
    }
    // The level is clamped after the cull, so every recursive call clamps its own level again, and
    // a level below 1 becomes 1 here.
    nLevel = ClampLevel(nLevel);
    if (nLevel == 1) {
        DrawCell(pDC, x1, y1, x2, y2, nType);
        return;
    }
    const int e = nLevel - 1;
    const std::int64_t n = GridCount(Ratio(), e);
    // Each corner cell takes g of the parent's n - 1 grid steps on a side. For example, ratio 2
    // and nLevel 2 give n 4 and g 1: each corner cell is a third of the side, and the connectors
    // span the middle third.
    const std::int64_t g = n / 2 - 1;
    const int hx = Part(x2 - x1, g, n);
    const int hy = Part(y2 - y1, g, n);
    struct CCell {
        int x1, y1, x2, y2;
    };
    const CCell tl{x1, y1, x1 + hx, y1 + hy};
    const CCell tr{x2 - hx, y1, x2, y1 + hy};
    const CCell bl{x1, y2 - hy, x1 + hx, y2};
    const CCell br{x2 - hx, y2 - hy, x2, y2};
    auto cell = [this, pDC, e](const CCell& c, int nCellType) {
        DrawStep(pDC, c.x1, c.y1, c.x2, c.y2, nCellType, e);
    };
    auto connect = [pDC](int xa, int ya, int xb, int yb) {
        pDC->MoveTo(xa, ya);
        pDC->LineTo(xb, yb);
    };
    switch (nType) {
    case OpenLeft:
        // The corners are visited round the U, and each child's orientation lets its ends meet the
        // connectors; the three connectors close the gaps between neighbouring corners except on
        // the open side.
        cell(bl, OpenBottom), cell(br, OpenLeft), cell(tr, OpenLeft), cell(tl, OpenTop);
        connect(x1 + hx, y1, x2 - hx, y1);
        connect(x1 + hx, y2, x2 - hx, y2);
        connect(x2 - hx, y1 + hy, x2 - hx, y2 - hy);
        break;
    case OpenRight:
        cell(tr, OpenTop), cell(tl, OpenRight), cell(bl, OpenRight), cell(br, OpenBottom);
        connect(x1 + hx, y1, x2 - hx, y1);
        connect(x1 + hx, y2, x2 - hx, y2);
        connect(x1 + hx, y1 + hy, x1 + hx, y2 - hy);
        break;
    case OpenTop:
        cell(tl, OpenLeft), cell(bl, OpenTop), cell(br, OpenTop), cell(tr, OpenRight);
        connect(x1, y1 + hy, x1, y2 - hy);
        connect(x2, y1 + hy, x2, y2 - hy);
        connect(x1 + hx, y2 - hy, x2 - hx, y2 - hy);
        break;
    case OpenBottom:
        cell(bl, OpenLeft), cell(tl, OpenBottom), cell(tr, OpenBottom), cell(br, OpenRight);
        connect(x1, y1 + hy, x1, y2 - hy);
        connect(x2, y1 + hy, x2, y2 - hy);
        connect(x1 + hx, y1 + hy, x2 - hx, y1 + hy);
        break;
    }
}

void CHilbertView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    if (!HasRoomForCurve(*prcDraw)) {
        return;
    }
    CSelectPen pen(pDC, CPen{1, m_crCurve});
    const int nLevel = ClampLevel(m_nLevel);
    // The largest power of two below W (half of W when W is one), centred.
    const std::optional<CRect> rc = OuterCell(PowerOfTwoSquare(*prcDraw), nLevel);
    if (rc) {
        // The outermost cell opens at the top, and its level has already been clamped.
        DrawStep(pDC, rc->left, rc->top, rc->right, rc->bottom, OpenTop, nLevel);
    }
}
