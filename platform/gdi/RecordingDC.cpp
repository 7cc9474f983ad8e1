// SPDX-License-Identifier: MIT
#include "platform/gdi/RecordingDC.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// The subtraction is done in 64 bits so it cannot overflow: v = INT_MIN with nOrigin = 1 gives
// INT_MIN - 1, which is held at INT_MIN.
int Move(int v, int nOrigin) {
    return int(std::clamp<std::int64_t>(std::int64_t(v) - nOrigin, INT_MIN, INT_MAX));
}

// How far a pen of this width paints from the line it strokes, with a pixel to spare for
// rounding.
std::int64_t PenReach(const CPen& pen) {
    // Width 5 gives 5/2 + 2 = 4. A width of 0 or less counts as 1, giving 0 + 2 = 2.
    return std::int64_t(std::max(pen.nWidth, 1)) / 2 + 2;
}

} // namespace

CRecordingDC::CRecordingDC(int nWidth, int nHeight, COLORREF crBackground) {
    m_recording.nWidth = nWidth;
    m_recording.nHeight = nHeight;
    m_recording.crBackground = crBackground;
}

// The point bytes are reset because the points went with the calls. The call list keeps its
// capacity, and MakeRoom still counts that capacity. An overflow is not undone.
void CRecordingDC::Erase(COLORREF cr) {
    m_recording.crBackground = cr;
    m_recording.calls.clear();
    m_nPointBytes = 0;
}

void CRecordingDC::SetClipBox(const CRect& rcClip) {
    m_bClipped = true;
    m_rcClip = rcClip;
}

// Once overflowed, the box is empty, so curves that consult it stop early. Otherwise the set box
// is returned, or the base surface's box when none was set.
CRect CRecordingDC::GetClipBox() const {
    if (m_bOverflowed) {
        return CRect{0, 0, 0, 0};
    }
    return m_bClipped ? m_rcClip : CDC::GetClipBox();
}

// Calls are counted by capacity, since reserved memory is taken whether used or not. Points are
// counted in m_nPointBytes. The subtraction from m_nMemoryLimit only runs after nCallBytes is
// known to be within it, so it cannot wrap.
bool CRecordingDC::MakeRoom(std::size_t nPoints) {
    if (m_bOverflowed) {
        return false;
    }
    std::vector<CDrawCall>& calls = m_recording.calls;
    const std::size_t nPointBytes = m_nPointBytes + nPoints * sizeof(CPoint);
    std::size_t nCallBytes = calls.capacity() * sizeof(CDrawCall);
    // A full list would reallocate on the next emplace_back. Growing it here keeps that growth
    // under the limit. If doubling (at least 64 calls) would break the limit, nothing is reserved
    // and the test below overflows.
    if (calls.size() == calls.capacity()) {
        // The list grows by doubling, as the vector would, but only within the limit.
        const std::size_t nCapacity = std::max<std::size_t>(calls.capacity() * 2, 64);
        nCallBytes = nCapacity * sizeof(CDrawCall);
        if (nCallBytes <= m_nMemoryLimit && nPointBytes <= m_nMemoryLimit - nCallBytes) {
            try {
                calls.reserve(nCapacity);
            } catch (const std::bad_alloc&) {
                m_bOutOfMemory = true;
                Overflow();
                return false;
            }
        }
    }
    // This test also runs with spare capacity, where the points alone can break the limit.
    if (nCallBytes > m_nMemoryLimit || nPointBytes > m_nMemoryLimit - nCallBytes) {
        Overflow();
        return false;
    }
    m_nPointBytes = nPointBytes;
    return true;
}

// Swapping with an empty vector frees the capacity, which clear() would keep. From here on,
// MakeRoom fails at once.
void CRecordingDC::Overflow() {
    m_bOverflowed = true;
    std::vector<CDrawCall>().swap(m_recording.calls);
    m_nPointBytes = 0;
}

// Callers fill the returned call without checking. In an overflowed recording, that call is
// m_discarded, reset each time.
CDrawCall& CRecordingDC::Add(CDrawCall::EKind kind) {
    if (!MakeRoom(0)) {
        m_discarded = CDrawCall{};
        m_discarded.kind = kind;
        return m_discarded;
    }
    // MakeRoom left capacity above size, so this never reallocates.
    CDrawCall& call = m_recording.calls.emplace_back();
    call.kind = kind;
    return call;
}

// The clip box's left and top are inclusive, its right and bottom exclusive. With box
// {0,0,100,100} and a pen of width 1 (reach 2), a figure whose right edge is x = -2 gives -2 + 2 =
// 0 and is kept; at x = -3 it is dropped.
bool CRecordingDC::MayShow(int x1, int y1, int x2, int y2) const {
    if (!m_bClipped) {
        return true;
    }
    const std::int64_t nReach = PenReach(m_pen);
    return std::int64_t(std::max(x1, x2)) + nReach >= m_rcClip.left &&
           std::int64_t(std::min(x1, x2)) - nReach < m_rcClip.right &&
           std::int64_t(std::max(y1, y2)) + nReach >= m_rcClip.top &&
           std::int64_t(std::min(y1, y2)) - nReach < m_rcClip.bottom;
}

bool CRecordingDC::MayShow(const CPoint* pPoints, int nCount) const {
    // With no points the figure is kept, and it is recorded with an empty point list.
    if (!m_bClipped || nCount <= 0) {
        return true;
    }
    CPoint ptMin = pPoints[0];
    CPoint ptMax = pPoints[0];
    for (int i = 1; i < nCount; ++i) {
        ptMin = {std::min(ptMin.x, pPoints[i].x), std::min(ptMin.y, pPoints[i].y)};
        ptMax = {std::max(ptMax.x, pPoints[i].x), std::max(ptMax.y, pPoints[i].y)};
    }
    return MayShow(ptMin.x, ptMin.y, ptMax.x, ptMax.y);
}

// m_ptCurrent stays in drawing coordinates, because MayShow compares it with the clip box, which
// is not moved by the origin.
void CRecordingDC::AddMove(int x, int y, bool bSkippedLine) {
    m_ptCurrent = {x, y};
    std::vector<CDrawCall>& calls = m_recording.calls;
    // Within a clip box, lines beside it and the moves around them leave one move: the
    // last. Moves the drawing made itself in a row are kept as they came.
    const bool bReplace = m_bClipped && !calls.empty() && calls.back().kind == CDrawCall::MoveTo &&
                          (bSkippedLine || m_bSkippedMove);
    // The flag is stored after the test, so a move replaces the previous one if either of the two
    // stands for skipped lines. MoveTo(0,0), then a skipped line, then MoveTo(9,9) leaves one
    // move. Two plain MoveTo calls leave two.
    m_bSkippedMove = bSkippedLine;
    // Replacing calls neither Add nor MakeRoom. When overflowed, the list is empty, so the move
    // goes to m_discarded.
    CDrawCall& call = bReplace ? calls.back() : Add(CDrawCall::MoveTo);
    call.a[0] = MoveX(x);
    call.a[1] = MoveY(y);
}

int CRecordingDC::MoveX(int x) const {
    return Move(x, m_ptOrigin.x);
}

int CRecordingDC::MoveY(int y) const {
    return Move(y, m_ptOrigin.y);
}

// MakeRoom counts the points first. Add then checks room for the call itself with MakeRoom(0).
void CRecordingDC::AddPoints(CDrawCall::EKind kind, const CPoint* pPoints, int nCount) {
    if (!MayShow(pPoints, nCount) || !MakeRoom(std::size_t(std::max(nCount, 0)))) {
        return;
    }
    std::vector<CPoint>& points = Add(kind).points;
    try {
        // The copy's bad_alloc ends the recording rather than escaping, as OutOfMemory() promises.
        points.assign(pPoints, pPoints + nCount);
    } catch (const std::bad_alloc&) {
        m_bOutOfMemory = true;
        Overflow();
        return;
    }
    for (CPoint& pt : points) {
        pt = {MoveX(pt.x), MoveY(pt.y)};
    }
}

CPen CRecordingDC::SelectObject(const CPen& pen) {
    // Selections are kept even for figures beside the clip box, because later figures depend on
    // them. m_pen follows even after an overflow, so the pen reach used for clipping stays
    // current.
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
    AddMove(x, y, false);
}

// The segment is tested from the current position. A skipped line becomes a move so the next kept
// line starts from its end.
void CRecordingDC::LineTo(int x, int y) {
    if (!MayShow(m_ptCurrent.x, m_ptCurrent.y, x, y)) {
        AddMove(x, y, true);
        return;
    }
    m_ptCurrent = {x, y};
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

// The box is widened by the current pen's reach here, and likewise for pixels and filled
// rectangles.
void CRecordingDC::Rectangle(int left, int top, int right, int bottom) {
    if (!MayShow(left, top, right, bottom)) {
        return;
    }
    CDrawCall& call = Add(CDrawCall::Rectangle);
    call.a[0] = MoveX(left);
    call.a[1] = MoveY(top);
    call.a[2] = MoveX(right);
    call.a[3] = MoveY(bottom);
}

void CRecordingDC::SetPixel(int x, int y, COLORREF cr) {
    if (!MayShow(x, y, x, y)) {
        return;
    }
    CDrawCall& call = Add(CDrawCall::SetPixel);
    call.a[0] = MoveX(x);
    call.a[1] = MoveY(y);
    call.cr = cr;
}

void CRecordingDC::FillRect(const CRect& rc, const CBrush& brush) {
    if (!MayShow(rc.left, rc.top, rc.right, rc.bottom)) {
        return;
    }
    CDrawCall& call = Add(CDrawCall::FillRect);
    call.a[0] = MoveX(rc.left);
    call.a[1] = MoveY(rc.top);
    call.a[2] = MoveX(rc.right);
    call.a[3] = MoveY(rc.bottom);
    call.cr = brush.crColor;
}

// One line per call, in order.
std::vector<std::string> CRecordingDC::TraceLines() const {
    std::vector<std::string> lines;
    lines.reserve(m_recording.calls.size());
    for (const CDrawCall& call : m_recording.calls) {
        lines.push_back(TraceLine(call));
    }
    return lines;
}
