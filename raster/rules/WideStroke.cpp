// SPDX-License-Identifier: MIT
#include "raster/rules/WideStroke.h"

#include <algorithm>
#include <cmath>
#include <utility>

bool CWideRowRuns::Columns(std::int64_t& left, std::int64_t& right) const {
    double dLow = HUGE_VAL, dHigh = -HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        if (lo[i] <= hi[i]) {
            dLow = std::min(dLow, Low(i));
            dHigh = std::max(dHigh, High(i));
        }
    }
    if (dLow > dHigh) {
        return false;
    }
    left = std::int64_t(std::ceil(dLow));
    right = std::int64_t(std::floor(dHigh));
    return left <= right;
}

CWideStroke::CWideStroke(int x0, int y0, int x1, int y1, int nPenWidth) {
    const double r = nPenWidth * 0.5 - WideEndTrim;
    rBody = nPenWidth * 0.5 + WideBodyGrowth;
    const double offset = nPenWidth % 2 == 0 ? 0.5 : 0.0;
    ax = x0 - offset;
    ay = y0 - offset;
    bx = x1 - offset;
    by = y1 - offset;
    dx = bx - ax;
    dy = by - ay;
    len = std::hypot(dx, dy);
    rr = r * r;
}

// Per row, the stroke is convex, so its pixels form one run, found from the two end discs and
// the body between them.
CWideRowRuns CWideStroke::Row(int y) const {
    CWideRowRuns runs{{ax, bx, ax}, {HUGE_VAL, HUGE_VAL, HUGE_VAL}, {0.0, 0.0, 0.0}};
    const double centreRows[2] = {ay, by};
    for (int i = 0; i < 2; ++i) {
        const double t = y - centreRows[i];
        if (t * t <= rr) {
            const double h = std::sqrt(rr - t * t);
            runs.lo[i] = -h;
            runs.hi[i] = h;
        }
    }
    // The body: u = x - ax with |u dy - t dx| <= rBody len and 0 <= u dx + t dy <= len^2.
    const double t = y - ay;
    double uLo = -HUGE_VAL, uHi = HUGE_VAL;
    const auto constrain = [&](double coef, double c, double low, double high) {
        if (coef == 0.0) {
            if (c < low || c > high) {
                uLo = HUGE_VAL;
            }
            return;
        }
        double u1 = (low - c) / coef, u2 = (high - c) / coef;
        if (u1 > u2) {
            std::swap(u1, u2);
        }
        uLo = std::max(uLo, u1);
        uHi = std::min(uHi, u2);
    };
    constrain(dy, -t * dx, -rBody * len, rBody * len);
    constrain(dx, t * dy, 0.0, len * len);
    if (uLo <= uHi) {
        runs.lo[2] = uLo;
        runs.hi[2] = uHi;
    }
    return runs;
}

// A run end base + d (base the x of an end point, a multiple of one half) computed for a
// segment starting at x = 0, and the same end for the segment moved by a whole x0: the
// rounding of x0 + base + d differs from that of base + d only in its last bits (by less
// than 2^-21 for any int x0), so ceil and floor move by exactly x0 when the end is more
// than 2^-19 from a whole number, or when d is a multiple of one half (both sums exact).
// Nearer a whole number n, only one side can go wrong: rounding never crosses n, which is
// a double itself, so a low end below n keeps its ceiling and a high end above n its floor.
// (An end exactly on n may be a sum just beside it rounded onto it, which a move can undo.)
bool MovesExactly(double base, double d, bool bLowEnd) {
    if (d * 2.0 == std::floor(d * 2.0) && std::abs(d) < 0x1p40) {
        return true;
    }
    const double v = base + d;
    const double n = std::nearbyint(v);
    if (std::abs(v - n) > 0x1p-19) {
        return true;
    }
    return bLowEnd ? v < n : v > n;
}
