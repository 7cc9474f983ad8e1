// SPDX-License-Identifier: MIT
// The kept polygon shapes against the rules: every polygon of a kept shape is exactly its
// fill and its one-pixel outline.
#include "raster/fast/PolygonStamps.h"

#include <vector>

#include <gtest/gtest.h>

#include "raster/RasterDC.h"
#include "raster/rules/LineRule.h"
#include "raster/rules/PolygonFill.h"
#include "support/SamePixels.h"
#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

constexpr COLORREF White = 0x00FFFFFF;

// A small polygon's pixels are kept by shape once it comes back; every later one of that
// shape must be exactly what a surface that never saw the shape draws: its fill in the brush
// (either fill mode), then its outline in the pen.
TEST(PolygonStampsTest, PolygonsOfAKeptShapeMatchTheirFirstDrawing) {
    CTestNumbers next(4321u);
    std::vector<std::vector<CPoint>> shapes;
    for (int i = 0; i < 12; ++i) {
        std::vector<CPoint> shape(std::size_t(next(3, 16)));
        const int nReach = i % 3 == 0 ? 2 : 25;
        for (CPoint& pt : shape) {
            pt = {next(-nReach, nReach), next(-nReach, nReach)};
        }
        shape.front() = {0, 0};
        shapes.push_back(shape);
    }
    constexpr COLORREF Unseen = RGB(1, 1, 1);
    CRasterDC dc(400, 300, White), expected(400, 300, White);
    for (int nDraw = 0; nDraw < 150; ++nDraw) {
        std::vector<CPoint> points = shapes[std::size_t(nDraw % 12)];
        const CPoint at{next(-10, 410), next(-10, 310)};
        for (CPoint& pt : points) {
            pt = {pt.x + at.x, pt.y + at.y};
        }
        const CPen pen{nDraw % 10 == 0 ? 3 : 1, RGB(next(2, 255), 0, 0)};
        const CBrush brush{RGB(0, next(2, 255), 0)};
        const int nMode = (nDraw / 12) % 2 == 0 ? ALTERNATE : WINDING;
        dc.SelectObject(pen);
        dc.SelectObject(brush);
        dc.SetPolyFillMode(nMode);
        dc.Polygon(points.data(), int(points.size()));

        CRasterDC fresh(400, 300, Unseen);
        fresh.SelectObject(pen);
        fresh.SelectObject(brush);
        fresh.SetPolyFillMode(nMode);
        fresh.Polygon(points.data(), int(points.size()));
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (fresh.GetPixel(x, y) != Unseen) {
                    expected.SetPixel(x, y, fresh.GetPixel(x, y));
                }
            }
        }
    }
    EXPECT_TRUE(SamePixels(dc, expected));
}

// The speed-up on its own, held to the reference: each polygon it draws has exactly the
// pixels of FillPolygon, then DrawThinLine along its sides.
TEST(PolygonStampsTest, DrawsThePixelsOfTheReferenceFillAndOutline) {
    CTestNumbers next(9u);
    std::vector<std::vector<CPoint>> shapes;
    for (int i = 0; i < 6; ++i) {
        std::vector<CPoint> shape(std::size_t(next(3, 16)));
        for (CPoint& pt : shape) {
            pt = {next(-20, 20), next(-20, 20)};
        }
        shapes.push_back(shape);
    }
    CTestRows kept(300, 240, {-10, 20}), reference(300, 240, {-10, 20});
    CPolygonStamps stamps(kept.Rows().nStride);
    CPolygonFillScratch scratch;
    int nStamped = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<CPoint> points = shapes[std::size_t(i % 6)];
        const CPoint at{next(-10, 300), next(10, 270)};
        for (CPoint& pt : points) {
            pt = {pt.x + at.x, pt.y + at.y};
        }
        const int nMode = (i / 6) % 2 == 0 ? ALTERNATE : WINDING;
        const int nCount = int(points.size());
        for (CTestRows* pRows : {&kept, &reference}) {
            if (pRows == &kept && stamps.Draw(kept.Rows(), points.data(), nCount, nMode, 1, 2)) {
                ++nStamped;
                continue;
            }
            const CPixelRows& rows = pRows->Rows();
            std::vector<CPoint> onRows = points;
            for (CPoint& pt : onRows) {
                pt = {pt.x - rows.ptOrigin.x, pt.y - rows.ptOrigin.y};
            }
            FillPolygon(rows, onRows.data(), nCount, nMode, 2, scratch);
            for (int j = 0; j < nCount; ++j) {
                const CPoint& to = points[std::size_t((j + 1) % nCount)];
                DrawThinLine(rows, points[std::size_t(j)].x, points[std::size_t(j)].y, to.x, to.y,
                             1);
            }
        }
    }
    EXPECT_GT(nStamped, 0);
    EXPECT_EQ(kept.Bits(), reference.Bits());
}

} // namespace
