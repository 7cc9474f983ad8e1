// SPDX-License-Identifier: MIT
// A picture's values by name, the way nimbrel-render's options, the benchmarks' cases and the
// tests' cases change a picture: "level", "frame", "grain", "param1", "param2", "param3",
// "fading", "code" (the fold code, its count in param1), "curve-colour", "first-colour",
// "second-colour" (decimal COLORREF or #RRGGBB), "seed", "detail" (the level a zoomed window
// draws where its detail follows the zoom, 0 for the record's), "pen" (the pens' scale, 1
// to kMaxPenScale) and "drawn" (the share of the curve drawn, a percentage such as 37.5). The
// record's members are named here once for all of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "views/PictureDescription.h"

using CPictureEdit = std::function<void(CPictureDescription&)>;

// The edit that sets the named value; none for a name it does not know, or a value that is
// not a whole number within the 32-bit range (the seed: 64-bit), a colour, or a fold code of
// up to 16 characters of 0 and 1.
std::optional<CPictureEdit> PictureEdit(std::string_view name, std::string_view value);

// A picture from a line of words: the curve's name (nimbrel-render's), then name=value edits,
// as "koch level=6 frame=6 grain=2"; framed as a whole window of nWidth x nHeight, seeded
// with nSeed. None, with *pstrError set when given, for a line it cannot read.
std::optional<CPictureDescription> DescribePicture(std::string_view text, int nWidth, int nHeight,
                                                   std::int64_t nSeed,
                                                   std::string* pstrError = nullptr);

// Whether name is one of the values above.
bool IsPictureValue(std::string_view name);

// Exactly an optional '-' and decimal digits within [nMin, nMax]: no spaces, no '+'.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t nMin,
                                             std::int64_t nMax);
// A drawn share as a percentage from 0 to 100 with at most two decimals, a '%' after it or
// not ("37.5", "100%"), in hundredths of a percent.
std::optional<int> ParseDrawn(std::string_view text);
// The drawn share as a recipe writes it, the fewest decimals that keep it: "37.5%".
std::string FormatDrawn(int nDrawn);
// A COLORREF in decimal (0x00BBGGRR) or as #RRGGBB.
std::optional<COLORREF> ParseColour(std::string_view text);
