// SPDX-License-Identifier: MIT
// The fill for small polygons against the general fill: the same pixels, in both modes.
#include "raster/rules/SmallPolygonFill.h"

#include <vector>

#include <gtest/gtest.h>

#include "raster/RasterDC.h"
#include "raster/rules/PolygonFill.h"
#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Blue = RGB(0, 0, 255);

TEST(SmallPolygonFillTest, SmallAndGeneralFillsAgree) {
    // The same 16-point cell on the surface (the small-polygon fill) and reaching past its
    // left edge (the general fill): the visible columns must match.
    const CPoint cell[] = {{3, 0}, {5, 0}, {6, 1}, {7, 1}, {9, 3}, {9, 5}, {8, 6}, {8, 7},
                           {6, 9}, {4, 9}, {3, 8}, {2, 8}, {0, 6}, {0, 4}, {1, 3}, {1, 2}};
    CPoint shifted[16], clipped[16];
    for (int i = 0; i < 16; ++i) {
        shifted[i] = {cell[i].x + 10, cell[i].y + 10};
        clipped[i] = {cell[i].x - 2, cell[i].y + 10};
    }
    CRasterDC whole(30, 30), cut(30, 30);
    for (CRasterDC* pDC : {&whole, &cut}) {
        pDC->SelectObject(CPen{1, White});
        pDC->SelectObject(CBrush{Blue});
    }
    whole.Polygon(shifted, 16);
    cut.Polygon(clipped, 16);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(cut.GetPixel(x, y), whole.GetPixel(x + 12, y)) << x << ", " << y;
        }
    }
}

// Random polygons of up to 16 points, up to 64 rows high, in both modes: each one the small
// fill takes has the general fill's pixels, and the small fill takes most of them.
TEST(SmallPolygonFillTest, DrawsThePixelsOfTheGeneralFill) {
    CTestNumbers next(123u);
    int nTaken = 0;
    for (int i = 0; i < 300; ++i) {
        std::vector<CPoint> points(std::size_t(next(3, 16)));
        const int nReach = i % 2 == 0 ? 6 : 32;
        for (CPoint& pt : points) {
            pt = {next(40 - nReach, 40 + nReach), next(40 - nReach, 40 + nReach)};
        }
        const int nMode = i % 3 == 0 ? WINDING : ALTERNATE;
        CTestRows small(80, 80), general(80, 80);
        CPolygonFillScratch scratch;
        if (FillSmallPolygon(small.Rows(), points.data(), int(points.size()), nMode, 1)) {
            ++nTaken;
            FillPolygon(general.Rows(), points.data(), int(points.size()), nMode, 1, scratch);
            EXPECT_EQ(small.Bits(), general.Bits()) << "polygon " << i;
        }
    }
    EXPECT_GT(nTaken, 200);
}

} // namespace
