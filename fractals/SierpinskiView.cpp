// SPDX-License-Identifier: MIT
#include "fractals/SierpinskiView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/ClipCulling.h"
#include "views/CurveSquare.h"

namespace {

// from + span * num / den, the product taken in 64 bits: a cell may be as wide as the
// drawing square, and 3 x 2^29 would not fit in 32. The result lies between from and
// from + span, so it fits again.
int Part(int from, std::int64_t span, int num, int den) {
    return int(from + span * num / den);
}

// The grid lines i = 0 .. g at Part(from, span, i, g) that lie within lo .. hi: nFirst to
// nLast, none when nFirst > nLast.
struct CLineRange {
    int nFirst, nLast;
};
CLineRange LinesWithin(int from, int span, int g, std::int64_t lo, std::int64_t hi) {
    if (span <= 0) {
        return from >= lo && from <= hi ? CLineRange{0, g} : CLineRange{1, 0};
    }
    const auto at = [from, span, g](std::int64_t i) { return Part(from, span, int(i), g); };
    // From the quotients, then the lines that truncation moved by one.
    std::int64_t nFirst = std::clamp<std::int64_t>((lo - from) * g / span, 0, g);
    while (nFirst > 0 && at(nFirst - 1) >= lo) {
        --nFirst;
    }
    while (nFirst <= g && at(nFirst) < lo) {
        ++nFirst;
    }
    std::int64_t nLast = std::clamp<std::int64_t>((hi - from) * g / span + 1, 0, g);
    while (nLast < g && at(nLast + 1) <= hi) {
        ++nLast;
    }
    while (nLast >= 0 && at(nLast) > hi) {
        --nLast;
    }
    return {int(nFirst), int(nLast)};
}

// A block's four quadrants, top right, bottom right, bottom left and top left (the order they
// are drawn in), then its centre square.
std::array<CRect, 5> Split(const CRect& rc) {
    const std::int64_t W = std::int64_t(rc.right) - rc.left;
    const std::int64_t H = std::int64_t(rc.bottom) - rc.top;
    const int x2 = Part(rc.left, W, 1, 4), x4 = Part(rc.left, W, 1, 2), x6 = int(rc.right - W / 4);
    const int y2 = Part(rc.top, H, 1, 4), y4 = Part(rc.top, H, 1, 2), y6 = int(rc.bottom - H / 4);
    return {{{x4, rc.top, rc.right, y4},
             {x4, y4, rc.right, rc.bottom},
             {rc.left, y4, x4, rc.bottom},
             {rc.left, rc.top, x4, y4},
             {x2, y2, x6, y6}}};
}

// The corner of each quadrant in Split's order, as a mask names it; a quadrant's inner corner,
// where the block's middle is, is the corner of the quadrant two further on.
constexpr int kCorner[4] = {2, 8, 4, 1};
constexpr int Inner(int k) {
    return (k + 2) % 4;
}
// A quadrant leaves out its inner corner and its outer one when its block does.
constexpr int QuadrantMask(int nBlockMask, int k) {
    return (nBlockMask & kCorner[k]) | kCorner[Inner(k)];
}

} // namespace

CSierpinskiView::CSierpinskiView()
    : CNimbrelBaseView(kSierpinskiSettings) {
    SetDefaults();
    BindSlider(ID_SIERPINSKI_SLIDER_RECURSION, ID_SIERPINSKI_RECURSION, &CSierpinskiView::m_nLevel);
    MapGrainCommands({{ID_SIERPINSKI_GRAIN_NORMAL, 0}, {ID_SIERPINSKI_GRAIN_FILLED, 1}});
    MapColourCommand(ID_SIERPINSKI_COLOR);
    MapClipboardCommand(ID_SIERPINSKI_CLIPBOARD);
}

void CSierpinskiView::SetDefaults() {
    ResetParameters();
    m_nLevel = 3;
    m_crCurve = RGB(0, 255, 0);
    m_nGrain = 1;
    m_Background.m_crFirst = RGB(255, 0, 0);
    m_Background.m_crSecond = RGB(0, 255, 0);
    m_Background.m_nFading = 5;
}

void CSierpinskiView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    m_Background.Fill(*prcBackground, pDC);
    if (m_nLevel < 1 || !HasRoomForCurve(*prcDraw)) {
        return;
    }
    const int nLevel = std::min(m_nLevel, LevelLimit(kMaxLevel, kDetailCeiling));
    const CRect rc = PowerOfTwoSquare(*prcDraw);
    // The grid goes under the curve, in whatever pen the paint context holds.
    if (m_nParam1 != 0) {
        DrawGuideGrid(pDC, rc, nLevel);
    }
    // Selected back in the order they were selected, pen first.
    const CPen oldPen = pDC->SelectObject(CPen{1, m_crCurve});
    const CBrush oldBrush = pDC->SelectObject(CBrush{m_crCurve});
    if (pDC->KeepsOnlyPixels()) {
        DrawCellsOnce(pDC, rc, nLevel, 0);
    } else {
        DrawCellStep(pDC, rc.left, rc.top, rc.right, rc.bottom, nLevel, 0);
    }
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

namespace {

// The deepest level up to nDeepest whose cells in rcDraw are still nSmallest pixels wide.
int DeepestResolved(const CRect& rcDraw, int nDeepest, int nSmallest) {
    // Level 1 is one cell as wide as the square, and each level halves it.
    return DeepestResolvedLevel(std::int64_t(2) * PowerOfTwoSquare(rcDraw).Width(), 2, nSmallest,
                                nDeepest);
}

} // namespace

int CSierpinskiView::DeepestShownLevel(const CRect& rcDraw) const {
    return DeepestResolved(rcDraw, kMaxLevel, 8);
}

int CSierpinskiView::DeepestDetailLevel(const CRect& rcDraw) const {
    // Detail that follows the zoom stops at cells whose eighths are two pixels.
    return DeepestResolved(rcDraw, kDetailCeiling, 16);
}

CRect CSierpinskiView::GetDrawingFrame() const {
    return PowerOfTwoFrame(m_rcDraw);
}

// The eighths of the deepest cells, on which every vertex of the curve lies. Only the lines
// that may reach the surface are drawn (a line beside it leaves no pixel): a deep zoom's grid
// has millions.
void CSierpinskiView::DrawGuideGrid(CDC* pDC, const CRect& rc, int nLevel) {
    const int g = int(8 * std::pow(2.0, nLevel - 1));
    const CRect rcClip = pDC->GetClipBox();
    if (MayShow(rcClip, rc.left, rc.top, rc.right, rc.bottom, 1)) {
        const CLineRange rows =
            LinesWithin(rc.top, rc.Height(), g, std::int64_t(rcClip.top) - 1, rcClip.bottom);
        for (int i = rows.nFirst; i <= rows.nLast; ++i) {
            const int y = Part(rc.top, rc.Height(), i, g);
            pDC->MoveTo(rc.left, y);
            pDC->LineTo(rc.right, y);
        }
        const CLineRange columns =
            LinesWithin(rc.left, rc.Width(), g, std::int64_t(rcClip.left) - 1, rcClip.right);
        for (int i = columns.nFirst; i <= columns.nLast; ++i) {
            const int x = Part(rc.left, rc.Width(), i, g);
            pDC->MoveTo(x, rc.top);
            pDC->LineTo(x, rc.bottom);
        }
    }
}

void CSierpinskiView::DrawCellStep(CDC* pDC, int left, int top, int right, int bottom, int nLevel,
                                   int nMask) {
    // A level below 1 (only a direct caller can pass one) is a cell, like level 1, and a
    // level above the limit starts at the limit: either way the recursion ends.
    if (nLevel <= 1) {
        DrawCell(pDC, left, top, right, bottom, nMask);
        return;
    }
    // Everything a block draws lies inside it (its cells, most of the calls, are left to the
    // surface, which rejects them cheaply).
    if (!MayShow(pDC->GetClipBox(), left, top, right, bottom, 1)) {
        return;
    }
    nLevel = std::min(nLevel, LevelLimit(kMaxLevel, kDetailCeiling)) - 1;
    const std::array<CRect, 5> parts = Split(CRect{left, top, right, bottom});
    for (int k = 0; k < 4; ++k) {
        const CRect& rc = parts[std::size_t(k)];
        DrawCellStep(pDC, rc.left, rc.top, rc.right, rc.bottom, nLevel, QuadrantMask(nMask, k));
    }
    DrawCellStep(pDC, parts[4].left, parts[4].top, parts[4].right, parts[4].bottom, nLevel, 15);
}

// The centre square's quadrants are, where the divisions fall alike (sides of a power of two),
// the inner quadrants of the block's own quadrants: the same squares, at the same level, with
// the same corners left out. DrawCellStep draws them again, and their inner quadrants, and so
// on down the centre squares' centre squares: at the deepest zoom each cell about a dozen
// times. On a surface that keeps only pixels the repeats change nothing, so they are left out
// wherever the squares are the same, which keeps the pixels exactly.
void CSierpinskiView::DrawCellsOnce(CDC* pDC, const CRect& rcBlock, int nLevel, int nMask) {
    if (nLevel <= 1) {
        DrawCell(pDC, rcBlock.left, rcBlock.top, rcBlock.right, rcBlock.bottom, nMask);
        return;
    }
    if (!MayShow(pDC->GetClipBox(), rcBlock.left, rcBlock.top, rcBlock.right, rcBlock.bottom, 1)) {
        return;
    }
    nLevel = std::min(nLevel, LevelLimit(kMaxLevel, kDetailCeiling)) - 1;
    const std::array<CRect, 5> parts = Split(rcBlock);
    std::array<CRect, 4> twins;
    for (int k = 0; k < 4; ++k) {
        const CRect& rc = parts[std::size_t(k)];
        DrawCellsOnce(pDC, rc, nLevel, QuadrantMask(nMask, k));
        twins[std::size_t(k)] = Split(rc)[std::size_t(Inner(k))];
    }
    DrawCentreOnce(pDC, parts[4], nLevel, twins);
}

// Each quadrant k of a centre square leaves out corners kCorner[k] and the inner one, as its
// twin does, and each quadrant's inner quadrant again those of its twin's inner quadrant: the
// twins only need to be the same squares.
void CSierpinskiView::DrawCentreOnce(CDC* pDC, CRect rcCentre, int nLevel,
                                     std::array<CRect, 4> twins) {
    for (; nLevel > 1; --nLevel) {
        // Everything a square draws lies inside it.
        if (!MayShow(pDC->GetClipBox(), rcCentre.left, rcCentre.top, rcCentre.right,
                     rcCentre.bottom, 1)) {
            return;
        }
        const std::array<CRect, 5> parts = Split(rcCentre);
        for (int k = 0; k < 4; ++k) {
            if (!(parts[std::size_t(k)] == twins[std::size_t(k)])) {
                // Divisions that fall otherwise (a side one pixel more than a power of two):
                // the square is drawn whole, only its own repeats left out.
                DrawCellsOnce(pDC, rcCentre, nLevel, 15);
                return;
            }
        }
        for (int k = 0; k < 4; ++k) {
            twins[std::size_t(k)] = Split(twins[std::size_t(k)])[std::size_t(Inner(k))];
        }
        rcCentre = parts[4];
    }
    DrawCell(pDC, rcCentre.left, rcCentre.top, rcCentre.right, rcCentre.bottom, 15);
}

// The sixteen-point notched outline of one cell. The corner diagonals named in nMask are
// skipped with a move, so that the outline runs on into its neighbour's.
void CSierpinskiView::DrawCell(CDC* pDC, int left, int top, int right, int bottom, int nMask) {
    const std::int64_t W = std::int64_t(right) - left;
    const std::int64_t H = std::int64_t(bottom) - top;
    const int x1 = Part(left, W, 1, 8), x2 = Part(left, W, 1, 4), x3 = Part(left, W, 3, 8);
    const int x5 = int(right - 3 * W / 8), x6 = int(right - W / 4), x7 = int(right - W / 8);
    const int y1 = Part(top, H, 1, 8), y2 = Part(top, H, 1, 4), y3 = Part(top, H, 3, 8);
    const int y5 = int(bottom - 3 * H / 8), y6 = int(bottom - H / 4), y7 = int(bottom - H / 8);
    const CPoint q[16] = {{x3, y2}, {x5, y2}, {x6, y1}, {x7, y2}, {x6, y3}, {x6, y5},
                          {x7, y6}, {x6, y7}, {x5, y6}, {x3, y6}, {x2, y7}, {x1, y6},
                          {x2, y5}, {x2, y3}, {x1, y2}, {x2, y1}};
    // The step that arrives at each of these points crosses the diagonal of one corner.
    const auto skipped = [nMask](int i) {
        return (i == 3 && (nMask & 2)) || (i == 7 && (nMask & 8)) || (i == 11 && (nMask & 4)) ||
               (i == 15 && (nMask & 1));
    };
    pDC->MoveTo(q[0]);
    for (int i = 1; i < 16; ++i) {
        if (skipped(i)) {
            pDC->MoveTo(q[i]);
        } else {
            pDC->LineTo(q[i]);
        }
    }
    pDC->LineTo(q[0]);
    if (m_nGrain == 1) {
        pDC->SetPolyFillMode(ALTERNATE);
        pDC->Polygon(q, 16);
    }
}
