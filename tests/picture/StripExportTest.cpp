// SPDX-License-Identifier: MIT
// A picture drawn in strips, on one thread or several, is byte for byte the picture drawn in
// one buffer: every curve, strip heights that cut one-pixel lines and wide pens, filled
// polygons, the background's bands and rings, random pictures, random records; and a PNG of
// the strips reads back as that picture, or leaves nothing when cancelled.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <string>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "picture/PngFileSink.h"
#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "platform/gdi/PngFile.h"
#include "platform/ui/PictureHost.h"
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

// A record: the curve and the members that differ from its defaults (-1 keeps one).
struct CRecord {
    const char* pszCurve;
    int nLevel = -1, nFrame = -1, nGrain = -1, nParam1 = -1, nParam2 = -1, nParam3 = -1;
    int nFading = -1;
};

// The view of a record laid out for a window of w x h, its clock fixed.
struct CLaidOutView {
    const CFractalInfo* pInfo;
    std::unique_ptr<CNimbrelBaseView> pView;
    std::unique_ptr<CPictureHost> pHost;
};

CLaidOutView LayOut(const CRecord& record, int nWidth, int nHeight) {
    CLaidOutView laid{FindFractal(record.pszCurve), nullptr, nullptr};
    laid.pView = laid.pInfo->pfnCreate();
    CNimbrelBaseView& view = *laid.pView;
    laid.pHost =
        std::make_unique<CPictureHost>(view, CRect{0, 0, nWidth, nHeight}, kPictureHosting);
    view.OnInitialUpdate();
    const auto set = [](int& nMember, int nValue) {
        if (nValue >= 0) {
            nMember = nValue;
        }
    };
    set(view.m_nLevel, record.nLevel);
    set(view.m_nFrame, record.nFrame);
    set(view.m_nGrain, record.nGrain);
    set(view.m_nParam1, record.nParam1);
    set(view.m_nParam2, record.nParam2);
    set(view.m_nParam3, record.nParam3);
    set(view.m_Background.m_nFading, record.nFading);
    view.SetClock([] { return std::int64_t(1234567); });
    view.OnSize(CRect{0, 0, nWidth, nHeight});
    return laid;
}

// Empty when the strips' picture is the one buffer's crop, else the first differing pixel.
std::string CompareStrips(const CRecord& record, int nWidth, int nHeight, CPoint ptOrigin,
                          int nPictureWidth, int nPictureHeight, int nStripRows, int nThreads) {
    CLaidOutView laid = LayOut(record, nWidth, nHeight);
    CRasterDC whole(nWidth, nHeight);
    PaintHostedView(*laid.pView, whole);

    auto pSink = std::make_unique<CMemorySink>(nPictureWidth);
    CMemorySink& sink = *pSink;
    const CStripPlan plan = CStripPlan::For(nPictureWidth, nPictureHeight, nThreads, nStripRows);
    CStripExportJob job(CStripPicture{nPictureWidth, nPictureHeight, ptOrigin}, plan,
                        MakeViewPainters(*laid.pView, laid.pInfo->pfnCreate, 1234567, nThreads),
                        std::move(pSink));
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

const CRecord kRecords[] = {
    {"koch"},
    {"koch", 6, 6, 2, 1, 1000},
    {"koch", 5, 3, 1, 2}, // random orientation: one seed for every strip
    {"mandelbrot", 6},
    {"mandelbrot", 5, 4, 1},
    {"hilbert", 6},
    {"cesaro", 6}, // a pen six pixels wide
    {"cesaro", 9, -1, -1, -1, -1, -1, 1},
    {"minkowski", 4, 4},
    {"sierpinski", 6, -1, 1},
    {"sierpinski-objects", 5},
    {"sierpinski-objects", 5, 4, 1},            // the carpet, filled
    {"sierpinski-objects", 4, 6, 1},            // hexagons, filled
    {"sierpinski-objects", 5, 3, -1, 1, 20000}, // a point cloud in random colours
    {"peano", 3, -1, 1},
    {"square", 6, -1, 1},
    {"heighway"},
    {"heighway", -1, -1, -1, -1, -1, -1, 6}, // rings
    {"hilbert", 4, -1, -1, -1, -1, -1, 2},   // bands from the bottom
    {"square", 4, -1, -1, -1, -1, -1, 4},    // bands from the right
};

class StripExportTest : public testing::TestWithParam<CRecord> {};

// Strips one row high, of prime heights that fall anywhere in the lines, and taller; one
// thread and three.
TEST_P(StripExportTest, StripsJoinIntoTheOneBufferPicture) {
    const CRecord& record = GetParam();
    for (const auto& [nStripRows, nThreads] :
         {std::pair(1, 1), std::pair(7, 3), std::pair(13, 1), std::pair(64, 3)}) {
        EXPECT_EQ(CompareStrips(record, 211, 163, CPoint{0, 0}, 211, 163, nStripRows, nThreads), "")
            << record.pszCurve << " strips of " << nStripRows << " rows on " << nThreads
            << " threads";
    }
}

// A tile of a larger picture (a zoomed window's crop, or one of the renderer's tiles) is the
// same crop of the one buffer.
TEST_P(StripExportTest, ATileIsTheCropOfTheWholePicture) {
    const CRecord& record = GetParam();
    EXPECT_EQ(CompareStrips(record, 300, 260, CPoint{97, 61}, 150, 120, 11, 2), "")
        << record.pszCurve;
}

INSTANTIATE_TEST_SUITE_P(Records, StripExportTest, testing::ValuesIn(kRecords));

// Records drawn from a seeded generator: any curve, level, start figure, grain, fading and
// colours, so that the joins meet pictures nobody chose.
TEST(StripExportRandomTest, RandomRecordsJoin) {
    std::mt19937 random(20261213);
    const auto pick = [&random](int nLow, int nHigh) {
        return std::uniform_int_distribution<int>(nLow, nHigh)(random);
    };
    for (int i = 0; i < 24; ++i) {
        const CFractalInfo& info = FractalCatalog()[std::size_t(pick(0, kFractalCount - 1))];
        CRecord record{info.pszRenderName, pick(1, 5), pick(2, 6), pick(0, 2)};
        record.nFading = pick(0, 6);
        const int nWidth = pick(40, 260), nHeight = pick(40, 260);
        EXPECT_EQ(CompareStrips(record, nWidth, nHeight, CPoint{0, 0}, nWidth, nHeight, pick(1, 40),
                                pick(1, 3)),
                  "")
            << "record " << i << ": " << record.pszCurve << " level " << record.nLevel << " frame "
            << record.nFrame << " grain " << record.nGrain << " fading " << record.nFading << " at "
            << nWidth << " x " << nHeight;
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

    std::unique_ptr<CStripExportJob> MakeJob(const CLaidOutView& laid, int nWidth, int nHeight,
                                             int nStripRows, const fs::path& path) {
        auto pSink = std::make_unique<CPngFileSink>();
        EXPECT_EQ(pSink->Open(ResolveOutputTarget(path.string()), nWidth, nHeight), "");
        return std::make_unique<CStripExportJob>(
            CStripPicture{nWidth, nHeight, CPoint{0, 0}},
            CStripPlan::For(nWidth, nHeight, 2, nStripRows),
            MakeViewPainters(*laid.pView, laid.pInfo->pfnCreate, 1234567, 2), std::move(pSink));
    }

    fs::path m_folder;
};

TEST_F(StripPngTest, PngOfStripsReadsBackAsTheOneBufferPicture) {
    const CLaidOutView laid = LayOut(CRecord{"cesaro", 5}, 257, 190);
    CRasterDC whole(257, 190);
    PaintHostedView(*laid.pView, whole);
    const fs::path path = m_folder / "cesaro.png";
    std::unique_ptr<CStripExportJob> pJob = MakeJob(laid, 257, 190, 17, path);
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
            EXPECT_GE(plan.nStripRows, std::min(nSide, CStripPlan::kMinStripRows));
            EXPECT_GE(std::int64_t(plan.nStrips) * plan.nStripRows, nSide);
            EXPECT_LT(std::int64_t(plan.nStrips - 1) * plan.nStripRows, nSide);
        }
    }
    EXPECT_EQ(CStripPlan::For(131072, 131072, 2).nThreads, 2);
}

} // namespace
