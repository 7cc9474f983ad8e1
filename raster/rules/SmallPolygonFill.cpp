// SPDX-License-Identifier: MIT
#include "raster/rules/SmallPolygonFill.h"

#include <algorithm>

#include "platform/gdi/DC.h"

namespace {

// The polygons of the curves: a few rows high, a few crossings a row.
constexpr int SmallPolygonRows = 64;
constexpr int SmallPolygonCrossings = 8;
// Columns are stored doubled (see below), so they must stay below 2^30.
constexpr int SmallPolygonMaxColumn = 1 << 30;

// floor(a / b) for 0 < b <= SmallPolygonRows and |a| < 2^31, as a multiplication by the
// rounded-up reciprocal 2^40 / b: the remainder's error a * (M b - 2^40) / 2^40 stays below
// 2^31 * 2^6 / 2^40 of one, so the quotient is exact. A division per edge was half the cost
// of the curves' small polygons.
struct CSmallDivisors {
    std::uint64_t reciprocals[SmallPolygonRows + 1] = {};
    constexpr CSmallDivisors() {
        for (std::uint64_t b = 1; b <= SmallPolygonRows; ++b) {
            reciprocals[b] = ((std::uint64_t(1) << 40) + b - 1) / b;
        }
    }
};
constexpr CSmallDivisors SmallDivisors;

int FloorDivSmall(int a, int b) {
    const auto divide = [b](std::uint64_t n) {
        return std::int64_t((unsigned __int128)n * SmallDivisors.reciprocals[b] >> 40);
    };
    return a >= 0 ? int(divide(std::uint64_t(a)))
                  : int(-divide(std::uint64_t(-std::int64_t(a)) + std::uint64_t(b) - 1));
}

} // namespace

// Setup: each edge is walked once, top to bottom, dropping its crossing column into the
// bucket of each row it spans. Loop: per row, the two or so crossings are put in order and
// the runs written into the row.
bool FillSmallPolygon(const CPixelRows& rows, const CPoint* pPoints, int nCount, int nFillMode,
                      std::uint32_t pixel) {
    const auto [left, top, right, bottom] = BoxOfPoints(pPoints, std::size_t(nCount));
    if (!rows.HoldsBox(left, top, right, bottom) || bottom - top > SmallPolygonRows ||
        right >= SmallPolygonMaxColumn) {
        return false;
    }
    // Each crossing is stored as column * 2 + (1 for a downward edge), so that sorting the
    // values sorts the columns and the winding direction rides along.
    int crossings[SmallPolygonRows][SmallPolygonCrossings];
    int counts[SmallPolygonRows];
    std::fill_n(counts, bottom - top, 0);
    for (int i = 0; i < nCount; ++i) {
        const CPoint& from = pPoints[i];
        const CPoint& to = pPoints[i + 1 == nCount ? 0 : i + 1];
        if (from.y == to.y) {
            continue;
        }
        const bool bDown = from.y < to.y;
        const CPoint& upper = bDown ? from : to;
        const CPoint& lower = bDown ? to : from;
        const int dy = lower.y - upper.y, dx = lower.x - upper.x;
        const int nQuotient = FloorDivSmall(dx, dy), nRemainder = dx - nQuotient * dy;
        int x = upper.x, nError = 0;
        for (int row = upper.y - top, rowEnd = lower.y - top; row < rowEnd; ++row) {
            if (counts[row] == SmallPolygonCrossings) {
                return false;
            }
            crossings[row][counts[row]++] = x * 2 + (bDown ? 1 : 0);
            x += nQuotient;
            nError -= nRemainder;
            if (nError < 0) {
                nError += dy;
                ++x;
            }
        }
    }
    std::uint32_t* pRow = rows.Row(top);
    for (int row = 0; row < bottom - top; ++row, pRow += rows.nStride) {
        int* pCrossings = crossings[row];
        const int n = counts[row];
        for (int i = 1; i < n; ++i) {
            const int value = pCrossings[i];
            int j = i;
            for (; j > 0 && pCrossings[j - 1] > value; --j) {
                pCrossings[j] = pCrossings[j - 1];
            }
            pCrossings[j] = value;
        }
        if (nFillMode == WINDING) {
            int nWinding = 0, from = 0;
            for (int i = 0; i < n; ++i) {
                const int nBefore = nWinding;
                nWinding += (pCrossings[i] & 1) != 0 ? 1 : -1;
                if (nBefore == 0) {
                    from = pCrossings[i] >> 1;
                } else if (nWinding == 0) {
                    std::fill(pRow + from, pRow + (pCrossings[i] >> 1), pixel);
                }
            }
            continue;
        }
        for (int i = 0; i + 1 < n; i += 2) {
            std::fill(pRow + (pCrossings[i] >> 1), pRow + (pCrossings[i + 1] >> 1), pixel);
        }
    }
    return true;
}
