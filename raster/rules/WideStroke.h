// SPDX-License-Identifier: MIT
// The wide stroke rule: which pixels of each row a line drawn with a pen wider than one
// pixel covers, computed in doubles where the drawing puts the line. The kept wide shapes
// (raster/fast/KeptWideShapes.h) move the rows of short strokes onto later strokes of the
// same shape.
#pragma once

#include <cstdint>

#include "raster/PixelRows.h"

// The stroke is the set of pixel centres within a radius of the segment. The Windows GDI
// flattens its round pen into a polygon, which makes the round ends a little smaller than the
// true circle and the body of a slanted line a little wider; these two radii, in pixels from
// half the width, reproduce the reference pictures best (every stroke within a pixel of them,
// horizontal and vertical ones exactly). Both stay below half a pixel, so a horizontal or
// vertical body keeps exactly the pen's width.
constexpr double WideEndTrim = 0.1;
constexpr double WideBodyGrowth = 0.3;

// What a wide stroke covers of one row, before clipping: up to three runs (the two end
// discs and the body), run i from base[i] + lo[i] to base[i] + hi[i], base[i] being the x of
// an end point; a run with lo > hi is absent.
struct CWideRowRuns {
    double base[3];
    double lo[3];
    double hi[3];

    double Low(int i) const { return base[i] + lo[i]; }
    double High(int i) const { return base[i] + hi[i]; }
    // The row's pixels: from the ceiling of the lowest run end to the floor of the highest
    // (the stroke is convex, so they form one run). False when the row has none.
    bool Columns(std::int64_t& left, std::int64_t& right) const;
};

// A wide stroke from (x0, y0) to (x1, y1), every value computed once per line.
struct CWideStroke {
    double ax, ay, bx, by; // the end points, even widths moved half a pixel up and left
    double dx, dy, len;
    double rr;    // squared radius of the end discs
    double rBody; // half the body's width

    CWideStroke(int x0, int y0, int x1, int y1, int nPenWidth);
    // The runs of row y. Every value depends on the end points only through differences of
    // integers, which the doubles hold exactly: the same segment moved by whole pixels gives
    // the same lo and hi bit for bit, and only base moves.
    CWideRowRuns Row(int y) const;
};

// The rows of the drawing (yFirst to yLast) that the stroke from (x0, y0) to (x1, y1) can
// cover and that lie on the rows; false when there are none, or the stroke has no length.
bool WideStrokeRows(const CPixelRows& rows, int x0, int y0, int x1, int y1, int nPenWidth,
                    int& yFirst, int& yLast);

// Row y of the drawing (one of WideStrokeRows) from column lo to column hi, as far as it
// lies on the rows.
inline void FillStrokeRow(const CPixelRows& rows, int y, std::int64_t lo, std::int64_t hi,
                          std::uint32_t pixel) {
    rows.FillSpan(std::int64_t(y) - rows.ptOrigin.y, lo - rows.ptOrigin.x, hi + 1 - rows.ptOrigin.x,
                  pixel);
}

// The reference wide stroke: the segment with round ends (joins come out round from the
// ends of neighbouring segments), even widths centred half a pixel up and left as the
// Windows GDI centres them, clipped to the rows. Per row, the run of CWideStroke::Row.
void DrawWideLine(const CPixelRows& rows, int x0, int y0, int x1, int y1, int nPenWidth,
                  std::uint32_t pixel);
