// SPDX-License-Identifier: MIT
#include "fractals/CesaroView.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/ClipCulling.h"
#include "views/CurveSquare.h"

CCesaroView::CCesaroView()
    : CNimbrelBaseView(kCesaroSettings) {
    SetDefaults();
    BindSlider(ID_CESARO_SLIDER_RECURSION, ID_CESARO_RECURSION, &CCesaroView::m_nLevel);
    MapColourCommand(ID_CESARO_COLOR);
    MapClipboardCommand(ID_CESARO_CLIPBOARD);
}

void CCesaroView::SetDefaults() {
    ResetParameters();
    m_crCurve = RGB(0, 147, 0);
    m_Background.m_crFirst = RGB(255, 215, 0);
    m_Background.m_crSecond = RGB(255, 104, 32);
    m_Background.m_nFading = 6;
}

namespace {

// The motif of a square: the diagonals of the inner square, then the ticks inward from the
// middles of the bottom, right, top and left sides, six segments' ends in pairs.
std::array<CPoint, 12> Motif(int x1, int y1, int x2, int y2) {
    const int qx = (x2 - x1) / 4;
    const int qy = (y2 - y1) / 4;
    return {{{x1 + qx, y2 - qy},
             {x2 - qx, y1 + qy},
             {x1 + qx, y1 + qy},
             {x2 - qx, y2 - qy},
             {x1 + 2 * qx, y2},
             {x1 + 2 * qx, y2 - qy},
             {x2, y1 + 2 * qy},
             {x2 - qx, y1 + 2 * qy},
             {x1 + 2 * qx, y1},
             {x1 + 2 * qx, y1 + qy},
             {x1, y1 + 2 * qy},
             {x1 + qx, y1 + 2 * qy}}};
}

// The squares one level down: the four corner quarters and the centre square, as (x1, y1,
// x2, y2). 2qx is twice the truncated quarter, so the top quarters meet at x1 + 2qx and the
// bottom ones at x2 - 2qx.
std::array<CRect, 5> SmallerSquares(int x1, int y1, int x2, int y2) {
    const int qx = (x2 - x1) / 4;
    const int qy = (y2 - y1) / 4;
    return {{{x1, y1, x1 + 2 * qx, y1 + 2 * qy},
             {x1 + 2 * qx, y1, x2, y1 + 2 * qy},
             {x1, y2 - 2 * qy, x2 - 2 * qx, y2},
             {x2 - 2 * qx, y2 - 2 * qy, x2, y2},
             {x1 + qx, y1 + qy, x2 - qx, y2 - qy}}};
}

// Whether a square holds smaller ones: a pen at least one pixel wide left for them, and a
// side of at least 5 pixels.
bool GoesDeeper(int x1, int y1, int x2, int y2, int nLevel) {
    return nLevel - 1 > 0 && (std::abs(x1 - x2) >= 5 || std::abs(y1 - y2) >= 5);
}

// Everything the smaller squares draw lies inside this one, their pens reaching half their
// width beyond: a square beside the surface has drawn its own lines (which the surface
// rejects cheaply) but need go no deeper.
bool CullBesideSurface(const CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    return !MayShow(pDC->GetClipBox(), x1, y1, x2, y2, nLevel / 2 + 1);
}

} // namespace

// The pattern: a square's motif in a pen as wide as its level, then the same within each
// of its smaller squares, one level and one pixel thinner.
void CCesaroView::DrawStepPlain(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    nLevel = std::clamp(nLevel, 0, LevelLimit(kMaxLevel, kDetailCeiling));
    const std::array<CPoint, 12> motif = Motif(x1, y1, x2, y2);
    {
        CSelectPen pen(pDC, CPen{nLevel, m_crCurve});
        for (std::size_t i = 0; i < motif.size(); i += 2) {
            pDC->MoveTo(motif[i]);
            pDC->LineTo(motif[i + 1]);
        }
    }
    if (!GoesDeeper(x1, y1, x2, y2, nLevel)) {
        return;
    }
    for (const CRect& rc : SmallerSquares(x1, y1, x2, y2)) {
        DrawStepPlain(pDC, rc.left, rc.top, rc.right, rc.bottom, nLevel - 1);
    }
}

void CCesaroView::DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    nLevel = std::clamp(nLevel, 0, LevelLimit(kMaxLevel, kDetailCeiling));
    DrawMotifBatched(pDC, x1, y1, x2, y2, nLevel);
    if (!GoesDeeper(x1, y1, x2, y2, nLevel) || CullBesideSurface(pDC, x1, y1, x2, y2, nLevel)) {
        return;
    }
    for (const CRect& rc : SmallerSquares(x1, y1, x2, y2)) {
        DrawStep(pDC, rc.left, rc.top, rc.right, rc.bottom, nLevel - 1);
    }
}

// The motif's six segments in one call, which the raster surface draws from the pixels it
// kept for the motif at that size.
void CCesaroView::DrawMotifBatched(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) const {
    const std::array<CPoint, 12> motif = Motif(x1, y1, x2, y2);
    CSelectPen pen(pDC, CPen{nLevel, m_crCurve});
    pDC->DrawSegments(motif.data(), 6);
}

int CCesaroView::DeepestDetailLevel(const CRect& rcDraw) const {
    constexpr int kSmallestSquare = 8;
    // Level 1 draws the motif of the power-of-two square, and each level halves the squares.
    return DeepestResolvedLevel(std::int64_t(2) * PowerOfTwoSquare(rcDraw).Width(), 2,
                                kSmallestSquare, kDetailCeiling);
}

CRect CCesaroView::GetDrawingFrame() const {
    return PowerOfTwoFrame(m_rcDraw);
}

void CCesaroView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    if (!HasRoomForCurve(*prcDraw)) {
        return;
    }
    // Inset to the largest power of two below the width (half of it when it is one), the
    // same on all four sides.
    const CRect rc = PowerOfTwoSquare(*prcDraw);
    {
        CSelectPen pen(pDC, CPen{1, m_crCurve});
        pDC->MoveTo(rc.left, rc.top);
        pDC->LineTo(rc.left, rc.bottom);
        pDC->LineTo(rc.right, rc.bottom);
        pDC->LineTo(rc.right, rc.top);
        pDC->LineTo(rc.left, rc.top);
    }
    DrawStep(pDC, rc.left, rc.top, rc.right, rc.bottom, m_nLevel);
}

int CCesaroView::WidestPen() const {
    return std::clamp(m_nLevel, 1, kMaxLevel);
}
