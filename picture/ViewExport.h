// SPDX-License-Identifier: MIT
// An export of a view's picture at any size: the job that draws it into a PNG, and an estimate
// of the file's size before it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picture/StripExportJob.h"
#include "picture/ViewPainter.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/PngText.h"

// What is drawn: the record of a view, laid out for a window of rcLayout, and of that
// drawing the part the picture names (its size, and the drawing's point on its top left).
struct CViewExportRequest {
    const CNimbrelBaseView* pRecord = nullptr;
    CViewFactory pfnCreate = nullptr;
    CRect rcLayout;
    CStripPicture picture;
    std::int64_t nSeed = 0; // the clock of random pictures, one for every strip
    // What the PNG carries beside the picture (its recipe).
    std::vector<CPngText> texts;
};

// The job that writes the request's picture to the target on up to nThreads threads, not yet
// started; null with the reason when the file cannot be begun.
std::unique_ptr<CStripExportJob> MakePngExport(const CViewExportRequest& request,
                                               const COutputTarget& target, int nThreads,
                                               std::string* pError);

// About how many bytes the PNG will take: the request compressed at two small scales, and the
// growth between them carried on to the full size (lines grow with the side, areas with its
// square). Exact for a picture no larger than the samples.
std::uint64_t EstimatePngBytes(const CViewExportRequest& request);
