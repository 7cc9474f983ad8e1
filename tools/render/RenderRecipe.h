// SPDX-License-Identifier: MIT
// nimbrel-render's recipes: --recipe FILE takes a picture's curve, record, size and framing
// from the recipe a PNG, an SVG or a text file carries, and every PNG and SVG the renderer
// writes carries the recipe of what it drew.
#pragma once

#include <cstdint>
#include <string>

#include "tools/render/RenderOptions.h"
#include "views/NimbrelBaseView.h"

// Reads the recipe of options.strRecipePath into the options the command line left open:
// the curve, the size, the drawing rectangles, the origin, and each record member and the
// seed unless given. Empty on success, else what is wrong, in one line.
std::string TakeRecipe(CRenderOptions& options);

// The recipe of the picture the view drew for the options; the seed when the drawing read
// the clock.
std::string RecipeOfPicture(const CRenderOptions& options, int nPosition,
                            const CNimbrelBaseView& view, std::optional<std::int64_t> nSeed);
