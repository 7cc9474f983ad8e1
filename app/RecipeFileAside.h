// SPDX-License-Identifier: MIT
// A recipe file read on a thread of its own for Open and drop: a file on a share or a device
// that does not answer blocks that thread, never the windows, which keep painting while the
// read is awaited, within a bound.
#pragma once

#include <chrono>
#include <string>

#include "explore/Recipe.h"

// How long the window waits for a file before it gives up on it.
inline constexpr std::chrono::seconds kRecipeReadLimit{10};

// The recipe of the file (see explore/RecipeFile.h), or why there is none; a read that has not
// ended within kRecipeReadLimit is given up, and its thread ends whenever the read does.
CRecipeResult ReadRecipeFileAside(const std::string& strPath);
