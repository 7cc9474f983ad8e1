// SPDX-License-Identifier: MIT
#include "platform/gdi/RecordingDC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

int Move(int v, int nOrigin) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) - nOrigin, INT_MIN, INT_MAX));
}

} // namespace

CRecordingDC::CRecordingDC(int nWidth, int nHeight, COLORREF crBackground) {
    m_recording.nWidth = nWidth;
    m_recording.nHeight = nHeight;
    m_recording.crBackground = crBackground;
}

void CRecordingDC::Erase(COLORREF cr) {
    m_recording.crBackground = cr;
    m_recording.calls.clear();
}

CDrawCall& CRecordingDC::Add(CDrawCall::EKind kind) {
    CDrawCall& call = m_recording.calls.emplace_back();
    call.kind = kind;
    return call;
}

int CRecordingDC::MoveX(int x) const {
    return Move(x, m_ptOrigin.x);
}

int CRecordingDC::MoveY(int y) const {
    return Move(y, m_ptOrigin.y);
}

void CRecordingDC::AddPoints(CDrawCall::EKind kind, const CPoint* pPoints, int nCount) {
    std::vector<CPoint>& points = Add(kind).points;
    points.assign(pPoints, pPoints + nCount);
    for (CPoint& pt : points) {
        pt = {MoveX(pt.x), MoveY(pt.y)};
    }
}

CPen CRecordingDC::SelectObject(const CPen& pen) {
    CDrawCall& call = Add(CDrawCall::Pen);
    call.a[0] = pen.nWidth;
    call.cr = pen.crColor;
    return std::exchange(m_pen, pen);
}

CBrush CRecordingDC::SelectObject(const CBrush& brush) {
    Add(CDrawCall::Brush).cr = brush.crColor;
    return std::exchange(m_brush, brush);
}

int CRecordingDC::SetPolyFillMode(int nMode) {
    Add(CDrawCall::PolyFillMode).a[0] = nMode;
    return std::exchange(m_nPolyFillMode, nMode);
}

void CRecordingDC::MoveTo(int x, int y) {
    CDrawCall& call = Add(CDrawCall::MoveTo);
    call.a[0] = MoveX(x);
    call.a[1] = MoveY(y);
}

void CRecordingDC::LineTo(int x, int y) {
    CDrawCall& call = Add(CDrawCall::LineTo);
    call.a[0] = MoveX(x);
    call.a[1] = MoveY(y);
}

void CRecordingDC::Polyline(const CPoint* pPoints, int nCount) {
    AddPoints(CDrawCall::Polyline, pPoints, nCount);
}

void CRecordingDC::Polygon(const CPoint* pPoints, int nCount) {
    AddPoints(CDrawCall::Polygon, pPoints, nCount);
}

void CRecordingDC::Rectangle(int left, int top, int right, int bottom) {
    CDrawCall& call = Add(CDrawCall::Rectangle);
    call.a[0] = MoveX(left);
    call.a[1] = MoveY(top);
    call.a[2] = MoveX(right);
    call.a[3] = MoveY(bottom);
}

void CRecordingDC::SetPixel(int x, int y, COLORREF cr) {
    CDrawCall& call = Add(CDrawCall::SetPixel);
    call.a[0] = MoveX(x);
    call.a[1] = MoveY(y);
    call.cr = cr;
}

void CRecordingDC::FillRect(const CRect& rc, const CBrush& brush) {
    CDrawCall& call = Add(CDrawCall::FillRect);
    call.a[0] = MoveX(rc.left);
    call.a[1] = MoveY(rc.top);
    call.a[2] = MoveX(rc.right);
    call.a[3] = MoveY(rc.bottom);
    call.cr = brush.crColor;
}

std::vector<std::string> CRecordingDC::TraceLines() const {
    std::vector<std::string> lines;
    lines.reserve(m_recording.calls.size());
    for (const CDrawCall& call : m_recording.calls) {
        lines.push_back(TraceLine(call));
    }
    return lines;
}
