// SPDX-License-Identifier: MIT
// A picture drawn in strips, on one thread or several, is byte for byte the picture drawn in
// one buffer: every curve, strip heights that cut one-pixel lines and wide pens, the pens of a
// poster made wider, filled polygons, the background's bands and rings, random pictures,
// random records; and a PNG of the strips reads back as that picture, or leaves nothing when
// cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"
#include "picture/PngFileSink.h"
#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "platform/gdi/PngFile.h"
#include "raster/RasterDC.h"

namespace {

namespace fs = std::filesystem;

// The rows as they arrive, kept in memory; a strip is copied when prepared, and appended when
// written.
class CMemorySink : public CRowSink {
public:
    explicit CMemorySink(int nWidth)
        : m_nWidth(nWidth) {}
    void SetSlots(int nSlots) override { m_slots.resize(std::size_t(nSlots)); }
    std::string PrepareRows(int nSlot, const std::uint32_t*, const std::uint32_t* pBits, int nRows,
                            int nStridePixels) override {
        std::vector<std::uint32_t>& slot = m_slots[std::size_t(nSlot)];
        slot.clear();
        for (int y = 0; y < nRows; ++y) {
            const std::uint32_t* pRow = pBits + std::size_t(y) * std::size_t(nStridePixels);
            slot.insert(slot.end(), pRow, pRow + m_nWidth);
        }
        return {};
    }
    std::string WriteStrip(int nSlot) override {
        const std::vector<std::uint32_t>& slot = m_slots[std::size_t(nSlot)];
        m_pixels.insert(m_pixels.end(), slot.begin(), slot.end());
        return {};
    }
    std::string Finish() override {
        m_bFinished = true;
        return {};
    }
    void Abandon() override { m_bAbandoned = true; }

    int m_nWidth;
    std::vector<std::vector<std::uint32_t>> m_slots;
    std::vector<std::uint32_t> m_pixels;
    bool m_bFinished = false;
    bool m_bAbandoned = false;
};

// The picture of a case ("koch level=6 frame=6"), in a window of w x h, its clock fixed.
CPictureDescription PictureOf(const std::string& strCase, int nWidth, int nHeight) {
    std::string strError;
    const std::optional<CPictureDescription> picture =
        DescribePicture(strCase, nWidth, nHeight, 1234567, &strError);
    EXPECT_TRUE(picture) << strCase << ": " << strError;
    return picture.value_or(CPictureDescription{});
}

// Empty when the strips' picture is the one buffer's crop, else the first differing pixel.
std::string CompareStrips(const std::string& strCase, int nWidth, int nHeight, CPoint ptOrigin,
                          int nPictureWidth, int nPictureHeight, int nStripRows, int nThreads) {
    const CPictureDescription picture = PictureOf(strCase, nWidth, nHeight);
    CRasterDC whole(nWidth, nHeight);
    PaintHostedView(*MakePictureView(picture), whole);

    auto pSink = std::make_unique<CMemorySink>(nPictureWidth);
    CMemorySink& sink = *pSink;
    const CStripPlan plan = CStripPlan::For(nPictureWidth, nPictureHeight, nThreads, nStripRows);
    CStripExportJob job(CStripPicture{nPictureWidth, nPictureHeight, ptOrigin}, plan,
                        MakePicturePainters(picture, nThreads), std::move(pSink));
    job.Run();
    if (!job.Result().empty() || !sink.m_bFinished) {
        return "the job failed: " + job.Result();
    }
    for (int y = 0; y < nPictureHeight; ++y) {
        for (int x = 0; x < nPictureWidth; ++x) {
            const std::uint32_t expected =
                whole.Bits()[std::size_t(y + ptOrigin.y) * std::size_t(whole.StridePixels()) +
                             std::size_t(x + ptOrigin.x)];
            if (sink.m_pixels[std::size_t(y) * std::size_t(nPictureWidth) + std::size_t(x)] !=
                expected) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs";
            }
        }
    }
    return {};
}

const char* const kCases[] = {
    "koch",
    "koch level=6 frame=6 grain=2 param1=1 param2=1000",
    "koch level=5 frame=3 grain=1 param1=2", // random orientation: one seed for every strip
    "mandelbrot level=6",
    "mandelbrot level=5 frame=4 grain=1",
    "hilbert level=6",
    "cesaro level=6", // a pen six pixels wide
    "cesaro level=9 fading=1",
    "minkowski level=4 frame=4",
    "sierpinski level=6 grain=1",
    "sierpinski-objects level=5",
    "sierpinski-objects level=5 frame=4 grain=1",               // the carpet, filled
    "sierpinski-objects level=4 frame=6 grain=1",               // hexagons, filled
    "sierpinski-objects level=5 frame=3 param1=1 param2=20000", // a point cloud in random colours
    "peano level=3 grain=1",
    "square level=6 grain=1",
    "heighway",
    "heighway fading=6",        // rings
    "hilbert level=4 fading=2", // bands from the bottom
    "square level=4 fading=4",  // bands from the right
    // Wider pens than the window's (a poster's lines), by the raster's wide-stroke rule: even
    // and odd widths, the curve's own wide pens scaled, wide outlines of filled shapes.
    "hilbert level=5 pen=2",
    "koch level=5 pen=3",
    "mandelbrot level=4 pen=4",
    "cesaro level=5 pen=3", // the outer motif fifteen pixels wide
    "minkowski level=3 frame=4 pen=5",
    "sierpinski level=4 grain=1 pen=6",
    "sierpinski-objects level=4 frame=4 grain=1 pen=7",
    "sierpinski-objects level=3 frame=6 pen=2",
    "peano level=3 grain=1 pen=3",
    "square level=4 pen=8",
    "heighway pen=11",
};

class StripExportTest : public testing::TestWithParam<const char*> {};

// Strips one row high, of prime heights that fall anywhere in the lines, and taller; one
// thread and three.
TEST_P(StripExportTest, StripsJoinIntoTheOneBufferPicture) {
    const char* pszCase = GetParam();
    for (const auto& [nStripRows, nThreads] :
         {std::pair(1, 1), std::pair(7, 3), std::pair(13, 1), std::pair(64, 3)}) {
        EXPECT_EQ(CompareStrips(pszCase, 211, 163, CPoint{0, 0}, 211, 163, nStripRows, nThreads),
                  "")
            << pszCase << " strips of " << nStripRows << " rows on " << nThreads << " threads";
    }
}

// A tile of a larger picture (a zoomed window's crop, or one of the renderer's tiles) is the
// same crop of the one buffer.
TEST_P(StripExportTest, ATileIsTheCropOfTheWholePicture) {
    const char* pszCase = GetParam();
    EXPECT_EQ(CompareStrips(pszCase, 300, 260, CPoint{97, 61}, 150, 120, 11, 2), "") << pszCase;
}

INSTANTIATE_TEST_SUITE_P(Records, StripExportTest, testing::ValuesIn(kCases));

// Records drawn from a seeded generator: any curve, level, start figure, grain, fading and
// colours, so that the joins meet pictures nobody chose.
TEST(StripExportRandomTest, RandomRecordsJoin) {
    std::mt19937 random(20261213);
    const auto pick = [&random](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(random);
    };
    for (int i = 0; i < 24; ++i) {
        const CFractalInfo& info = FractalCatalog()[std::size_t(pick(0, kFractalCount - 1))];
        const int nLevel = pick(1, 5), nFrame = pick(2, 6), nGrain = pick(0, 2);
        const std::string strCase =
            std::string(info.pszRenderName) + " level=" + std::to_string(nLevel) +
            " frame=" + std::to_string(nFrame) + " grain=" + std::to_string(nGrain) +
            " fading=" + std::to_string(pick(0, 6));
        const int nWidth = pick(40, 260), nHeight = pick(40, 260);
        EXPECT_EQ(CompareStrips(strCase, nWidth, nHeight, CPoint{0, 0}, nWidth, nHeight,
                                pick(1, 40), pick(1, 3)),
                  "")
            << "record " << i << ": " << strCase << " at " << nWidth << " x " << nHeight;
    }
}

// Records with wide pens from another seeded generator, the pen's scale among their values.
TEST(StripExportRandomTest, RandomRecordsWithWidePensJoin) {
    std::mt19937 random(20270321);
    const auto pick = [&random](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(random);
    };
    for (int i = 0; i < 16; ++i) {
        const CFractalInfo& info = FractalCatalog()[std::size_t(pick(0, kFractalCount - 1))];
        const std::string strCase =
            std::string(info.pszRenderName) + " level=" + std::to_string(pick(1, 5)) +
            " frame=" + std::to_string(pick(2, 6)) + " grain=" + std::to_string(pick(0, 2)) +
            " pen=" + std::to_string(pick(2, 12));
        const int nWidth = pick(40, 260), nHeight = pick(40, 260);
        EXPECT_EQ(CompareStrips(strCase, nWidth, nHeight, CPoint{0, 0}, nWidth, nHeight,
                                pick(1, 40), pick(1, 3)),
                  "")
            << "record " << i << ": " << strCase << " at " << nWidth << " x " << nHeight;
    }
}

// A small part of a picture four times larger, in wide pens: the curves skip what their wider
// strokes cannot reach, and no more.
TEST(StripExportPenTest, ACropOfALargePictureInWidePensIsExact) {
    for (const char* pszCase :
         {"hilbert level=7 pen=9", "cesaro level=8 pen=4", "koch level=6 pen=7",
          "sierpinski level=6 pen=10", "square level=7 pen=6", "mandelbrot level=7 pen=12"}) {
        EXPECT_EQ(CompareStrips(pszCase, 1040, 880, CPoint{431, 377}, 120, 96, 9, 2), "")
            << pszCase;
    }
}

class StripPngTest : public testing::Test {
protected:
    void SetUp() override {
        std::string strTemplate = (fs::temp_directory_path() / "nimbrel-strips-XXXXXX").string();
        ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
        m_folder = strTemplate;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::unique_ptr<CStripExportJob> MakeJob(const CPictureDescription& picture, int nWidth,
                                             int nHeight, int nStripRows, const fs::path& path) {
        auto pSink = std::make_unique<CPngFileSink>();
        EXPECT_EQ(pSink->Open(ResolveOutputTarget(path.string()), nWidth, nHeight), "");
        return std::make_unique<CStripExportJob>(CStripPicture{nWidth, nHeight, CPoint{0, 0}},
                                                 CStripPlan::For(nWidth, nHeight, 2, nStripRows),
                                                 MakePicturePainters(picture, 2), std::move(pSink));
    }

    fs::path m_folder;
};

TEST_F(StripPngTest, PngOfStripsReadsBackAsTheOneBufferPicture) {
    const CPictureDescription picture = PictureOf("cesaro level=5", 257, 190);
    CRasterDC whole(257, 190);
    PaintHostedView(*MakePictureView(picture), whole);
    const fs::path path = m_folder / "cesaro.png";
    std::unique_ptr<CStripExportJob> pJob = MakeJob(picture, 257, 190, 17, path);
    pJob->Run();
    ASSERT_EQ(pJob->Result(), "");
    const CPngReadResult read = ReadPngFile(path.string());
    ASSERT_TRUE(read.image) << read.strError;
    ASSERT_EQ(read.image->nWidth, 257);
    ASSERT_EQ(read.image->nHeight, 190);
    for (int y = 0; y < 190; ++y) {
        for (int x = 0; x < 257; ++x) {
            ASSERT_EQ(read.image->At(x, y),
                      whole.Bits()[std::size_t(y) * std::size_t(whole.StridePixels()) + x])
                << x << "," << y;
        }
    }
}

// A painter that draws a plain picture, and holds on the strips from the second on until the
// test lets them go: a cancel then meets a file half written.
class CGatePainter : public CStripPainter {
public:
    explicit CGatePainter(std::shared_future<void> gate)
        : m_gate(std::move(gate)) {}
    void Paint(CRasterDC& dc) override {
        dc.Erase(0x00123456);
        if (dc.GetDeviceOrigin().y > 0) {
            m_gate.wait();
        }
    }

private:
    std::shared_future<void> m_gate;
};

// Cancelled half way, the job leaves the previous file as it was and nothing beside it, at
// once, before its threads have ended.
TEST_F(StripPngTest, CancelLeavesThePreviousFileAndNothingElse) {
    const fs::path path = m_folder / "plain.png";
    std::ofstream(path) << "previous";
    const auto countEntries = [this] {
        return std::distance(fs::directory_iterator(m_folder), fs::directory_iterator());
    };
    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    std::vector<std::unique_ptr<CStripPainter>> painters;
    for (int i = 0; i < 2; ++i) {
        painters.push_back(std::make_unique<CGatePainter>(gate));
    }
    auto pSink = std::make_unique<CPngFileSink>();
    ASSERT_EQ(pSink->Open(ResolveOutputTarget(path.string()), 64, 64), "");
    CStripExportJob job(CStripPicture{64, 64, CPoint{0, 0}}, CStripPlan::For(64, 64, 2, 4),
                        std::move(painters), std::move(pSink));
    job.Start();
    EXPECT_FALSE(job.WaitFor(std::chrono::milliseconds(20)));
    job.Cancel();
    EXPECT_EQ(countEntries(), 1);
    std::ifstream file(path);
    std::string content;
    std::getline(file, content);
    EXPECT_EQ(content, "previous");
    EXPECT_FALSE(job.IsFinished());
    release.set_value();
    EXPECT_TRUE(job.WaitFor(std::chrono::seconds(60)));
    EXPECT_EQ(job.Result(), "cancelled");
    EXPECT_EQ(countEntries(), 1);
}

// The plan keeps every thread's surface within the budget at any width, with strips tall
// enough to be worth a walk of the curve.
TEST(StripPlanTest, SurfacesStayWithinTheBudget) {
    for (const int nSide : {1, 100, 4096, 16384, 65536, 131072}) {
        for (const int nThreads : {1, 2, 8, 64}) {
            const CStripPlan plan = CStripPlan::For(nSide, nSide, nThreads);
            EXPECT_LE(plan.SurfaceBytes(nSide), CStripPlan::kSurfaceBudget) << nSide;
            EXPECT_GE(plan.nThreads, 1);
            EXPECT_LE(plan.nThreads, nThreads);
            EXPECT_GE(plan.nStripRows, std::min(nSide, CDrawingPool::kMinBandRows));
            EXPECT_GE(std::int64_t(plan.nStrips) * plan.nStripRows, nSide);
            EXPECT_LT(std::int64_t(plan.nStrips - 1) * plan.nStripRows, nSide);
        }
    }
    EXPECT_EQ(CStripPlan::For(131072, 131072, 2).nThreads, 2);
}

} // namespace
