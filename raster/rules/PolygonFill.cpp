// SPDX-License-Identifier: MIT
#include "raster/rules/PolygonFill.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/DC.h"
#include "raster/rules/ExactDivision.h"

namespace {

// A stable sort that costs what insertion sort costs on nearly sorted input (a curve's
// polygons: a handful of edges, an order that hardly changes from row to row) and never more
// than std::stable_sort's O(n log n) (a polygon of thousands of random points). Once the
// insertion sort has moved more than a few elements per element it hands over; both keep
// equal elements in their order, so the result is the same either way.
template <class T, class Less> void SortStably(std::vector<T>& items, Less less) {
    const std::size_t nBudget = 4 * items.size() + 16;
    std::size_t nMoves = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (!less(items[i], items[i - 1])) {
            continue;
        }
        const T item = items[i];
        std::size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
        nMoves += i - j;
        if (nMoves > nBudget) {
            std::stable_sort(items.begin(), items.end(), less);
            return;
        }
    }
}

// The edge from one point to the next, clipped to the rows' scanlines, its crossing set up
// exactly at its first one (one division, 128-bit only for huge coordinates); false for a
// horizontal edge or one beside the rows.
bool MakeEdge(const CPoint& from, const CPoint& to, int nHeight, CPolygonEdge& edge) {
    if (from.y == to.y) {
        return false;
    }
    const CPoint& upper = from.y < to.y ? from : to;
    const CPoint& lower = from.y < to.y ? to : from;
    const int yFirst = std::max(upper.y, 0), yEnd = std::min(lower.y, nHeight);
    if (yFirst >= yEnd) {
        return false;
    }
    edge.nDy = std::int64_t(lower.y) - upper.y;
    const std::int64_t dx = std::int64_t(lower.x) - upper.x;
    edge.nStepQuotient = FloorDiv(dx, edge.nDy);
    edge.nStepRemainder = dx - edge.nStepQuotient * edge.nDy;
    // The crossing at yFirst is upper.x + rows * dx / nDy; rows * dx fits 64 bits unless
    // both are beyond 31 bits.
    const std::int64_t rows = std::int64_t(yFirst) - upper.y;
    std::int64_t nCeil = 0;
    if (rows == 0) {
        edge.nError = 0;
    } else if (rows < (std::int64_t(1) << 31) && std::abs(dx) < (std::int64_t(1) << 31)) {
        const std::int64_t offset = rows * dx;
        nCeil = CeilDiv(offset, edge.nDy);
        edge.nError = nCeil * edge.nDy - offset;
    } else {
        const Int128 offset = Int128(rows) * dx;
        nCeil = std::int64_t(CeilDiv(offset, Int128(edge.nDy)));
        edge.nError = std::int64_t(Int128(nCeil) * edge.nDy - offset);
    }
    edge.xCeil = upper.x + nCeil;
    edge.yFirst = yFirst;
    edge.yEnd = yEnd;
    edge.nDirection = from.y < to.y ? 1 : -1;
    return true;
}

// Fills row y between the crossings of the active edges (sorted by column): by pairs for
// the ALTERNATE mode, where the winding number is not zero for WINDING.
void FillSpans(const CPixelRows& rows, int y, const std::vector<CPolygonEdge*>& active,
               int nFillMode, std::uint32_t pixel) {
    if (nFillMode == WINDING) {
        int nWinding = 0;
        std::int64_t from = 0;
        for (const CPolygonEdge* e : active) {
            const int nBefore = nWinding;
            nWinding += e->nDirection;
            if (nBefore == 0) {
                from = e->xCeil;
            } else if (nWinding == 0) {
                rows.FillSpan(y, from, e->xCeil, pixel);
            }
        }
        return;
    }
    for (std::size_t i = 0; i + 1 < active.size(); i += 2) {
        rows.FillSpan(y, active[i]->xCeil, active[i + 1]->xCeil, pixel);
    }
}

} // namespace

// Scan conversion. Setup: each edge clipped to the rows once (MakeEdge). Loop: per row, the
// active edges step by integer quotient and remainder, and the runs between crossings are
// filled into the row.
void FillPolygon(const CPixelRows& rows, const CPoint* pPoints, int nCount, int nFillMode,
                 std::uint32_t pixel, CPolygonFillScratch& scratch) {
    if (rows.IsEmpty()) {
        return;
    }
    std::vector<CPolygonEdge>& edges = scratch.edges;
    std::vector<CPolygonEdge*>& active = scratch.active;
    edges.clear();
    for (int i = 0; i < nCount; ++i) {
        CPolygonEdge edge;
        if (MakeEdge(pPoints[i], pPoints[i + 1 == nCount ? 0 : i + 1], rows.nHeight, edge)) {
            edges.push_back(edge);
        }
    }
    if (edges.empty()) {
        return;
    }
    SortStably(edges,
               [](const CPolygonEdge& a, const CPolygonEdge& b) { return a.yFirst < b.yFirst; });

    active.clear();
    std::size_t nNext = 0;
    for (int y = edges.front().yFirst;; ++y) {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [y](const CPolygonEdge* e) { return e->yEnd <= y; }),
                     active.end());
        if (active.empty()) {
            if (nNext == edges.size()) {
                break;
            }
            y = edges[nNext].yFirst;
        }
        while (nNext < edges.size() && edges[nNext].yFirst == y) {
            active.push_back(&edges[nNext++]);
        }
        // The order changes little from row to row in a curve's polygons.
        SortStably(active, [](const CPolygonEdge* a, const CPolygonEdge* b) {
            return a->xCeil < b->xCeil;
        });
        FillSpans(rows, y, active, nFillMode, pixel);
        for (CPolygonEdge* e : active) {
            e->xCeil += e->nStepQuotient;
            e->nError -= e->nStepRemainder;
            if (e->nError < 0) {
                e->nError += e->nDy;
                ++e->xCeil;
            }
        }
    }
}
