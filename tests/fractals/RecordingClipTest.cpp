// SPDX-License-Identifier: MIT
// A recording that stands for a surface: with the surface's clip box the curves skip what it
// cannot show and the lines beside it are not kept, yet the recording draws exactly the
// surface's pixels; a drawing beyond its memory limit is dropped whole; and the SVG of a
// recording goes to its file in pieces.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "fractals/FractalCatalog.h"
#include "platform/fs/AtomicFile.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/SvgWriter.h"
#include "platform/registry/TempConfigHome.h"
#include "platform/ui/PictureHost.h"
#include "raster/RasterDC.h"
#include "support/SamePixels.h"
#include "views/NimbrelBaseView.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kZoom = 16;

struct CZoomedCase {
    const char* pszCurve;
    int nLevel;
    // Where the surface's top left lies in the zoomed picture, in parts of its size.
    double dLeft;
    double dTop;
};

void PrintTo(const CZoomedCase& c, std::ostream* pStream) {
    *pStream << c.pszCurve << " level " << c.nLevel;
}

const CZoomedCase kZoomedCases[] = {
    {"koch", 6, 0.45, 0.2},
    {"mandelbrot", 7, 0.3, 0.3},
    {"hilbert", 7, 0.5, 0.5},
    {"cesaro", 9, 0.4, 0.6},
    {"minkowski", 6, 0.35, 0.45},
    {"sierpinski", 6, 0.5, 0.4},
    {"sierpinski-objects", 6, 0.3, 0.3},
    {"peano", 4, 0.6, 0.5},
    {"square", 7, 0.5, 0.5},
    {"heighway", 0, 0.45, 0.5},
};

class RecordingClipTest : public testing::TestWithParam<CZoomedCase> {};

// The part of a picture kZoom times the surface's size that the surface shows, drawn onto the
// surface and recorded with the surface's clip box: the same pixels, from far fewer calls than
// the whole picture takes.
TEST_P(RecordingClipTest, AZoomedRecordingDrawsTheSurfacesPixels) {
    const CZoomedCase& c = GetParam();
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(FindFractal(c.pszCurve)->nPosition);
    pView->SetClock([] { return std::int64_t(7); });
    const CRect rcPicture{0, 0, kWidth * kZoom, kHeight * kZoom};
    CPictureHost host(*pView, rcPicture, kPictureHosting);
    pView->OnInitialUpdate();
    if (c.nLevel != 0) {
        pView->m_nLevel = c.nLevel;
    }
    pView->OnSize(rcPicture);
    const CPoint ptOrigin{int(c.dLeft * rcPicture.right), int(c.dTop * rcPicture.bottom)};

    CRasterDC drawn(kWidth, kHeight);
    drawn.SetDeviceOrigin(ptOrigin);
    PaintHostedView(*pView, drawn);

    CRecordingDC clipped(kWidth, kHeight);
    clipped.SetDeviceOrigin(ptOrigin);
    clipped.SetClipBox(CRect{ptOrigin.x, ptOrigin.y, ptOrigin.x + kWidth, ptOrigin.y + kHeight});
    PaintHostedView(*pView, clipped);
    CRasterDC replayed(kWidth, kHeight, clipped.Recording().crBackground);
    Replay(clipped.Recording(), &replayed);
    EXPECT_TRUE(SamePixels(drawn, replayed));

    CRecordingDC whole(kWidth, kHeight);
    whole.SetDeviceOrigin(ptOrigin);
    PaintHostedView(*pView, whole);
    EXPECT_LE(clipped.Calls().size(), whole.Calls().size());
    EXPECT_FALSE(clipped.Overflowed());
}

INSTANTIATE_TEST_SUITE_P(Curves, RecordingClipTest, testing::ValuesIn(kZoomedCases),
                         [](const auto& info) {
                             std::string strName = info.param.pszCurve;
                             std::erase(strName, '-');
                             return strName;
                         });

TEST(RecordingDCTest, LinesBesideTheClipBoxLeaveOneMove) {
    CRecordingDC dc(10, 10);
    dc.SetClipBox(CRect{0, 0, 10, 10});
    dc.MoveTo(1, 1);
    dc.MoveTo(2, 2);
    dc.LineTo(100, 2);
    dc.LineTo(100, 100);
    dc.LineTo(200, 100);
    dc.LineTo(5, 5);
    dc.LineTo(6, 5);
    dc.Rectangle(50, 50, 60, 60);
    dc.SetPixel(-5, 3, 0);
    dc.FillRect(CRect{0, 20, 10, 30}, CBrush{0});
    const CPoint beside[] = {{20, 20}, {30, 20}, {30, 30}};
    dc.Polygon(beside, 3);
    dc.Polyline(beside, 3);
    // The drawing's own moves stay; the first line reaches into the box and stays.
    const std::vector<std::string> expected = {"moveto 1 1",     "moveto 2 2", "lineto 100 2",
                                               "moveto 200 100", "lineto 5 5", "lineto 6 5"};
    EXPECT_EQ(dc.TraceLines(), expected);
}

TEST(RecordingDCTest, AWidePenReachesTheBoxFromBesideIt) {
    CRecordingDC dc(10, 10);
    dc.SetClipBox(CRect{0, 0, 10, 10});
    dc.SelectObject(CPen{9, 0});
    dc.MoveTo(-4, -20);
    dc.LineTo(-4, 20);
    dc.SelectObject(CPen{1, 0});
    dc.MoveTo(-4, -20);
    dc.LineTo(-4, 20);
    const std::vector<std::string> expected = {"pen 9 0", "moveto -4 -20", "lineto -4 20",
                                               "pen 1 0", "moveto -4 20"};
    EXPECT_EQ(dc.TraceLines(), expected);
}

TEST(RecordingDCTest, ADrawingBeyondTheMemoryLimitIsDroppedWhole) {
    CRecordingDC dc(10, 10);
    dc.SetMemoryLimit(64 * sizeof(CDrawCall));
    for (int i = 0; i < 63; ++i) {
        dc.LineTo(i % 10, i % 7);
    }
    EXPECT_FALSE(dc.Overflowed());
    EXPECT_EQ(dc.Calls().size(), 63u);
    EXPECT_EQ(dc.GetClipBox().left, INT_MIN);
    const CPoint points[] = {{0, 0}, {5, 5}, {9, 0}};
    for (int i = 0; i < 10; ++i) {
        dc.Polygon(points, 3);
    }
    EXPECT_TRUE(dc.Overflowed());
    EXPECT_TRUE(dc.Calls().empty());
    // The curves see an empty surface and stop walking.
    const CRect rcClip = dc.GetClipBox();
    EXPECT_GE(rcClip.left, rcClip.right);
    dc.LineTo(1, 1);
    EXPECT_TRUE(dc.Calls().empty());
}

CRecording ManyLines(int nLines) {
    CRecordingDC dc(100, 100);
    dc.SelectObject(CPen{1, 0x123456});
    for (int i = 0; i < nLines; ++i) {
        dc.LineTo(i % 97, (i * 7) % 89);
    }
    dc.SelectObject(CPen{3, 0x654321});
    const CPoint points[] = {{1, 2}, {30, 40}, {50, 2}};
    dc.Polygon(points, 3);
    dc.FillRect(CRect{2, 2, 8, 8}, CBrush{0xFF});
    return dc.Recording();
}

TEST(SvgWriterTest, TheTextGoesOutInPiecesThatMakeTheWhole) {
    const CRecording recording = ManyLines(20000);
    std::vector<std::size_t> sizes;
    std::string strStreamed;
    EXPECT_TRUE(WriteSvg(recording, [&](std::string_view piece) {
        sizes.push_back(piece.size());
        strStreamed += piece;
        return true;
    }));
    EXPECT_EQ(strStreamed, WriteSvg(recording));
    EXPECT_GT(sizes.size(), 2u);
    for (std::size_t nSize : sizes) {
        EXPECT_LT(nSize, std::size_t(128 * 1024));
    }
    // A sink that cannot take more stops the writer at once.
    int nPieces = 0;
    EXPECT_FALSE(WriteSvg(recording, [&nPieces](std::string_view) {
        ++nPieces;
        return false;
    }));
    EXPECT_EQ(nPieces, 1);
}

std::string ReadAll(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(SvgWriterTest, AStreamedFileIsWholeOrNotThere) {
    CTempConfigHome home;
    const std::string strPath = home.Root() + "/picture.svg";
    const CRecording recording = ManyLines(5000);
    EXPECT_EQ(WriteFileAtomically(strPath,
                                  [&recording](const CFileSink& sink) {
                                      WriteSvg(recording, sink);
                                      return std::string();
                                  }),
              "");
    EXPECT_EQ(ReadAll(strPath), WriteSvg(recording));
    // A producer that fails half-way leaves the earlier file as it was, and nothing beside it.
    EXPECT_EQ(WriteFileAtomically(strPath,
                                  [](const CFileSink& sink) {
                                      sink("<svg");
                                      return std::string("too large");
                                  }),
              "too large");
    EXPECT_EQ(ReadAll(strPath), WriteSvg(recording));
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home.Root())) {
        nFiles += entry.path().filename() == "picture.svg" ? 0 : 1;
    }
    EXPECT_EQ(nFiles, 0);
}

} // namespace
