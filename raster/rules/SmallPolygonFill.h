// SPDX-License-Identifier: MIT
// The fill rule of raster/rules/PolygonFill.h for the small polygons the curves draw by the
// thousand: the same pixels, by a route that needs no edge list, no sorting of edges and
// no clipping, for a polygon a few rows high that lies on the rows.
#pragma once

#include <cstdint>

#include "raster/PixelRows.h"

// Fills the polygon of nCount points on the rows (moved by the origin) as FillPolygon does;
// false, having drawn nothing, when it does not lie on the rows, is more than 64 rows high,
// or a row has more than eight crossings.
bool FillSmallPolygon(const CPixelRows& rows, const CPoint* pPoints, int nCount, int nFillMode,
                      std::uint32_t pixel);
