// SPDX-License-Identifier: MIT
// The line segments of a picture as few as they can be: pieces that lie on one straight line
// in one style and overlap or touch become one segment, so that a repeat, a piece drawn back
// over, a piece inside a longer one and a line drawn in steps all leave a single segment. The
// test is exact: a piece's line is its primitive integer direction and the integer offset of
// the line (the cross product of the direction with a point), so no rounding decides. Deep
// curves draw millions of pieces, most of them again and again: the union keeps only what
// is left after merging, and sorts the new pieces in with it now and then.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CSegmentUnion {
public:
    // A segment of the union: its style, its ends (a first along the line's direction), and
    // the rank of its first piece in the drawing order.
    struct CSpan {
        std::uint32_t nStyle;
        CPoint a, b;
        std::uint32_t nOrder;
    };

    // Coordinates beyond this, either way, are not taken: the line's offset is computed in 64
    // bits from them.
    static constexpr int kMaxCoordinate = 1 << 28;

    // Adds the piece from a to b in style nStyle; a piece of no length adds nothing.
    void Add(std::uint32_t nStyle, CPoint a, CPoint b);
    bool IsEmpty() const { return m_merged.empty() && m_pending.empty(); }
    // The memory the union holds now; the segments merged so far (those added since come at
    // most to half as many again, or a million).
    std::size_t Bytes() const;
    std::size_t MergedCount() const { return m_merged.size(); }
    // Merges the pieces added since the last merge (the union does so now and then itself).
    void Merge();
    // The segments, in the order their first pieces were drawn; the union is left empty.
    std::vector<CSpan> Take();

private:
    // A piece on line nKey >> 32 from parameter (nKey & 0xFFFFFFFF) ^ 0x80000000 to t2. The
    // parameter is x on a line that is not upright, else y.
    struct CPiece {
        std::uint64_t nKey;
        std::int32_t t2;
        std::uint32_t nOrder;
    };
    struct CLine {
        std::int64_t c; // dy x - dx y of every point on the line
        std::int32_t dx, dy;
        std::uint32_t nStyle;
    };

    std::uint32_t LineOf(std::uint32_t nStyle, int dx, int dy, std::int64_t c);
    void GrowSlots();
    CPoint PointOn(const CLine& line, std::int32_t t) const;

    std::vector<CLine> m_lines;
    std::vector<std::uint32_t> m_slots; // the lines' hash table: index + 1, or 0
    std::vector<CPiece> m_merged;       // sorted by key, disjoint
    std::vector<CPiece> m_pending;
    std::vector<CPiece> m_scratch;
    std::uint32_t m_nNextOrder = 0;
};
