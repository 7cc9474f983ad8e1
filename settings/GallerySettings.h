// SPDX-License-Identifier: MIT
// The gallery's presets of the user's own, in the program's parameter key: "GalleryPresets"
// (REG_DWORD) says how many rows there are, "GalleryPreset1" ... (REG_SZ) hold each one's
// text. Every change is written as that change alone, in one transaction that reads the rows
// as they are now: two programs on one store keep each other's presets, and a row that
// cannot be read (a newer version's, too long, damaged) stays as it is. A deleted preset
// leaves its row empty. What the texts mean is the gallery's business. A row holds up to
// kRegistryLongTextBuffer bytes, room for a recipe that carries a grammar.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The most rows kept; a larger stored count is read as this many.
inline constexpr std::size_t kMaxGalleryPresets = 100;

// A preset as stored: its row (0 for "GalleryPreset1") and its text.
struct CStoredPreset {
    std::size_t nRow = 0;
    std::string strText;

    friend bool operator==(const CStoredPreset&, const CStoredPreset&) = default;
};

// The rows that hold a readable text, in their order. The rows are those the count names and
// any found right after them, so that a count that is missing, damaged or too small hides
// nothing.
std::vector<CStoredPreset> ReadStoredGalleryPresets();
// Their texts alone.
std::vector<std::string> ReadGalleryPresets();

// Each answers the registry's error code, 0 on success. A change to a preset finds it by its
// text: at its row, or at another row should the store have been rewritten meanwhile; when no
// row holds that text any more (another program changed or deleted it), it changes nothing
// and sets *pbGone.
// Adds the text after the last row in use (or in the first empty row once every row is used);
// when all kMaxGalleryPresets rows hold presets, adds nothing and sets *pbFull.
long AddGalleryPreset(const std::string& strText, bool* pbFull);
long ReplaceGalleryPreset(const CStoredPreset& preset, const std::string& strText, bool* pbGone);
long RemoveGalleryPreset(const CStoredPreset& preset, bool* pbGone);
