// SPDX-License-Identifier: MIT
#include "tools/render/PngRender.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <unistd.h>

#include "explore/Recipe.h"
#include "picture/PngFileSink.h"
#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "tools/render/RenderRecipe.h"

namespace {

using CClock = std::chrono::steady_clock;

// The part of the picture that is written: all of it, or the tile asked for, which is the
// picture of the tile's part of the same drawing.
CPictureDescription PartOf(const CPictureDescription& whole, const CRenderOptions& options) {
    if (!options.tile) {
        return whole;
    }
    const CRenderOptions::CTile& tile = *options.tile;
    const auto edge = [](int nSize, int nIndex, int nCount) {
        return int(std::int64_t(nSize) * nIndex / nCount);
    };
    const int left = edge(whole.nWidth, tile.nColumn, tile.nColumns);
    const int top = edge(whole.nHeight, tile.nRow, tile.nRows);
    CPictureDescription part = whole;
    part.nWidth = edge(whole.nWidth, tile.nColumn + 1, tile.nColumns) - left;
    part.nHeight = edge(whole.nHeight, tile.nRow + 1, tile.nRows) - top;
    part.ptOrigin = CPoint{whole.ptOrigin.x + left, whole.ptOrigin.y + top};
    return part;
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
              const CPictureDescription& whole) {
    const CPictureDescription picture = PartOf(whole, options);
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight,
                                            options.nThreads > 0 ? options.nThreads : nCores);
    // The file is opened before anything is drawn: a name that cannot be written costs nothing.
    auto pSink = std::make_unique<CPngFileSink>();
    const CPngText recipe{kRecipeKeyword, PictureRecipeText(picture)};
    if (const std::string strError =
            pSink->Open(target, picture.nWidth, picture.nHeight, kPictureCompression, {&recipe, 1});
        !strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    CStripExportJob job(StripPictureOf(picture), plan, MakePicturePainters(picture, plan.nThreads),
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
