// SPDX-License-Identifier: MIT
// Counts of an expansion's segments and symbols, exact in 128 bits and held at the largest
// value beyond it: a rule that doubles its string reaches 2^128 at level 128, and every level
// of a grammar is counted before anything of it is drawn.
#pragma once

#include <string>

using CLSystemCount = unsigned __int128;

inline constexpr CLSystemCount kSaturatedCount = ~CLSystemCount(0);

inline CLSystemCount SaturatingAdd(CLSystemCount a, CLSystemCount b) {
    const CLSystemCount sum = a + b;
    return sum < a ? kSaturatedCount : sum;
}

// What a string becomes at a level.
struct CLSystemCounts {
    CLSystemCount nSegments = 0; // drawn steps (F, D)
    CLSystemCount nMoves = 0;    // every step (F, D, G, M)
    CLSystemCount nSymbols = 0;  // every symbol the turtle reads: the work of a walk

    void Add(const CLSystemCounts& other) {
        nSegments = SaturatingAdd(nSegments, other.nSegments);
        nMoves = SaturatingAdd(nMoves, other.nMoves);
        nSymbols = SaturatingAdd(nSymbols, other.nSymbols);
    }
};

// In decimal with a comma between thousands ("16,777,216"); the saturated count as "more
// than 340,282,366,920,938,463,463,374,607,431,768,211,454".
std::string FormatLSystemCount(CLSystemCount nCount);
