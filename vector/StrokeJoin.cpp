// SPDX-License-Identifier: MIT
#include "vector/StrokeJoin.h"

#include <cstdint>
#include <vector>

#include "vector/RadixSort.h"

namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

// End 2 i of segment i is its point a, end 2 i + 1 its point b.
struct CEnd {
    std::uint64_t nPoint;
    std::uint32_t nEnd;
};

std::uint64_t PointKey(CPoint pt) {
    return std::uint64_t(std::uint32_t(pt.x) ^ 0x80000000u) << 32 | (std::uint32_t(pt.y));
}

class CJoiner {
public:
    CJoiner(const CSegmentUnion::CSpan* pSpans, std::size_t nCount)
        : m_pSpans(pSpans)
        , m_nCount(nCount)
        , m_partners(2 * nCount, kNone)
        , m_taken(nCount, 0) {
        PairEnds();
    }

    CStrokeList Join() {
        CStrokeList strokes;
        for (std::size_t i = 0; i < m_nCount; ++i) {
            if (m_taken[i] == 0) {
                Walk(StartOf(std::uint32_t(i)), strokes);
            }
        }
        return strokes;
    }

private:
    CPoint PointOf(std::uint32_t nEnd) const {
        const CSegmentUnion::CSpan& span = m_pSpans[nEnd / 2];
        return nEnd % 2 == 0 ? span.a : span.b;
    }

    // The ends at one point pair up two by two, in the order their segments were drawn (a
    // stable sort keeps it among equal points).
    void PairEnds() {
        std::vector<CEnd> ends(2 * m_nCount);
        for (std::uint32_t n = 0; n < ends.size(); ++n) {
            ends[n] = {PointKey(PointOf(n)), n};
        }
        std::vector<CEnd> scratch;
        RadixSort(ends, scratch, [](const CEnd& end) { return end.nPoint; });
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            if (ends[i].nPoint == ends[i + 1].nPoint) {
                m_partners[ends[i].nEnd] = ends[i + 1].nEnd;
                m_partners[ends[i + 1].nEnd] = ends[i].nEnd;
                ++i;
            }
        }
    }

    // The end a stroke through segment nSpan begins at: back along the stroke from its
    // point a to an end nothing continues, or its point a itself when the stroke is closed.
    std::uint32_t StartOf(std::uint32_t nSpan) const {
        std::uint32_t nEnd = 2 * nSpan;
        for (;;) {
            const std::uint32_t nPartner = m_partners[nEnd];
            if (nPartner == kNone) {
                return nEnd;
            }
            if (nPartner / 2 == nSpan) {
                return 2 * nSpan;
            }
            nEnd = nPartner ^ 1;
        }
    }

    // Enters each segment at one end and leaves at the other, on to the end paired with that.
    void Walk(std::uint32_t nEnd, CStrokeList& strokes) {
        const CPoint ptFirst = PointOf(nEnd);
        strokes.Begin();
        strokes.Add(ptFirst);
        bool bClosed = false;
        for (;;) {
            m_taken[nEnd / 2] = 1;
            const std::uint32_t nOut = nEnd ^ 1;
            const std::uint32_t nNext = m_partners[nOut];
            if (nNext != kNone && m_taken[nNext / 2] != 0) {
                bClosed = true;
                break;
            }
            strokes.Add(PointOf(nOut));
            if (nNext == kNone) {
                break;
            }
            nEnd = nNext;
        }
        strokes.End(bClosed);
    }

    const CSegmentUnion::CSpan* m_pSpans;
    std::size_t m_nCount;
    std::vector<std::uint32_t> m_partners;
    std::vector<std::uint8_t> m_taken;
};

} // namespace

CStrokeList JoinIntoStrokes(const CSegmentUnion::CSpan* pSpans, std::size_t nCount) {
    return CJoiner(pSpans, nCount).Join();
}
