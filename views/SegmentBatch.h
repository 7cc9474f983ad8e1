// SPDX-License-Identifier: MIT
// Lines handed to a surface in batches: a deep curve draws millions of short separate lines,
// and two calls through the surface for each cost more than drawing most of them.
#pragma once

#include <array>

#include "platform/gdi/DC.h"

class CSegmentBatch {
public:
    explicit CSegmentBatch(CDC* pDC)
        : m_pDC(pDC) {}
    ~CSegmentBatch() { Flush(); }
    CSegmentBatch(const CSegmentBatch&) = delete;
    CSegmentBatch& operator=(const CSegmentBatch&) = delete;

    // Drawn as MoveTo(x1, y1), LineTo(x2, y2), in order with the others, by the next Flush.
    void Add(int x1, int y1, int x2, int y2) {
        if (m_nCount == Capacity) {
            Flush();
        }
        m_ends[std::size_t(2 * m_nCount)] = {x1, y1};
        m_ends[std::size_t(2 * m_nCount + 1)] = {x2, y2};
        ++m_nCount;
    }

    // Draws what was added; call it before anything else is drawn or selected.
    void Flush() {
        if (m_nCount > 0) {
            m_pDC->DrawSegments(m_ends.data(), m_nCount);
            m_nCount = 0;
        }
    }

private:
    static constexpr int Capacity = 256;

    CDC* m_pDC;
    std::array<CPoint, 2 * Capacity> m_ends;
    int m_nCount = 0;
};
