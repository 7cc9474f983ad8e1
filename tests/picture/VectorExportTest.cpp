// SPDX-License-Identifier: MIT
// A view's vector picture: single-stroke curves come out as one stroke, no curve leaves two
// strokes that could be one or two segments that could be one, a larger picture has more
// detail, the background is the window's bands or nothing, and the plotting order never
// travels more than the drawing's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "picture/VectorExport.h"
#include "platform/gdi/RecordingDC.h"
#include "support/VectorRecord.h"
#include "vector/SegmentUnion.h"

namespace {

struct CCurveRecord {
    const char* pszCurve;
    int nFrame = -1;
    int nGrain = -1;
    int nLevel = -1;
    int nFading = -1;
};

// The record's view, its members over the defaults.
std::unique_ptr<CNimbrelBaseView> ViewOf(const CCurveRecord& record) {
    std::unique_ptr<CNimbrelBaseView> pView = FindFractal(record.pszCurve)->pfnCreate();
    const auto set = [](int& member, int value) {
        if (value >= 0) {
            member = value;
        }
    };
    set(pView->m_nFrame, record.nFrame);
    set(pView->m_nGrain, record.nGrain);
    set(pView->m_nLevel, record.nLevel);
    set(pView->m_Background.m_nFading, record.nFading);
    return pView;
}

CVectorExportResult Export(const CCurveRecord& record, const CVectorPage& page, CVectorRecord& sink,
                           bool bBackground = true, const std::atomic<bool>* pCancel = nullptr) {
    CPictureDescription picture = DescribeView(*ViewOf(record));
    picture.FrameWhole(page.rcPicture.Width(), page.rcPicture.Height());
    picture.nSeed = 1;
    return ExportVector(picture, page, bBackground, sink, pCancel);
}

CVectorPage A4() {
    std::string strError;
    return PaperPage(210, 297, 10, 0.3, &strError);
}

std::string Name(const CCurveRecord& record) {
    return std::string(record.pszCurve) + " frame " + std::to_string(record.nFrame) + " grain " +
           std::to_string(record.nGrain);
}

class SingleStroke : public ::testing::TestWithParam<CCurveRecord> {};
class EveryCurve : public ::testing::TestWithParam<const char*> {};

} // namespace

// On paper, and at a window's size for the defaults, whose pieces are a few pixels long (a
// deeper record, a pixel or less a piece, turns back on itself, as its pixels do).
TEST_P(SingleStroke, IsOneStrokeInPixelsAndOnPaper) {
    std::vector<CVectorPage> pages{A4()};
    if (GetParam().nFrame < 0 && GetParam().nLevel < 0) {
        pages.push_back(PixelPage(800, 600));
    }
    for (const CVectorPage& page : pages) {
        CVectorRecord sink;
        const CVectorExportResult result = Export(GetParam(), page, sink);
        ASSERT_EQ(result.strError, "");
        EXPECT_EQ(sink.AllStrokes().size(), 1u) << Name(GetParam());
        EXPECT_EQ(result.plotOrder.nStrokes, 1u);
        EXPECT_EQ(result.plotOrder.nPenLifts, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Curves, SingleStroke,
    ::testing::Values(CCurveRecord{"hilbert"}, CCurveRecord{"peano"}, CCurveRecord{"minkowski"},
                      CCurveRecord{"heighway"}, CCurveRecord{"square"}, CCurveRecord{"koch"},
                      CCurveRecord{"hilbert", -1, -1, 7}, CCurveRecord{"peano", -1, -1, 4},
                      CCurveRecord{"square", -1, -1, 8}, CCurveRecord{"koch", 3},
                      CCurveRecord{"koch", 4}, CCurveRecord{"koch", 5}, CCurveRecord{"koch", 6},
                      CCurveRecord{"minkowski", 3}, CCurveRecord{"minkowski", 4}));

// Nothing is left to join or to merge: no point is the end of two open strokes of a style,
// and the strokes' segments are already the fewest.
TEST_P(EveryCurve, LeavesNothingToJoinOrMerge) {
    for (const CVectorPage& page : {PixelPage(400, 300), A4()}) {
        CVectorRecord sink;
        ASSERT_EQ(Export(CCurveRecord{GetParam()}, page, sink).strError, "");
        for (const CRecordedGroup& group : sink.m_groups) {
            std::map<std::pair<int, int>, int> ends;
            CSegmentUnion segments;
            std::size_t nSegments = 0;
            for (const CRecordedStroke& stroke : group.strokes) {
                const std::vector<CPoint>& p = stroke.points;
                for (std::size_t i = 0; i + 1 < p.size() + (stroke.bClosed ? 1 : 0); ++i) {
                    segments.Add(0, p[i], p[(i + 1) % p.size()]);
                    ++nSegments;
                }
                if (!stroke.bClosed) {
                    ++ends[{p.front().x, p.front().y}];
                    ++ends[{p.back().x, p.back().y}];
                }
            }
            EXPECT_EQ(segments.Take().size(), nSegments) << GetParam();
            for (const auto& [point, nEnds] : ends) {
                EXPECT_EQ(nEnds, 1) << GetParam() << " at " << point.first << "," << point.second;
            }
        }
    }
}

TEST_P(EveryCurve, PlotsNoFartherThanItWasDrawn) {
    CVectorRecord sink;
    const CVectorExportResult result = Export(CCurveRecord{GetParam()}, A4(), sink);
    EXPECT_EQ(result.plotOrder.nStrokes, result.drawingOrder.nStrokes);
    EXPECT_NEAR(result.plotOrder.fDrawing, result.drawingOrder.fDrawing,
                1e-6 * result.drawingOrder.fDrawing);
    EXPECT_LE(result.plotOrder.fTravel, result.drawingOrder.fTravel + 1e-6);
    EXPECT_EQ(result.plotOrder.nStrokes, sink.AllStrokes().size() + sink.m_dots.size());
}

INSTANTIATE_TEST_SUITE_P(Curves, EveryCurve,
                         ::testing::Values("koch", "mandelbrot", "hilbert", "cesaro", "minkowski",
                                           "sierpinski", "sierpinski-objects", "peano", "square",
                                           "heighway"));

// The curve is drawn at the picture's own resolution: eight times the size, finer pieces.
TEST(VectorExportTest, ALargerPictureHasMoreDetail) {
    const auto points = [](int nScale) {
        CVectorRecord sink;
        Export(CCurveRecord{"koch", -1, -1, 7}, PixelPage(400 * nScale, 300 * nScale), sink);
        std::size_t nPoints = 0;
        for (const CRecordedStroke& stroke : sink.AllStrokes()) {
            nPoints += stroke.points.size();
        }
        return nPoints;
    };
    EXPECT_GT(points(8), 4 * points(1));
}

// The background is the window's: its bands, each filled over the ones before it, paint exactly
// the window's pixels for every fading, also of a zoomed window's part; strokes only have none.
TEST(VectorExportTest, TheBackgroundIsTheWindowsBandsOrNothing) {
    for (int nFading = 0; nFading <= 7; ++nFading) {
        for (const CPoint ptOrigin : {CPoint{0, 0}, CPoint{230, 170}}) {
            CPictureDescription picture =
                DescribeView(*ViewOf(CCurveRecord{"hilbert", -1, -1, -1, nFading}));
            picture.FrameWhole(400, 300);
            picture.rcLayout = CRect{0, 0, 800, 600};
            picture.ptOrigin = ptOrigin;
            CVectorRecord sink;
            ExportVector(picture, PixelPage(400, 300), true, sink);
            std::vector<COLORREF> painted(400 * 300, 0x00ABCDEF);
            for (const CVectorRecord::CCells& cells : sink.m_cells) {
                for (int y = cells.rc.top; y < cells.rc.bottom; ++y) {
                    for (int x = cells.rc.left; x < cells.rc.right; ++x) {
                        painted[std::size_t(y) * 400 + std::size_t(x)] = cells.cr;
                    }
                }
            }
            // The window's background: its white, and the band painter's strips over it.
            const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
            CRecordingDC window(400, 300, kWindowColour);
            window.SetDeviceOrigin(ptOrigin);
            pView->m_Background.Fill(pView->m_rcBackground, &window);
            std::vector<COLORREF> expected(400 * 300, kWindowColour);
            for (const CDrawCall& call : window.Calls()) {
                for (int y = std::max(call.a[1], 0); y < std::min(call.a[3], 300); ++y) {
                    for (int x = std::max(call.a[0], 0); x < std::min(call.a[2], 400); ++x) {
                        expected[std::size_t(y) * 400 + std::size_t(x)] = call.cr;
                    }
                }
            }
            EXPECT_EQ(painted, expected) << "fading " << nFading << " at " << ptOrigin.x;
            // Nothing the picture does not show.
            for (const CVectorRecord::CCells& cells : sink.m_cells) {
                EXPECT_TRUE(cells.rc.left >= 0 && cells.rc.top >= 0 && cells.rc.right <= 400 &&
                            cells.rc.bottom <= 300);
            }
        }
    }
    CVectorRecord none;
    Export(CCurveRecord{"hilbert"}, A4(), none, false);
    EXPECT_TRUE(none.m_cells.empty() && none.m_polygons.empty());
    EXPECT_EQ(none.AllStrokes().size(), 1u);
}

TEST(VectorExportTest, PaperPageHasItsMarginsAndStrokeWidth) {
    const CVectorPage page = A4();
    EXPECT_TRUE(page.bPaper);
    EXPECT_EQ(page.nWidth, 10500);
    EXPECT_EQ(page.nHeight, 14850);
    EXPECT_EQ(page.rcPicture, (CRect{500, 500, 10000, 14350}));
    EXPECT_DOUBLE_EQ(page.fStrokeWidth, 15);
    std::string strError;
    EXPECT_EQ(PaperPage(210, 297, 105, 0.3, &strError).nWidth, 0);
    EXPECT_NE(strError, "");
}

// A picture of pixels in wider pens strokes with them; on paper every stroke takes the sheet's
// width whatever the pens.
TEST(VectorExportTest, WidePensStrokeInPixels) {
    CPictureDescription picture = DescribeView(*ViewOf(CCurveRecord{"cesaro", -1, -1, 3}));
    picture.FrameWhole(400, 300);
    picture.nPenScale = 4;
    CVectorRecord sink;
    ASSERT_EQ(ExportVector(picture, PixelPage(400, 300), true, sink).strError, "");
    std::map<int, int> widths;
    for (const CRecordedGroup& group : sink.m_groups) {
        ++widths[group.style.nWidth];
    }
    // The frame's one-pixel pen and the motifs' three, two and one, four times as wide.
    EXPECT_EQ(widths.size(), 3u);
    EXPECT_TRUE(widths.contains(4) && widths.contains(8) && widths.contains(12));
    CVectorRecord paper;
    ASSERT_EQ(ExportVector(picture, A4(), true, paper).strError, "");
    for (const CRecordedGroup& group : paper.m_groups) {
        EXPECT_EQ(group.style.nWidth, 0);
    }
}

// A plotter's pen: every stroke and dot of the curve in the page's ink, the rest as it was.
TEST(VectorExportTest, StrokesTakeThePagesInk) {
    for (const char* pszCurve : {"koch", "sierpinski-objects"}) {
        CVectorPage page = A4();
        page.crInk = 0x00000000;
        CVectorRecord sink;
        Export(CCurveRecord{pszCurve, 3, 1, 3}, page, sink, false);
        ASSERT_FALSE(sink.m_groups.empty() && sink.m_polygons.empty()) << pszCurve;
        for (const CRecordedGroup& group : sink.m_groups) {
            EXPECT_EQ(group.style.cr, 0u) << pszCurve;
        }
        for (const CVectorRecord::CPolygon& polygon : sink.m_polygons) {
            EXPECT_EQ(polygon.cr, 0u) << pszCurve;
        }
        CVectorRecord own;
        Export(CCurveRecord{pszCurve, 3, 1, 3}, A4(), own, false);
        ASSERT_FALSE(own.m_groups.empty() && own.m_polygons.empty()) << pszCurve;
        const COLORREF crCurve = ViewOf(CCurveRecord{pszCurve})->m_crCurve;
        for (const CRecordedGroup& group : own.m_groups) {
            EXPECT_EQ(group.style.cr, crCurve) << pszCurve;
        }
    }
}

TEST(VectorExportTest, ACancelledExportSaysSo) {
    CVectorRecord sink;
    std::atomic<bool> bCancel{true};
    const CVectorExportResult result =
        Export(CCurveRecord{"cesaro", -1, -1, 8}, A4(), sink, true, &bCancel);
    EXPECT_EQ(result.strError, "cancelled");
    EXPECT_TRUE(sink.AllStrokes().empty());
}
