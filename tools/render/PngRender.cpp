// SPDX-License-Identifier: MIT
#include "tools/render/PngRender.h"

#include <cstdio>
#include <thread>

#include <unistd.h>

#include "explore/Recipe.h"
#include "picture/PngFileSink.h"
#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "tools/render/ProgressLine.h"
#include "tools/render/RenderRecipe.h"

namespace {

// The part of the picture that is written: all of it, or the tile asked for, which is the
// picture of the tile's part of the same drawing.
CPictureDescription PartOf(const CPictureDescription& whole, const CRenderOptions& options) {
    // Without --tile the described picture is returned as it is, so a plain render and its recipe
    // use the whole size and origin.
    if (!options.tile) {
        return whole;
    }
    const CRenderOptions::CTile& tile = *options.tile;
    // Computes the k-th cut of a side split into nCount parts in 64 bits, so nSize * nIndex cannot
    // overflow an int. For example, a width of 1000 in 3 columns gives edges 0, 333, 666 and 1000,
    // so the tiles are 333, 333 and 334 pixels wide. Each tile's right edge is the next tile's
    // left edge, so the tiles meet without gap or overlap.
    const auto edge = [](int nSize, int nIndex, int nCount) {
        return int(std::int64_t(nSize) * nIndex / nCount);
    };
    const int left = edge(whole.nWidth, tile.nColumn, tile.nColumns);
    const int top = edge(whole.nHeight, tile.nRow, tile.nRows);
    // The part is a copy of the whole, with the same record, seed and layout. Only the size
    // changes, and the origin moves by the tile's top-left corner, so the part sits at its place
    // in the whole picture's frame.
    CPictureDescription part = whole;
    part.nWidth = edge(whole.nWidth, tile.nColumn + 1, tile.nColumns) - left;
    part.nHeight = edge(whole.nHeight, tile.nRow + 1, tile.nRows) - top;
    part.ptOrigin = CPoint{whole.ptOrigin.x + left, whole.ptOrigin.y + top};
    return part;
}

} // namespace

int RenderPng(const CRenderOptions& options, const COutputTarget& target,
              const CPictureDescription& whole) {
    const CPictureDescription picture = PartOf(whole, options);
    // hardware_concurrency may report 0 when it cannot tell; the max keeps at least one thread.
    const int nCores = int(std::max(1u, std::thread::hardware_concurrency()));
    const CStripPlan plan = CStripPlan::For(picture.nWidth, picture.nHeight,
                                            options.nThreads > 0 ? options.nThreads : nCores);
    // The file is opened before anything is drawn: a name that cannot be written costs nothing.
    auto pSink = std::make_unique<CPngFileSink>();
    // The recipe written into the PNG is the part's own, so each tile records its size and origin
    // next to the shared curve, record and seed.
    const CPngText recipe{kRecipeKeyword, PictureRecipeText(picture)};
    if (const std::string strError =
            pSink->Open(target, picture.nWidth, picture.nHeight, kPictureCompression, {&recipe, 1});
        !strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    // The sink is moved into the job here; from this line pSink is empty, and the job alone writes
    // the file.
    CStripExportJob job(StripPictureOf(picture), plan, MakePicturePainters(picture, plan.nThreads),
                        std::move(pSink));
    // Progress shows with --progress, or on its own when standard error is a terminal.
    CProgressLine progress(options.bProgress || isatty(STDERR_FILENO) != 0, "strips");
    job.Start();
    // Polls every 250 ms while the strips are drawn; Show prints only when the whole percent
    // changes, so most polls print nothing.
    while (!job.WaitFor(std::chrono::milliseconds(250))) {
        progress.Show(job.StripsWritten(), plan.nStrips);
    }
    // One last Show after the job is done reports the final count, which the last poll may have
    // missed.
    progress.Show(job.StripsWritten(), plan.nStrips);
    progress.End();
    // The job's error is printed after End, so on a terminal it starts on a line of its own.
    if (const std::string strError = job.Result(); !strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    return 0;
}
