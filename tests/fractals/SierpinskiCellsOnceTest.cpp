// SPDX-License-Identifier: MIT
// The Sierpinski curve on a surface that keeps only pixels: the cells its overlapping
// recursion draws again are left out there, the pixels staying exactly those of every call.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "fractals/SierpinskiView.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/ui/ViewHost.h"
#include "raster/RasterDC.h"
#include "tests/support/ForwardingDC.h"
#include "tests/support/SamePixels.h"

namespace {

using Lines = std::vector<std::string>;

struct CSierpinski : CSierpinskiView {
    CSierpinski(int nLevel, int nGrain, bool bGrid) {
        m_nLevel = nLevel;
        m_nGrain = nGrain;
        m_nParam1 = bGrid ? 1 : 0;
    }
};

// A recording that answers as the raster surface does, to see which calls a pixel surface
// gets.
class CPixelsOnlyRecording : public CRecordingDC {
public:
    bool KeepsOnlyPixels() const override { return true; }
};

// The calls of one paint into rcDraw as trace lines.
Lines Trace(CSierpinskiView& view, CRecordingDC& dc, CRect rcDraw) {
    CRect rcBackground{rcDraw.left - 4, rcDraw.top - 4, rcDraw.right + 4, rcDraw.bottom + 4};
    view.DrawFractal(&dc, &rcBackground, &rcDraw);
    return dc.TraceLines();
}

// A trace's cells in order, each its outline (and fill) as one line; the calls before them
// (the background, the curve's pen and brush) and after them (the pen and brush selected
// back) go to pAround.
Lines CellsOf(const Lines& trace, int nGrain, Lines* pAround) {
    const std::size_t nFirst = 3;
    const std::size_t nCellLines = nGrain == 1 ? 19 : 17;
    Lines cells;
    std::size_t i = nFirst;
    for (; i + nCellLines + 2 <= trace.size(); i += nCellLines) {
        std::string cell;
        for (std::size_t j = i; j < i + nCellLines; ++j) {
            cell += trace[j] + ";";
        }
        cells.push_back(cell);
    }
    pAround->assign(trace.begin(), trace.begin() + nFirst);
    pAround->insert(pAround->end(), trace.begin() + long(i), trace.end());
    return cells;
}

bool IsSubsequence(const Lines& part, const Lines& whole) {
    std::size_t j = 0;
    for (const std::string& line : whole) {
        if (j < part.size() && part[j] == line) {
            ++j;
        }
    }
    return j == part.size();
}

struct COnceCase {
    CRect rcDraw;
    int nLevel;
    int nGrain;
    // Sides of a power of two: the quarters of every block fall on its quadrants' quarters.
    bool bEachCellOnce;
};

class SierpinskiCellsOnceTest : public testing::TestWithParam<COnceCase> {};

// What a pixel surface gets is what every other surface gets with cells drawn again left
// out, in the same order; with sides of a power of two, every cell once.
TEST_P(SierpinskiCellsOnceTest, LeavesOutOnlyCellsDrawnBefore) {
    const COnceCase& c = GetParam();
    CSierpinski view(c.nLevel, c.nGrain, false);
    // A plain background, a single fill.
    view.m_Background.m_nFading = 0;
    CRecordingDC every;
    CPixelsOnlyRecording pixels;
    Lines aroundEvery, aroundOnce;
    const Lines all = CellsOf(Trace(view, every, c.rcDraw), c.nGrain, &aroundEvery);
    const Lines once = CellsOf(Trace(view, pixels, c.rcDraw), c.nGrain, &aroundOnce);
    EXPECT_EQ(aroundOnce, aroundEvery);
    EXPECT_TRUE(IsSubsequence(once, all));
    const std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(std::set<std::string>(once.begin(), once.end()), distinct);
    EXPECT_LT(once.size(), all.size());
    if (c.bEachCellOnce) {
        EXPECT_EQ(once.size(), distinct.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Squares, SierpinskiCellsOnceTest,
    testing::Values(COnceCase{{0, 0, 1024, 1024}, 7, 0, true},      // a side of 512
                    COnceCase{{0, 0, 1024, 1024}, 4, 1, true},      // the fills too
                    COnceCase{{0, 0, 1025, 1025}, 6, 0, false},     // a side of 1025
                    COnceCase{{0, 0, 1024, 1025}, 6, 1, false},     // 512 by 513
                    COnceCase{{-300, 40, 724, 1064}, 7, 0, true})); // placed elsewhere

// How many of the surface's pixels are in the curve's colour.
int CurvePixels(const CRasterDC& dc, COLORREF crCurve) {
    int nCount = 0;
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            nCount += dc.GetPixel(x, y) == crCurve ? 1 : 0;
        }
    }
    return nCount;
}

struct CPixelCase {
    int nWidth, nHeight; // the window
    int nZoom;           // the window drawn for is this many times larger, detail following
    int nLevel;
    int nGrain;
    bool bGrid;
};

class SierpinskiCellsOncePixelTest : public testing::TestWithParam<CPixelCase> {};

// The part of the window at its middle, and the one at the curve square's top left corner,
// drawn on the raster surface and through a surface that asks for every call: the same pixels.
TEST_P(SierpinskiCellsOncePixelTest, DrawsThePixelsOfEveryCall) {
    const CPixelCase& c = GetParam();
    CSierpinski view(c.nLevel, c.nGrain, c.bGrid);
    // A colour the background's blend of red and green never gives.
    view.m_crCurve = RGB(0, 0, 255);
    const CRect rcWindow{0, 0, c.nWidth * c.nZoom, c.nHeight * c.nZoom};
    view.ComputeDrawingRects(rcWindow);
    view.SetDetailFollowsSize(c.nZoom > 1);
    const CPoint ptMiddle{(rcWindow.Width() - c.nWidth) / 2, (rcWindow.Height() - c.nHeight) / 2};
    const CRect rcFrame = view.GetDrawingFrame();
    const CPoint ptCorner{rcFrame.left - 20, rcFrame.top - 20};
    for (const CPoint ptOrigin : {ptMiddle, ptCorner}) {
        CRasterDC once(c.nWidth, c.nHeight), every(c.nWidth, c.nHeight);
        once.SetDeviceOrigin(ptOrigin);
        every.SetDeviceOrigin(ptOrigin);
        PaintHostedView(view, once);
        // In front of the raster surface, a surface that does not say it keeps only pixels
        // gets every call, as a recording or a vector file does.
        CForwardingDC everyCall(every);
        PaintHostedView(view, everyCall);
        EXPECT_TRUE(SamePixels(once, every)) << "from " << ptOrigin.x << ", " << ptOrigin.y;
        EXPECT_GT(CurvePixels(once, view.m_crCurve), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SierpinskiCellsOncePixelTest,
                         testing::Values(CPixelCase{300, 200, 1, 8, 1, true},
                                         CPixelCase{301, 203, 1, 8, 0, false},
                                         CPixelCase{300, 200, 64, 8, 1, false},
                                         CPixelCase{301, 203, 64, 5, 0, true},
                                         CPixelCase{240, 160, 4096, 8, 1, false},
                                         CPixelCase{241, 161, 3001, 8, 0, false}));

} // namespace
