// SPDX-License-Identifier: MIT
// The figures of a curve's pieces, found by the difference of their ends. Where a curve's
// subdivision is plain integer arithmetic, a piece's lines depend on that difference alone,
// moved by its start: a shape that comes back is subdivided once, and drawn again moved.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/gdi/DC.h"

class CFigureTable {
public:
    // The figure of the piece from (0, 0) to (dx, dy), or null when none was added.
    CSegmentFigure* Find(int dx, int dy);
    // A new figure without segments for (dx, dy), which has none yet; null when the table is
    // full, and then a piece is drawn as it comes.
    CSegmentFigure* Add(int dx, int dy);

private:
    // Enough for the distinct pieces of the deepest curves, and a bound on what they keep.
    static constexpr std::size_t MaxFigures = 2048;

    struct CSlot {
        std::uint64_t nKey = 0;
        int nFigure = -1; // -1 when empty
    };
    std::size_t SlotOf(std::uint64_t nKey) const;

    std::vector<CSlot> m_slots; // open addressing, at most half full
    std::deque<CSegmentFigure> m_figures;
};
