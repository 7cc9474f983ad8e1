// SPDX-License-Identifier: MIT
// The order a pen plotter or a cutter draws strokes in, and what that costs it. A figure of
// many parts is drawn in the order its recursion made them, which sends the pen back and
// forth; going each time to the nearest end of a stroke not yet drawn (and drawing it from
// there, backwards if need be) shortens the travel with the pen up many times over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "vector/StrokeList.h"

// One stroke of the order, drawn from its last point to its first when bReversed.
struct CPlotStep {
    std::uint32_t nStroke;
    bool bReversed;
};

// Greedy nearest neighbour from ptPen: each next stroke is the one with an end nearest to
// where the pen is (the lowest number among equals), entered at that end; a spatial grid keeps
// it near linear in the number of strokes. The strokes' own order when that travels less.
std::vector<CPlotStep> OrderForPlotting(const CStrokeList& strokes, CPoint ptPen);

// What drawing strokes in some order takes, in the units of their coordinates.
struct CPlotStats {
    std::uint64_t nStrokes = 0;
    std::uint64_t nPenLifts = 0; // moves between strokes that do not begin where the last ended
    double fDrawing = 0;         // with the pen down
    double fTravel = 0;          // with the pen up, from where the pen started
};

// Follows the pen over strokes drawn one after another.
class CPenPath {
public:
    explicit CPenPath(CPoint ptStart)
        : m_ptPen(ptStart) {}
    void Draw(const CPoint* pPoints, int nCount, bool bClosed);
    void DrawReversed(const CPoint* pPoints, int nCount, bool bClosed);
    const CPlotStats& Stats() const { return m_stats; }
    CPoint Position() const { return m_ptPen; }

private:
    void MoveTo(CPoint pt);
    void LineTo(CPoint pt);

    CPoint m_ptPen;
    CPlotStats m_stats;
};
