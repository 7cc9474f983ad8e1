// SPDX-License-Identifier: MIT
// nimbrel-render's picture: it starts from a description, the one the recipe of --recipe FILE
// carries (a PNG's, an SVG's or a text file's), or else the curve's defaults (its stored record
// with --stored) in a window of --size, drawn in --draw; the record options and --seed apply
// over it. Every PNG and SVG the renderer writes carries the recipe of what it drew.
#pragma once

#include <string>

#include "tools/render/RenderOptions.h"
#include "views/PictureDescription.h"

struct CRenderPicture {
    std::optional<CPictureDescription> picture;
    std::string strError; // when there is none: what is wrong, in one line
};

// The picture the options describe, its seed read now when nothing names one, so that every
// output of a run shows one picture.
CRenderPicture DescribeRenderPicture(const CRenderOptions& options);
