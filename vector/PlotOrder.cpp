// SPDX-License-Identifier: MIT
#include "vector/PlotOrder.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

std::int64_t Distance2(CPoint a, CPoint b) {
    const std::int64_t dx = std::int64_t(a.x) - b.x;
    const std::int64_t dy = std::int64_t(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The ends of the strokes not yet drawn, in square cells of a grid over them, about two ends
// a cell. A search goes out ring by ring from the pen's cell and stops once the rings left
// lie farther than the nearest end found. As the strokes are drawn the grid is made again,
// coarser, so that a search never walks far through empty cells.
class CEndGrid {
public:
    explicit CEndGrid(const CStrokeList& strokes)
        : m_strokes(strokes)
        , m_drawn(strokes.Count(), 0) {
        m_live.reserve(strokes.Count());
        for (std::uint32_t i = 0; i < strokes.Count(); ++i) {
            m_live.push_back(i);
        }
        Build();
    }

    // The nearest end of a stroke not yet drawn; the stroke is then drawn.
    CPlotStep TakeNearest(CPoint pt) {
        if (4 * m_nLeft < m_nBuiltFor && m_nBuiltFor > 256) {
            Build();
        }
        const int cx = Column(pt.x), cy = Row(pt.y);
        std::int64_t nBest = INT64_MAX;
        CPlotStep best{UINT32_MAX, false};
        const int nMaxRing = std::max(m_nColumns, m_nRows);
        for (int r = 0; r <= nMaxRing; ++r) {
            ScanRing(cx, cy, r, pt, nBest, best);
            // Every end in the next rings lies at least r cells away.
            const double fReach = double(r) * m_fCell;
            if (best.nStroke != UINT32_MAX && double(nBest) <= fReach * fReach) {
                break;
            }
        }
        m_drawn[best.nStroke] = 1;
        --m_nLeft;
        return best;
    }

private:
    void Build() {
        // Only the strokes not yet drawn go into the new grid.
        std::erase_if(m_live, [this](std::uint32_t i) { return m_drawn[i] != 0; });
        m_nLeft = m_live.size();
        m_nBuiltFor = m_nLeft;
        CPoint ptMin{INT_MAX, INT_MAX}, ptMax{INT_MIN, INT_MIN};
        for (std::uint32_t i : m_live) {
            for (CPoint pt : {m_strokes.First(i), m_strokes.Last(i)}) {
                ptMin = {std::min(ptMin.x, pt.x), std::min(ptMin.y, pt.y)};
                ptMax = {std::max(ptMax.x, pt.x), std::max(ptMax.y, pt.y)};
            }
        }
        m_ptOrigin = ptMin;
        const double fWidth = double(ptMax.x) - ptMin.x + 1,
                     fHeight = double(ptMax.y) - ptMin.y + 1;
        const double fCells = std::max(1.0, double(m_live.size()));
        m_fCell = std::max(1.0, std::sqrt(fWidth * fHeight / fCells));
        m_nColumns = int(std::min(4096.0, std::ceil(fWidth / m_fCell)));
        m_nRows = int(std::min(4096.0, std::ceil(fHeight / m_fCell)));
        m_fCell = std::max(fWidth / m_nColumns, fHeight / m_nRows);
        m_firsts.assign(std::size_t(m_nColumns) * m_nRows + 1, 0);
        const auto each = [this](auto visit) {
            for (std::uint32_t i : m_live) {
                visit(Cell(m_strokes.First(i)), i << 1);
                if (!m_strokes.IsClosed(i) && m_strokes.PointCount(i) > 1) {
                    visit(Cell(m_strokes.Last(i)), i << 1 | 1);
                }
            }
        };
        each([this](std::size_t nCell, std::uint32_t) { ++m_firsts[nCell + 1]; });
        for (std::size_t n = 1; n < m_firsts.size(); ++n) {
            m_firsts[n] += m_firsts[n - 1];
        }
        m_ends.resize(m_firsts.back());
        std::vector<std::uint32_t> fill(m_firsts.begin(), m_firsts.end() - 1);
        each(
            [this, &fill](std::size_t nCell, std::uint32_t nEnd) { m_ends[fill[nCell]++] = nEnd; });
    }

    int Column(int x) const {
        return std::clamp(int((double(x) - m_ptOrigin.x) / m_fCell), 0, m_nColumns - 1);
    }
    int Row(int y) const {
        return std::clamp(int((double(y) - m_ptOrigin.y) / m_fCell), 0, m_nRows - 1);
    }
    std::size_t Cell(CPoint pt) const { return std::size_t(Row(pt.y)) * m_nColumns + Column(pt.x); }

    void ScanCell(int x, int y, CPoint pt, std::int64_t& nBest, CPlotStep& best) const {
        if (x < 0 || y < 0 || x >= m_nColumns || y >= m_nRows) {
            return;
        }
        const std::size_t nCell = std::size_t(y) * m_nColumns + x;
        for (std::uint32_t n = m_firsts[nCell]; n < m_firsts[nCell + 1]; ++n) {
            const std::uint32_t nStroke = m_ends[n] >> 1;
            if (m_drawn[nStroke] != 0) {
                continue;
            }
            const bool bLast = (m_ends[n] & 1) != 0;
            const std::int64_t d =
                Distance2(pt, bLast ? m_strokes.Last(nStroke) : m_strokes.First(nStroke));
            if (d < nBest || (d == nBest && nStroke < best.nStroke)) {
                nBest = d;
                best = {nStroke, bLast};
            }
        }
    }

    void ScanRing(int cx, int cy, int r, CPoint pt, std::int64_t& nBest, CPlotStep& best) const {
        if (r == 0) {
            ScanCell(cx, cy, pt, nBest, best);
            return;
        }
        for (int x = cx - r; x <= cx + r; ++x) {
            ScanCell(x, cy - r, pt, nBest, best);
            ScanCell(x, cy + r, pt, nBest, best);
        }
        for (int y = cy - r + 1; y < cy + r; ++y) {
            ScanCell(cx - r, y, pt, nBest, best);
            ScanCell(cx + r, y, pt, nBest, best);
        }
    }

    const CStrokeList& m_strokes;
    std::vector<std::uint8_t> m_drawn;
    std::vector<std::uint32_t> m_live; // the strokes the grid was made with
    std::size_t m_nLeft = 0;
    std::size_t m_nBuiltFor = 0;
    CPoint m_ptOrigin;
    double m_fCell = 1;
    int m_nColumns = 1, m_nRows = 1;
    std::vector<std::uint32_t> m_firsts; // each cell's first entry in m_ends
    std::vector<std::uint32_t> m_ends;   // stroke << 1 | 1 for its last point
};

// The length of the moves between the strokes drawn in this order from ptPen.
double Travel(const CStrokeList& strokes, const std::vector<CPlotStep>& order, CPoint ptPen) {
    double fTravel = 0;
    for (const CPlotStep& step : order) {
        const CPoint ptFirst =
            step.bReversed ? strokes.Last(step.nStroke) : strokes.First(step.nStroke);
        fTravel += std::sqrt(double(Distance2(ptPen, ptFirst)));
        ptPen = step.bReversed ? strokes.First(step.nStroke) : strokes.Last(step.nStroke);
    }
    return fTravel;
}

} // namespace

std::vector<CPlotStep> OrderForPlotting(const CStrokeList& strokes, CPoint ptPen) {
    std::vector<CPlotStep> nearest, given;
    nearest.reserve(strokes.Count());
    given.reserve(strokes.Count());
    if (strokes.IsEmpty()) {
        return nearest;
    }
    CEndGrid grid(strokes);
    CPoint pt = ptPen;
    for (std::uint32_t n = 0; n < strokes.Count(); ++n) {
        const CPlotStep step = grid.TakeNearest(pt);
        nearest.push_back(step);
        pt = step.bReversed ? strokes.First(step.nStroke) : strokes.Last(step.nStroke);
        given.push_back({n, false});
    }
    // Going to the nearest end is not always shorter than the drawing's own order.
    return Travel(strokes, nearest, ptPen) <= Travel(strokes, given, ptPen) ? nearest : given;
}

void CPenPath::MoveTo(CPoint pt) {
    if (pt == m_ptPen) {
        return;
    }
    if (m_stats.nStrokes > 0) {
        ++m_stats.nPenLifts;
    }
    m_stats.fTravel += std::sqrt(double(Distance2(pt, m_ptPen)));
    m_ptPen = pt;
}

void CPenPath::LineTo(CPoint pt) {
    m_stats.fDrawing += std::sqrt(double(Distance2(pt, m_ptPen)));
    m_ptPen = pt;
}

void CPenPath::Draw(const CPoint* pPoints, int nCount, bool bClosed) {
    if (nCount <= 0) {
        return;
    }
    MoveTo(pPoints[0]);
    for (int i = 1; i < nCount; ++i) {
        LineTo(pPoints[i]);
    }
    if (bClosed) {
        LineTo(pPoints[0]);
    }
    ++m_stats.nStrokes;
}

void CPenPath::DrawReversed(const CPoint* pPoints, int nCount, bool bClosed) {
    if (nCount <= 0) {
        return;
    }
    const CPoint ptStart = bClosed ? pPoints[0] : pPoints[nCount - 1];
    MoveTo(ptStart);
    if (bClosed) {
        LineTo(pPoints[nCount - 1]);
    }
    for (int i = nCount - 2; i >= 0; --i) {
        LineTo(pPoints[i]);
    }
    ++m_stats.nStrokes;
}
