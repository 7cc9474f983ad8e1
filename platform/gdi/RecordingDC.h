// SPDX-License-Identifier: MIT
// The recording surface: keeps every call in order, for tests and for the trace and SVG
// writers. It tracks the selected pen and brush so that selecting one back returns it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/Recording.h"

class CRecordingDC : public CDC {
public:
    CRecordingDC(int nWidth = 0, int nHeight = 0, COLORREF crBackground = 0x00FFFFFF);

    CPen SelectObject(const CPen& pen) override;
    CBrush SelectObject(const CBrush& brush) override;
    int SetPolyFillMode(int nMode) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* pPoints, int nCount) override;
    void Polygon(const CPoint* pPoints, int nCount) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void SetPixel(int x, int y, COLORREF cr) override;
    void FillRect(const CRect& rc, const CBrush& brush) override;
    // A new background: the calls recorded so far are covered, so they are dropped.
    void Erase(COLORREF cr) override;
    using CDC::LineTo;
    using CDC::MoveTo;

    // Records every coordinate moved by -ptOrigin: the calls that draw the part of a larger
    // drawing seen from ptOrigin, as the raster surface's device origin shows it. A
    // coordinate the move would take out of the int range is held at its edge.
    void SetDeviceOrigin(CPoint ptOrigin) { m_ptOrigin = ptOrigin; }

    // The part of the drawing's plane the recorded surface shows, in the drawing's
    // coordinates (before the device origin moves them). The curves skip what lies beside
    // it, and a call that cannot leave a pixel in it is not kept: a line beside it only moves
    // the current position, and moves in a row keep the last. Unset, the box is the whole
    // plane and every call is kept as it came.
    void SetClipBox(const CRect& rcClip);
    CRect GetClipBox() const override;
    // Keeps at most about nBytes of calls. A drawing that needs more is not recorded: the
    // calls are dropped, the clip box becomes empty so that the curves stop early, and
    // Overflowed() answers true from then on.
    void SetMemoryLimit(std::size_t nBytes) { m_nMemoryLimit = nBytes; }
    bool Overflowed() const { return m_bOverflowed; }
    // Memory ran out before the limit: the recording overflowed the same way, and never
    // throws, so that no guard of a curve records again while a failure unwinds.
    bool OutOfMemory() const { return m_bOutOfMemory; }

    const CRecording& Recording() const { return m_recording; }
    // Hands the recording over without a copy; the surface is left empty.
    CRecording TakeRecording() { return std::move(m_recording); }
    const std::vector<CDrawCall>& Calls() const { return m_recording.calls; }
    // The calls as trace lines, without the size line: what tests compare.
    std::vector<std::string> TraceLines() const;
    void Clear() { m_recording.calls.clear(); }

private:
    CDrawCall& Add(CDrawCall::EKind kind);
    // Whether room for one more call, and for nPoints more points, stays within the limit;
    // when not, the recording overflows.
    bool MakeRoom(std::size_t nPoints);
    void Overflow();
    // Whether a figure within nReach pixels of the box of (x1, y1) and (x2, y2) may leave a
    // pixel in the clip box; always with no clip box set.
    bool MayShow(int x1, int y1, int x2, int y2) const;
    bool MayShow(const CPoint* pPoints, int nCount) const;
    // A move, or where a line beside the clip box leaves the current position.
    void AddMove(int x, int y, bool bSkippedLine);
    int MoveX(int x) const;
    int MoveY(int y) const;
    void AddPoints(CDrawCall::EKind kind, const CPoint* pPoints, int nCount);

    CRecording m_recording;
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    int m_nPolyFillMode = ALTERNATE;
    CPoint m_ptOrigin;
    bool m_bClipped = false;
    CRect m_rcClip;
    // The current position, in the drawing's coordinates, for the lines beside the box.
    CPoint m_ptCurrent;
    // Whether the last move recorded stands for lines beside the box.
    bool m_bSkippedMove = false;
    std::size_t m_nMemoryLimit = SIZE_MAX;
    std::size_t m_nPointBytes = 0;
    bool m_bOverflowed = false;
    bool m_bOutOfMemory = false;
    // What an overflowed recording writes its calls into.
    CDrawCall m_discarded;
};
