// SPDX-License-Identifier: MIT
// nimbrel-render --join -o POSTER.png TILE.png...: the tiles of one picture, made with --tile,
// joined into the whole picture a strip of rows at a time. Every tile must carry the recipe
// of a part of the same picture (the same curve, record, drawing and seed; only the size and
// origin differ) and together they must cover the picture once, else nothing is written. The
// poster carries the whole picture's recipe and is the picture drawn whole, byte for byte.
#pragma once

#include "tools/render/RenderOptions.h"

// The exit status: 0 written, 2 with one line on standard error.
int JoinTiles(const CRenderOptions& options);
