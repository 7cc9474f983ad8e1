// SPDX-License-Identifier: MIT
// The export of a described picture at any size: the job that draws it into a PNG, and an
// estimate of the file's size before it starts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "picture/StripExportJob.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/PngText.h"
#include "views/PictureDescription.h"

// The job that writes the picture to the target on up to nThreads threads, the texts (its
// recipe) beside it; not yet started. Null with the reason when the file cannot be begun.
std::unique_ptr<CStripExportJob> MakePngExport(const CPictureDescription& picture,
                                               const std::vector<CPngText>& texts,
                                               const COutputTarget& target, int nThreads,
                                               std::string* pError);

// About how many bytes the PNG will take: the least deflate makes of the rows at the full size
// (a poster is mostly rows of one colour or the row above again), and what the curve and the
// bands add to that at two small scales, its growth between them carried on to the full size.
// Exact for a picture no larger than the samples; within half as much again either way for the
// curves at poster sizes (tests/picture/ViewExportTest).
std::uint64_t EstimatePngBytes(const CPictureDescription& picture);
