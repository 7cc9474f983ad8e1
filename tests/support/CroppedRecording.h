// SPDX-License-Identifier: MIT
// A recording surface that shows only a crop of the drawing, as a raster surface does with
// its device origin, and the lines of a recording that can show in such a crop: for the
// curves whose fast drawing skips what a surface cannot show, compared call for call with
// their plain recursion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/RecordingDC.h"

class CCroppedRecordingDC : public CRecordingDC {
public:
    explicit CCroppedRecordingDC(const CRect& rcClip)
        : m_rcClip(rcClip) {}
    CRect GetClipBox() const override { return m_rcClip; }

private:
    CRect m_rcClip;
};

// One line of a recording: a MoveTo and the LineTo after it, in the pen selected then.
struct CRecordedLine {
    int nPenWidth;
    COLORREF cr;
    CPoint from, to;

    friend bool operator==(const CRecordedLine&, const CRecordedLine&) = default;
};

// The recording's lines, in order, less those that cannot leave a pixel in rcClip: the box
// of their ends, widened by the pen's reach, lies beside it.
inline std::vector<CRecordedLine> LinesShowingIn(const CRecording& recording, const CRect& rcClip) {
    std::vector<CRecordedLine> lines;
    CPen pen;
    CPoint current;
    for (const CDrawCall& call : recording.calls) {
        if (call.kind == CDrawCall::Pen) {
            pen = CPen{call.a[0], call.cr};
        } else if (call.kind == CDrawCall::MoveTo) {
            current = {call.a[0], call.a[1]};
        } else if (call.kind == CDrawCall::LineTo) {
            const CPoint to{call.a[0], call.a[1]};
            const std::int64_t nReach = std::max(pen.nWidth, 1) / 2 + 1;
            if (std::int64_t(std::max(current.x, to.x)) + nReach >= rcClip.left &&
                std::int64_t(std::min(current.x, to.x)) - nReach < rcClip.right &&
                std::int64_t(std::max(current.y, to.y)) + nReach >= rcClip.top &&
                std::int64_t(std::min(current.y, to.y)) - nReach < rcClip.bottom) {
                lines.push_back({pen.nWidth, pen.crColor, current, to});
            }
            current = to;
        }
    }
    return lines;
}
