// SPDX-License-Identifier: MIT
// A picture's recipe: its curve and that curve's settings string, and how the picture was
// framed (its size, the drawing rectangles when they are not those of a window of that
// size, the origin of a zoomed window's part, the clock that seeded its random parts). Its
// text form travels with the picture: in a PNG's iTXt chunk, an SVG's metadata, beside the
// image on the clipboard, in a text file; a preset of the gallery is one with a name:
//
//   Nimbrel recipe
//   curve: koch
//   settings: 5,1,1,289,0,3,65535,14803425,15780518,2
//   size: 800x600
//
// It is read with the settings string's own scan and within the store's limits, never
// trusted beyond them: what a recipe can set is what a stored settings string can.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/GdiTypes.h"
#include "views/ParameterRecord.h"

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

struct CRecipe {
    int nPosition = 0;       // the curve's catalog position
    std::string strSettings; // its settings string, without the line feed
    CParameterRecord record; // what the settings string gives the curve
    std::string strName;     // a preset's name; empty for a picture
    // The picture's size in pixels; 0 by 0 when the recipe names none.
    int nWidth = 0;
    int nHeight = 0;
    // Where the background and the curve are drawn when not where a window of the picture's
    // size puts them (a zoomed or scrolled window, the renderer's --draw).
    std::optional<CRect> rcBackground;
    std::optional<CRect> rcDraw;
    // The picture's top left in the drawing (the shown part of a zoomed window).
    std::optional<CPoint> ptOrigin;
    // The clock, in seconds, that seeded the picture's random parts.
    std::optional<std::int64_t> nSeed;

    bool operator==(const CRecipe&) const = default;
};

// The recipe of a view's record, nothing of a picture: its settings string, and the record
// that string gives back.
CRecipe RecipeOfView(int nPosition, const CNimbrelBaseView& view);
// Gives the recipe the picture's size, and the drawing rectangles and the origin where they
// are not those of a whole window of that size: what it takes to draw the picture again.
void FramePicture(CRecipe& recipe, const CNimbrelBaseView& view, int nWidth, int nHeight,
                  CPoint ptOrigin);
// Whether the record's picture depends on the clock its random parts are seeded from (the
// snowflake's random orientation, the point clouds): only then does a recipe name its seed.
// Found by drawing a small picture of it with two clocks.
bool DrawsWithTheClock(int nPosition, const CParameterRecord& record);
// The recipe text a picture carries: the view's record, framed as the nWidth x nHeight
// picture at ptOrigin of the view's drawing as laid out, with the seed when the picture
// depends on the clock. The window, the Export dialog and the renderer all write this.
std::string RecipeTextOfPicture(int nPosition, const CNimbrelBaseView& view, int nWidth,
                                int nHeight, CPoint ptOrigin, std::optional<std::int64_t> nSeed);
// The text form: the first line, then one "key: value" line a field, each ending in a line
// feed, in the order name, curve, settings, size, background, draw, origin, seed.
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
