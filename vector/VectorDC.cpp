// SPDX-License-Identifier: MIT
#include "vector/VectorDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

#include "vector/RadixSort.h"
#include "vector/StrokeJoin.h"

namespace {

// Subtracts in 64 bits and clamps to the int range, so a point far from the origin saturates
// instead of wrapping: v = INT_MAX with nOrigin = -10 gives INT_MAX + 10, which is clamped to
// INT_MAX.
int Move(int v, int nOrigin) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) - nOrigin, INT_MIN, INT_MAX));
}

// A segment that reaches this far from the picture is cut there: the rest shows nothing, and
// the union takes coordinates only within its range.
constexpr double kFar = double(CSegmentUnion::kMaxCoordinate) / 2;

// Cuts the segment to the square within kFar of the origin; false when nothing of it is in.
bool CutToRange(CPoint& a, CPoint& b) {
    // The test is done in double so that std::abs of INT_MIN cannot overflow.
    const auto inside = [](CPoint pt) {
        return std::abs(double(pt.x)) <= kFar && std::abs(double(pt.y)) <= kFar;
    };
    if (inside(a) && inside(b)) {
        return true;
    }
    // Liang–Barsky clipping: t runs from 0 at a to 1 at b. An edge with p < 0 is entered and
    // raises t0; one with p > 0 is left and lowers t1. For example, a = (0, 0) and b = (2 kFar, 0)
    // give r = kFar / 2 kFar = 0.5 on the right edge, so b is cut to (kFar, 0).
    const double x = a.x, y = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x + kFar, kFar - x, y + kFar, kFar - y};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge, so it is either wholly outside it (q < 0) or the
        // edge sets no bound.
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, r);
        } else {
            t1 = std::min(t1, r);
        }
    }
    // The entering bound passes the leaving one, so no part of the segment lies in the square.
    if (t0 > t1) {
        return false;
    }
    // The ends are rounded to whole units; because kFar is half of kMaxCoordinate, a rounded end
    // still lies well within the union's range.
    const CPoint cut0{int(std::lround(x + t0 * dx)), int(std::lround(y + t0 * dy))};
    const CPoint cut1{int(std::lround(x + t1 * dx)), int(std::lround(y + t1 * dy))};
    a = cut0;
    b = cut1;
    return true;
}

// Rectangles of one row of cells that overlap or touch become one.
std::uint64_t RowKey(int top, int bottom) {
    // The top goes in the high half, and each half is biased so that signed order becomes unsigned
    // order; sorting by this key groups boxes of one row together, with rows ordered by top.
    return std::uint64_t(std::uint32_t(top) ^ 0x80000000u) << 32 |
           (std::uint32_t(bottom) ^ 0x80000000u);
}

} // namespace

CVectorDC::CVectorDC(CVectorSink& sink, const CRect& rcClip, CPoint ptOrigin, bool bPenWidths,
                     int nReach, const std::atomic<bool>* pCancel)
    : m_sink(sink)
    , m_rcClip(rcClip)
    , m_ptOrigin(ptOrigin)
    , m_bPenWidths(bPenWidths)
    , m_nReach(std::max(nReach, 1))
    , m_pCancel(pCancel) {}

// Both pen paths restart from the same point, so their figures compare the two orders from one
// start.
void CVectorDC::SetPenStart(CPoint pt) {
    m_drawingOrder = CPenPath(pt);
    m_plotOrder = CPenPath(pt);
}

CPen CVectorDC::SelectObject(const CPen& pen) {
    // Marks the style for lookup at the next segment, since the new pen's colour or width may
    // differ.
    m_nStyle = UINT32_MAX;
    return std::exchange(m_pen, pen);
}

CBrush CVectorDC::SelectObject(const CBrush& brush) {
    return std::exchange(m_brush, brush);
}

int CVectorDC::SetPolyFillMode(int nMode) {
    return std::exchange(m_nPolyFillMode, nMode);
}

CRect CVectorDC::GetClipBox() const {
    // An empty clip box tells the caller that nothing more will show, so drawing can stop.
    return Stopped() ? CRect{0, 0, 0, 0} : m_rcClip;
}

CPoint CVectorDC::Moved(int x, int y) const {
    return {Move(x, m_ptOrigin.x), Move(y, m_ptOrigin.y)};
}

bool CVectorDC::MayShow(int x1, int y1, int x2, int y2) const {
    // The margin is half of the wider of nReach and the pen, plus 2. With nReach 1 and width 6 it
    // is 5, so a segment at x = -4 still passes a clip whose left is 0. The sums are taken in 64
    // bits so that they cannot overflow near INT_MAX.
    const std::int64_t nReach = std::int64_t(std::max(m_nReach, m_pen.nWidth)) / 2 + 2;
    return std::int64_t(std::max(x1, x2)) + nReach >= m_rcClip.left &&
           std::int64_t(std::min(x1, x2)) - nReach < m_rcClip.right &&
           std::int64_t(std::max(y1, y2)) + nReach >= m_rcClip.top &&
           std::int64_t(std::min(y1, y2)) - nReach < m_rcClip.bottom;
}

void CVectorDC::Use(COLORREF cr) {
    // The same colour keeps the open batch; any other colour writes the batch first and then opens
    // a new one.
    if (m_bBatchOpen && cr == m_crBatch) {
        return;
    }
    Flush();
    m_bBatchOpen = true;
    m_crBatch = cr;
}

void CVectorDC::AddSegment(CPoint a, CPoint b) {
    if (IsCancelled() || !MayShow(a.x, a.y, b.x, b.y)) {
        return;
    }
    // This must come before the style lookup: a Flush here clears m_styles and resets m_nStyle,
    // which would make an index found earlier stale.
    Use(m_pen.crColor);
    if (m_nStyle == UINT32_MAX) {
        // Without pen widths the width is 0, so all pens of one colour share one style.
        const CStrokeStyle style{m_pen.crColor, m_bPenWidths ? std::max(m_pen.nWidth, 1) : 0};
        const auto found = std::find(m_styles.begin(), m_styles.end(), style);
        m_nStyle = std::uint32_t(found - m_styles.begin());
        if (found == m_styles.end()) {
            m_styles.push_back(style);
        }
    }
    // The cut works in the picture's coordinates, around the origin, so the move comes first.
    a = Moved(a.x, a.y);
    b = Moved(b.x, b.y);
    if (CutToRange(a, b)) {
        m_segments.Add(m_nStyle, a, b);
        CheckBatchSize();
    }
}

void CVectorDC::MoveTo(int x, int y) {
    m_ptCurrent = {x, y};
}

// The current point moves even when the segment is skipped.
void CVectorDC::LineTo(int x, int y) {
    AddSegment(m_ptCurrent, {x, y});
    m_ptCurrent = {x, y};
}

// pEnds holds 2 nSegments points, in pairs; the current point ends at the last end given.
void CVectorDC::DrawSegments(const CPoint* pEnds, int nSegments) {
    for (int i = 0; i < nSegments; ++i) {
        AddSegment(pEnds[2 * i], pEnds[2 * i + 1]);
    }
    if (nSegments > 0) {
        m_ptCurrent = pEnds[2 * nSegments - 1];
    }
}

// Unlike LineTo, this leaves the current point where it was.
void CVectorDC::Polyline(const CPoint* pPoints, int nCount) {
    for (int i = 1; i < nCount; ++i) {
        AddSegment(pPoints[i - 1], pPoints[i]);
    }
}

// m_polygonFirsts starts with 0, so polygon i runs from entry i to entry i + 1; the stored flag is
// 1 for even-odd (ALTERNATE) filling.
void CVectorDC::AddPolygon(const CPoint* pPoints, int nCount) {
    Use(m_brush.crColor);
    for (int i = 0; i < nCount; ++i) {
        m_polygonPoints.push_back(Moved(pPoints[i].x, pPoints[i].y));
    }
    m_polygonFirsts.push_back(std::uint32_t(m_polygonPoints.size()));
    m_polygonEvenOdd.push_back(m_nPolyFillMode == ALTERNATE ? 1 : 0);
    CheckBatchSize();
}

void CVectorDC::Polygon(const CPoint* pPoints, int nCount) {
    if (IsCancelled() || nCount < 2) {
        return;
    }
    CPoint ptMin = pPoints[0], ptMax = pPoints[0];
    for (int i = 1; i < nCount; ++i) {
        ptMin = {std::min(ptMin.x, pPoints[i].x), std::min(ptMin.y, pPoints[i].y)};
        ptMax = {std::max(ptMax.x, pPoints[i].x), std::max(ptMax.y, pPoints[i].y)};
    }
    if (!MayShow(ptMin.x, ptMin.y, ptMax.x, ptMax.y)) {
        return;
    }
    // Two points make no area: only the outline is added, a to b and back, which the union merges
    // into one segment.
    if (nCount > 2) {
        AddPolygon(pPoints, nCount);
    }
    for (int i = 0; i < nCount; ++i) {
        AddSegment(pPoints[i], pPoints[(i + 1) % nCount]);
    }
}

void CVectorDC::Rectangle(int left, int top, int right, int bottom) {
    CRect rc{left, top, right, bottom};
    rc.NormalizeRect();
    if (IsCancelled() || rc.IsRectEmpty() || !MayShow(rc.left, rc.top, rc.right, rc.bottom)) {
        return;
    }
    // The outline runs along the cells just inside the edges, and the brush fills within.
    const CPoint a = Moved(rc.left, rc.top);
    // The box runs between cell centres, so the far edges are pulled in by one. For example, rc
    // (0, 0, 3, 3) gives a box from (0, 0) to (2, 2), and the outline runs on those same cells.
    const CPoint b = Moved(rc.right - 1, rc.bottom - 1);
    // A box is added only for a figure at least two cells each way; thinner ones show only their
    // outline.
    if (b.x > a.x && b.y > a.y) {
        Use(m_brush.crColor);
        m_boxes.push_back({a.y, b.y, a.x, b.x});
        CheckBatchSize();
    }
    const CPoint corners[4] = {{rc.left, rc.top},
                               {rc.right - 1, rc.top},
                               {rc.right - 1, rc.bottom - 1},
                               {rc.left, rc.bottom - 1}};
    for (int i = 0; i < 4; ++i) {
        AddSegment(corners[i], corners[(i + 1) % 4]);
    }
}

void CVectorDC::SetPixel(int x, int y, COLORREF cr) {
    if (IsCancelled() || !MayShow(x, y, x, y)) {
        return;
    }
    // The point takes its own colour, not the pen's.
    Use(cr);
    m_dots.push_back(Moved(x, y));
    CheckBatchSize();
}

void CVectorDC::FillRect(const CRect& rc, const CBrush& brush) {
    if (IsCancelled() || rc.IsRectEmpty() || !MayShow(rc.left, rc.top, rc.right, rc.bottom)) {
        return;
    }
    Use(brush.crColor);
    const CPoint a = Moved(rc.left, rc.top), b = Moved(rc.right, rc.bottom);
    m_cells.push_back(CRect{a.x, a.y, b.x, b.y});
    CheckBatchSize();
}

// Nothing gathered is written. The style list is cleared, so m_nStyle must be reset with it, or a
// stale index would remain.
void CVectorDC::Erase(COLORREF cr) {
    // Whatever was gathered is covered; what was written already stays below.
    m_segments = CSegmentUnion();
    m_cells.clear();
    m_polygonPoints.clear();
    m_polygonFirsts.assign(1, 0);
    m_polygonEvenOdd.clear();
    m_boxes.clear();
    m_nMergedBoxes = 0;
    m_dots.clear();
    m_bBatchOpen = false;
    m_styles.clear();
    m_nStyle = UINT32_MAX;
    const CPoint a = Moved(m_rcClip.left, m_rcClip.top), b = Moved(m_rcClip.right, m_rcClip.bottom);
    m_sink.FillCells(CRect{a.x, a.y, b.x, b.y}, cr);
}

std::size_t CVectorDC::BatchBytes() const {
    // Joining and ordering the segments takes about this much for each, once written.
    constexpr std::size_t kWritingBytes = 100;
    // Capacities are counted, not sizes, since capacity is the memory actually held.
    return m_segments.Bytes() + kWritingBytes * m_segments.MergedCount() +
           m_cells.capacity() * sizeof(CRect) + m_polygonPoints.capacity() * sizeof(CPoint) +
           m_polygonFirsts.capacity() * sizeof(std::uint32_t) + m_polygonEvenOdd.capacity() +
           m_boxes.capacity() * sizeof(CBox) + m_dots.capacity() * sizeof(CPoint);
}

void CVectorDC::CheckBatchSize() {
    // Looked at now and then: the sum costs more than a piece.
    if (++m_nSinceCheck < 4096) {
        return;
    }
    m_nSinceCheck = 0;
    // The boxes are merged once the unmerged ones outgrow the merged: after a merge to 1000 boxes,
    // the next comes at 67536.
    if (m_boxes.size() >= 2 * m_nMergedBoxes + 65536) {
        // The rows of a filled figure's cells, merged as they come.
        WriteBoxes();
    }
    // Closing the batch after the flush means the next call opens a fresh one, even in the same
    // colour.
    if (BatchBytes() > m_nBatchLimit) {
        Flush();
        m_bBatchOpen = false;
    }
}

void CVectorDC::Finish() {
    Flush();
    m_bBatchOpen = false;
}

void CVectorDC::Flush() {
    // Nothing happens without an open batch; Erase closes the batch without writing it.
    if (!m_bBatchOpen) {
        return;
    }
    // Once stopped, the fills are dropped unwritten, but still cleared below.
    if (!Stopped()) {
        for (const CRect& rc : m_cells) {
            m_sink.FillCells(rc, m_crBatch);
        }
        for (std::size_t i = 0; i + 1 < m_polygonFirsts.size() && !Stopped(); ++i) {
            m_sink.FillPolygon(m_polygonPoints.data() + m_polygonFirsts[i],
                               int(m_polygonFirsts[i + 1] - m_polygonFirsts[i]), m_crBatch,
                               m_polygonEvenOdd[i] != 0);
        }
    }
    m_cells.clear();
    m_polygonPoints.clear();
    m_polygonFirsts.assign(1, 0);
    m_polygonEvenOdd.clear();
    // The boxes are merged into row runs, then each is written as a four-cornered polygon.
    WriteBoxes();
    if (!Stopped()) {
        for (const CBox& box : m_boxes) {
            const CPoint corners[4] = {{box.left, box.top},
                                       {box.right, box.top},
                                       {box.right, box.bottom},
                                       {box.left, box.bottom}};
            m_sink.FillPolygon(corners, 4, m_crBatch, true);
        }
    }
    m_boxes.clear();
    m_nMergedBoxes = 0;
    WriteStrokes();
    WriteDots();
    // The styles are cleared only after WriteStrokes, which indexes them.
    m_styles.clear();
    m_nStyle = UINT32_MAX;
}

// The first sort orders by left; the second, being stable, groups by row and keeps that order, so
// each row is scanned from left to right.
void CVectorDC::WriteBoxes() {
    std::vector<CBox> scratch;
    RadixSort(m_boxes, scratch,
              [](const CBox& box) { return std::uint64_t(std::uint32_t(box.left) ^ 0x80000000u); });
    RadixSort(m_boxes, scratch, [](const CBox& box) { return RowKey(box.top, box.bottom); });
    std::size_t nOut = 0;
    for (const CBox& box : m_boxes) {
        if (nOut > 0) {
            CBox& last = m_boxes[nOut - 1];
            // right is inclusive, so a box starting at last.right + 1 touches the last one: [0..2]
            // and [3..5] merge into [0..5]. The sum is taken in 64 bits so that INT_MAX + 1 cannot
            // overflow.
            if (last.top == box.top && last.bottom == box.bottom &&
                std::int64_t(box.left) <= std::int64_t(last.right) + 1) {
                last.right = std::max(last.right, box.right);
                continue;
            }
        }
        m_boxes[nOut++] = box;
    }
    m_boxes.resize(nOut);
    // The merged count sets the threshold for the next merge in CheckBatchSize.
    m_nMergedBoxes = nOut;
}

void CVectorDC::WriteStrokes() {
    // Take returns the spans in drawing order and leaves the union empty.
    std::vector<CSegmentUnion::CSpan> spans = m_segments.Take();
    // Each style's segments together, in the order the styles came; a batch has few, most
    // often one.
    std::vector<CSegmentUnion::CSpan> styleSpans;
    for (std::uint32_t nStyle = 0; nStyle < m_styles.size() && !Stopped(); ++nStyle) {
        // With one style every span belongs to it: the swap avoids a copy and leaves spans empty.
        if (m_styles.size() == 1) {
            styleSpans.swap(spans);
        } else {
            styleSpans.clear();
            std::copy_if(
                spans.begin(), spans.end(), std::back_inserter(styleSpans),
                [nStyle](const CSegmentUnion::CSpan& span) { return span.nStyle == nStyle; });
        }
        if (styleSpans.empty()) {
            continue;
        }
        const CStrokeList strokes = JoinIntoStrokes(styleSpans.data(), styleSpans.size());
        // The spans are freed before writing, so that their memory and the strokes' are not held
        // at once.
        std::vector<CSegmentUnion::CSpan>().swap(styleSpans);
        m_sink.BeginStrokes(m_styles[nStyle]);
        WriteStrokeList(strokes, false);
        m_sink.EndStrokes();
    }
}

void CVectorDC::WriteDots() {
    if (m_dots.empty()) {
        return;
    }
    // A point set again leaves one point.
    std::vector<CPoint> scratch;
    // With both coordinates biased into the key, equal points end up adjacent, so std::unique
    // removes every repeat.
    RadixSort(m_dots, scratch, [](CPoint pt) {
        return std::uint64_t(std::uint32_t(pt.x) ^ 0x80000000u) << 32 |
               (std::uint32_t(pt.y) ^ 0x80000000u);
    });
    m_dots.erase(std::unique(m_dots.begin(), m_dots.end()), m_dots.end());
    CStrokeList dots;
    // Each dot becomes a one-point stroke, so that the plotting order can arrange the dots.
    for (CPoint pt : m_dots) {
        dots.Begin();
        dots.Add(pt);
        dots.End(false);
    }
    m_dots.clear();
    WriteStrokeList(dots, true);
}

void CVectorDC::WriteStrokeList(const CStrokeList& strokes, bool bDots) {
    for (std::size_t i = 0; i < strokes.Count(); ++i) {
        // The drawing-order path takes the strokes as listed, while the plot-order path below
        // takes them in OrderForPlotting's order, starting from where its pen stands.
        m_drawingOrder.Draw(strokes.Points(i), strokes.PointCount(i), strokes.IsClosed(i));
    }
    std::vector<CPoint> reversed;
    for (const CPlotStep& step : OrderForPlotting(strokes, m_plotOrder.Position())) {
        if (Stopped()) {
            return;
        }
        const CPoint* pPoints = strokes.Points(step.nStroke);
        const int nCount = strokes.PointCount(step.nStroke);
        const bool bClosed = strokes.IsClosed(step.nStroke);
        if (bDots) {
            m_sink.Dot(pPoints[0], m_crBatch);
        } else if (step.bReversed) {
            // A reversed stroke is copied and turned around for the sink, but the path is given
            // the stored points together with the reversed flag.
            reversed.assign(pPoints, pPoints + nCount);
            std::reverse(reversed.begin(), reversed.end());
            m_sink.Stroke(reversed.data(), nCount, bClosed);
        } else {
            m_sink.Stroke(pPoints, nCount, bClosed);
        }
        if (step.bReversed) {
            m_plotOrder.DrawReversed(pPoints, nCount, bClosed);
        } else {
            m_plotOrder.Draw(pPoints, nCount, bClosed);
        }
    }
}
