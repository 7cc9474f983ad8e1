// SPDX-License-Identifier: MIT
// nimbrel-render's vector picture: the described picture as SVG or PDF at --size pixels or on a
// sheet of paper, and its plotting figures.
#pragma once

#include "views/PictureDescription.h"
#include "platform/fs/OutputTarget.h"
#include "tools/render/RenderOptions.h"

// The exit status: 0 written (and the figures printed with --plot-report), 2 with one line on
// standard error. target is unused without --vector.
int RenderVector(const CRenderOptions& options, const COutputTarget& target,
                 const CPictureDescription& picture);
