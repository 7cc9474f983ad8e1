// SPDX-License-Identifier: MIT
// Draws exactly the pixels of the line rule (raster/rules/LineRule.h) for a one-pixel line
// whose two ends lie on the rows: then so does every pixel between them, so the line needs
// none of the clipping the reference sets up, and a line of up to 1024 pixels takes each
// minor offset from a multiplication instead of the walk's branch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "raster/PixelRows.h"
#include "raster/rules/LineRule.h"

// Lines up to this many pixels long are stepped (StepLine).
constexpr int StepLineMaxLength = 1024;

// 2^40 / d rounded up, for d = 2 a, 0 < a <= StepLineMaxLength.
struct CLineReciprocals {
    std::uint64_t values[StepLineMaxLength + 1] = {};
    constexpr CLineReciprocals() {
        for (std::uint64_t a = 1; a <= StepLineMaxLength; ++a) {
            values[a] = ((std::uint64_t(1) << 40) + 2 * a - 1) / (2 * a);
        }
    }
};
inline constexpr CLineReciprocals LineReciprocals;

// The same pixels as WalkLine from the error term -nMajor - bias: step i takes the minor
// offset floor((2 i nMinor + nMajor - bias) / (2 nMajor)) (TieBias), here as the product of
// the numerator and the rounded-up reciprocal, shifted. Every numerator is below 2^22 and the
// reciprocal's excess below 2^11, so the product errs by less than 2^33 / 2^40 of a step:
// the quotients are exact. No pixel waits for the one before it, and no branch decides the
// minor step, which in a curve's short slanted lines was often mispredicted.
inline void StepLine(std::uint32_t* p, int nMajor, int nMinor, std::int64_t bias,
                     std::ptrdiff_t nMajorStep, std::ptrdiff_t nMinorStep, std::uint32_t pixel) {
    const std::uint64_t nReciprocal = LineReciprocals.values[nMajor];
    const std::uint64_t nStep = 2 * std::uint64_t(nMinor);
    std::uint64_t nNumerator = std::uint64_t(nMajor - bias);
    for (int i = 0; i < nMajor; ++i, p += nMajorStep, nNumerator += nStep) {
        p[std::ptrdiff_t((nNumerator * nReciprocal) >> 40) * nMinorStep] = pixel;
    }
}

// The line from (sx0, sy0) to (sx1, sy1), both on the rows' coordinates and on the rows.
inline void DrawUnclippedLine(const CPixelRows& rows, std::int64_t sx0, std::int64_t sy0,
                              std::int64_t sx1, std::int64_t sy1, std::uint32_t pixel) {
    const int dx = int(sx1 - sx0), dy = int(sy1 - sy0);
    std::uint32_t* p = rows.pBits + std::ptrdiff_t(sy0) * rows.nStride + sx0;
    const std::int64_t adx = std::abs(dx), ady = std::abs(dy);
    const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
    const std::ptrdiff_t yStep = dy < 0 ? -std::ptrdiff_t(rows.nStride) : rows.nStride;
    if (std::max(adx, ady) <= StepLineMaxLength) {
        if (adx >= ady) {
            StepLine(p, int(adx), int(ady), TieBias(dy > 0), xStep, yStep, pixel);
        } else {
            StepLine(p, int(ady), int(adx), TieBias(dx > 0), yStep, xStep, pixel);
        }
        return;
    }
    if (adx >= ady) {
        WalkLine(p, adx, xStep, yStep, -adx - TieBias(dy > 0), 2 * ady, 2 * adx, pixel);
    } else {
        WalkLine(p, ady, yStep, xStep, -ady - TieBias(dx > 0), 2 * adx, 2 * ady, pixel);
    }
}
