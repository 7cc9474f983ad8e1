// SPDX-License-Identifier: MIT
// The geometry of a line drawn with a pen wider than one pixel: which pixels of each row it
// covers, computed in doubles. The raster surface draws strokes from it, and keeps the
// rows of short strokes to move them onto later strokes of the same shape.
#pragma once

#include <cstdint>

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

// Whether the run end base + d, rounded as the stroke from x = 0 rounds it, gives the same
// pixel as the stroke moved by any whole x0 gives, moved back (bLowEnd: the end is a run's
// low end, which is rounded up; else a high end, rounded down).
bool MovesExactly(double base, double d, bool bLowEnd);
