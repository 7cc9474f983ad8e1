// SPDX-License-Identifier: MIT
// Draws exactly the pixels of a figure's segments moved by (x, y), each drawn by the line
// rule in a one-pixel pen (raster/rules/LineRule.h): once a figure has come back on rows of
// one stride, its segments' pixels, kept in the figure as offsets, are stored in a run of
// stores instead of a line setup and a loop that can end anywhere for each segment. The
// kept pixels belong to the figure, and so to whoever draws it (a curve's table of one
// paint), not to the rows.
#pragma once

#include <cstdint>

#include "platform/gdi/DC.h"
#include "raster/PixelRows.h"

// The figure moved by (x, y) in the pixel: its kept pixels when it lies wholly on the rows
// and is kept (made the second time it is drawn on rows of their stride), or nothing at all
// when it lies wholly beside them. False, having drawn nothing, when the caller is to draw
// its segments. The figure has an even number of ends, at least two.
bool DrawFigureFromStamp(const CPixelRows& rows, CSegmentFigure& figure, int x, int y,
                         std::uint32_t pixel);
