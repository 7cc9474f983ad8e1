// SPDX-License-Identifier: MIT
#include "platform/gdi/Recording.h"

// Only the calls are played. The recording's width, height and background are not applied, so the
// surface keeps whatever it already shows.
void Replay(const CRecording& recording, CDC* pDC) {
    for (const CDrawCall& call : recording.calls) {
        ReplayCall(call, pDC);
    }
}

// Each kind reads only the fields its line in CDrawCall's enum names. The pen or brush a selection
// returns is dropped, so a selection stays in force for every later call until the next one.
void ReplayCall(const CDrawCall& call, CDC* pDC) {
    const int* a = call.a;
    switch (call.kind) {
    case CDrawCall::Pen:
        pDC->SelectObject(CPen{a[0], call.cr});
        break;
    case CDrawCall::Brush:
        pDC->SelectObject(CBrush{call.cr});
        break;
    case CDrawCall::PolyFillMode:
        pDC->SetPolyFillMode(a[0]);
        break;
    case CDrawCall::MoveTo:
        pDC->MoveTo(a[0], a[1]);
        break;
    case CDrawCall::LineTo:
        pDC->LineTo(a[0], a[1]);
        break;
    case CDrawCall::Polyline:
        pDC->Polyline(call.points.data(), int(call.points.size()));
        break;
    case CDrawCall::Polygon:
        pDC->Polygon(call.points.data(), int(call.points.size()));
        break;
    case CDrawCall::Rectangle:
        pDC->Rectangle(a[0], a[1], a[2], a[3]);
        break;
    case CDrawCall::SetPixel:
        pDC->SetPixel(a[0], a[1], call.cr);
        break;
    case CDrawCall::FillRect:
        pDC->FillRect(CRect{a[0], a[1], a[2], a[3]}, CBrush{call.cr});
        break;
    }
}

namespace {

// Each value gets a leading space, so the result can follow a keyword directly: {5, 10} gives " 5
// 10", and "lineto" + that gives "lineto 5 10". A colour prints as one decimal number, so
// 0x00FFFFFF prints as 16777215.
std::string Numbers(std::initializer_list<long long> values) {
    std::string text;
    for (long long v : values) {
        text += ' ';
        text += std::to_string(v);
    }
    return text;
}

// The points are written as flat x y pairs: (0,0) and (5,5) give " 0 0 5 5". An empty list gives
// "", so the line is the keyword alone.
std::string PointList(const std::vector<CPoint>& points) {
    std::string text;
    for (const CPoint& p : points) {
        text += Numbers({p.x, p.y});
    }
    return text;
}

} // namespace

std::string TraceLine(const CDrawCall& call) {
    const int* a = call.a;
    switch (call.kind) {
    case CDrawCall::Pen:
        return "pen" + Numbers({a[0], call.cr});
    case CDrawCall::Brush:
        return "brush" + Numbers({call.cr});
    case CDrawCall::PolyFillMode:
        // Any mode other than ALTERNATE is written as winding.
        return a[0] == ALTERNATE ? "polyfillmode alternate" : "polyfillmode winding";
    case CDrawCall::MoveTo:
        return "moveto" + Numbers({a[0], a[1]});
    case CDrawCall::LineTo:
        return "lineto" + Numbers({a[0], a[1]});
    case CDrawCall::Polyline:
        return "polyline" + PointList(call.points);
    case CDrawCall::Polygon:
        return "polygon" + PointList(call.points);
    case CDrawCall::Rectangle:
        return "rectangle" + Numbers({a[0], a[1], a[2], a[3]});
    case CDrawCall::SetPixel:
        return "setpixel" + Numbers({a[0], a[1], call.cr});
    case CDrawCall::FillRect:
        return "fillrect" + Numbers({a[0], a[1], a[2], a[3], call.cr});
    }
    // Reached only for a kind outside the enum's listed values. The line is then empty.
    return {};
}
