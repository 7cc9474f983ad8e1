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

bool WideStrokeRows(const CPixelRows& rows, int x0, int y0, int x1, int y1, int nPenWidth,
                    int& yFirst, int& yLast) {
    if ((x0 == x1 && y0 == y1) || rows.IsEmpty()) {
        return false;
    }
    const double rBody = nPenWidth * 0.5 + WideBodyGrowth;
    const double offset = nPenWidth % 2 == 0 ? 0.5 : 0.0;
    const double ax = x0 - offset, ay = y0 - offset, bx = x1 - offset, by = y1 - offset;
    // The rows' first and last pixels, in the drawing's coordinates.
    const std::int64_t xFirst = rows.ptOrigin.x, xLast = xFirst + rows.nWidth - 1;
    const std::int64_t yTop = rows.ptOrigin.y, yBottom = yTop + rows.nHeight - 1;
    const double top = std::max(std::min(ay, by) - rBody, double(yTop));
    const double bottom = std::min(std::max(ay, by) + rBody, double(yBottom));
    const double left = std::min(ax, bx) - rBody, right = std::max(ax, bx) + rBody;
    if (top > bottom || right < double(xFirst) || left > double(xLast)) {
        return false;
    }
    yFirst = int(std::ceil(top));
    yLast = int(std::floor(bottom));
    return true;
}

// Setup: the rows the stroke can reach, clipped to the rows, and the stroke's values, once.
// Loop: per row, its run clipped and filled straight into the row.
void DrawWideLine(const CPixelRows& rows, int x0, int y0, int x1, int y1, int nPenWidth,
                  std::uint32_t pixel) {
    int yFirst = 0, yLast = 0;
    if (!WideStrokeRows(rows, x0, y0, x1, y1, nPenWidth, yFirst, yLast)) {
        return;
    }
    const CWideStroke stroke(x0, y0, x1, y1, nPenWidth);
    for (int y = yFirst; y <= yLast; ++y) {
        std::int64_t lo = 0, hi = 0;
        if (stroke.Row(y).Columns(lo, hi)) {
            FillStrokeRow(rows, y, lo, hi, pixel);
        }
    }
}
