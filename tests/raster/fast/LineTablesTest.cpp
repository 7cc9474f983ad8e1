// SPDX-License-Identifier: MIT
// The two fast paths of a one-pixel line against the line rule: the table of short lines and
// the line whose ends both lie on the rows (stepped up to 1024 pixels, walked beyond) set
// exactly the pixels DrawThinLine sets.
#include "raster/fast/ShortLines.h"
#include "raster/fast/UnclippedLine.h"

#include <gtest/gtest.h>

#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

TEST(ShortLinesTest, DrawThePixelsOfTheLineRule) {
    for (const int nStride : {9, 64, 1040}) {
        CTestRows drawn(nStride, 9), expected(nStride, 9);
        const CShortLines lines(nStride);
        for (int dy = -CShortLines::Reach; dy <= CShortLines::Reach; ++dy) {
            for (int dx = -CShortLines::Reach; dx <= CShortLines::Reach; ++dx) {
                const std::uint32_t pixel = std::uint32_t((dy + 4) * 16 + dx + 4);
                lines.Draw(drawn.Rows().At(4, 4), unsigned(dx + CShortLines::Reach),
                           unsigned(dy + CShortLines::Reach), pixel);
                DrawThinLine(expected.Rows(), 4, 4, 4 + dx, 4 + dy, pixel);
                EXPECT_EQ(drawn.Bits(), expected.Bits()) << dx << ", " << dy;
            }
        }
    }
}

TEST(UnclippedLineTest, DrawsThePixelsOfTheLineRule) {
    CTestNumbers next(64u);
    CTestRows drawn(1500, 1100, {3, -8}), expected(1500, 1100, {3, -8});
    for (int i = 0; i < 300; ++i) {
        const int nReach = i % 3 == 0 ? 5 : i % 3 == 1 ? 200 : 1400;
        const int x0 = next(0, 1499), y0 = next(0, 1099);
        const int x1 = std::clamp(x0 + next(-nReach, nReach), 0, 1499);
        const int y1 = std::clamp(y0 + next(-nReach, nReach), 0, 1099);
        const std::uint32_t pixel = std::uint32_t(i + 1);
        DrawUnclippedLine(drawn.Rows(), x0, y0, x1, y1, pixel);
        DrawThinLine(expected.Rows(), x0 + 3, y0 - 8, x1 + 3, y1 - 8, pixel);
    }
    EXPECT_EQ(drawn.Bits(), expected.Bits());
}

} // namespace
