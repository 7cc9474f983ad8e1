// SPDX-License-Identifier: MIT
#include "raster/rules/LineRule.h"

#include <algorithm>

#include "raster/rules/ExactDivision.h"

// Setup: the line is moved onto the rows, and the range of steps whose pixel is on them is
// found exactly from the rule (the major coordinate bounds it directly; the minor offset
// never decreases, so its bounds are two divisions); the error term is set up at the first
// visible step. Loop: the walk, over the visible steps only, so a line from -2e9 to 2e9
// costs what its visible part costs.
void DrawThinLine(const CPixelRows& rows, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
    const std::int64_t sx0 = std::int64_t(x0) - rows.ptOrigin.x;
    const std::int64_t sy0 = std::int64_t(y0) - rows.ptOrigin.y;
    const std::int64_t dx = std::int64_t(x1) - x0, dy = std::int64_t(y1) - y0;
    const bool bXMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t a0 = bXMajor ? sx0 : sy0, b0 = bXMajor ? sy0 : sx0;
    const std::int64_t da = bXMajor ? std::abs(dx) : std::abs(dy);
    const std::int64_t db = bXMajor ? std::abs(dy) : std::abs(dx);
    const int sa = (bXMajor ? dx : dy) < 0 ? -1 : 1;
    const int sb = (bXMajor ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t aLimit = bXMajor ? rows.nWidth : rows.nHeight;
    const std::int64_t bLimit = bXMajor ? rows.nHeight : rows.nWidth;
    if (da == 0 || aLimit == 0 || bLimit == 0) {
        return;
    }
    const std::int64_t bias = TieBias(sb > 0);

    std::int64_t iFirst = 0, iLast = da - 1;
    if (sa > 0) {
        iFirst = std::max(iFirst, -a0);
        iLast = std::min(iLast, aLimit - 1 - a0);
    } else {
        iFirst = std::max(iFirst, a0 - (aLimit - 1));
        iLast = std::min(iLast, a0);
    }
    // The smallest step whose minor offset is at least q, or da when none is.
    const auto firstStepReaching = [&](std::int64_t q) -> std::int64_t {
        if (q <= 0) {
            return 0;
        }
        if (db == 0) {
            return da;
        }
        const Int128 i = CeilDiv(Int128(2) * q * da - da + bias, Int128(2) * db);
        return i > da ? da : std::int64_t(i);
    };
    const std::int64_t qLow = sb > 0 ? -b0 : b0 - (bLimit - 1);
    const std::int64_t qHigh = sb > 0 ? bLimit - 1 - b0 : b0;
    iFirst = std::max(iFirst, firstStepReaching(qLow));
    iLast = std::min(iLast, firstStepReaching(qHigh + 1) - 1);
    if (iFirst > iLast) {
        return;
    }

    const Int128 num = Int128(2) * iFirst * db + da - bias;
    const std::int64_t q = std::int64_t(num / (2 * da));
    const std::int64_t nError = std::int64_t(num - Int128(q) * (2 * da)) - 2 * da;
    const std::int64_t a = a0 + sa * iFirst, b = b0 + sb * q;
    const std::int64_t x = bXMajor ? a : b, y = bXMajor ? b : a;
    const std::ptrdiff_t xStep = bXMajor ? sa : sb;
    const std::ptrdiff_t yStep = std::ptrdiff_t(bXMajor ? sb : sa) * rows.nStride;
    WalkLine(rows.At(x, y), iLast - iFirst + 1, bXMajor ? xStep : yStep, bXMajor ? yStep : xStep,
             nError, 2 * db, 2 * da, pixel);
}
