// SPDX-License-Identifier: MIT
// The painters of a described picture: each thread draws its own view of the description,
// laid out alike and seeded alike, so that every strip is a crop of one and the same picture
// (a random picture included: one seed for all its strips).
#pragma once

#include <memory>
#include <vector>

#include "picture/StripPainter.h"
#include "picture/StripExportJob.h"
#include "views/PictureDescription.h"

// The part of the drawing the description's picture is.
CStripPicture StripPictureOf(const CPictureDescription& picture);

// nCount painters of the picture, its clock read once when the description names no seed.
std::vector<std::unique_ptr<CStripPainter>> MakePicturePainters(const CPictureDescription& picture,
                                                                int nCount);
