// SPDX-License-Identifier: MIT
// The kept motifs against their strokes: a batch of wide segments drawn again is exactly its
// strokes drawn one by one.
#include "raster/fast/MotifStamps.h"

#include <vector>

#include <gtest/gtest.h>

#include "raster/RasterDC.h"
#include "raster/rules/WideStroke.h"
#include "support/SamePixels.h"
#include "support/TestNumbers.h"
#include "support/TestRows.h"

namespace {

constexpr COLORREF White = 0x00FFFFFF;
constexpr COLORREF Blue = RGB(0, 0, 255);

// A batch of segments drawn again (a curve's motif at one size) is drawn from what it
// covered the first time; every batch must still be exactly its strokes one by one, near the
// edges, beside the surface, in one-pixel pens and in pens whose strokes round where they lie.
TEST(MotifStampsTest, RepeatedBatchesOfSegmentsMatchTheirStrokes) {
    CTestNumbers next(777u);
    // The Cesaro motif of a square of side 4 q (all of no length for q = 0), and a few batches
    // of random short segments.
    std::vector<std::vector<CPoint>> batches;
    for (const int q : {0, 1, 2, 4, 8}) {
        batches.push_back({{q, 3 * q},
                           {3 * q, q},
                           {q, q},
                           {3 * q, 3 * q},
                           {2 * q, 4 * q},
                           {2 * q, 3 * q},
                           {4 * q, 2 * q},
                           {3 * q, 2 * q},
                           {2 * q, 0},
                           {2 * q, q},
                           {0, 2 * q},
                           {q, 2 * q}});
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<CPoint> batch(std::size_t(2 * next(1, 8)));
        for (CPoint& pt : batch) {
            pt = {next(-20, 20), next(-20, 20)};
        }
        batches.push_back(batch);
    }
    for (const int nWidth : {0, 1, 2, 3, 4, 7, 16}) {
        CRasterDC batched(300, 200, White), single(300, 200, White);
        for (CRasterDC* pDC : {&batched, &single}) {
            pDC->SelectObject(CPen{nWidth, Blue});
        }
        for (int nDraw = 0; nDraw < 120; ++nDraw) {
            // Each batch a few times running, as a curve draws its motif.
            std::vector<CPoint> ends = batches[std::size_t(nDraw / 5 % int(batches.size()))];
            const CPoint at{next(-40, 330), next(-40, 230)};
            for (CPoint& pt : ends) {
                pt = {pt.x + at.x, pt.y + at.y};
            }
            batched.DrawSegments(ends.data(), int(ends.size() / 2));
            for (std::size_t i = 0; i < ends.size(); i += 2) {
                single.MoveTo(ends[i]);
                single.LineTo(ends[i + 1]);
            }
        }
        EXPECT_TRUE(SamePixels(batched, single)) << "width " << nWidth;
    }
}

// The speed-up on its own, held to the reference: each batch, when the motifs draw it, has
// exactly the pixels of DrawWideLine for each of its segments.
TEST(MotifStampsTest, DrawsThePixelsOfTheReferenceStrokes) {
    CTestNumbers next(5u);
    for (const int nPen : {2, 5, 9}) {
        CTestRows kept(200, 150), reference(200, 150);
        CKeptWideShapes shapes(kept.Rows().nStride);
        CMotifStamps motifs(kept.Rows().nStride);
        shapes.SelectPen(nPen);
        const std::vector<CPoint> motif = {{0, 0}, {12, 12}, {0, 12}, {12, 0}, {6, 12},
                                           {6, 9}, {12, 6},  {9, 6},  {3, 3},  {3, 3}};
        for (int i = 0; i < 60; ++i) {
            std::vector<CPoint> ends = motif;
            const CPoint at{next(-20, 210), next(-20, 160)};
            for (CPoint& pt : ends) {
                pt = {pt.x + at.x, pt.y + at.y};
            }
            const int nSegments = int(ends.size() / 2);
            if (!motifs.Draw(kept.Rows(), shapes, nPen, ends.data(), nSegments, 7)) {
                for (std::size_t j = 0; j < ends.size(); j += 2) {
                    DrawWideLine(kept.Rows(), ends[j].x, ends[j].y, ends[j + 1].x, ends[j + 1].y,
                                 nPen, 7);
                }
            }
            for (std::size_t j = 0; j < ends.size(); j += 2) {
                DrawWideLine(reference.Rows(), ends[j].x, ends[j].y, ends[j + 1].x, ends[j + 1].y,
                             nPen, 7);
            }
        }
        EXPECT_EQ(kept.Bits(), reference.Bits()) << "pen " << nPen;
    }
}

} // namespace
