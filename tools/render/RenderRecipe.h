// SPDX-License-Identifier: MIT
// nimbrel-render's recipes: --recipe FILE takes a picture's curve, record, size and framing
// from the recipe a PNG, an SVG or a text file carries, and every PNG and SVG the renderer
// writes carries the recipe of what it drew.
#pragma once

#include <string>

#include "tools/render/RenderOptions.h"

// Reads the recipe of options.strRecipePath into the options the command line left open:
// the curve, the size, the drawing rectangles, the origin, and each record member and the
// seed unless given. Empty on success, else what is wrong, in one line.
std::string TakeRecipe(CRenderOptions& options);
