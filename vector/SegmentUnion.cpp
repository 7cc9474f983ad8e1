// SPDX-License-Identifier: MIT
#include "vector/SegmentUnion.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "vector/RadixSort.h"

namespace {

// Pieces gathered before they are sorted in: at least this many, and at least half as many
// as are merged already, so that each piece is moved a bounded number of times.
constexpr std::size_t kMinPending = std::size_t(1) << 20;

std::uint64_t Biased(std::int32_t t) {
    return std::uint32_t(t) ^ 0x80000000u;
}

std::int32_t Unbiased(std::uint64_t nKey) {
    return std::int32_t(std::uint32_t(nKey) ^ 0x80000000u);
}

std::uint64_t Hash(std::uint32_t nStyle, int dx, int dy, std::int64_t c) {
    std::uint64_t h = std::uint64_t(c) * 0x9E3779B97F4A7C15ull;
    h ^= (std::uint64_t(std::uint32_t(dx)) << 32 | std::uint32_t(dy)) * 0xC2B2AE3D27D4EB4Full;
    h ^= std::uint64_t(nStyle) * 0x165667B19E3779F9ull;
    return h ^ (h >> 29);
}

// The greatest common divisor of two magnitudes, the first not 0; the directions of most
// pieces are upright, level or diagonal, which need no division.
int CommonDivisor(int a, int b) {
    if (b == 0 || a == b) {
        return a;
    }
    return std::gcd(a, b);
}

// Merges the pieces of one line that overlap or touch, in place; the pieces are sorted.
template <class Piece> void MergeOverlaps(std::vector<Piece>& pieces) {
    std::size_t nOut = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        if (nOut > 0) {
            Piece& last = pieces[nOut - 1];
            if ((last.nKey >> 32) == (piece.nKey >> 32) && Unbiased(piece.nKey) <= last.t2) {
                last.t2 = std::max(last.t2, piece.t2);
                last.nOrder = std::min(last.nOrder, piece.nOrder);
                continue;
            }
        }
        pieces[nOut++] = piece;
    }
    pieces.resize(nOut);
}

} // namespace

void CSegmentUnion::Add(std::uint32_t nStyle, CPoint a, CPoint b) {
    int dx = b.x - a.x;
    int dy = b.y - a.y;
    if (dx == 0 && dy == 0) {
        return;
    }
    const int g = dx == 0 ? std::abs(dy) : CommonDivisor(std::abs(dx), std::abs(dy));
    dx /= g;
    dy /= g;
    // One direction for both ways along the line: rightward, or down when upright.
    if (dx < 0 || (dx == 0 && dy < 0)) {
        dx = -dx;
        dy = -dy;
        std::swap(a, b);
    }
    const std::int64_t c = std::int64_t(dy) * a.x - std::int64_t(dx) * a.y;
    const std::uint32_t nLine = LineOf(nStyle, dx, dy, c);
    const std::int32_t t1 = dx != 0 ? a.x : a.y;
    const std::int32_t t2 = dx != 0 ? b.x : b.y;
    const std::size_t nBatch = std::max(kMinPending, m_merged.size() / 2);
    if (m_pending.capacity() < nBatch) {
        m_pending.reserve(nBatch);
    }
    m_pending.push_back({std::uint64_t(nLine) << 32 | Biased(t1), t2, m_nNextOrder++});
    if (m_pending.size() >= nBatch) {
        Merge();
    }
}

std::uint32_t CSegmentUnion::LineOf(std::uint32_t nStyle, int dx, int dy, std::int64_t c) {
    if (2 * (m_lines.size() + 1) > m_slots.size()) {
        GrowSlots();
    }
    const std::size_t nMask = m_slots.size() - 1;
    for (std::size_t i = Hash(nStyle, dx, dy, c) & nMask;; i = (i + 1) & nMask) {
        const std::uint32_t nSlot = m_slots[i];
        if (nSlot == 0) {
            m_lines.push_back({c, dx, dy, nStyle});
            m_slots[i] = std::uint32_t(m_lines.size());
            return std::uint32_t(m_lines.size() - 1);
        }
        const CLine& line = m_lines[nSlot - 1];
        if (line.c == c && line.dx == dx && line.dy == dy && line.nStyle == nStyle) {
            return nSlot - 1;
        }
    }
}

void CSegmentUnion::GrowSlots() {
    m_slots.assign(std::max<std::size_t>(1024, 2 * m_slots.size()), 0);
    const std::size_t nMask = m_slots.size() - 1;
    for (std::size_t n = 0; n < m_lines.size(); ++n) {
        const CLine& line = m_lines[n];
        std::size_t i = Hash(line.nStyle, line.dx, line.dy, line.c) & nMask;
        while (m_slots[i] != 0) {
            i = (i + 1) & nMask;
        }
        m_slots[i] = std::uint32_t(n + 1);
    }
}

void CSegmentUnion::Merge() {
    if (m_pending.empty()) {
        return;
    }
    RadixSort(m_pending, m_scratch, [](const CPiece& piece) { return piece.nKey; });
    MergeOverlaps(m_pending);
    m_scratch.resize(m_merged.size() + m_pending.size());
    std::merge(m_merged.begin(), m_merged.end(), m_pending.begin(), m_pending.end(),
               m_scratch.begin(), [](const CPiece& a, const CPiece& b) { return a.nKey < b.nKey; });
    m_merged.swap(m_scratch);
    MergeOverlaps(m_merged);
    m_merged.shrink_to_fit();
    m_pending.clear();
    // Given back: the next sort is a while away, and the batch's memory counts it.
    std::vector<CPiece>().swap(m_scratch);
}

std::size_t CSegmentUnion::Bytes() const {
    return (m_merged.capacity() + m_pending.capacity() + m_scratch.capacity()) * sizeof(CPiece) +
           m_lines.capacity() * sizeof(CLine) + m_slots.capacity() * sizeof(std::uint32_t);
}

CPoint CSegmentUnion::PointOn(const CLine& line, std::int32_t t) const {
    if (line.dx == 0) {
        return {int(line.c), t};
    }
    return {t, int((std::int64_t(line.dy) * t - line.c) / line.dx)};
}

std::vector<CSegmentUnion::CSpan> CSegmentUnion::Take() {
    Merge();
    std::vector<CSpan> spans;
    spans.reserve(m_merged.size());
    for (const CPiece& piece : m_merged) {
        const CLine& line = m_lines[piece.nKey >> 32];
        spans.push_back({line.nStyle, PointOn(line, Unbiased(piece.nKey)), PointOn(line, piece.t2),
                         piece.nOrder});
    }
    *this = CSegmentUnion();
    std::vector<CSpan> scratch;
    RadixSort(spans, scratch, [](const CSpan& span) { return std::uint64_t(span.nOrder); });
    return spans;
}
