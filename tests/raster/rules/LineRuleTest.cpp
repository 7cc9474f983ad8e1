// SPDX-License-Identifier: MIT
// The reference one-pixel line against the rule in its plainest form: whatever the line's
// ends, on the rows or far beyond them, through any device origin, DrawThinLine sets exactly
// the pixels of ForEachLinePixel that lie on the rows.
#include "raster/rules/LineRule.h"

#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

// The line's pixels by the plainest form of the rule, those on the rows set to pixel.
void PutLinePixels(const CPixelRows& rows, int x0, int y0, int x1, int y1, std::uint32_t pixel) {
    ForEachLinePixel(std::int64_t(x1) - x0, std::int64_t(y1) - y0,
                     [&](std::int64_t dx, std::int64_t dy) {
                         const std::int64_t x = x0 + dx - rows.ptOrigin.x;
                         const std::int64_t y = y0 + dy - rows.ptOrigin.y;
                         if (rows.Holds(x, y)) {
                             rows.Put(x, y, pixel);
                         }
                     });
}

TEST(LineRuleTest, DrawsThePixelsOfTheRuleOnTheRows) {
    CTestNumbers next(2718u);
    for (const CPoint origin : {CPoint{0, 0}, CPoint{-37, 55}, CPoint{1000, -2000}}) {
        CTestRows drawn(64, 48, origin), expected(64, 48, origin);
        for (int i = 0; i < 600; ++i) {
            const int nReach = i % 3 == 0 ? 8 : i % 3 == 1 ? 90 : 400;
            const int x0 = origin.x + next(-100, 164), y0 = origin.y + next(-100, 148);
            const int x1 = x0 + next(-nReach, nReach), y1 = y0 + next(-nReach, nReach);
            const std::uint32_t pixel = std::uint32_t(i + 1);
            DrawThinLine(drawn.Rows(), x0, y0, x1, y1, pixel);
            PutLinePixels(expected.Rows(), x0, y0, x1, y1, pixel);
        }
        EXPECT_EQ(drawn.Bits(), expected.Bits()) << "origin " << origin.x << ", " << origin.y;
    }
}

} // namespace
