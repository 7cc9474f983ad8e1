// SPDX-License-Identifier: MIT
#include "fractals/MinkowskiView.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/ClipCulling.h"
#include "views/CurveSquare.h"

CMinkowskiView::CMinkowskiView()
    : CNimbrelBaseView(kMinkowskiSettings) {
    SetDefaults();
    BindSlider(ID_MINKOWSKI_SLIDER_RECURSION, ID_MINKOWSKI_RECURSION, &CMinkowskiView::m_nLevel);
    MapFrameCommands({{ID_MINKOWSKI_FRAME_LINE, 2},
                      {ID_MINKOWSKI_FRAME_TRIANGLE, 3},
                      {ID_MINKOWSKI_FRAME_SQUARE, 4}});
    MapColourCommand(ID_MINKOWSKI_COLOR);
    MapClipboardCommand(ID_MINKOWSKI_CLIPBOARD);
}

void CMinkowskiView::SetDefaults() {
    ResetParameters();
    m_nLevel = 4;
    m_crCurve = RGB(255, 255, 0);
    m_nFrame = 2;
    m_Background.m_crFirst = RGB(255, 0, 0);
    m_Background.m_crSecond = RGB(0, 0, 255);
    m_Background.m_nFading = 2;
}

// The motif P0 ... P8: straight, a bump to the left of the travel on the screen, a bump
// to the right, straight. The quarters u and w are truncated, so the remainder of the
// division falls into the last piece.
void CMinkowskiView::DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    const int nLimit = LevelLimit(kMaxLevel, kDetailCeiling);
    if (nLevel < 1 || nLevel > nLimit) {
        nLevel = nLimit;
    }
    if (!MayShow(pDC->GetClipBox(), x1, y1, x2, y2, SegmentRecursionReach(x1, y1, x2, y2))) {
        return;
    }
    const int u = (x2 - x1) / 4;
    const int w = (y1 - y2) / 4;
    const CPoint motif[9] = {{x1, y1},
                             {x1 + u, y1 - w},
                             {x1 + u - w, y1 - w - u},
                             {x1 + 2 * u - w, y1 - 2 * w - u},
                             {x1 + 2 * u, y1 - 2 * w},
                             {x1 + 2 * u + w, y1 - 2 * w + u},
                             {x1 + 3 * u + w, y1 - 3 * w + u},
                             {x1 + 3 * u, y1 - 3 * w},
                             {x2, y2}};
    if (nLevel == 1 || (std::abs(x2 - x1) < 2 && std::abs(y2 - y1) < 2)) {
        pDC->Polyline(motif, 9);
        return;
    }
    for (int i = 0; i < 8; ++i) {
        DrawStep(pDC, motif[i].x, motif[i].y, motif[i + 1].x, motif[i + 1].y, nLevel - 1);
    }
}

// The start figure of m_nFrame in rcDraw, its edges passed on in drawing order.
template <class Step> void CMinkowskiView::PassEdges(const CRect& rcDraw, Step step) const {
    const int L = rcDraw.left, T = rcDraw.top, R = rcDraw.right, B = rcDraw.bottom;
    auto chain = [&step](std::initializer_list<CPoint> points) {
        const CPoint* p = points.begin();
        for (std::size_t i = 1; i < points.size(); ++i) {
            step(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
        }
    };
    switch (m_nFrame) {
    case 2: {
        const int ym = T + (B - T) / 2;
        chain({{L, ym}, {R, ym}});
        break;
    }
    case 3: {
        // The apex touches the top of the square; the base is inset by e at both ends and
        // lies e + q above the bottom.
        const int q = (10 * (B - T)) / 45;
        const int e = q / 3;
        const CPoint apex{L + (R - L) / 2, T};
        const int yb = B - e - q;
        chain({apex, {R - e, yb}, {L + e, yb}, apex});
        break;
    }
    case 4: {
        // Two ninths of the side in from every edge. The fourth edge runs from the top-left
        // corner down, against the clockwise run of the other three.
        const int c = (10 * (B - T)) / 45;
        chain({{L + c, T + c}, {R - c, T + c}, {R - c, B - c}, {L + c, B - c}});
        step(L + c, T + c, L + c, B - c);
        break;
    }
    default:
        break;
    }
}

int CMinkowskiView::DeepestShownLevel(const CRect& rcDraw) const {
    // Below a pixel the quarters are 0 and the pieces stay straight.
    return DeepestResolved(rcDraw, kMaxLevel, 1);
}

int CMinkowskiView::DeepestDetailLevel(const CRect& rcDraw) const {
    // Detail that follows the zoom stops at quarters of two pixels.
    const int nLevel = DeepestResolved(rcDraw, kDetailCeiling, 2);
    return nLevel == INT_MAX ? 0 : nLevel;
}

int CMinkowskiView::DeepestResolved(const CRect& rcDraw, int nDeepest, int nSmallest) const {
    // The shortest edge, each way along its longer side, as the quarters divide it.
    std::int64_t nEdge = INT_MAX;
    PassEdges(rcDraw, [&nEdge](int x1, int y1, int x2, int y2) {
        nEdge = std::min<std::int64_t>(
            nEdge, std::max(std::abs(std::int64_t(x2) - x1), std::abs(std::int64_t(y2) - y1)));
    });
    return nEdge == INT_MAX ? INT_MAX : DeepestResolvedLevel(nEdge, 4, nSmallest, nDeepest);
}

void CMinkowskiView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    if (!HasRoomForCurve(*prcDraw)) {
        return;
    }
    CSelectPen pen(pDC, CPen{1, m_crCurve});
    PassEdges(*prcDraw, [this, pDC](int x1, int y1, int x2, int y2) {
        DrawStep(pDC, x1, y1, x2, y2, m_nLevel);
    });
}
