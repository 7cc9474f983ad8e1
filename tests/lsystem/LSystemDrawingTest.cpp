// SPDX-License-Identifier: MIT
// The drawing on a surface: any crop of the picture is exactly that part of the whole, the
// walk passes over what a zoomed surface cannot show, and a stop ends it at once.
#include "lsystem/LSystemDrawing.h"

#include <gtest/gtest.h>

#include <atomic>

#include "LSystemTestSupport.h"
#include "raster/RasterDC.h"
#include "support/CroppedRecording.h"
#include "support/ForwardingDC.h"
#include "support/SamePixels.h"

namespace {

// Counts the segments handed to it, drawing nothing.
class CSegmentCounter : public CCroppedRecordingDC {
public:
    using CCroppedRecordingDC::CCroppedRecordingDC;
    void DrawSegments(const CPoint*, int nSegments) override { m_nSegments += nSegments; }
    long long m_nSegments = 0;
};

EWalkEnd DrawEntry(CDC& dc, const CLSystemEntry& entry, int nLevel, const CRect& rcDraw,
                   const CWalkControl& control = {}) {
    CLSystemPlan plan(entry);
    return DrawLSystem(&dc, plan, nLevel, rcDraw, CLSystemPen{RGB(20, 90, 160), 1}, control);
}

struct CCropCase {
    const char* pszName;
    int nLevel;
};

class LSystemCropTest : public testing::TestWithParam<CCropCase> {};

// Bands of the picture, each drawn through the device origin on a surface of its own (the
// walk passing over what each cannot show), join into the picture one surface draws.
TEST_P(LSystemCropTest, BandsJoinIntoTheWholePicture) {
    constexpr int kWidth = 300, kHeight = 240, kBand = 37;
    const CLSystemEntry entry = ShippedEntry(GetParam().pszName);
    const CRect rcDraw{5, 3, kWidth - 7, kHeight - 2};
    CRasterDC whole(kWidth, kHeight);
    ASSERT_EQ(DrawEntry(whole, entry, GetParam().nLevel, rcDraw), EWalkEnd::Done);
    CRasterDC joined(kWidth, kHeight);
    for (int nTop = 0; nTop < kHeight; nTop += kBand) {
        const int nRows = std::min(kBand, kHeight - nTop);
        CRasterDC band(kWidth, nRows);
        band.SetDeviceOrigin(CPoint{0, nTop});
        ASSERT_EQ(DrawEntry(band, entry, GetParam().nLevel, rcDraw), EWalkEnd::Done);
        for (int y = 0; y < nRows; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                joined.SetPixel(x, nTop + y, band.GetPixel(x, y));
            }
        }
    }
    EXPECT_TRUE(SamePixels(whole, joined)) << GetParam().pszName;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LSystemCropTest,
                         testing::Values(CCropCase{"Dragon", 12}, CCropCase{"Snowflake", 5},
                                         CCropCase{"Gosper", 4}, CCropCase{"Plant", 6},
                                         CCropCase{"Weed", 5}, CCropCase{"Penrose", 4},
                                         CCropCase{"Terdragon", 7}, CCropCase{"FreeTree", 7}));

// A raster surface that says it shows the whole plane: the walk then passes over nothing and
// hands every segment on, and the surface cuts them to its pixels.
class CWholePlaneDC : public CForwardingDC {
public:
    using CForwardingDC::CForwardingDC;
    CRect GetClipBox() const override { return CDC::GetClipBox(); }
};

// A picture zoomed far: its window shows a small part, and only that part's segments reach
// the surface, the same pixels as the whole walk cut to the window.
TEST(LSystemDrawingTest, AZoomedPictureWalksOnlyWhatItsWindowShows) {
    const CLSystemEntry entry = ShippedEntry("Hilbert");
    constexpr int kLevel = 11; // four million segments, 4 pixels apart
    const CRect rcDraw{0, 0, 1 << 13, 1 << 13};
    const CRect rcWindow{3000, 3000, 3200, 3150};
    CSegmentCounter counted(rcWindow);
    ASSERT_EQ(DrawEntry(counted, entry, kLevel, rcDraw), EWalkEnd::Done);
    EXPECT_LT(counted.m_nSegments, 4000);
    EXPECT_GT(counted.m_nSegments, 1000);

    CRasterDC zoomed(rcWindow.Width(), rcWindow.Height());
    zoomed.SetDeviceOrigin(CPoint{rcWindow.left, rcWindow.top});
    ASSERT_EQ(DrawEntry(zoomed, entry, kLevel, rcDraw), EWalkEnd::Done);
    CRasterDC everything(rcWindow.Width(), rcWindow.Height());
    everything.SetDeviceOrigin(CPoint{rcWindow.left, rcWindow.top});
    CWholePlaneDC wholePlane(everything);
    ASSERT_EQ(DrawEntry(wholePlane, entry, kLevel, rcDraw), EWalkEnd::Done);
    EXPECT_TRUE(SamePixels(zoomed, everything));
}

// Draws every segment of the walk through the fit, passing over nothing.
class CEverySegment {
public:
    CEverySegment(CDC& dc, const CLatticeFit& fit)
        : m_dc(dc)
        , m_fit(fit) {}
    void Draw(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1, int) {
        const CPoint ends[] = {m_fit.Map(x0, y0), m_fit.Map(x1, y1)};
        m_dc.DrawSegments(ends, 1);
    }
    bool MayShow(std::int64_t, std::int64_t, const CLatticeBox&) const { return true; }
    bool Stopped() const { return false; }

private:
    CDC& m_dc;
    CLatticeFit m_fit;
};

// Deep in a small picture, most of the curve's parts fall within a pixel each, where no line
// has a length: the walk passes over them, and the pixels are those of every segment drawn.
TEST(LSystemDrawingTest, PartsWithinOnePixelArePassedOverWithTheSamePixels) {
    const CRect rcDraw{2, 3, 62, 61};
    CLSystemPlan plan(ShippedEntry("Dragon"));
    constexpr int kLevel = 16;
    CSegmentCounter counted(CRect{0, 0, 64, 64});
    ASSERT_EQ(DrawLSystem(&counted, plan, kLevel, rcDraw, CLSystemPen{}), EWalkEnd::Done);
    EXPECT_LT(counted.m_nSegments, 20000); // of 65536
    CRasterDC passed(64, 64);
    ASSERT_EQ(DrawLSystem(&passed, plan, kLevel, rcDraw, CLSystemPen{}), EWalkEnd::Done);
    CRasterDC every(64, 64);
    ASSERT_TRUE(plan.PrepareLevel(kLevel));
    CEverySegment sink(every, CLatticeFit(plan.PreparedBox(kLevel), rcDraw));
    ASSERT_EQ(WalkLattice(plan, kLevel, sink, false), EWalkEnd::Done);
    EXPECT_TRUE(SamePixels(passed, every));
}

TEST(LSystemDrawingTest, ARaisedStopEndsTheWalkAtItsNextLook) {
    const CLSystemEntry entry = ShippedEntry("Dragon");
    std::atomic<bool> bStop{true};
    CRasterDC dc(100, 100);
    CWalkControl control;
    control.pStop = &bStop;
    // Level 30: a thousand million segments, ended within the first few thousand.
    EXPECT_EQ(DrawEntry(dc, entry, 30, CRect{0, 0, 100, 100}, control), EWalkEnd::Stopped);
    // A stopped surface stops it too, as the drawing pool stops a window's bands.
    CRasterDC stopped(100, 100);
    stopped.SetStopSignal(&bStop);
    EXPECT_EQ(DrawEntry(stopped, entry, 30, CRect{0, 0, 100, 100}), EWalkEnd::Stopped);
}

TEST(LSystemDrawingTest, TheSymbolLimitCutsTheWalk) {
    CRasterDC dc(100, 100);
    CWalkControl control;
    control.nMaxSymbols = 100000;
    // The exact turtle's tables give the box at once; the walk is cut.
    EXPECT_EQ(DrawEntry(dc, ShippedEntry("Dragon"), 30, CRect{0, 0, 100, 100}, control),
              EWalkEnd::Cut);
    // A level beyond the limit is not begun.
    CRecordingDC untouched;
    EXPECT_EQ(DrawEntry(untouched, ShippedEntry("Dragon"), kMaxLSystemLevel, CRect{0, 0, 100, 100}),
              EWalkEnd::Cut);
    EXPECT_TRUE(untouched.Calls().empty());
    // The approximate turtle measures by a walk first, which is cut already.
    EXPECT_EQ(DrawEntry(dc, ShippedEntry("FreeTree"), 25, CRect{0, 0, 100, 100}, control),
              EWalkEnd::Cut);
}

TEST(LSystemDrawingTest, ColourCommandsChooseThePen) {
    EXPECT_EQ(LSystemColour(0, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(LSystemColour(16, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(LSystemColour(15, RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(LSystemColour(-1, RGB(1, 2, 3)), RGB(255, 255, 255));
    CRecordingDC dc;
    ASSERT_EQ(DrawEntry(dc, EntryOf("C {\nAngle 4\nAxiom FC4F<2F>3F\n}"), 0, CRect{0, 0, 100, 100}),
              EWalkEnd::Done);
    std::vector<COLORREF> colours;
    for (const CRecordedLine& line : LinesShowingIn(dc.Recording(), CRect{0, 0, 100, 100})) {
        colours.push_back(line.cr);
    }
    EXPECT_EQ(colours, (std::vector<COLORREF>{RGB(20, 90, 160), RGB(170, 0, 0), RGB(170, 85, 0),
                                              RGB(0, 170, 170)}));
    // The pen the drawing found is selected back.
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(dc.Calls().back().kind, CDrawCall::Pen);
    EXPECT_EQ(dc.Calls().back().cr, CDC::DefaultPen.crColor);
}

TEST(LSystemDrawingTest, APictureOfNothingDrawsNothing) {
    CRecordingDC dc;
    EXPECT_EQ(DrawEntry(dc, EntryOf("G {\nAngle 4\nAxiom G+G\n}"), 3, CRect{0, 0, 100, 100}),
              EWalkEnd::Done);
    EXPECT_TRUE(LinesShowingIn(dc.Recording(), CRect{0, 0, 100, 100}).empty());
    // One step on a surface of one pixel.
    CRasterDC tiny(1, 1);
    EXPECT_EQ(DrawEntry(tiny, EntryOf("F {\nAngle 4\nAxiom F\n}"), 0, CRect{0, 0, 1, 1}),
              EWalkEnd::Done);
}

// A move drawn nowhere does not enlarge the picture: the box is of what is drawn.
TEST(LSystemDrawingTest, MovesThatDrawNothingLeaveTheFitAlone) {
    CRecordingDC withMoves, without;
    ASSERT_EQ(DrawEntry(withMoves, EntryOf("M {\nAngle 4\nAxiom GGGGF+F+F+F\n}"), 0,
                        CRect{0, 0, 101, 101}),
              EWalkEnd::Done);
    ASSERT_EQ(
        DrawEntry(without, EntryOf("N {\nAngle 4\nAxiom F+F+F+F\n}"), 0, CRect{0, 0, 101, 101}),
        EWalkEnd::Done);
    EXPECT_EQ(LinesShowingIn(withMoves.Recording(), CRect{0, 0, 101, 101}),
              LinesShowingIn(without.Recording(), CRect{0, 0, 101, 101}));
}

} // namespace
