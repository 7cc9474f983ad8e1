// SPDX-License-Identifier: MIT
// The gallery's presets of the user's own, in the program's parameter key: "GalleryPresets"
// (REG_DWORD) says how many there are, "GalleryPreset1" ... (REG_SZ) hold each one's text.
// What the texts mean is the gallery's business; here they are kept and given back.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most presets kept; a larger stored count is read as this many.
inline constexpr std::size_t kMaxGalleryPresets = 100;

// The texts in their order. A missing or unreadable count gives none (the default); a text
// that is missing or cannot be read is left out, as the store's other values fall back to
// their defaults.
std::vector<std::string> ReadGalleryPresets();
// Keeps the texts (at most kMaxGalleryPresets), in one transaction of the store; values of
// presets beyond them are emptied. Answers the registry's error code, 0 on success.
long WriteGalleryPresets(const std::vector<std::string>& texts);
