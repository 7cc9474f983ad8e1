// SPDX-License-Identifier: MIT
#include "fractals/VonKochView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "views/CurveSquare.h"
#include "views/FigureTable.h"
#include "views/Pentagon.h"
#include "views/SegmentBatch.h"

namespace {

// Coordinates are 32-bit pixels. A hand-edited ratio or orientation factor can push a sum
// past that range; it is computed wide and saturated instead of overflowing.
int Saturate(std::int64_t v) {
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

// The subdivision's arithmetic: saturated, as any record needs, or plain, for edges whose
// pieces are known to stay far inside the int range (then the same numbers, sooner).
template <bool bPlain> int Fit(std::int64_t v) {
    return bPlain ? int(v) : Saturate(v);
}
template <bool bPlain> std::int64_t Thousandths(int a, int nRatio) {
    if constexpr (bPlain) {
        // MulDiv's rounding, halves away from zero, without its overflow checks.
        const std::int64_t product = std::int64_t(a) * nRatio;
        return (product + (product < 0 ? -500 : 500)) / 1000;
    } else {
        return MulDiv(a, nRatio, 1000);
    }
}

// Whether an edge is drawn as it stands: no level left, or shorter than 2 pixels each way.
bool IsPiece(int x1, int y1, int x2, int y2, int nLevel) {
    return nLevel == 0 ||
           (std::abs(std::int64_t(x1) - x2) < 2 && std::abs(std::int64_t(y1) - y2) < 2);
}

// Where an edge is split: a and d, a third of the way from each end (dx the edge's run, ey
// its rise upwards).
struct CEdgeThirds {
    int dx, ey;
    CPoint a, d;
};
template <bool bPlain> CEdgeThirds Thirds(int x1, int y1, int x2, int y2) {
    const int dx = Fit<bPlain>(std::int64_t(x2) - x1);
    const int ey = Fit<bPlain>(std::int64_t(y1) - y2);
    const int tx = dx / 3;
    const int ty = ey / 3;
    return {dx,
            ey,
            {Fit<bPlain>(std::int64_t(x1) + tx), Fit<bPlain>(std::int64_t(y1) - ty)},
            {Fit<bPlain>(std::int64_t(x2) - tx), Fit<bPlain>(std::int64_t(y2) + ty)}};
}

// The bump between a and d, set off to the side k by nRatio thousandths of the edge: a
// triangle's apex over the edge's middle (both corners the apex), or a square's two outer
// corners over a and d.
struct CBump {
    CPoint first, second;
};
template <bool bPlain>
CBump Bump(const CEdgeThirds& thirds, int x1, int y1, std::int64_t k, int nRatio, bool bTriangle) {
    const std::int64_t px = k * Thousandths<bPlain>(thirds.ey, nRatio);
    const std::int64_t py = k * Thousandths<bPlain>(thirds.dx, nRatio);
    if (bTriangle) {
        const CPoint apex{Fit<bPlain>(std::int64_t(x1) + thirds.dx / 2 - px),
                          Fit<bPlain>(std::int64_t(y1) - thirds.ey / 2 - py)};
        return {apex, apex};
    }
    return {{Fit<bPlain>(thirds.a.x - px), Fit<bPlain>(thirds.a.y - py)},
            {Fit<bPlain>(thirds.d.x - px), Fit<bPlain>(thirds.d.y - py)}};
}

} // namespace

CVonKochView::CVonKochView()
    : CNimbrelBaseView(kVonKochSettings) {
    SetDefaults();
    BindSlider(ID_VON_KOCH_SLIDER_RECURSION, ID_VONKOCH_RECURSION, &CVonKochView::m_nLevel);
    BindSlider(ID_VON_KOCH_SLIDER_SIMILARITY, ID_VON_KOCH_SIMILARITY, &CVonKochView::m_nParam2);
    MapFrameCommands({{ID_VON_KOCH_FRAME_LINE, 2},
                      {ID_VON_KOCH_FRAME_TRIANGLE, 3},
                      {ID_VON_KOCH_FRAME_SQUARE, 4},
                      {ID_VON_KOCH_FRAME_PENTAGON, 5},
                      {ID_VON_KOCH_FRAME_HEXAGON, 6}});
    MapGrainCommands({{ID_VON_KOCH_GRAIN_TRG, 1}, {ID_VON_KOCH_GRAIN_SQUARE, 2}});
    MapColourCommand(ID_VON_KOCH_COLOR);
    MapClipboardCommand(ID_VON_KOCH_CLIPBOARD);
    const struct {
        UINT nID;
        int nParam1;
    } orientations[] = {{ID_VON_KOCH_CHECK_OUTSIDE, 1},
                        {ID_VON_KOCH_CHECK_INSIDE, -1},
                        {ID_VON_KOCH_CHECK_RANDOM, 2}};
    for (const auto& orientation : orientations) {
        OnCommand(orientation.nID, [this, n = orientation.nParam1] { OnOrientation(n); });
        OnUpdateCommandUI(orientation.nID, [this, n = orientation.nParam1](CCmdUI* pCmdUI) {
            pCmdUI->SetCheck(m_nParam1 == n ? 1 : 0);
        });
    }
}

void CVonKochView::SetDefaults() {
    ResetParameters();
    m_nLevel = 5;
    m_crCurve = RGB(255, 255, 0);
    m_nFrame = 2;
    m_nGrain = 1;
    m_nParam1 = 1;
    m_nParam2 = 348;
    m_Background.m_crFirst = RGB(225, 225, 225);
    m_Background.m_crSecond = RGB(166, 202, 240);
    m_Background.m_nFading = 2;
}

void CVonKochView::OnOrientation(int nParam1) {
    m_nParam1 = nParam1;
    Invalidate();
}

int CVonKochView::EffectiveLevel() const {
    const int nLimit = LevelLimit(kMaxLevel, kDetailCeiling);
    return m_nLevel < 0 || m_nLevel > nLimit ? nLimit : m_nLevel;
}

int CVonKochView::MeasuredLevel() const {
    // Detail beyond the record keeps the placement its record's level measures: measuring the
    // deepest levels would walk most of their pieces near the extremes, and the picture stays
    // put as the detail deepens. The random orientation draws its own pieces, measured.
    if (!PaintsDetail() || m_nParam1 == 2) {
        return EffectiveLevel();
    }
    const int nRecord = RecordLevelOfPaint();
    return nRecord < 0 || nRecord > kMaxLevel ? kMaxLevel : nRecord;
}

std::int64_t CVonKochView::Orientation() {
    std::int64_t k = m_nParam1;
    if (k == 2) {
        k = m_Random.rand() > 16383 ? 1 : -1;
    }
    return k;
}

// The curve: an edge with no level left, or shorter than 2 pixels each way, is a line; any
// other is its first third, the bump (its side chosen now, after the first third's own
// bumps), and its last third, each an edge one level down.
void CVonKochView::DrawStepPlain(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    if (IsPiece(x1, y1, x2, y2, nLevel)) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
        return;
    }
    const CEdgeThirds thirds = Thirds<false>(x1, y1, x2, y2);
    const CPoint a = thirds.a, d = thirds.d;
    DrawStepPlain(pDC, x1, y1, a.x, a.y, nLevel - 1);
    const CBump bump = Bump<false>(thirds, x1, y1, Orientation(), m_nParam2, m_nGrain == 1);
    DrawStepPlain(pDC, a.x, a.y, bump.first.x, bump.first.y, nLevel - 1);
    if (m_nGrain != 1) {
        DrawStepPlain(pDC, bump.first.x, bump.first.y, bump.second.x, bump.second.y, nLevel - 1);
    }
    DrawStepPlain(pDC, bump.second.x, bump.second.y, d.x, d.y, nLevel - 1);
    DrawStepPlain(pDC, d.x, d.y, x2, y2, nLevel - 1);
}

// The subdivision of DrawStepPlain, shared by the passes that draw fast and measure, so that
// they meet the same pieces in the same order and draw the same random numbers at the same
// moments. A pass draws or measures each piece (Leaf) and may take an edge over whole
// (TakeOver returns true): skip it when its pieces cannot change the result, or subdivide it
// more cheaply. Only without the random orientation, as skipping a piece would skip its
// random numbers too. bPlain: the edge's pieces are known to stay within 2^29 of the origin,
// where no sum saturates.
template <bool bPlain, class Pass>
void CVonKochView::Subdivide(int x1, int y1, int x2, int y2, int nLevel, Pass& pass) {
    if (IsPiece(x1, y1, x2, y2, nLevel)) {
        pass.Leaf(x1, y1, x2, y2);
    } else if (!pass.TakeOver(x1, y1, x2, y2, nLevel)) {
        Split<bPlain>(x1, y1, x2, y2, nLevel, pass);
    }
}

// An edge that is subdivided: its pieces in order, those drawn as they stand handled here
// (most pieces of a deep curve are, and a call each would cost more than the piece).
template <bool bPlain, class Pass>
void CVonKochView::Split(int x1, int y1, int x2, int y2, int nLevel, Pass& pass) {
    --nLevel;
    const auto visit = [&](CPoint from, CPoint to) {
        if (IsPiece(from.x, from.y, to.x, to.y, nLevel)) {
            pass.Leaf(from.x, from.y, to.x, to.y);
        } else if (!pass.TakeOver(from.x, from.y, to.x, to.y, nLevel)) {
            Split<bPlain>(from.x, from.y, to.x, to.y, nLevel, pass);
        }
    };
    const CEdgeThirds thirds = Thirds<bPlain>(x1, y1, x2, y2);
    visit({x1, y1}, thirds.a);
    const CBump bump = Bump<bPlain>(thirds, x1, y1, Orientation(), m_nParam2, m_nGrain == 1);
    visit(thirds.a, bump.first);
    if (m_nGrain != 1) {
        visit(bump.first, bump.second);
    }
    visit(bump.second, thirds.d);
    visit(thirds.d, {x2, y2});
}

// How far the pieces of an edge stray from its box, from the edge's |dx| + |dy| = S: one
// subdivision moves the bump's corners at most rho S + e off the box (rho the bump height,
// orientation included, e the rounding of its two MulDiv), and makes pieces no longer than
// m S + c (a third of the edge, the bump's sides, the triangle's half-edge plus its height),
// each of which strays in turn. Hence, per level, scale = rho + m scale' and
// base = e + c scale' + base' of the level below; none at level 0, a piece being a line.
CVonKochView::CPieceReach CVonKochView::PieceReach() const {
    CPieceReach reach;
    if (m_nParam1 == 2) {
        return reach;
    }
    const double e = std::abs(double(m_nParam1));
    const double rho = e * std::abs(double(m_nParam2)) / 1000.0;
    const double m = std::max(1.0 / 3.0, m_nGrain == 1 ? 1.0 / 6.0 + rho : rho);
    const double c = 3.0 + 2.0 * e;
    for (int n = 1; n <= kDetailCeiling; ++n) {
        const std::size_t i = std::size_t(n);
        reach.scale[i] = rho + m * reach.scale[i - 1];
        reach.base[i] = e + c * reach.scale[i - 1] + reach.base[i - 1];
    }
    reach.bKnown = true;
    return reach;
}

// The box every piece of the edge, subdivided nLevel times, lies in. False when there is no
// bound: the random orientation, a level outside the table, or a box reaching so far that
// a coordinate of the subdivision could saturate, which the bound does not follow.
bool CVonKochView::CPieceReach::GetBox(int x1, int y1, int x2, int y2, int nLevel,
                                       CPieceBox& box) const {
    if (!bKnown || nLevel < 0 || nLevel > kDetailCeiling) {
        return false;
    }
    const double s = std::abs(double(x2) - x1) + std::abs(double(y2) - y1);
    // One more pixel than the bound, for the rounding of the doubles.
    const double reach = scale[std::size_t(nLevel)] * s + base[std::size_t(nLevel)] + 1.0;
    box = {std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach,
           std::max(y1, y2) + reach};
    constexpr double Limit = 0x1p29;
    return box.left > -Limit && box.top > -Limit && box.right < Limit && box.bottom < Limit;
}

// ---- DrawStep's strategies, each a function of its own.

// Pieces where the bound holds, so that nothing saturates: each piece batched with the
// others into one DrawSegments (BatchPiece), and a piece kFigureLevel levels from the end
// drawn as a figure (DrawAsFigure).
class CVonKochView::CDrawWithinBound {
public:
    CDrawWithinBound(CVonKochView& view, CDC* pDC, CFigureTable& figures)
        : m_view(view)
        , m_pDC(pDC)
        , m_lines(pDC)
        , m_figures(figures) {}

    void Leaf(int x1, int y1, int x2, int y2) { BatchPiece(x1, y1, x2, y2); }
    bool TakeOver(int x1, int y1, int x2, int y2, int nLevel) {
        return nLevel == kFigureLevel && DrawAsFigure(x1, y1, x2, y2);
    }

    void BatchPiece(int x1, int y1, int x2, int y2) { m_lines.Add(x1, y1, x2, y2); }
    bool DrawAsFigure(int x1, int y1, int x2, int y2);

private:
    CVonKochView& m_view;
    CDC* m_pDC;
    CSegmentBatch m_lines;
    CFigureTable& m_figures;
};

// A figure's pieces, from its start.
class CVonKochView::CKeepPieces {
public:
    CSegmentFigure& figure;
    CPoint ptStart;

    void Leaf(int x1, int y1, int x2, int y2) {
        figure.ends.push_back({x1 - ptStart.x, y1 - ptStart.y});
        figure.ends.push_back({x2 - ptStart.x, y2 - ptStart.y});
    }
    bool TakeOver(int, int, int, int, int) { return false; }
};

// Where the bound holds nothing saturates, so a piece's lines are those of its shape (the
// difference of its ends) moved to its start: a piece of kFigureLevel levels is subdivided the
// first time its shape comes, and drawn from that figure every time. False, having drawn
// nothing, when the table has no room for a new shape.
bool CVonKochView::CDrawWithinBound::DrawAsFigure(int x1, int y1, int x2, int y2) {
    CSegmentFigure* pFigure = m_figures.Find(x2 - x1, y2 - y1);
    if (pFigure == nullptr) {
        pFigure = m_figures.Add(x2 - x1, y2 - y1);
        if (pFigure == nullptr) {
            return false;
        }
        CKeepPieces pieces{*pFigure, {x1, y1}};
        m_view.Split<true>(x1, y1, x2, y2, kFigureLevel, pieces);
    }
    m_lines.Flush();
    m_pDC->DrawFigure(*pFigure, x1, y1);
    return true;
}

// Any edge, looked at piece by piece where it may leave the surface: an edge whose pieces all
// lie beside the surface draws nothing (CullBesideSurface), one whose pieces all lie on it is
// drawn within the bound without looking again, and a figure serves wherever the bound holds
// (the surface clips one that reaches off it).
class CVonKochView::CDrawAnywhere {
public:
    CDrawAnywhere(CVonKochView& view, CDC* pDC, CFigureTable& figures)
        : m_view(view)
        , m_rcClip(pDC->GetClipBox())
        , m_reach(view.PieceReach())
        , m_within(view, pDC, figures) {}

    void Leaf(int x1, int y1, int x2, int y2) { m_within.BatchPiece(x1, y1, x2, y2); }
    bool TakeOver(int x1, int y1, int x2, int y2, int nLevel) {
        CPieceBox box{};
        if (!m_reach.GetBox(x1, y1, x2, y2, nLevel, box)) {
            return false;
        }
        if (IsOnSurface(box)) {
            m_view.Subdivide<true>(x1, y1, x2, y2, nLevel, m_within);
            return true;
        }
        return CullBesideSurface(box) || m_within.TakeOver(x1, y1, x2, y2, nLevel);
    }

private:
    // A one-pixel line stays within the box of its ends: an edge whose pieces lie wholly
    // beside the surface (most of a zoomed picture's) draws nothing.
    bool CullBesideSurface(const CPieceBox& box) const {
        return box.right < m_rcClip.left || box.left >= m_rcClip.right ||
               box.bottom < m_rcClip.top || box.top >= m_rcClip.bottom;
    }
    bool IsOnSurface(const CPieceBox& box) const {
        return box.left >= m_rcClip.left && box.right < m_rcClip.right && box.top >= m_rcClip.top &&
               box.bottom < m_rcClip.bottom;
    }

    CVonKochView& m_view;
    const CRect m_rcClip;
    const CPieceReach m_reach;
    CDrawWithinBound m_within;
};

void CVonKochView::DrawStep(CDC* pDC, int x1, int y1, int x2, int y2, int nLevel) {
    // The edges of one paint share their figures.
    CFigureTable ownFigures;
    CDrawAnywhere pass(*this, pDC, m_pFigures != nullptr ? *m_pFigures : ownFigures);
    if (!pass.TakeOver(x1, y1, x2, y2, nLevel)) {
        Subdivide<false>(x1, y1, x2, y2, nLevel, pass);
    }
}

// Only a piece's start point counts for both x extremes and the smallest y, and only its
// end point for the largest y; an edge whose pieces all lie within the extremes found so far
// cannot move them.
class CVonKochView::CMeasure {
public:
    explicit CMeasure(CVonKochView& view)
        : m_view(view)
        , m_reach(view.PieceReach()) {}

    void Leaf(int x1, int y1, int /*x2*/, int y2) {
        m_view.m_nMinX = std::min(m_view.m_nMinX, x1);
        m_view.m_nMaxX = std::max(m_view.m_nMaxX, x1);
        m_view.m_nMinY = std::min(m_view.m_nMinY, y1);
        m_view.m_nMaxY = std::max(m_view.m_nMaxY, y2);
    }
    bool TakeOver(int x1, int y1, int x2, int y2, int nLevel) const {
        CPieceBox box{};
        return m_reach.GetBox(x1, y1, x2, y2, nLevel, box) && box.left >= m_view.m_nMinX &&
               box.right <= m_view.m_nMaxX && box.top >= m_view.m_nMinY &&
               box.bottom <= m_view.m_nMaxY;
    }

private:
    CVonKochView& m_view;
    const CPieceReach m_reach;
};

void CVonKochView::MeasureStep(int x1, int y1, int x2, int y2, int nLevel) {
    CMeasure pass(*this);
    Subdivide<false>(x1, y1, x2, y2, nLevel, pass);
}

// Builds the start figure of m_nFrame from rc and passes its edges on in order. The
// measuring variant of the triangle has its apex on the top side, the drawing variant is
// equilateral on the bottom side; the other figures are the same in both.
template <class Step>
void CVonKochView::PassEdges(const CRect& rc, bool bMeasuring, Step step) const {
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    auto chain = [&step](std::initializer_list<CPoint> points) {
        const CPoint* p = points.begin();
        for (std::size_t i = 1; i < points.size(); ++i) {
            step(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
        }
    };
    switch (m_nFrame) {
    case 2: {
        const int ym = b - (b - t) / 2;
        chain({{l, ym}, {r, ym}});
        break;
    }
    case 3: {
        const int xm = l + (r - l) / 2;
        const int apexY = bMeasuring ? t : b - MulDiv(r - l, 8660, 10000);
        chain({{l, b}, {xm, apexY}, {r, b}, {l, b}});
        break;
    }
    case 4:
        chain({{l, b}, {l, t}, {r, t}, {r, b}, {l, b}});
        break;
    case 5: {
        const std::array<CPoint, 5> p = PentagonOnBase(l, r, b - (b - t) / 40);
        chain({p[0], p[1], p[2], p[3], p[4], p[0]});
        break;
    }
    case 6: {
        const int q = (r - l) / 4;
        const int ym = t + (b - t) / 2;
        chain({{l + q, b}, {l, ym}, {l + q, t}, {r - q, t}, {r, ym}, {r - q, b}, {l + q, b}});
        break;
    }
    default:
        break;
    }
}

double CVonKochView::LongestPiece() const {
    // A third, or a side of the bump, whose height is the ratio (a random side as tall as a
    // set one).
    const double dRho =
        std::abs(double(m_nParam2)) / 1000.0 * (m_nParam1 == 2 ? 1.0 : std::abs(double(m_nParam1)));
    return std::max(1.0 / 3.0, m_nGrain == 1 ? std::hypot(1.0 / 6.0, dRho) : dRho);
}

int CVonKochView::DeepestShownLevel(const CRect& rcDraw) const {
    return DeepestResolved(rcDraw, kMaxLevel, 1.0);
}

int CVonKochView::DeepestDetailLevel(const CRect& rcDraw) const {
    // A level splits an edge into 4 pieces (5 with the square bump), each at most dLongest of
    // it: the pieces a window shows keep their number where 4 dLongest^2 <= 1.
    const double dLongest = LongestPiece();
    const double dPieces = m_nGrain == 1 ? 4.0 : 5.0;
    const bool bThins = dPieces * dLongest * dLongest <= 1.0;
    // Detail that follows the zoom stops at thirds of two pixels.
    const int nLevel =
        DeepestResolved(rcDraw, bThins && m_nParam1 != 2 ? kDetailCeiling : kMaxLevel, 2.0);
    return nLevel == std::numeric_limits<int>::max() ? 0 : nLevel;
}

int CVonKochView::DeepestResolved(const CRect& rcDraw, int nDeepest, double dSmallestThird) const {
    const double dLongest = LongestPiece();
    // The start figure's shortest edge, each way along its longer side.
    std::int64_t nEdge = std::numeric_limits<int>::max();
    PassEdges(rcDraw, false, [&nEdge](int x1, int y1, int x2, int y2) {
        nEdge = std::min<std::int64_t>(
            nEdge, std::max(std::abs(std::int64_t(x2) - x1), std::abs(std::int64_t(y2) - y1)));
    });
    if (dLongest >= 1.0 || nEdge == std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    int nLevel = 1;
    for (double dThird = nEdge * dLongest / 3.0; nLevel < nDeepest && dThird >= dSmallestThird;
         dThird *= dLongest) {
        ++nLevel;
    }
    return nLevel;
}

void CVonKochView::DrawFractal(CDC* pDC, CRect* prcBackground, CRect* prcDraw) {
    const int L = prcDraw->left, T = prcDraw->top, R = prcDraw->right, B = prcDraw->bottom;
    const int W = R - L;
    const int H = B - T;
    m_nMinX = R;
    m_nMaxX = L;
    m_nMinY = B;
    m_nMaxY = T;
    m_tSeed = CurrentTime();
    m_Background.Fill(*prcBackground, pDC);
    // A drawing square with no inside (a window only a few pixels high) has no room for a
    // curve, and its height would divide by zero below.
    if (!HasRoomForCurve(*prcDraw)) {
        return;
    }
    CSelectPen pen(pDC, CPen{1, m_crCurve});
    const int nLevel = EffectiveLevel();
    const int nMeasured = MeasuredLevel();

    m_Random.srand(std::uint32_t(m_tSeed));
    PassEdges(*prcDraw, true, [this, nMeasured](int x1, int y1, int x2, int y2) {
        MeasureStep(x1, y1, x2, y2, nMeasured);
    });

    const int bw = Saturate(std::int64_t(m_nMaxX) - m_nMinX);
    const int bh = Saturate(std::int64_t(m_nMaxY) - m_nMinY);
    int sw = W;
    int sh = H;
    if (bw > W || bh > H) {
        const int m = std::max(bw, bh);
        sw = MulDiv(W, W, m);
        sh = MulDiv(H, H, m);
    }
    const int g = (W - sw) / 2;
    const CRect rcAdjusted{L + g, Saturate(T - (std::int64_t(m_nMinY) - T) * sh / H), R - g,
                           Saturate(B - (std::int64_t(m_nMaxY) - B) * sh / H)};

    m_Random.srand(std::uint32_t(m_tSeed));
    CFigureTable figures;
    m_pFigures = &figures;
    PassEdges(rcAdjusted, false, [this, pDC, nLevel](int x1, int y1, int x2, int y2) {
        DrawStep(pDC, x1, y1, x2, y2, nLevel);
    });
    m_pFigures = nullptr;
}
