// SPDX-License-Identifier: MIT
// A ".l" file read for its entries: at most kMaxLSystemFileBytes of a regular file, so that a
// device or a huge file never fills the memory; and an entry chosen by name, with the first
// error of its own lines when it has one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lsystem/LSystemGrammar.h"

struct CLSystemText {
    std::optional<std::string> text;
    std::string strError; // when there is none: why, in a sentence
};

CLSystemText ReadLSystemText(const std::string& strPath);

struct CLSystemChoice {
    const CLSystemEntry* pEntry = nullptr; // the entry to draw, valid
    std::string strError;                  // when there is none: why, in a sentence
};

// The entry of that name (any case), or the file's first entry when the name is empty.
CLSystemChoice ChooseLSystemEntry(const CLSystemFile& file, std::string_view name);

// The first error within the entry's own lines; none when it has none.
const CLSystemError* FirstErrorOf(const CLSystemFile& file, const CLSystemEntry& entry);
