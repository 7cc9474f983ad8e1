// SPDX-License-Identifier: MIT
#include "lsystem/LSystemDrawing.h"

#include <algorithm>
#include <array>
#include <functional>

#include "views/SegmentBatch.h"

namespace {

// The classic sixteen colours; the first, black, is the curve's colour instead.
constexpr std::array<COLORREF, kLSystemColours> kClassicColours = {
    RGB(0, 0, 0),     RGB(0, 0, 170),    RGB(0, 170, 0),    RGB(0, 170, 170),
    RGB(170, 0, 0),   RGB(170, 0, 170),  RGB(170, 85, 0),   RGB(170, 170, 170),
    RGB(85, 85, 85),  RGB(85, 85, 255),  RGB(85, 255, 85),  RGB(85, 255, 255),
    RGB(255, 85, 85), RGB(255, 85, 255), RGB(255, 255, 85), RGB(255, 255, 255),
};

// Segments in device pixels on their way to the surface: those that cannot leave a pixel in
// the clip box are dropped, the others go in batches, the pen following the colour.
class CSegmentOutput {
public:
    CSegmentOutput(CDC* pDC, const CLSystemPen& pen)
        : m_pDC(pDC)
        , m_pen(pDC, CPen{pen.nWidth, pen.crCurve})
        , m_batch(pDC)
        , m_crCurve(pen.crCurve)
        , m_nWidth(pen.nWidth) {
        // A line reaches half its pen's width beside its ends, and a pixel more for rounding.
        const std::int64_t nReach = std::max(pen.nWidth, 1) / 2 + 1;
        const CRect rcClip = pDC->GetClipBox();
        m_nLeft = std::int64_t(rcClip.left) - nReach;
        m_nTop = std::int64_t(rcClip.top) - nReach;
        m_nRight = std::int64_t(rcClip.right) - 1 + nReach;
        m_nBottom = std::int64_t(rcClip.bottom) - 1 + nReach;
    }

    // Most segments of a run: in the colour of the pen, the run drawn here wholly (a segment
    // of no length or beside the clip box is dropped as Add drops it). bHeld: the run's
    // pixels are all within the clip box's reach (Holds), where every segment may show.
    bool HasColour(int nColour) const { return nColour == m_nColour; }
    bool Holds(const CRect& rc) const {
        return rc.left >= m_nLeft && rc.right <= m_nRight && rc.top >= m_nTop &&
               rc.bottom <= m_nBottom;
    }
    template <bool bHeld> void AddInColour(CPoint a, CPoint b) {
        if ((a.x != b.x || a.y != b.y) &&
            (bHeld || MayShow(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                              std::max(a.y, b.y)))) {
            m_batch.Add(a.x, a.y, b.x, b.y);
        }
    }
    void Add(CPoint a, CPoint b, int nColour) {
        // A line of no length draws nothing.
        if (a.x == b.x && a.y == b.y) {
            return;
        }
        if (!MayShow(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                     std::max(a.y, b.y))) {
            return;
        }
        if (nColour != m_nColour) {
            m_batch.Flush();
            m_pDC->SelectObject(CPen{m_nWidth, LSystemColour(nColour, m_crCurve)});
            m_nColour = nColour;
        }
        m_batch.Add(a.x, a.y, b.x, b.y);
    }
    // Whether anything within these pixels (inclusive) can show.
    bool MayShow(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight,
                 std::int64_t nBottom) const {
        return nRight >= m_nLeft && nLeft <= m_nRight && nBottom >= m_nTop && nTop <= m_nBottom;
    }
    bool Stopped() const { return m_pDC->GetClipBox().IsRectEmpty(); }

private:
    CDC* m_pDC;
    // Selected back after the last batch is drawn (members end in reverse order).
    CSelectPen m_pen;
    CSegmentBatch m_batch;
    COLORREF m_crCurve;
    int m_nWidth;
    int m_nColour = 0;
    std::int64_t m_nLeft, m_nTop, m_nRight, m_nBottom;
};

class CLatticeSink {
public:
    CLatticeSink(CSegmentOutput& output, const CLatticeFit& fit)
        : m_output(output)
        , m_fit(fit) {}

    void Draw(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int nColour) {
        // The end of the last segment is usually the start of this one: mapped once.
        const CPoint a = x0 == m_nLastX && y0 == m_nLastY ? m_ptLast : m_fit.Map(x0, y0);
        m_nLastX = x1;
        m_nLastY = y1;
        m_ptLast = m_fit.Map(x1, y1);
        m_output.Add(a, m_ptLast, nColour);
    }
    // A run's points each mapped once, from a copy of the fit kept in registers; a function
    // of its own (called once a run), so that the walk's state does not crowd them out.
    [[gnu::noinline]] CLatticePoint DrawRun(const CLatticeRun& run) {
        if (!m_output.HasColour(run.nColour)) {
            return DrawRunIn<false, false>(run);
        }
        // Most runs of a picture on the surface lie wholly within the clip box: their segments
        // need no test each.
        if (run.pBox != nullptr && !run.pBox->IsEmpty() &&
            m_output.Holds(m_fit.MapBox(run.x, run.y, *run.pBox))) {
            return DrawRunIn<true, true>(run);
        }
        return DrawRunIn<true, false>(run);
    }
    // False for an expansion that draws nothing, beside the clip box or within one pixel
    // (every line of it then has no length on the device, and draws nothing).
    bool MayShow(std::int64_t x, std::int64_t y, const CLatticeBox& box) const {
        if (box.IsEmpty()) {
            return false;
        }
        const CRect rc = m_fit.MapBox(x, y, box);
        return (rc.left != rc.right || rc.top != rc.bottom) &&
               m_output.MayShow(rc.left, rc.top, rc.right, rc.bottom);
    }
    bool Stopped() const { return m_output.Stopped(); }

private:
    // bInColour: the pen has the run's colour already, as it has for most runs. Every point
    // is mapped, once, so that the last one is always at hand (a run moves seldom).
    template <bool bInColour, bool bHeld> CLatticePoint DrawRunIn(const CLatticeRun& run) {
        const CLatticeFit fit = m_fit;
        CSegmentOutput& output = m_output;
        CPoint ptLast = run.x == m_nLastX && run.y == m_nLastY ? m_ptLast : fit.Map(run.x, run.y);
        const int nColour = run.nColour;
        const CLatticePoint end = StepThrough(run, [&](std::int64_t x, std::int64_t y, bool bDraw) {
            const CPoint pt = fit.Map(x, y);
            if (bDraw) {
                if constexpr (bInColour) {
                    output.AddInColour<bHeld>(ptLast, pt);
                } else {
                    output.Add(ptLast, pt, nColour);
                }
            }
            ptLast = pt;
        });
        m_nLastX = end.x;
        m_nLastY = end.y;
        m_ptLast = ptLast;
        return end;
    }

    CSegmentOutput& m_output;
    CLatticeFit m_fit;
    std::int64_t m_nLastX = std::numeric_limits<std::int64_t>::min();
    std::int64_t m_nLastY = std::numeric_limits<std::int64_t>::min();
    CPoint m_ptLast;
};

class CFloatSink {
public:
    CFloatSink(CSegmentOutput& output, const CFloatFit& fit)
        : m_output(output)
        , m_fit(fit) {}

    void Draw(double x0, double y0, double x1, double y1, int nColour) {
        CPoint a, b;
        if (m_fit.Map(x0, y0, a) && m_fit.Map(x1, y1, b)) {
            m_output.Add(a, b, nColour);
        }
    }
    bool Stopped() const { return m_output.Stopped(); }

private:
    CSegmentOutput& m_output;
    CFloatFit m_fit;
};

// Boxes what a walk draws.
template <class Box> class CMeasureSink {
public:
    explicit CMeasureSink(std::function<bool()> stopped)
        : m_stopped(std::move(stopped)) {}

    template <class Number> void Draw(Number x0, Number y0, Number x1, Number y1, int) {
        m_box.Add(x0, y0);
        m_box.Add(x1, y1);
    }
    bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
    bool Stopped() const { return m_stopped && m_stopped(); }
    const Box& Measured() const { return m_box; }

private:
    std::function<bool()> m_stopped;
    Box m_box;
};

EWalkEnd MeasureLatticeWith(CLSystemPlan& plan, int nLevel, const CWalkControl& control,
                            std::function<bool()> stopped, CLatticeBox& box) {
    if (plan.PrepareLevel(nLevel)) {
        box = plan.PreparedBox(nLevel);
        return EWalkEnd::Done;
    }
    CMeasureSink<CLatticeBox> sink(std::move(stopped));
    const EWalkEnd end = WalkLattice(plan, nLevel, sink, false, control);
    box = sink.Measured();
    return end;
}

EWalkEnd MeasureFloatWith(const CLSystemPlan& plan, int nLevel, const CWalkControl& control,
                          std::function<bool()> stopped, CFloatBox& box) {
    CMeasureSink<CFloatBox> sink(std::move(stopped));
    const EWalkEnd end = WalkFloat(plan, nLevel, sink, control);
    box = sink.Measured();
    return end;
}

} // namespace

COLORREF LSystemColour(int nColour, COLORREF crCurve) {
    const int nIndex = ((nColour % kLSystemColours) + kLSystemColours) % kLSystemColours;
    return nIndex == 0 ? crCurve : kClassicColours[std::size_t(nIndex)];
}

std::optional<CLatticeBox> MeasureLattice(CLSystemPlan& plan, int nLevel,
                                          const CWalkControl& control) {
    CLatticeBox box;
    if (MeasureLatticeWith(plan, nLevel, control, {}, box) != EWalkEnd::Done) {
        return std::nullopt;
    }
    return box;
}

std::optional<CFloatBox> MeasureFloat(const CLSystemPlan& plan, int nLevel,
                                      const CWalkControl& control) {
    CFloatBox box;
    if (MeasureFloatWith(plan, nLevel, control, {}, box) != EWalkEnd::Done) {
        return std::nullopt;
    }
    return box;
}

EWalkEnd DrawLSystem(CDC* pDC, CLSystemPlan& plan, int nLevel, const CRect& rcDraw,
                     const CLSystemPen& pen, const CWalkControl& control) {
    // Beyond the limit the exact turtle's fixed point could overflow: such a level is cut
    // before it begins.
    if (nLevel < 0 || nLevel > kMaxLSystemLevel ||
        plan.Counts(nLevel).nSymbols > kMaxLSystemSymbols) {
        return EWalkEnd::Cut;
    }
    CSegmentOutput output(pDC, pen);
    const auto stopped = [&output] { return output.Stopped(); };
    if (output.Stopped()) {
        return EWalkEnd::Stopped;
    }
    if (plan.IsApproximate()) {
        CFloatBox box;
        const EWalkEnd measured = MeasureFloatWith(plan, nLevel, control, stopped, box);
        if (measured != EWalkEnd::Done || box.IsEmpty()) {
            return measured;
        }
        CFloatSink sink(output, CFloatFit(box, rcDraw));
        return WalkFloat(plan, nLevel, sink, control);
    }
    CLatticeBox box;
    const EWalkEnd measured = MeasureLatticeWith(plan, nLevel, control, stopped, box);
    if (measured != EWalkEnd::Done || box.IsEmpty()) {
        return measured;
    }
    CLatticeSink sink(output, CLatticeFit(box, rcDraw));
    // The tables are ready when the box came from them: the walk may pass over what cannot
    // show.
    return WalkLattice(plan, nLevel, sink, plan.PrepareLevel(nLevel), control);
}
