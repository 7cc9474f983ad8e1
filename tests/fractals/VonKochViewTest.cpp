// SPDX-License-Identifier: MIT
#include "fractals/VonKochView.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gdi/DigestDC.h"
#include "platform/gdi/RecordingDC.h"
#include "raster/RasterDC.h"
#include "resources/Resource.h"
#include "support/CroppedRecording.h"
#include "support/SamePixels.h"

namespace {

// The calls after the background, which the tests leave plain.
std::vector<std::string> DrawCurve(CVonKochView& view, CRect rcDraw) {
    view.m_Background.m_nFading = 0;
    CRect rcBackground = rcDraw;
    CRecordingDC dc;
    view.DrawFractal(&dc, &rcBackground, &rcDraw);
    std::vector<std::string> lines = dc.TraceLines();
    lines.erase(lines.begin());
    return lines;
}

CVonKochView& Configure(CVonKochView& view, int nFrame, int nLevel, int nGrain, int nParam1,
                        int nParam2) {
    view.m_nFrame = nFrame;
    view.m_nLevel = nLevel;
    view.m_nGrain = nGrain;
    view.m_nParam1 = nParam1;
    view.m_nParam2 = nParam2;
    return view;
}

// The extremes the measuring pass keeps, from every piece drawn: each piece's start for both
// x extremes and the smallest y, its end for the largest y.
class CExtremesDC : public CRecordingDC {
public:
    void MoveTo(int x, int y) override {
        nMinX = std::min(nMinX, x);
        nMaxX = std::max(nMaxX, x);
        nMinY = std::min(nMinY, y);
    }
    void LineTo(int, int y) override { nMaxY = std::max(nMaxY, y); }
    using CDC::LineTo;
    using CDC::MoveTo;

    int nMinX = INT_MAX, nMaxX = INT_MIN, nMinY = INT_MAX, nMaxY = INT_MIN;
};

// The rule of the subdivision, applied to every piece in turn: what the view draws, however
// it gets there (coordinates here are far from saturating).
void SubdivideEveryPiece(const CVonKochView& view, CPoint from, CPoint to, int nLevel,
                         std::vector<CPoint>& ends) {
    if (nLevel == 0 || (std::abs(from.x - to.x) < 2 && std::abs(from.y - to.y) < 2)) {
        ends.push_back(from);
        ends.push_back(to);
        return;
    }
    const int dx = to.x - from.x, ey = from.y - to.y;
    const CPoint a{from.x + dx / 3, from.y - ey / 3}, d{to.x - dx / 3, to.y + ey / 3};
    const int px = view.m_nParam1 * MulDiv(ey, view.m_nParam2, 1000);
    const int py = view.m_nParam1 * MulDiv(dx, view.m_nParam2, 1000);
    std::vector<CPoint> corners{from, a};
    if (view.m_nGrain == 1) {
        corners.push_back({from.x + dx / 2 - px, from.y - ey / 2 - py});
    } else {
        corners.push_back({a.x - px, a.y - py});
        corners.push_back({d.x - px, d.y - py});
    }
    corners.push_back(d);
    corners.push_back(to);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        SubdivideEveryPiece(view, corners[i - 1], corners[i], nLevel - 1, ends);
    }
}

} // namespace

TEST(VonKochViewTest, Defaults) {
    CVonKochView view;
    EXPECT_EQ(view.FormatSettings("VonKochView"), "5,1,1,348,0,2,65535,14803425,15780518,2\n");
}

TEST(VonKochViewTest, WorkedExampleLineLevelOneTriangleOutside) {
    CVonKochView view;
    Configure(view, 2, 1, 1, 1, 348);
    const std::vector<std::string> expected = {
        "pen 1 65535",  "moveto 0 68",  "lineto 33 68", "moveto 33 68",  "lineto 50 33",
        "moveto 50 33", "lineto 67 68", "moveto 67 68", "lineto 100 68", "pen 1 0"};
    EXPECT_EQ(DrawCurve(view, {0, 0, 100, 100}), expected);
    EXPECT_EQ(view.m_nMaxX - view.m_nMinX, 67);
    EXPECT_EQ(view.m_nMaxY - view.m_nMinY, 35);
}

TEST(VonKochViewTest, WorkedExampleSquareLevelOneSquareGrainShrinks) {
    CVonKochView view;
    Configure(view, 4, 1, 2, 1, 348);
    const std::vector<std::string> lines = DrawCurve(view, {0, 0, 100, 100});
    EXPECT_EQ(view.m_nMaxX - view.m_nMinX, 170);
    EXPECT_EQ(view.m_nMaxY - view.m_nMinY, 170);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 11);
    const std::vector<std::string> expected = {"pen 1 65535",  "moveto 20 80", "lineto 20 60",
                                               "moveto 20 60", "lineto -1 60", "moveto -1 60",
                                               "lineto -1 40", "moveto -1 40", "lineto 20 40",
                                               "moveto 20 40", "lineto 20 20"};
    EXPECT_EQ(first, expected);
    // Four edges of five pieces each.
    EXPECT_EQ(lines.size(), 1 + 4 * 5 * 2 + 1u);
}

TEST(VonKochViewTest, LevelZeroDrawsTheStraightStartFigure) {
    CVonKochView view;
    Configure(view, 6, 0, 1, 1, 348);
    const std::vector<std::string> expected = {
        "pen 1 65535",   "moveto 25 100", "lineto 0 50",   "moveto 0 50",   "lineto 25 0",
        "moveto 25 0",   "lineto 75 0",   "moveto 75 0",   "lineto 100 50", "moveto 100 50",
        "lineto 75 100", "moveto 75 100", "lineto 25 100", "pen 1 0"};
    EXPECT_EQ(DrawCurve(view, {0, 0, 100, 100}), expected);
}

TEST(VonKochViewTest, InsideBumpsHangBelowTheLine) {
    CVonKochView view;
    Configure(view, 2, 1, 1, -1, 348);
    const std::vector<std::string> lines = DrawCurve(view, {0, 0, 100, 100});
    ASSERT_EQ(lines.size(), 10u);
    // The apex lies below the line, which sits above the centre to make room.
    EXPECT_EQ(lines[3], "moveto 33 33");
    EXPECT_EQ(lines[4], "lineto 50 68");
}

// Random orientation draws one number per subdivided edge; srand(1) starts with 41, which
// turns the bump inward, so level 1 looks like Inside. The clock in seconds is the seed.
TEST(VonKochViewTest, RandomOrientationIsSeededFromTheClock) {
    CVonKochView inside;
    Configure(inside, 2, 1, 1, -1, 348);
    CVonKochView random;
    Configure(random, 2, 1, 1, 2, 348);
    random.SetClock([] { return std::int64_t(1); });
    EXPECT_EQ(DrawCurve(random, {0, 0, 100, 100}), DrawCurve(inside, {0, 0, 100, 100}));
    EXPECT_EQ(random.m_tSeed, 1);

    Configure(random, 5, 4, 2, 2, 500);
    EXPECT_EQ(DrawCurve(random, {0, 0, 300, 300}), DrawCurve(random, {0, 0, 300, 300}));
}

// A level outside 0..10 subdivides at most ten times (tests/fractals/CrossCurveTest.cpp):
// the pieces of an ordinary picture are shorter than 2 pixels long before that, and
// pictures whose pieces never shrink (a square bump, a tall triangle) end at the ribbon's
// deepest level, which is still a picture of its own.
TEST(VonKochViewTest, issue2_DeepestLevelStillSubdivides) {
    auto digest = [](int nLevel, int nGrain, int nParam2) {
        CVonKochView view;
        Configure(view, 2, nLevel, nGrain, 1, nParam2);
        CRect rc{0, 0, 40, 40};
        CDigestDC dc;
        view.DrawFractal(&dc, &rc, &rc);
        return dc.Digest();
    };
    const struct {
        int nGrain;
        int nParam2;
    } shapes[] = {{2, 348}, {1, 750}, {2, 1000}};
    for (const auto& shape : shapes) {
        EXPECT_NE(digest(10, shape.nGrain, shape.nParam2), digest(9, shape.nGrain, shape.nParam2))
            << "ratio " << shape.nParam2;
    }
}

// The measuring pass skips the edges whose pieces cannot reach beyond the extremes found so
// far, across the edges of a figure; the extremes are those of every piece all the same.
TEST(VonKochViewTest, MeasuringSkipsOnlyEdgesThatCannotMoveTheExtremes) {
    const CPoint hexagon[] = {{75, 300},  {0, 150},   {75, 0},  {225, 0},
                              {300, 150}, {225, 300}, {75, 300}};
    const struct {
        int nGrain, nParam1, nParam2, nLevel;
    } cases[] = {{1, 1, 348, 6},   {1, -1, 1000, 9}, {1, 1, 750, 10}, {2, 1, 1000, 7},
                 {2, -1, 150, 10}, {2, 1, 600, 8},   {1, 0, 500, 5}};
    for (const auto& c : cases) {
        CVonKochView view;
        Configure(view, 6, c.nLevel, c.nGrain, c.nParam1, c.nParam2);
        view.m_nMinX = INT_MAX;
        view.m_nMaxX = INT_MIN;
        view.m_nMinY = INT_MAX;
        view.m_nMaxY = INT_MIN;
        CExtremesDC every;
        for (std::size_t i = 1; i < std::size(hexagon); ++i) {
            const CPoint from = hexagon[i - 1], to = hexagon[i];
            view.MeasureStep(from.x, from.y, to.x, to.y, c.nLevel);
            view.DrawStep(&every, from.x, from.y, to.x, to.y, c.nLevel);
        }
        const std::string strCase = "grain " + std::to_string(c.nGrain) + ", ratio " +
                                    std::to_string(c.nParam2) + ", level " +
                                    std::to_string(c.nLevel);
        EXPECT_EQ(view.m_nMinX, every.nMinX) << strCase;
        EXPECT_EQ(view.m_nMaxX, every.nMaxX) << strCase;
        EXPECT_EQ(view.m_nMinY, every.nMinY) << strCase;
        EXPECT_EQ(view.m_nMaxY, every.nMaxY) << strCase;
    }
}

// Pieces whose shape came before are drawn from the figure made of it then: the calls are
// every piece's, in order, and a surface that keeps the figures' pixels, showing part of the
// edge, shows what the pieces drawn one by one show.
TEST(VonKochViewTest, PiecesDrawnAsFiguresAreEveryPieceInOrder) {
    const struct {
        int nGrain, nParam1, nParam2, nLevel;
        CPoint from, to;
    } cases[] = {{1, 1, 1000, 7, {40, 300}, {260, 310}},  {1, -1, 348, 8, {0, 0}, {500, 140}},
                 {2, 1, 1000, 6, {120, 200}, {180, 150}}, {2, -1, 600, 7, {300, 40}, {20, 90}},
                 {1, 1, 750, 9, {-200, 100}, {400, 120}}, {2, 1, 150, 10, {10, 10}, {290, 190}}};
    for (const auto& c : cases) {
        CVonKochView view;
        Configure(view, 2, c.nLevel, c.nGrain, c.nParam1, c.nParam2);
        const std::string strCase = "grain " + std::to_string(c.nGrain) + ", ratio " +
                                    std::to_string(c.nParam2) + ", level " +
                                    std::to_string(c.nLevel);
        std::vector<CPoint> ends;
        SubdivideEveryPiece(view, c.from, c.to, c.nLevel, ends);
        CRecordingDC recorded, expected;
        view.DrawStep(&recorded, c.from.x, c.from.y, c.to.x, c.to.y, c.nLevel);
        expected.DrawSegments(ends.data(), int(ends.size() / 2));
        EXPECT_EQ(recorded.TraceLines(), expected.TraceLines()) << strCase;

        CRasterDC drawn(300, 200, 0), single(300, 200, 0);
        drawn.SelectObject(CPen{1, RGB(255, 255, 0)});
        single.SelectObject(CPen{1, RGB(255, 255, 0)});
        view.DrawStep(&drawn, c.from.x, c.from.y, c.to.x, c.to.y, c.nLevel);
        for (std::size_t i = 0; i < ends.size(); i += 2) {
            single.MoveTo(ends[i]);
            single.LineTo(ends[i + 1]);
        }
        EXPECT_TRUE(SamePixels(drawn, single)) << strCase;
    }
}

TEST(VonKochViewTest, issue2_HostileRatiosAndFactorsStayInRange) {
    for (int nParam : {2147483647, -2147483647 - 1}) {
        CVonKochView view;
        Configure(view, 6, 3, 1, nParam, nParam);
        EXPECT_FALSE(DrawCurve(view, {0, 0, 200, 200}).empty());
        Configure(view, 5, 3, 2, 1, nParam);
        EXPECT_FALSE(DrawCurve(view, {0, 0, 200, 200}).empty());
    }
}

TEST(VonKochViewTest, OrientationMarksFollowTheRecord) {
    CVonKochView view;
    const UINT ids[] = {ID_VON_KOCH_CHECK_OUTSIDE, ID_VON_KOCH_CHECK_INSIDE,
                        ID_VON_KOCH_CHECK_RANDOM};
    for (int nParam1 : {1, -1, 2, 0}) {
        view.m_nParam1 = nParam1;
        for (UINT nID : ids) {
            CCmdUI ui(nID);
            EXPECT_TRUE(view.OnUpdateCmdUI(&ui));
            const bool bExpected = (nID == ID_VON_KOCH_CHECK_OUTSIDE && nParam1 == 1) ||
                                   (nID == ID_VON_KOCH_CHECK_INSIDE && nParam1 == -1) ||
                                   (nID == ID_VON_KOCH_CHECK_RANDOM && nParam1 == 2);
            EXPECT_EQ(ui.m_nCheck, bExpected ? 1 : 0) << nID << " with " << nParam1;
        }
    }
}

namespace {

// A view whose random numbers a test seeds, so that two drawings draw the same ones.
class CSeededVonKochView : public CVonKochView {
public:
    void Seed(std::uint32_t nSeed) { m_Random.srand(nSeed); }
};

} // namespace

// The plain recursion reads like the curve's definition; the fast drawing must make the same
// calls in the same order, on a recording (every record, random orientation included, at
// several levels), and on zoomed crops the same calls less only lines that leave no pixel
// there, which a raster surface showing the crop then shows pixel for pixel alike.
TEST(VonKochViewTest, FastDrawingIsThePlainRecursionCallForCall) {
    const struct {
        int nGrain, nParam1, nParam2;
    } records[] = {{1, 1, 348}, {1, -1, 1000}, {2, 1, 1000}, {2, -1, 150},
                   {1, 2, 500}, {2, 2, 348},   {1, 1, 750},  {2, 1, 600}};
    for (const auto& record : records) {
        // The deepest level where the pieces shrink fast enough to stay a small drawing.
        for (const int nLevel : {0, 1, 3, 5, 7, record.nParam2 <= 348 ? 10 : 6}) {
            CSeededVonKochView view;
            Configure(view, 2, nLevel, record.nGrain, record.nParam1, record.nParam2);
            const std::string strCase = "grain " + std::to_string(record.nGrain) + ", factor " +
                                        std::to_string(record.nParam1) + ", ratio " +
                                        std::to_string(record.nParam2) + ", level " +
                                        std::to_string(nLevel);
            CRecordingDC plain, fast;
            view.Seed(3);
            view.DrawStepPlain(&plain, 20, 260, 580, 200, nLevel);
            view.Seed(3);
            view.DrawStep(&fast, 20, 260, 580, 200, nLevel);
            EXPECT_EQ(fast.Calls(), plain.Calls()) << strCase;

            // A long edge seen through windows on it, beside it and across its end.
            if (nLevel != 3 && nLevel != 7) {
                continue;
            }
            for (const CRect& rcCrop :
                 {CRect{9000, 4000, 9200, 4150}, CRect{-100, 4500, 100, 4650},
                  CRect{20000, -3000, 20200, -2850}, CRect{29900, 4900, 30100, 5050}}) {
                CCroppedRecordingDC plainCrop(rcCrop), fastCrop(rcCrop);
                view.Seed(3);
                view.DrawStepPlain(&plainCrop, 0, 5000, 30000, 4900, nLevel);
                view.Seed(3);
                view.DrawStep(&fastCrop, 0, 5000, 30000, 4900, nLevel);
                EXPECT_EQ(LinesShowingIn(fastCrop.Recording(), rcCrop),
                          LinesShowingIn(plainCrop.Recording(), rcCrop))
                    << strCase << ", crop at " << rcCrop.left << ", " << rcCrop.top;

                CRasterDC plainPixels(200, 150, 0), fastPixels(200, 150, 0);
                for (CRasterDC* pDC : {&plainPixels, &fastPixels}) {
                    pDC->SetDeviceOrigin({rcCrop.left, rcCrop.top});
                    pDC->SelectObject(CPen{1, RGB(255, 255, 0)});
                }
                view.Seed(3);
                view.DrawStepPlain(&plainPixels, 0, 5000, 30000, 4900, nLevel);
                view.Seed(3);
                view.DrawStep(&fastPixels, 0, 5000, 30000, 4900, nLevel);
                EXPECT_TRUE(SamePixels(fastPixels, plainPixels))
                    << strCase << ", crop at " << rcCrop.left << ", " << rcCrop.top;
            }
        }
    }
}
