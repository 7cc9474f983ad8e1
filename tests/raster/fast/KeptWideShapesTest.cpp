// SPDX-License-Identifier: MIT
// The kept wide shapes against the wide stroke rule: every stroke of a kept shape, anywhere
// and however it meets the rows, has exactly the pixels DrawWideLine gives it.
#include "raster/fast/KeptWideShapes.h"

#include <gtest/gtest.h>

#include "raster/RasterDC.h"
#include "raster/rules/WideStroke.h"
#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Blue = RGB(0, 0, 255);

// The raster surface keeps the rows of short wide strokes per shape and moves them onto
// later strokes; that must give exactly the pixels the stroke's own doubles give where it
// lies, also for rows whose run ends sit a rounding error from a whole number (the far ends
// of diagonals), which can round differently far from the origin.
TEST(KeptWideShapesTest, KeptWideStrokesGiveTheStrokesOwnPixelsAnywhere) {
    const int places[] = {0,         7, -3, 1000, -1000003, 1 << 20, (1 << 30) + 5, -(1 << 30) - 7,
                          2147483000};
    std::vector<CPoint> shapes;
    for (int dy = -6; dy <= 6; ++dy) {
        for (int dx = -6; dx <= 6; ++dx) {
            shapes.push_back({dx, dy});
        }
    }
    for (const int d : {8, 16, 31, 32}) {
        shapes.insert(shapes.end(), {{d, d}, {d, -d}, {-d, d}, {-d, -d}, {d, d - 1}, {d, 0}});
    }
    constexpr int Side = 90;
    for (const int nWidth : {2, 3, 4, 5, 9, 16}) {
        for (std::size_t i = 0; i < std::size(places); ++i) {
            const int x0 = places[i], y0 = places[(i + 3) % std::size(places)];
            for (const CPoint& shape : shapes) {
                CRasterDC dc(Side, Side, White);
                dc.SetDeviceOrigin({x0 - Side / 2, y0 - Side / 2});
                dc.SelectObject(CPen{nWidth, Blue});
                dc.MoveTo(x0, y0);
                dc.LineTo(x0 + shape.x, y0 + shape.y);

                const CWideStroke stroke(x0, y0, x0 + shape.x, y0 + shape.y, nWidth);
                int nDiffering = 0;
                for (int y = 0; y < Side; ++y) {
                    std::int64_t lo = 1, hi = 0;
                    const bool bAny = !(shape.x == 0 && shape.y == 0) &&
                                      stroke.Row(y0 - Side / 2 + y).Columns(lo, hi);
                    for (int x = 0; x < Side; ++x) {
                        const std::int64_t column = std::int64_t(x0) - Side / 2 + x;
                        const bool bExpected = bAny && column >= lo && column <= hi;
                        nDiffering += (dc.GetPixel(x, y) == Blue) != bExpected ? 1 : 0;
                    }
                }
                EXPECT_EQ(nDiffering, 0) << "width " << nWidth << " from " << x0 << ", " << y0
                                         << " by " << shape.x << ", " << shape.y;
            }
        }
    }
}

// The speed-up on its own, held to the reference: strokes of every kept length and of no
// length, in the pens kept and just beyond them, wholly on the rows, across their sides and
// beside them, through a device origin.
TEST(KeptWideShapesTest, DrawsThePixelsOfTheReferenceStroke) {
    CTestNumbers next(31u);
    for (const int nPen : {2, 3, 4, 7, 10, 16, 17}) {
        CTestRows kept(120, 90, {-1000, 37}), reference(120, 90, {-1000, 37});
        CKeptWideShapes shapes(kept.Rows().nStride);
        shapes.SelectPen(nPen);
        for (int i = 0; i < 400; ++i) {
            const int x0 = next(-1040, -860), y0 = next(0, 150);
            const int x1 = x0 + next(-33, 33), y1 = y0 + next(-33, 33);
            const std::uint32_t pixel = std::uint32_t(i + 1);
            if (!shapes.DrawOnRows(kept.Rows(), x0, y0, x1, y1, pixel) &&
                !shapes.DrawClipped(kept.Rows(), x0, y0, x1, y1, pixel)) {
                DrawWideLine(kept.Rows(), x0, y0, x1, y1, nPen, pixel);
            }
            DrawWideLine(reference.Rows(), x0, y0, x1, y1, nPen, pixel);
        }
        EXPECT_EQ(kept.Bits(), reference.Bits()) << "pen " << nPen;
    }
}

} // namespace
