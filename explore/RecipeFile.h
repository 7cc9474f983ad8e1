// SPDX-License-Identifier: MIT
// The recipe a file carries: a PNG picture's iTXt chunk, an SVG picture's metadata, or a
// text file's text, told apart by what the file holds, not by its name. Every way a file can
// fail (no recipe, damage, a recipe that cannot be used, a folder, a FIFO or a device) is a
// sentence for the user.
#pragma once

#include <string>

#include "explore/Recipe.h"

CRecipeResult ReadRecipeFile(const std::string& strPath);
