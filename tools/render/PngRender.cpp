// SPDX-License-Identifier: MIT
#include "tools/render/PngRender.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include <unistd.h>

#include "explore/Recipe.h"
#include "picture/PngFileSink.h"
#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "tools/render/RenderRecipe.h"

namespace {

using CClock = std::chrono::steady_clock;

// The part of the --size picture that is written: all of it, or the tile asked for.
CStripPicture PictureOf(const CRenderOptions& options) {
    // A recipe's picture may begin inside the drawing (the shown part of a zoomed window).
    const CPoint ptOrigin = options.ptOrigin.value_or(CPoint{});
    if (!options.tile) {
        return {options.nWidth, options.nHeight, ptOrigin};
    }
    const CRenderOptions::CTile& tile = *options.tile;
    const auto edge = [](int nSize, int nIndex, int nCount) {
        return int(std::int64_t(nSize) * nIndex / nCount);
    };
    const int left = edge(options.nWidth, tile.nColumn, tile.nColumns);
    const int top = edge(options.nHeight, tile.nRow, tile.nRows);
    return {edge(options.nWidth, tile.nColumn + 1, tile.nColumns) - left,
            edge(options.nHeight, tile.nRow + 1, tile.nRows) - top,
            CPoint{ptOrigin.x + left, ptOrigin.y + top}};
}

// One line that a terminal sees rewritten in place, or a line per percent elsewhere.
class CProgressLine {
public:
    explicit CProgressLine(bool bShown)
        : m_bShown(bShown)
        , m_bTerminal(isatty(STDERR_FILENO) != 0)
        , m_start(CClock::now()) {}

    void Show(int nDone, int nTotal) {
        const int nPercent = int(std::int64_t(nDone) * 100 / nTotal);
        if (!m_bShown || nPercent == m_nShownPercent) {
            return;
        }
        m_nShownPercent = nPercent;
        const double fElapsed = std::chrono::duration<double>(CClock::now() - m_start).count();
        char szLeft[48] = "";
        if (nDone > 0 && nDone < nTotal) {
            std::snprintf(szLeft, sizeof szLeft, ", about %.0f s left",
                          fElapsed * (nTotal - nDone) / nDone);
        }
        std::fprintf(stderr, "%snimbrel-render: %3d%%, %d of %d strips%s%s",
                     m_bTerminal ? "\r" : "", nPercent, nDone, nTotal, szLeft,
                     m_bTerminal ? "\033[K" : "\n");
        std::fflush(stderr);
    }
    // Ends a line left open on a terminal.
    void End() {
        if (m_bShown && m_bTerminal && m_nShownPercent >= 0) {
            std::fputc('\n', stderr);
        }
    }

private:
    bool m_bShown;
    bool m_bTerminal;
    CClock::time_point m_start;
    int m_nShownPercent = -1;
};

} // namespace

int RenderPng(const CRenderOptions& options, const COutputTarget& target,
              const CNimbrelBaseView& view, const CFractalInfo& info) {
    const CStripPicture picture = PictureOf(options);
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight,
                                            options.nThreads > 0 ? options.nThreads : nCores);
    // The file is opened before anything is drawn: a name that cannot be written costs nothing.
    auto pSink = std::make_unique<CPngFileSink>();
    const CPngText recipe{kRecipeKeyword,
                          RecipeTextOfPicture(info.nPosition, view, picture.nWidth, picture.nHeight,
                                              picture.ptOrigin, options.nSeed)};
    if (const std::string strError =
            pSink->Open(target, picture.nWidth, picture.nHeight, kPictureCompression, {&recipe, 1});
        !strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    const std::int64_t nSeed = options.nSeed ? *options.nSeed : std::int64_t(std::time(nullptr));
    CStripExportJob job(picture, plan, MakeViewPainters(view, info.pfnCreate, nSeed, plan.nThreads),
                        std::move(pSink));
    CProgressLine progress(options.bProgress || isatty(STDERR_FILENO) != 0);
    job.Start();
    while (!job.WaitFor(std::chrono::milliseconds(250))) {
        progress.Show(job.StripsWritten(), plan.nStrips);
    }
    progress.Show(job.StripsWritten(), plan.nStrips);
    progress.End();
    if (const std::string strError = job.Result(); !strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    return 0;
}
