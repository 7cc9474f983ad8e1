// SPDX-License-Identifier: MIT
// Skipping what a surface cannot show: a zoomed picture is drawn for a window many times
// larger than the one that shows it, and the recursion of the deep curves would otherwise
// walk every part of it. A part is skipped only when none of its pixels can reach the
// surface, so the pixels stay exactly the same.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/gdi/GdiTypes.h"

// Whether a figure that stays within nReach pixels of the box of (x1, y1) and (x2, y2) can
// leave a pixel inside rcClip.
inline bool MayShow(const CRect& rcClip, int x1, int y1, int x2, int y2, std::int64_t nReach) {
    return std::int64_t(std::max(x1, x2)) + nReach >= rcClip.left &&
           std::int64_t(std::min(x1, x2)) - nReach < rcClip.right &&
           std::int64_t(std::max(y1, y2)) + nReach >= rcClip.top &&
           std::int64_t(std::min(y1, y2)) - nReach < rcClip.bottom;
}

// How far the recursion on a segment strays from it, at most: each level's motif reaches out
// a fraction of the segment (a third at most for these curves, adding up to a half), and
// each truncated division can move a point by a pixel more; the segment's |dx| + |dy|
// bounds its length, and a generous allowance covers the truncations.
inline std::int64_t SegmentRecursionReach(int x1, int y1, int x2, int y2) {
    return std::abs(std::int64_t(x2) - x1) + std::abs(std::int64_t(y2) - y1) + 64;
}
