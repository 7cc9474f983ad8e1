// SPDX-License-Identifier: MIT
// A picture's recipe: the text form of a picture's description (its curve and that curve's
// settings string, and how the picture was framed: its size, the drawing rectangles when they
// are not those of a window of that size, the origin of a zoomed window's part, the level a
// zoomed window drew where its detail followed the zoom, the clock that seeded its random
// parts, the pens' scale of a picture drawn with wider lines than the window's, the share of
// the curve drawn of a picture drawn in part). It travels
// with the picture: in a PNG's iTXt chunk, an SVG's metadata,
// beside the image on the clipboard, in a text file; a preset of the gallery is one with a name:
//
//   Nimbrel recipe
//   curve: koch
//   settings: 5,1,1,289,0,3,65535,14803425,15780518,2
//   size: 800x600
//
// It is read with the settings string's own scan and within the store's limits, never
// trusted beyond them: what a recipe can set is what a stored settings string can. The own
// curve's recipe carries its grammar too, on one line ("grammar: Koch {\n  Angle 6\n...}", a
// line break as \n, a backslash as \\), read only when it has no error and within
// kMaxLSystemGrammarBytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/GdiTypes.h"
#include "views/PictureDescription.h"

// The recipe's first line, and the keyword of the PNG chunk that carries it.
inline constexpr const char* kRecipeKeyword = "Nimbrel recipe";
// The most bytes of recipe text looked at; a recipe is a few hundred.
inline constexpr std::size_t kMaxRecipeBytes = 64 * 1024;
// The longest settings string taken: the store reads no longer one (its 500-byte buffer
// holds the terminator too).
inline constexpr std::size_t kMaxRecipeSettings = 499;
// The longest preset name, in bytes of UTF-8.
inline constexpr std::size_t kMaxRecipeName = 80;
// A picture's side: 1 to this many pixels, the largest picture written (kMaxStreamSide).
inline constexpr int kMaxRecipeSide = 131072;
// The drawing rectangles and the origin stay this far from 0 in every coordinate.
inline constexpr int kMaxRecipeCoordinate = 1 << 24;
// The deepest detail a recipe names (a zoomed picture's level drawn instead of the record's);
// every curve's ceiling is below it, and a curve draws at most its own.
inline constexpr int kMaxRecipeDetail = 64;

struct CRecipe {
    // What the recipe draws: the curve, its record and, when it names a size, how the picture
    // is framed. Read from a text, the layout is a whole window of the picture's size and the
    // background and draw rectangles are those the text gives.
    CPictureDescription picture;
    std::string strName; // a preset's name; empty for a picture

    bool operator==(const CRecipe&) const = default;
};

// The settings string of a curve's record, without the line feed: a recipe's settings line.
std::string SettingsOfRecord(int nCurve, const CParameterRecord& record);
// The recipe of a picture as it is drawn: its record as its settings string gives it back, the
// background and draw rectangles only where they are not those of a whole window of the
// picture's size, the origin only when not at the drawing's top left, the detail only when the
// level drawn is not the record's, the seed only when the picture depends on the clock, and
// the pens' scale only when it is not the window's, the drawn share only when it is not the
// whole. A
// description without a picture gives a record's recipe.
CRecipe RecipeOfPicture(const CPictureDescription& picture);
// The recipe text a picture carries, formatted from the description that drew it: the window,
// Save, the clipboard, the Export dialog and the renderer all write this.
std::string PictureRecipeText(const CPictureDescription& picture);
// Whether the record's picture depends on the clock its random parts are seeded from (the
// snowflake's random orientation, the point clouds): only then does a recipe name its seed.
// Found by drawing a small picture of it with two clocks.
bool DrawsWithTheClock(int nCurve, const CParameterRecord& record);
// The text form: the first line, then one "key: value" line a field, each ending in a line
// feed, in the order name, curve, settings, grammar (the own curve's), size, background, draw,
// origin, detail, seed, pen, drawn.
std::string FormatRecipe(const CRecipe& recipe);

struct CRecipeResult {
    std::optional<CRecipe> recipe;
    // Why there is none: one or two sentences for the user.
    std::string strError;
};

// Finds the recipe in a text: from its first line ("Nimbrel recipe", on a line of its own,
// any case) on, a field a line, keys in any case, spaces around keys and values ignored, to
// the first empty line or line without a colon. Fields it does not know are passed over.
CRecipeResult ParseRecipe(std::string_view text);
// Whether the text has a recipe's first line at all, to tell text that is no recipe from a
// recipe that cannot be used.
bool HoldsRecipe(std::string_view text);
