// SPDX-License-Identifier: MIT
// A stamp: pixels kept as offsets in a buffer from one pixel, for figures that come back at
// other places (wide strokes, small polygons, a curve's motif, a figure of segments), stored
// again in groups of four stores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A stamp's offsets are a whole number of groups of this many; the padding repeats its first
// offset: writing a pixel twice costs less than a loop that can end anywhere.
constexpr std::size_t StampGroup = 4;

// Rounds the stamp that begins at offsets[nStart] up to whole groups.
template <class Offset> void PadStamp(std::vector<Offset>& offsets, std::size_t nStart = 0) {
    if (offsets.size() == nStart) {
        return;
    }
    const Offset nFirst = offsets[nStart];
    while ((offsets.size() - nStart) % StampGroup != 0) {
        offsets.push_back(nFirst);
    }
}

// Stores pixel at p + each of the nCount (a multiple of StampGroup) offsets.
template <class Offset>
void StoreStamp(std::uint32_t* p, const Offset* pOffsets, std::size_t nCount, std::uint32_t pixel) {
    for (const Offset* pEnd = pOffsets + nCount; pOffsets != pEnd; pOffsets += StampGroup) {
        p[pOffsets[0]] = pixel;
        p[pOffsets[1]] = pixel;
        p[pOffsets[2]] = pixel;
        p[pOffsets[3]] = pixel;
    }
}
