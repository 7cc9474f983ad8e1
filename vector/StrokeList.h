// SPDX-License-Identifier: MIT
// Strokes: polylines drawn without lifting the pen, each a run of points, open or closed.
// Kept as one array of points and where each stroke starts, so that a million strokes cost
// little more than their points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class CStrokeList {
public:
    std::size_t Count() const { return m_closed.size(); }
    bool IsEmpty() const { return m_closed.empty(); }
    const CPoint* Points(std::size_t i) const { return m_points.data() + m_firsts[i]; }
    int PointCount(std::size_t i) const { return int(m_firsts[i + 1] - m_firsts[i]); }
    // A closed stroke returns to its first point, which it does not repeat.
    bool IsClosed(std::size_t i) const { return m_closed[i] != 0; }
    CPoint First(std::size_t i) const { return m_points[m_firsts[i]]; }
    // Where the pen is when the stroke is drawn: its last point, or the first again if closed.
    CPoint Last(std::size_t i) const {
        return IsClosed(i) ? First(i) : m_points[m_firsts[i + 1] - 1];
    }

    // A stroke is begun, given its points, then ended.
    void Begin() {
        if (m_firsts.empty()) {
            m_firsts.push_back(0);
        }
    }
    void Add(CPoint pt) { m_points.push_back(pt); }
    void End(bool bClosed) {
        m_firsts.push_back(std::uint32_t(m_points.size()));
        m_closed.push_back(bClosed ? 1 : 0);
    }
    std::size_t Bytes() const {
        return m_points.capacity() * sizeof(CPoint) + m_firsts.capacity() * sizeof(std::uint32_t) +
               m_closed.capacity();
    }

private:
    std::vector<CPoint> m_points;
    std::vector<std::uint32_t> m_firsts; // one more than there are strokes
    std::vector<std::uint8_t> m_closed;
};
