// SPDX-License-Identifier: MIT
// nimbrel-render's animations: --animation-template prints a ready animation of the picture
// the options describe; --animate FILE -o OUT draws the frames the animation FILE holds (a
// text file, or a PNG or APNG carrying one) on every core, the range or shard asked for, into
// a folder of PNG files or one APNG, WebP, GIF, MP4 or WebM file.
#pragma once

#include "tools/render/RenderOptions.h"

// The exit status: 0 done, 2 with one line on standard error.
int PrintAnimationTemplate(const CRenderOptions& options);
int RenderAnimation(const CRenderOptions& options);
