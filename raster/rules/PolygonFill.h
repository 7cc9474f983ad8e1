// SPDX-License-Identifier: MIT
// The fill rule of a polygon's interior, for any polygon at any coordinates: a pixel is
// filled when its centre (the integer point) is inside, by the even-odd rule (ALTERNATE) or
// the winding number (WINDING). An edge owns the scanlines from its upper end down to, not
// including, its lower end, and the columns from its crossing rightwards: left and top
// borders are in, right and bottom ones out, so polygons sharing an edge never overlap.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/PixelRows.h"

// One non-horizontal polygon edge, walked one scanline at a time with exact integer steps:
// xCeil is the first pixel column at or right of the crossing.
struct CPolygonEdge {
    std::int64_t xCeil;  // ceil of the crossing x on the current scanline
    std::int64_t nError; // xCeil * nDy - exact crossing * nDy, in [0, nDy)
    std::int64_t nStepQuotient;
    std::int64_t nStepRemainder; // in [0, nDy)
    std::int64_t nDy;
    int yFirst; // first scanline drawn (already clipped to the rows)
    int yEnd;   // scanline after the last one drawn
    int nDirection;
};

// The fill's scratch space, kept by its caller between fills so that a fill allocates only
// when a polygon has more edges than any before it.
struct CPolygonFillScratch {
    std::vector<CPolygonEdge> edges;
    std::vector<CPolygonEdge*> active;
};

// The reference fill of the polygon of nCount points on the rows (moved by the origin), in
// the pixel, by nFillMode (ALTERNATE or WINDING); the figure is closed implicitly.
void FillPolygon(const CPixelRows& rows, const CPoint* pPoints, int nCount, int nFillMode,
                 std::uint32_t pixel, CPolygonFillScratch& scratch);
