// SPDX-License-Identifier: MIT
#include "picture/StripPlan.h"

#include <algorithm>

#include "platform/threads/DrawingPool.h"
#include "raster/RasterDC.h"

namespace {

std::size_t RowBytes(int nWidth) {
    return std::size_t(CRasterDC::PaddedStride(nWidth)) * sizeof(std::uint32_t);
}

} // namespace

CStripPlan CStripPlan::For(int nWidth, int nHeight, int nThreads, int nStripRows) {
    CStripPlan plan;
    const std::size_t nRowBytes = RowBytes(std::max(1, nWidth));
    const int nBudgetRows = int(std::min<std::size_t>(kSurfaceBudget / nRowBytes, 1 << 20));
    if (nStripRows > 0) {
        plan.nStripRows = std::min(nStripRows, nHeight);
    } else {
        // The height depends on the picture alone, so that any number of threads writes the
        // same file: about 16 strips, as tall as two threads' surfaces allow.
        plan.nStripRows =
            std::min(std::clamp(nHeight / 16, CDrawingPool::kMinBandRows, kMaxStripRows), nHeight);
        plan.nStripRows = std::min(plan.nStripRows, nBudgetRows / 2 - 1);
    }
    plan.nStripRows = std::max(1, plan.nStripRows);
    plan.nStrips = (nHeight + plan.nStripRows - 1) / plan.nStripRows;
    // Every thread's surface, one row taller than a strip, within the budget.
    plan.nThreads = std::clamp(nBudgetRows / (plan.nStripRows + 1), 1, std::max(1, nThreads));
    plan.nThreads = std::min(plan.nThreads, std::max(1, plan.nStrips));
    return plan;
}

std::size_t CStripPlan::SurfaceBytes(int nWidth) const {
    return std::size_t(nThreads) * std::size_t(nStripRows + 1) * RowBytes(nWidth);
}
