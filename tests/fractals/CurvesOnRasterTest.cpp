// SPDX-License-Identifier: MIT
// The curves on the raster surface where the surface's own tests stop: two threads drawing
// the same curves at once, and a drawing stopped by the surface's stop signal.
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fractals/FractalCatalog.h"
#include "platform/ui/ViewHost.h"
#include "raster/RasterDC.h"
#include "support/SamePixels.h"
#include "views/ClipCulling.h"

namespace {

constexpr COLORREF White = 0x00FFFFFF;

std::unique_ptr<CNimbrelBaseView> CurveOn(const char* pszCurve, const CRect& rcPicture) {
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(FindFractal(pszCurve)->nPosition);
    pView->ComputeDrawingRects(rcPicture);
    return pView;
}

// Each surface keeps its own wide shapes, motifs and polygon stamps and each thread's views
// their own figures: both hold what one surface drawing alone holds, also when their rows have
// another stride.
TEST(CurvesOnRasterTest, TwoThreadsDrawTheSameCurvesAlike) {
    const auto draw = [](CRasterDC& dc) {
        // Cesaro's motifs in wide pens, the snowflake's figures, the objects' small polygons.
        for (const char* pszCurve : {"cesaro", "koch", "sierpinski-objects"}) {
            std::unique_ptr<CNimbrelBaseView> pView =
                CreateFractalView(FindFractal(pszCurve)->nPosition);
            pView->SetClock([] { return std::int64_t(1); });
            pView->m_nLevel = 7;
            pView->m_nGrain = 1;
            pView->ComputeDrawingRects(CRect{0, 0, 300, 200});
            PaintHostedView(*pView, dc);
        }
    };
    CRasterDC alone(300, 200, White);
    draw(alone);
    std::vector<std::uint32_t> wider(std::size_t(301) * 200);
    CRasterDC first(300, 200, White), second(wider.data(), 300, 200, 301);
    std::thread firstThread([&] { draw(first); });
    std::thread secondThread([&] { draw(second); });
    firstThread.join();
    secondThread.join();
    EXPECT_TRUE(SamePixels(first, alone));
    EXPECT_TRUE(SamePixels(second, alone));
}

// A stopped surface's clip box is one that no part of a drawing may show in, wherever a part of
// a zoomed picture lies, however far its drawing reaches; a curve on it ends without drawing.
TEST(CurvesOnRasterTest, StoppedSurfaceEndsTheCurve) {
    std::atomic<bool> bStop{true};
    CRasterDC surface(40, 30, White);
    surface.SetStopSignal(&bStop);
    const CRect rcClip = surface.GetClipBox();
    for (const CPoint& pt : {CPoint{0, 0}, CPoint{-300000, 5}, CPoint{300000, 200000}}) {
        EXPECT_FALSE(MayShow(rcClip, pt.x, pt.y, pt.x, pt.y, 1 << 24)) << pt.x << ", " << pt.y;
    }
    PaintHostedView(*CurveOn("cesaro", CRect{0, 0, 40, 30}), surface);
    surface.SetStopSignal(nullptr);
    EXPECT_TRUE(SamePixels(surface, CRasterDC(40, 30, White)));
}

} // namespace
