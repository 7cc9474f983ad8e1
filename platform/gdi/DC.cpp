// SPDX-License-Identifier: MIT
#include "platform/gdi/DC.h"

#include <algorithm>
#include <array>
#include <cstdint>

void CDC::DrawFigure(CSegmentFigure& figure, int x, int y) {
    std::array<CPoint, 256> moved;
    // Drops an unpaired last end: 7 ends draw 3 segments.
    const std::size_t nEnds = figure.ends.size() & ~std::size_t(1);
    // Chunks of 256 ends, an even count, never split a pair: 600 ends draw as 128, 128 and 44
    // segments.
    for (std::size_t nDone = 0; nDone < nEnds; nDone += moved.size()) {
        const std::size_t nCount = std::min(moved.size(), nEnds - nDone);
        for (std::size_t i = 0; i < nCount; ++i) {
            const CPoint& end = figure.ends[nDone + i];
            moved[i] = {MoveBy(end.x, x), MoveBy(end.y, y)};
        }
        DrawSegments(moved.data(), int(nCount / 2));
    }
}
