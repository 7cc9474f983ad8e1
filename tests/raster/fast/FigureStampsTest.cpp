// SPDX-License-Identifier: MIT
// The kept figures against their segments: a figure drawn again is exactly its segments,
// moved, drawn one by one by the line rule.
#include "raster/fast/FigureStamps.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "raster/RasterDC.h"
#include "raster/rules/LineRule.h"
#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

constexpr std::uint32_t Guard = 0x00ABCDEF;
constexpr COLORREF Blue = RGB(0, 0, 255);

// A figure's pixels are kept once it comes back. Every drawing of it must be its segments
// moved, drawn one by one: on the surface, reaching off it, beside it, through a device
// origin, on surfaces of another stride, and in a wide pen; the current position ends at its
// last end.
TEST(FigureStampsTest, FiguresDrawTheirMovedSegments) {
    CTestNumbers next(2024u);
    std::vector<CSegmentFigure> figures(6);
    for (CSegmentFigure& figure : figures) {
        figure.ends.resize(std::size_t(2 * next(1, 40)));
        for (CPoint& pt : figure.ends) {
            pt = {next(-25, 25), next(-25, 25)};
        }
    }
    figures[0].ends = {{0, 0}, {0, 0}, {3, 3}, {3, 3}}; // nothing to draw
    // Buffers of the surface's width, a guard row above and below.
    for (const int nWidth : {300, 301, 256}) {
        for (const int nPen : {1, 3}) {
            std::vector<std::uint32_t> drawnBits(std::size_t(nWidth) * 202, Guard);
            std::vector<std::uint32_t> singleBits(drawnBits);
            CRasterDC drawn(drawnBits.data() + nWidth, nWidth, 200, nWidth);
            CRasterDC single(singleBits.data() + nWidth, nWidth, 200, nWidth);
            for (CRasterDC* pDC : {&drawn, &single}) {
                pDC->SelectObject(CPen{nPen, Blue});
                pDC->SetDeviceOrigin({-7, 11});
            }
            // Anywhere, and touching each side of the surface from within and from beyond.
            std::vector<std::pair<CSegmentFigure*, CPoint>> draws;
            for (int nDraw = 0; nDraw < 200; ++nDraw) {
                draws.push_back({&figures[std::size_t(nDraw % int(figures.size()))],
                                 {next(-60, nWidth + 40), next(-40, 250)}});
            }
            for (CSegmentFigure& figure : figures) {
                int left = 0, top = 0, right = 0, bottom = 0;
                for (const CPoint& pt : figure.ends) {
                    left = std::min(left, pt.x);
                    top = std::min(top, pt.y);
                    right = std::max(right, pt.x);
                    bottom = std::max(bottom, pt.y);
                }
                for (const int nBeyond : {0, 1, 0}) {
                    const int x0 = -7 - left - nBeyond, x1 = -7 + nWidth - 1 - right + nBeyond;
                    const int y0 = 11 - top - nBeyond, y1 = 11 + 199 - bottom + nBeyond;
                    for (const CPoint at :
                         {CPoint{x0, 100}, CPoint{x1, 100}, CPoint{100, y0}, CPoint{100, y1}}) {
                        draws.push_back({&figure, at});
                    }
                }
            }
            for (const auto& [pFigure, at] : draws) {
                const CSegmentFigure& figure = *pFigure;
                drawn.DrawFigure(*pFigure, at.x, at.y);
                for (std::size_t i = 0; i < figure.ends.size(); i += 2) {
                    single.MoveTo(figure.ends[i].x + at.x, figure.ends[i].y + at.y);
                    single.LineTo(figure.ends[i + 1].x + at.x, figure.ends[i + 1].y + at.y);
                }
                drawn.LineTo(100, 100);
                single.LineTo(100, 100);
            }
            EXPECT_EQ(drawnBits, singleBits) << "width " << nWidth << ", pen " << nPen;
        }
    }
}

// The speed-up on its own, held to the reference: wherever a figure lands, its kept pixels
// (or nothing, beside the rows) are exactly DrawThinLine of its moved segments.
TEST(FigureStampsTest, DrawsThePixelsOfTheReferenceLines) {
    CTestNumbers next(77u);
    CSegmentFigure figure;
    figure.ends.resize(40);
    for (CPoint& pt : figure.ends) {
        pt = {next(-20, 20), next(-20, 20)};
    }
    CTestRows kept(150, 100, {5, -3}), reference(150, 100, {5, -3});
    for (int i = 0; i < 120; ++i) {
        const int x = next(-40, 200), y = next(-40, 140);
        const std::uint32_t pixel = std::uint32_t(i + 1);
        if (!DrawFigureFromStamp(kept.Rows(), figure, x, y, pixel)) {
            for (std::size_t j = 0; j < figure.ends.size(); j += 2) {
                DrawThinLine(kept.Rows(), figure.ends[j].x + x, figure.ends[j].y + y,
                             figure.ends[j + 1].x + x, figure.ends[j + 1].y + y, pixel);
            }
        }
        for (std::size_t j = 0; j < figure.ends.size(); j += 2) {
            DrawThinLine(reference.Rows(), figure.ends[j].x + x, figure.ends[j].y + y,
                         figure.ends[j + 1].x + x, figure.ends[j + 1].y + y, pixel);
        }
    }
    EXPECT_FALSE(figure.pixels.empty());
    EXPECT_EQ(kept.Bits(), reference.Bits());
}

} // namespace
