// SPDX-License-Identifier: MIT
// The gallery's presets that come with the program: named records, at least three for every
// curve, each a recipe without a picture of its own (its name, curve and settings string; the
// own curve's, its grammar too: every one of the shipped grammars).
#pragma once

#include <vector>

#include "explore/Recipe.h"

// Every shipped preset, in catalog order of their curves.
std::vector<CRecipe> ShippedPresets();
