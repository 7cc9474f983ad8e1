// SPDX-License-Identifier: MIT
// A picture drawn in part from its strokes plotted once is, pixel for pixel, the picture drawn
// by walking the curve, for every kind of shape the curves hand over (strokes, filled shapes,
// cells, points) and any share; strokes too many to keep are walked each time instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "explore/PictureEdits.h"
#include "picture/DrawnPart.h"
#include "raster/RasterDC.h"

namespace {

constexpr int kWidth = 160, kHeight = 120;

CPictureDescription Picture(const char* pszWords, int nDrawn) {
    std::optional<CPictureDescription> picture = DescribePicture(pszWords, kWidth, kHeight, 7);
    EXPECT_TRUE(picture) << pszWords;
    CPictureDescription drawn = picture.value_or(CPictureDescription{});
    drawn.nDrawn = nDrawn;
    return drawn;
}

// The part of the picture from (x, y), kWidth / 2 x kHeight / 2 pixels: a strip of a larger
// picture draws the whole picture's strokes.
std::vector<std::uint32_t> Pixels(const CPictureDescription& picture,
                                  const CPlottedStrokes* pStrokes, CPoint ptPart) {
    CRasterDC dc(kWidth / 2, kHeight / 2);
    dc.SetDeviceOrigin(ptPart);
    PaintPicture(picture, dc, pStrokes);
    return {dc.Bits(), dc.Bits() + std::ptrdiff_t(dc.StridePixels()) * dc.Height()};
}

} // namespace

TEST(DrawnPartTest, PlottedStrokesDrawWhatTheWalkedCurveDraws) {
    const char* const kPictures[] = {
        "koch level=4 frame=6 grain=2",
        "cesaro level=6",
        "sierpinski-objects level=4 frame=4",
        "mandelbrot level=5",
        "sierpinski level=4 frame=2 grain=1",
        "heighway level=9",
        "minkowski level=3",
        "peano level=3",
    };
    for (const char* pszWords : kPictures) {
        for (const int nDrawn : {0, 1, 2500, 3750, 9999}) {
            const CPictureDescription picture = Picture(pszWords, nDrawn);
            const auto pStrokes = CPlottedStrokes::Plot(picture);
            ASSERT_NE(pStrokes, nullptr) << pszWords;
            EXPECT_EQ(pStrokes->Length(), CurveStrokeLength(picture)) << pszWords;
            for (const CPoint ptPart : {CPoint{0, 0}, CPoint{kWidth / 2, kHeight / 3}}) {
                EXPECT_EQ(Pixels(picture, pStrokes.get(), ptPart), Pixels(picture, nullptr, ptPart))
                    << pszWords << " drawn " << nDrawn << " part at " << ptPart.x;
            }
        }
    }
}

TEST(DrawnPartTest, StrokesBeyondTheLimitAreWalkedEachTime) {
    const CPictureDescription picture = Picture("cesaro level=6", 5000);
    EXPECT_EQ(CPlottedStrokes::Plot(picture, 4096), nullptr);

    // The frames of a draw-on share their strokes; another picture gets its own.
    CPlottedStrokesCache cache;
    const auto pHalf = cache.Of(picture);
    ASSERT_NE(pHalf, nullptr);
    EXPECT_EQ(cache.Of(Picture("cesaro level=6", 100)), pHalf);
    EXPECT_NE(cache.Of(Picture("cesaro level=5", 100)), pHalf);
}
