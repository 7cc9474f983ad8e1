// SPDX-License-Identifier: MIT
#include "views/ScaledPenDC.h"

#include <algorithm>
#include <cstdint>

namespace {

int Saturated(std::int64_t n) {
    return int(std::clamp<std::int64_t>(n, INT_MIN, INT_MAX));
}

} // namespace

CScaledPenDC::CScaledPenDC(CDC& dc, int nScale, int nWidestPen)
    : m_dc(dc)
    , m_nScale(std::max(nScale, 1))
    // A pen w wide reaches w / 2 beside its line, rounded either way: scaled, half of what it
    // gains, and a pixel for the rounding.
    , m_nExtraReach(int((std::int64_t(std::max(nWidestPen, 1)) * (m_nScale - 1) + 1) / 2 + 1)) {}

CPen CScaledPenDC::SelectObject(const CPen& pen) {
    // A width of 0 draws as 1 does.
    m_dc.SelectObject(
        CPen{Saturated(std::int64_t(std::max(pen.nWidth, 1)) * m_nScale), pen.crColor});
    const CPen previous = m_pen;
    m_pen = pen;
    return previous;
}

CRect CScaledPenDC::GetClipBox() const {
    const CRect rc = m_dc.GetClipBox();
    return {Saturated(std::int64_t(rc.left) - m_nExtraReach),
            Saturated(std::int64_t(rc.top) - m_nExtraReach),
            Saturated(std::int64_t(rc.right) + m_nExtraReach),
            Saturated(std::int64_t(rc.bottom) + m_nExtraReach)};
}
