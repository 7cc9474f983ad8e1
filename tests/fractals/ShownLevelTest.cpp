// SPDX-License-Identifier: MIT
// A picture too small for its finest detail: a hosted view draws the deepest level its
// drawing square still shows (the carpet's cells, the dragon's folds, the Peano cells'
// octagons, the Hilbert and Mandelbrot lines a pixel apart, the Koch, Minkowski, square and
// Sierpinski curves' smallest parts), exactly as that level draws, and keeps the level asked
// for in its record; every level a picture can show, and every curve whose detail only
// crowds, draws as before.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "fractals/HeighwayView.h"
#include "fractals/SierpinskiObjView.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/PictureHost.h"
#include "tests/support/FakeRibbon.h"

namespace {

using Lines = std::vector<std::string>;

// What the view's host paints: OnDraw, with the rectangles of a window of this size.
Lines HostedPaint(CNimbrelBaseView& view, const CRect& rcWindow,
                  CViewHosting hosting = kPictureHosting) {
    CPictureHost host(view, rcWindow, hosting);
    view.OnSize(rcWindow);
    CRecordingDC dc;
    view.OnDraw(&dc);
    return dc.TraceLines();
}

// What DrawFractal draws at a level, with the rectangles OnDraw uses.
Lines DrawnAt(CNimbrelBaseView& view, int nLevel) {
    int& nMember = view.*view.LevelMember();
    const int nAsked = nMember;
    nMember = nLevel;
    CRecordingDC dc;
    view.DrawFractal(&dc, &view.m_rcBackground, &view.m_rcDraw);
    nMember = nAsked;
    return dc.TraceLines();
}

std::unique_ptr<CNimbrelBaseView> Carpet(int nLevel, int nGrain) {
    auto pView = std::make_unique<CSierpinskiObjView>();
    pView->m_nFrame = 4;
    pView->m_nLevel = nLevel;
    pView->m_nGrain = nGrain;
    return pView;
}

std::unique_ptr<CNimbrelBaseView> Curve(const char* pszName, int nLevel, int nFrame = 0) {
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(FindFractal(pszName)->nPosition);
    pView->m_nLevel = nLevel;
    pView->m_nFrame = nFrame != 0 ? nFrame : pView->m_nFrame;
    return pView;
}

std::unique_ptr<CNimbrelBaseView> Dragon(const std::string& strCode) {
    auto pView = std::make_unique<CHeighwayView>();
    pView->m_strFoldCode = strCode;
    pView->m_nParam1 = int(strCode.size());
    return pView;
}

struct CShownCase {
    const char* pszName;
    std::unique_ptr<CNimbrelBaseView> (*pfnMake)();
    CRect rcWindow;
    int nShown; // the level the picture is drawn at
};

// A 600-pixel window: the carpet's square is 562 pixels, its leaves at level 5 at least 6
// pixels, at level 6 two; the narrow window's square (158) shows level 4, a 2000-pixel
// one (1906) level 6.
const CShownCase kShownCases[] = {
    {"CarpetFilledLevel8", [] { return Carpet(8, 1); }, {0, 0, 600, 600}, 5},
    {"CarpetFilledLevel6", [] { return Carpet(6, 1); }, {0, 0, 600, 600}, 5},
    {"CarpetFilledLevel5", [] { return Carpet(5, 1); }, {0, 0, 600, 600}, 5},
    {"CarpetOutlinedLevel7", [] { return Carpet(7, 0); }, {0, 0, 600, 600}, 5},
    {"CarpetNarrowWindow", [] { return Carpet(8, 1); }, {0, 0, 180, 600}, 4},
    {"CarpetLargeWindow", [] { return Carpet(8, 1); }, {0, 0, 2000, 2000}, 6},
    {"CarpetStoredBeyondTheRibbon", [] { return Carpet(1000000, 1); }, {0, 0, 600, 600}, 5},
    {"DragonNarrowWindow", [] { return Dragon("1111111111111111"); }, {0, 0, 180, 600}, 13},
    {"DragonWideEnough", [] { return Dragon("1111111111111111"); }, {0, 0, 600, 600}, 16},
    {"DragonDefaultCode", [] { return Dragon("10101111"); }, {0, 0, 60, 60}, 8},
    // A window of 880 by 440 pixels, the picture of a first start: its drawing square is 424
    // pixels, the power-of-two square within it 256.
    // Peano: cells of 256 / 3^3 = 9 pixels; at level 4 they would be 3.
    {"PeanoLevel5", [] { return Curve("peano", 5); }, {0, 0, 880, 440}, 3},
    {"PeanoLevel4", [] { return Curve("peano", 4); }, {0, 0, 880, 440}, 3},
    {"PeanoLevel3", [] { return Curve("peano", 3); }, {0, 0, 880, 440}, 3},
    // 1024 pixels: cells of 12.
    {"PeanoLargeWindow", [] { return Curve("peano", 5); }, {0, 0, 2000, 2000}, 4},
    // Hilbert, ratio 2: 256 / (2 x 2^6 - 1) = 2 pixels a step; at level 7, 1.
    {"HilbertLevel10", [] { return Curve("hilbert", 10); }, {0, 0, 880, 440}, 6},
    {"HilbertLevel6", [] { return Curve("hilbert", 6); }, {0, 0, 880, 440}, 6},
    // The square frame's side of 212: boxes of 212 / 3^4 = 2 pixels.
    {"MandelbrotLevel10", [] { return Curve("mandelbrot", 10); }, {0, 0, 880, 440}, 4},
    // The line of 1984: boxes of 1984 / 3^6 = 2 pixels.
    {"MandelbrotLineLargeWindow", [] { return Curve("mandelbrot", 10, 2); }, {0, 0, 2000, 2000}, 6},
    // The line of 424: quarters of 424 / 4^4 = 1 pixel.
    {"MinkowskiLevel10", [] { return Curve("minkowski", 10); }, {0, 0, 880, 440}, 4},
    {"MinkowskiSquareLevel10", [] { return Curve("minkowski", 10, 4); }, {0, 0, 880, 440}, 3},
    // The line of 424, its longest pieces the triangular bump's sides, 0.386 of their edge:
    // thirds of 424 x 0.386^5 / 3 = 1.2 pixels at level 6.
    {"KochLevel10", [] { return Curve("koch", 10); }, {0, 0, 880, 440}, 6},
    {"KochHexagonLevel10", [] { return Curve("koch", 10, 6); }, {0, 0, 880, 440}, 5},
    {"KochLevel5", [] { return Curve("koch", 5); }, {0, 0, 880, 440}, 5},
    // The first square of 128: squares of 128 / 2^5 = 4 pixels at level 6.
    {"SquareLevel10", [] { return Curve("square", 10); }, {0, 0, 880, 440}, 6},
    // Cells of 256 / 2^5 = 8 pixels at level 6.
    {"SierpinskiLevel8", [] { return Curve("sierpinski", 8); }, {0, 0, 880, 440}, 6},
};

class ShownLevelTest : public testing::TestWithParam<std::size_t> {};

TEST_P(ShownLevelTest, DrawsTheDeepestLevelTheSquareShowsAndKeepsTheRecord) {
    const CShownCase& c = kShownCases[GetParam()];
    std::unique_ptr<CNimbrelBaseView> pView = c.pfnMake();
    const int nAsked = (*pView).*pView->LevelMember();
    const Lines painted = HostedPaint(*pView, c.rcWindow);
    EXPECT_EQ((*pView).*pView->LevelMember(), nAsked) << c.pszName;
    EXPECT_EQ(painted, DrawnAt(*pView, c.nShown)) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Cases, ShownLevelTest,
                         testing::Range(std::size_t(0), std::size_t(std::size(kShownCases))),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             return std::string(kShownCases[info.param].pszName);
                         });

// A window zoomed k times draws the picture of one k times larger: zooming in shows the
// deeper levels, up to the ribbon's last.
TEST(ShownLevelTest, ZoomingInShowsTheDeeperLevels) {
    const struct {
        int nZoom;
        int nCarpet;
        int nDragon;
        int nPeano;
        int nHilbert;
    } cases[] = {{1, 4, 13, 2, 5}, {2, 5, 15, 3, 6},   {4, 5, 16, 3, 7},
                 {8, 6, 16, 4, 8}, {32, 7, 16, 5, 10}, {64, 8, 16, 5, 10}};
    for (const auto& c : cases) {
        // The drawing square of a window 180 pixels wide at that zoom.
        const int nSide = 180 * c.nZoom - 16;
        const CRect rcDraw{8, 8, 8 + nSide, 8 + nSide};
        EXPECT_EQ(Carpet(8, 1)->DeepestShownLevel(rcDraw), c.nCarpet) << c.nZoom;
        EXPECT_EQ(Dragon("1111111111111111")->DeepestShownLevel(rcDraw), c.nDragon) << c.nZoom;
        EXPECT_EQ(Curve("peano", 5)->DeepestShownLevel(rcDraw), c.nPeano) << c.nZoom;
        EXPECT_EQ(Curve("hilbert", 10)->DeepestShownLevel(rcDraw), c.nHilbert) << c.nZoom;
    }
}

// The Cesaro pattern widens every pen with each level, and its recursion stops by itself at
// squares too small for a motif; a snowflake whose bumps are as tall as their edge never
// makes shorter pieces; the triangle, pentagon and hexagon objects crowd into their shape
// below a pixel: every level shows, however small the picture.
TEST(ShownLevelTest, CurvesWhoseDetailOnlyCrowdsShowEveryLevel) {
    const CRect rcTiny{4, 4, 40, 40};
    EXPECT_EQ(Curve("cesaro", 10)->DeepestShownLevel(rcTiny), INT_MAX);
    // Bumps as tall as their edge: the pieces never shrink.
    for (int nGrain : {1, 2}) {
        std::unique_ptr<CNimbrelBaseView> pTall = Curve("koch", 10);
        pTall->m_nGrain = nGrain;
        pTall->m_nParam2 = 1000;
        EXPECT_EQ(pTall->DeepestShownLevel(rcTiny), INT_MAX) << "grain " << nGrain;
    }
    for (int nFrame : {3, 5, 6}) {
        EXPECT_EQ(Curve("sierpinski-objects", 8, nFrame)->DeepestShownLevel(rcTiny), INT_MAX)
            << "frame " << nFrame;
    }
    // A hexagon at level 7 in a window of 120 by 90 pixels, drawn all the same.
    CSierpinskiObjView hexagons;
    hexagons.m_nFrame = 6;
    hexagons.m_nLevel = 7;
    const Lines painted = HostedPaint(hexagons, {0, 0, 120, 90});
    EXPECT_EQ(painted, DrawnAt(hexagons, 7));
}

// The main window's view tells the output pane once for each new limit, however often a drag
// goes beyond it and back; pictures drawn for themselves (thumbnails, the preview, the
// renderer) tell nothing.
TEST(ShownLevelTest, MainWindowViewTellsEachNewLimitOnce) {
    struct CMessageFrame : CFakeMainFrame {
        void AddMessage(const std::string& strMessage) override { m_lines.push_back(strMessage); }
        Lines m_lines;
    } frame;
    std::unique_ptr<CNimbrelBaseView> pView = Carpet(8, 1);
    HostedPaint(*pView, {0, 0, 600, 600}, kMainWindowHosting);
    HostedPaint(*pView, {0, 0, 600, 600}, kMainWindowHosting);
    ASSERT_EQ(frame.m_lines.size(), 1u);
    EXPECT_EQ(frame.m_lines[0], "Level 8 is beyond what this size can show: the picture is "
                                "drawn at level 5. Zoom in or enlarge the window to see the "
                                "deeper levels.");
    // A larger window shows more: a new limit.
    HostedPaint(*pView, {0, 0, 2000, 2000}, kMainWindowHosting);
    ASSERT_EQ(frame.m_lines.size(), 2u);
    EXPECT_NE(frame.m_lines[1].find("drawn at level 6"), std::string::npos);
    // Back in the smaller window, the limit of level 5 is news again.
    HostedPaint(*pView, {0, 0, 600, 600}, kMainWindowHosting);
    ASSERT_EQ(frame.m_lines.size(), 3u);
    EXPECT_NE(frame.m_lines[2].find("drawn at level 5"), std::string::npos);
    // A drag down to a level the picture shows, and up beyond the limit again, and further
    // beyond it: the same limit, nothing new to say.
    for (int nLevel : {4, 3, 5, 6, 7, 8, 4, 8}) {
        pView->m_nLevel = nLevel;
        HostedPaint(*pView, {0, 0, 600, 600}, kMainWindowHosting);
    }
    EXPECT_EQ(frame.m_lines.size(), 3u);
    // Drawn for its own picture, it says nothing.
    HostedPaint(*pView, {0, 0, 2000, 2000}, kPictureHosting);
    EXPECT_EQ(frame.m_lines.size(), 3u);

    std::unique_ptr<CNimbrelBaseView> pDragon = Dragon("1111111111111111");
    HostedPaint(*pDragon, {0, 0, 180, 600}, kMainWindowHosting);
    ASSERT_EQ(frame.m_lines.size(), 4u);
    EXPECT_EQ(frame.m_lines[3], "A folding code of 16 folds is beyond what this size can "
                                "show: the picture is drawn with its first 13. Zoom in or "
                                "enlarge the window to see all the folds.");
}

} // namespace
