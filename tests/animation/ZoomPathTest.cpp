// SPDX-License-Identifier: MIT
// Zoom paths: the logarithms, the framings at the keyframes, the anchor held still and the
// drawing moving away from it, and the framings a recipe gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "animation/ZoomPath.h"
#include "explore/Recipe.h"
#include "views/NimbrelBaseView.h"

namespace {

CRect DrawSquareOf(const CFraming& framing) {
    CRect rcBackground, rcDraw;
    CNimbrelBaseView::LayOutDrawing(CRect{0, 0, framing.nLayoutWidth, framing.nLayoutHeight},
                                    rcBackground, rcDraw);
    return rcDraw;
}

// A zoom into a 1920x1080 picture, keyframes at zoom 1 and nZoom with the drawing's point at
// draw-square fraction (fU, fV) kept at pixel (nX, nY).
struct CZoomCase {
    double fZoom;
    double fU, fV;
    int nX, nY;
};

CFraming ZoomedAbout(double fZoom, const CZoomCase& zoom) {
    CFraming framing{int(std::lround(1920 * fZoom)), int(std::lround(1080 * fZoom)), {}};
    const CRect rcDraw = DrawSquareOf(framing);
    framing.ptOrigin = CPoint{int(std::lround(rcDraw.left + zoom.fU * rcDraw.Width())) - zoom.nX,
                              int(std::lround(rcDraw.top + zoom.fV * rcDraw.Height())) - zoom.nY};
    return framing;
}

class ZoomPathTest : public ::testing::TestWithParam<CZoomCase> {};

} // namespace

TEST(PlainLogarithmTest, AgreesWithTheLibraryToAFewUnitsOfTheLastPlace) {
    for (double fX = 1e-9; fX < 1e9; fX *= 1.37) {
        EXPECT_NEAR(PlainLog2(fX), std::log2(fX), 1e-13 * std::max(1.0, std::abs(std::log2(fX))))
            << fX;
    }
    for (double fX = -40; fX < 40; fX += 0.173) {
        EXPECT_NEAR(PlainExp2(fX) / std::exp2(fX), 1, 1e-14) << fX;
    }
    EXPECT_EQ(PlainExp2(0), 1);
    EXPECT_EQ(PlainExp2(3), 8);
}

// The keyframes themselves, exactly; the draw square square, growing, never back; the anchor
// within a pixel of where it was; the square's edges moving away from it, never back.
TEST_P(ZoomPathTest, HoldsTheAnchorAndMovesTheDrawingAwayFromIt) {
    const CZoomCase& zoom = GetParam();
    const CFraming from = ZoomedAbout(1, zoom), to = ZoomedAbout(zoom.fZoom, zoom);
    EXPECT_EQ(FramingBetween(from, to, 0), from);
    EXPECT_EQ(FramingBetween(from, to, 1), to);
    EXPECT_EQ(FramingBetween(from, to, 1e-12), from);
    const int nFrames = 240;
    int nLastSide = 0;
    CRect rcLastEdges;
    for (int i = 0; i <= nFrames; ++i) {
        const CFraming now = FramingBetween(from, to, double(i) / nFrames);
        const CRect rcDraw = DrawSquareOf(now);
        ASSERT_EQ(rcDraw.Width(), rcDraw.Height()) << i;
        ASSERT_GE(rcDraw.Width(), nLastSide) << i;
        nLastSide = rcDraw.Width();
        // The anchor's pixel, where the drawing's point at (fU, fV) now falls.
        const double fX = rcDraw.left + zoom.fU * rcDraw.Width() - now.ptOrigin.x;
        const double fY = rcDraw.top + zoom.fV * rcDraw.Height() - now.ptOrigin.y;
        EXPECT_NEAR(fX, zoom.nX, 1.0) << i;
        EXPECT_NEAR(fY, zoom.nY, 1.0) << i;
        // The square's edges on the picture, from the anchor: never nearer than before.
        const CRect rcEdges{
            rcDraw.left - now.ptOrigin.x - zoom.nX, rcDraw.top - now.ptOrigin.y - zoom.nY,
            rcDraw.right - now.ptOrigin.x - zoom.nX, rcDraw.bottom - now.ptOrigin.y - zoom.nY};
        if (i > 0) {
            EXPECT_LE(rcEdges.left, rcLastEdges.left) << i;
            EXPECT_LE(rcEdges.top, rcLastEdges.top) << i;
            EXPECT_GE(rcEdges.right, rcLastEdges.right) << i;
            EXPECT_GE(rcEdges.bottom, rcLastEdges.bottom) << i;
        }
        rcLastEdges = rcEdges;
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomPathTest,
                         ::testing::Values(CZoomCase{2, 0.5, 0.5, 960, 540},
                                           CZoomCase{1000, 0.31, 0.77, 100, 1000},
                                           CZoomCase{8000, 0.001, 0.999, 1919, 0},
                                           CZoomCase{1.01, 0.6, 0.2, 500, 500},
                                           CZoomCase{37.5, 0.25, 0.5, 960, 540}));

TEST(ZoomPathFramingTest, LogScaleMeansTheSameFactorEveryStep) {
    const CFraming from{1000, 1000, {}}, to{1000000, 1000000, {}};
    EXPECT_EQ(FramingBetween(from, to, 1.0 / 3).nLayoutWidth, 10000);
    EXPECT_EQ(FramingBetween(from, to, 2.0 / 3).nLayoutWidth, 100000);
}

TEST(ZoomPathFramingTest, PansWhereTheZoomStaysTheSame) {
    const CFraming from{4000, 3000, {100, 50}}, to{4000, 3000, {300, -50}};
    EXPECT_EQ(FramingBetween(from, to, 0.5), (CFraming{4000, 3000, {200, 0}}));
}

// A zoomed window's recipe gives its drawing rectangles, not its window: they are read back
// as the window's framing; rectangles of another layout (--draw) are no window's.
TEST(ZoomPathFramingTest, ReadsTheFramingOfAZoomedWindowsRecipe) {
    CPictureDescription picture;
    picture.FrameWhole(800, 600);
    picture.rcLayout = CRect{0, 0, 3200, 2400};
    picture.ptOrigin = CPoint{1200, 900};
    const CRecipeResult read = ParseRecipe(PictureRecipeText(picture));
    ASSERT_TRUE(read.recipe) << read.strError;
    ASSERT_TRUE(read.recipe->picture.rcDraw);
    EXPECT_EQ(FramingOf(read.recipe->picture), (CFraming{3200, 2400, {1200, 900}}));
    EXPECT_EQ(FramingOf(picture), (CFraming{3200, 2400, {1200, 900}}));

    picture.rcLayout = CRect{10, 20, 810, 620};
    EXPECT_EQ(FramingOf(picture), (CFraming{800, 600, {1190, 880}}));

    picture.rcDraw = CRect{0, 0, 100, 100};
    picture.rcBackground = CRect{0, 0, 100, 100};
    EXPECT_FALSE(FramingOf(picture));
}
