// SPDX-License-Identifier: MIT
// A recording that runs out of memory part way never throws: it drops what it holds, answers
// an empty clip box so that the curve stops early, and says so. No curve's guard can then
// record again while a failure unwinds (a second failure would end the program).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "fractals/CatalogCurve.h"
#include "fractals/FractalCatalog.h"

namespace {

// While set, every allocation of this size or more fails, as when memory runs out.
std::atomic<std::size_t> g_nFailFrom{0};

class DrawingFailureTest : public ::testing::TestWithParam<int> {};

} // namespace

// The program's allocation, replaced for this test: malloc and free, failing on demand.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t nBytes) {
    const std::size_t nFailFrom = g_nFailFrom.load();
    if (nFailFrom != 0 && nBytes >= nFailFrom) {
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(nBytes != 0 ? nBytes : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t /*nBytes*/) noexcept {
    std::free(p);
}

// The forms that do not throw allocate from the same place, as the library's would: memory
// they give is handed back by the delete above (the sorts' buffers are).
void* operator new(std::size_t nBytes, const std::nothrow_t& /*tag*/) noexcept {
    try {
        return ::operator new(nBytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
    std::free(p);
}

TEST_P(DrawingFailureTest, ARecordingOutOfMemoryStopsTheCurveWithoutThrowing) {
    const CFractalInfo& info = FractalCatalog()[std::size_t(GetParam())];
    const std::unique_ptr<CNimbrelBaseView> pView =
        MakeCatalogCurve(info.pszRenderName, CRecordSetup{.nLevel = 6});
    CRecordingDC dc(400, 300);
    CRect rcBackground{0, 0, 400, 300};
    CRect rcDraw{20, 20, 380, 280};
    // As a paint asks first: the own curve reads its grammar there.
    pView->DeepestShownLevel(rcDraw);
    // The calls' list fails to grow past 64 calls.
    g_nFailFrom = 64 * sizeof(CDrawCall) + 1;
    bool bThrew = false;
    try {
        pView->DrawFractal(&dc, &rcBackground, &rcDraw);
    } catch (...) {
        bThrew = true;
    }
    g_nFailFrom = 0;
    EXPECT_FALSE(bThrew) << info.pszRenderName;
    EXPECT_TRUE(dc.OutOfMemory()) << info.pszRenderName;
    EXPECT_TRUE(dc.Overflowed()) << info.pszRenderName;
    EXPECT_TRUE(dc.Calls().empty()) << info.pszRenderName;
    EXPECT_TRUE(dc.GetClipBox().IsRectEmpty()) << info.pszRenderName;
}

INSTANTIATE_TEST_SUITE_P(EveryCurve, DrawingFailureTest, ::testing::Range(0, int(kFractalCount)),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Curve" + std::to_string(info.param);
                         });
