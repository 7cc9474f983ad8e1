// SPDX-License-Identifier: MIT
// The grammars that come with Nimbrel, each an entry of the ".l" format written for this
// program: the classic curves (Koch, Hilbert, Peano, the dragons, Gosper, Moore, Levy,
// Sierpinski, a Penrose tiling), plants with branches, and a tree of free angles. The gallery's
// own curves are drawn from them, and the tests and the fuzz target start from them.
#pragma once

#include <span>
#include <string_view>

struct CShippedGrammar {
    const char* pszName; // the entry's name
    const char* pszText; // the whole entry, from its name to its closing brace
};

std::span<const CShippedGrammar> ShippedGrammars();
// The text of the shipped entry of that name; empty when there is none.
std::string_view ShippedGrammar(std::string_view name);
