// SPDX-License-Identifier: MIT
#include "picture/DrawnPart.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "platform/ui/ViewHost.h"
#include "vector/VectorDC.h"

namespace {

double Distance(CPoint a, CPoint b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}

// Follows the strokes the vector surface writes, adding up their length; with a surface, draws
// them on it (moved back into the drawing's coordinates) until fLimit is reached, then fails,
// so that the vector surface and the curve stop.
class CStrokeWalker : public CVectorSink {
public:
    CStrokeWalker(CDC* pDC, CPoint ptOrigin, double fLimit)
        : m_pDC(pDC)
        , m_ptOrigin(ptOrigin)
        , m_fLimit(fLimit) {}

    double Length() const { return m_fLength; }

    void Begin(const CVectorPage& /*page*/) override {}
    void FillCells(const CRect& rc, COLORREF cr) override {
        if (Take(2 * (double(rc.Width()) + rc.Height()))) {
            const CPoint a = Moved(CPoint{rc.left, rc.top}), b = Moved(CPoint{rc.right, rc.bottom});
            m_pDC->FillRect(CRect{a.x, a.y, b.x, b.y}, CBrush{cr});
        }
    }
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override {
        double fOutline = 0;
        for (int i = 0; i < nCount; ++i) {
            fOutline += Distance(pPoints[i], pPoints[(i + 1) % nCount]);
        }
        if (!Take(fOutline)) {
            return;
        }
        // The vector surface writes a polygon's outline among the strokes: the fill alone here,
        // its edge in its own colour.
        m_points.clear();
        for (int i = 0; i < nCount; ++i) {
            m_points.push_back(Moved(pPoints[i]));
        }
        m_pDC->SetPolyFillMode(bEvenOdd ? ALTERNATE : WINDING);
        m_pDC->SelectObject(CBrush{cr});
        m_pDC->SelectObject(CPen{1, cr});
        m_pDC->Polygon(m_points.data(), nCount);
    }
    void BeginStrokes(const CStrokeStyle& style) override {
        if (m_pDC != nullptr) {
            m_pDC->SelectObject(CPen{std::max(style.nWidth, 1), style.cr});
        }
    }
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        m_points.clear();
        for (int i = 0; i < nCount + (bClosed && nCount > 1 ? 1 : 0); ++i) {
            const CPoint pt = pPoints[i % nCount];
            if (!m_points.empty()) {
                const double fStep = Distance(m_points.back(), pt);
                if (Draws() && m_fLength + fStep > m_fLimit) {
                    const double f = (m_fLimit - m_fLength) / fStep;
                    const CPoint ptLast = m_points.back();
                    m_points.push_back(
                        CPoint{int(std::lround(ptLast.x + f * (double(pt.x) - ptLast.x))),
                               int(std::lround(ptLast.y + f * (double(pt.y) - ptLast.y)))});
                    m_fLength = m_fLimit;
                    break;
                }
                m_fLength += fStep;
            }
            m_points.push_back(pt);
        }
        if (m_pDC != nullptr && m_points.size() > 1) {
            for (CPoint& pt : m_points) {
                pt = Moved(pt);
            }
            m_pDC->Polyline(m_points.data(), int(m_points.size()));
        }
        m_bDone = m_pDC != nullptr && m_fLength >= m_fLimit;
    }
    void EndStrokes() override {}
    void Dot(CPoint pt, COLORREF cr) override {
        if (Take(1)) {
            const CPoint moved = Moved(pt);
            m_pDC->SetPixel(moved.x, moved.y, cr);
        }
    }
    std::string End() override { return {}; }
    bool Failed() const override { return m_bDone; }

private:
    // Counts a shape drawn whole (a filled one by its outline's length, a point as one): true
    // when it is drawn, which it is only when all of it is within the limit; the first one
    // beyond it ends the drawing.
    bool Take(double fCost) {
        if (m_pDC == nullptr) {
            m_fLength += fCost;
            return false;
        }
        if (m_bDone) {
            return false;
        }
        if (m_fLength + fCost > m_fLimit) {
            m_fLength = m_fLimit;
            m_bDone = true;
            return false;
        }
        m_fLength += fCost;
        m_bDone = m_fLength >= m_fLimit;
        return true;
    }
    // Whether what comes now is drawn: there is a surface, and the strokes before it are
    // shorter than the limit.
    bool Draws() const { return m_pDC != nullptr && !m_bDone && m_fLength < m_fLimit; }
    CPoint Moved(CPoint pt) const {
        const auto move = [](int v, int nBy) {
            return int(std::clamp<std::int64_t>(std::int64_t(v) + nBy, INT_MIN, INT_MAX));
        };
        return CPoint{move(pt.x, m_ptOrigin.x), move(pt.y, m_ptOrigin.y)};
    }

    CDC* m_pDC;
    CPoint m_ptOrigin;
    double m_fLimit;
    double m_fLength = 0;
    bool m_bDone = false;
    std::vector<CPoint> m_points;
};

// The curve's strokes of the picture, as a pixel picture's vector file has them (each pen's own
// width, the pen starting at the top left), handed to the walker; the background's bands are
// left out.
void WalkStrokes(CNimbrelBaseView& view, const CPictureDescription& picture, CVectorSink& walker) {
    const int nFading = std::exchange(view.m_Background.m_nFading, -1);
    const CPoint ptOrigin = picture.ptOrigin;
    CVectorDC dc(
        walker,
        CRect{ptOrigin.x, ptOrigin.y, ptOrigin.x + picture.nWidth, ptOrigin.y + picture.nHeight},
        ptOrigin, true, 1);
    dc.SetPenStart(CPoint{});
    view.OnDraw(&dc);
    dc.Finish();
    view.m_Background.m_nFading = nFading;
}

} // namespace

// Keeps what the vector surface hands over, in its order, up to a size.
class CStrokeRecorder : public CVectorSink {
public:
    CStrokeRecorder(CPlottedStrokes& strokes, std::size_t nMaxBytes)
        : m_strokes(strokes)
        , m_nMaxBytes(nMaxBytes) {}

    bool Overflowed() const { return m_bOverflowed; }

    void Begin(const CVectorPage& /*page*/) override {}
    void FillCells(const CRect& rc, COLORREF cr) override {
        Add({CPlottedStrokes::EStep::Cells, false, 0, cr, rc, 0, 0}, nullptr, 0);
    }
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF cr, bool bEvenOdd) override {
        Add({CPlottedStrokes::EStep::Polygon, bEvenOdd, 0, cr, {}, 0, nCount}, pPoints, nCount);
    }
    void BeginStrokes(const CStrokeStyle& style) override {
        Add({CPlottedStrokes::EStep::Style, false, style.nWidth, style.cr, {}, 0, 0}, nullptr, 0);
    }
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        Add({CPlottedStrokes::EStep::Stroke, bClosed, 0, 0, {}, 0, nCount}, pPoints, nCount);
    }
    void EndStrokes() override {}
    void Dot(CPoint pt, COLORREF cr) override {
        Add({CPlottedStrokes::EStep::Dot, false, 0, cr, CRect{pt.x, pt.y, pt.x, pt.y}, 0, 0},
            nullptr, 0);
    }
    std::string End() override { return {}; }
    // Once full, the surface stops: the strokes are walked each time instead.
    bool Failed() const override { return m_bOverflowed; }

private:
    void Add(CPlottedStrokes::CStep step, const CPoint* pPoints, int nCount) {
        const std::size_t nBytes =
            (m_strokes.m_steps.size() + 1) * sizeof(CPlottedStrokes::CStep) +
            (m_strokes.m_points.size() + std::size_t(nCount)) * sizeof(CPoint);
        if (m_bOverflowed || nBytes > m_nMaxBytes) {
            m_bOverflowed = true;
            return;
        }
        step.nFirst = m_strokes.m_points.size();
        m_strokes.m_points.insert(m_strokes.m_points.end(), pPoints, pPoints + nCount);
        m_strokes.m_steps.push_back(step);
    }

    CPlottedStrokes& m_strokes;
    std::size_t m_nMaxBytes;
    bool m_bOverflowed = false;
};

std::shared_ptr<const CPlottedStrokes> CPlottedStrokes::Plot(const CPictureDescription& picture,
                                                             std::size_t nMaxBytes) {
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    if (pView == nullptr) {
        return nullptr;
    }
    auto pStrokes = std::make_shared<CPlottedStrokes>();
    CStrokeRecorder recorder(*pStrokes, nMaxBytes);
    WalkStrokes(*pView, picture, recorder);
    if (recorder.Overflowed()) {
        return nullptr;
    }
    pStrokes->m_steps.shrink_to_fit();
    pStrokes->m_points.shrink_to_fit();
    CStrokeWalker measure(nullptr, CPoint{}, std::numeric_limits<double>::infinity());
    pStrokes->Replay(measure);
    pStrokes->m_fLength = measure.Length();
    return pStrokes;
}

void CPlottedStrokes::Replay(CVectorSink& sink) const {
    // The vector surface hands nothing more over once its sink has failed.
    for (const CStep& step : m_steps) {
        if (sink.Failed()) {
            return;
        }
        const CPoint* pPoints = m_points.data() + step.nFirst;
        switch (step.eStep) {
        case EStep::Cells:
            sink.FillCells(step.rc, step.cr);
            break;
        case EStep::Polygon:
            sink.FillPolygon(pPoints, step.nCount, step.cr, step.bFlag);
            break;
        case EStep::Style:
            sink.BeginStrokes(CStrokeStyle{step.cr, step.nWidth});
            break;
        case EStep::Stroke:
            sink.Stroke(pPoints, step.nCount, step.bFlag);
            break;
        case EStep::Dot:
            sink.Dot(CPoint{step.rc.left, step.rc.top}, step.cr);
            break;
        }
    }
}

std::shared_ptr<const CPlottedStrokes>
CPlottedStrokesCache::Of(const CPictureDescription& picture) {
    CPictureDescription whole = picture;
    whole.nDrawn = kDrawnWhole;
    // A picture seeded when it is laid out may differ from one drawing to the next.
    if (!whole.nSeed) {
        return CPlottedStrokes::Plot(whole);
    }
    // Plotted under the lock: the other threads' frames are most likely parts of the same
    // picture, and wait for it rather than plot it again.
    const std::lock_guard lock(m_mutex);
    // A picture whose strokes are too many to keep is tried once.
    if (!m_picture || *m_picture != whole) {
        m_picture = whole;
        m_pStrokes = CPlottedStrokes::Plot(whole);
    }
    return m_pStrokes;
}

double CurveStrokeLength(const CPictureDescription& picture) {
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    if (pView == nullptr) {
        return 0;
    }
    CStrokeWalker walker(nullptr, CPoint{}, std::numeric_limits<double>::infinity());
    WalkStrokes(*pView, picture, walker);
    return walker.Length();
}

void PaintDrawnPart(const CPictureDescription& picture, double fDrawnLength, CDC& dc,
                    const CPlottedStrokes* pStrokes) {
    dc.Erase(kWindowColour);
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    if (pView == nullptr) {
        return;
    }
    pView->m_Background.Fill(pView->m_rcBackground, &dc);
    if (fDrawnLength <= 0) {
        return;
    }
    CStrokeWalker walker(&dc, picture.ptOrigin, fDrawnLength);
    if (pStrokes != nullptr) {
        pStrokes->Replay(walker);
    } else {
        WalkStrokes(*pView, picture, walker);
    }
}

void PaintPicture(const CPictureDescription& picture, CDC& dc, const CPlottedStrokes* pStrokes) {
    if (picture.nDrawn >= kDrawnWhole) {
        if (const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture)) {
            PaintHostedView(*pView, dc);
        }
        return;
    }
    const double fTotal = pStrokes != nullptr ? pStrokes->Length() : CurveStrokeLength(picture);
    PaintDrawnPart(picture, fTotal * std::max(picture.nDrawn, 0) / kDrawnWhole, dc, pStrokes);
}
