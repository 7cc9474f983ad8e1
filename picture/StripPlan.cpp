// SPDX-License-Identifier: MIT
#include "picture/StripPlan.h"

#include <algorithm>

#include "platform/gdi/RasterDC.h"

namespace {

std::size_t RowBytes(int nWidth) {
    return std::size_t(CRasterDC::PaddedStride(nWidth)) * sizeof(std::uint32_t);
}

} // namespace

CStripPlan CStripPlan::For(int nWidth, int nHeight, int nThreads, int nStripRows) {
    CStripPlan plan;
    plan.nThreads = std::max(1, nThreads);
    const std::size_t nRowBytes = RowBytes(std::max(1, nWidth));
    const int nBudgetRows = int(std::min<std::size_t>(kSurfaceBudget / nRowBytes, 1 << 20));
    if (nStripRows > 0) {
        plan.nStripRows = std::min(nStripRows, nHeight);
    } else {
        // Each thread gets a few strips, so that one slow strip does not hold the others.
        const int nPerThread = std::max(1, nHeight / (4 * plan.nThreads));
        plan.nStripRows = std::min(std::clamp(nPerThread, kMinStripRows, kMaxStripRows), nHeight);
        // Every thread's surface within the budget: thinner strips, down to the least height
        // worth a walk of the curve, then fewer threads.
        if (std::int64_t(plan.nStripRows) * plan.nThreads > nBudgetRows) {
            plan.nStripRows =
                std::max(std::min(kMinStripRows, nHeight), nBudgetRows / plan.nThreads);
        }
        plan.nStripRows = std::min(plan.nStripRows, std::max(1, nBudgetRows));
    }
    plan.nStripRows = std::max(1, plan.nStripRows);
    // The budget holds every thread's surface: fewer threads rather than thinner strips.
    plan.nThreads = std::clamp(nBudgetRows / plan.nStripRows, 1, plan.nThreads);
    plan.nStrips = (nHeight + plan.nStripRows - 1) / plan.nStripRows;
    plan.nThreads = std::min(plan.nThreads, std::max(1, plan.nStrips));
    return plan;
}

std::size_t CStripPlan::SurfaceBytes(int nWidth) const {
    return std::size_t(nThreads) * std::size_t(nStripRows) * RowBytes(nWidth);
}
