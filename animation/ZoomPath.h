// SPDX-License-Identifier: MIT
// The zoom and pan between two keyframes. A zoomed picture is the drawing of a window that
// many times larger (its layout), cut to the picture by its origin. Between two framings the
// layout's sides grow or shrink by the same factor every frame (a straight line in log scale,
// eased), and the origin follows so that the one point of the drawing that both framings show
// at the same pixel (the anchor) stays there: a vertex of the drawing moves straight away from
// the anchor while zooming in, never back. The layout's sides and the origin are whole pixels,
// exact up to 2^24 pixels a side (kMaxLayoutSide); the logarithms are computed in plain
// arithmetic, so that every machine of a farm frames every frame alike.
#pragma once

#include <optional>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ViewHost.h"
#include "views/PictureDescription.h"

// The largest side of a frame's layout: the range a window zoomed by any factor stays within,
// where the drawing is exact.
inline constexpr int kMaxLayoutSide = kExactPictureRange;

// A picture framed as the part of a window's drawing: the window's size, its top left at 0,0,
// and the drawing's point on the picture's top left pixel.
struct CFraming {
    int nLayoutWidth = 0;
    int nLayoutHeight = 0;
    CPoint ptOrigin;

    bool operator==(const CFraming&) const = default;
};

// The framing of a picture laid out as a window (its rectangles those the window's layout
// gives, as a zoomed window's are); none for drawing rectangles of its own (--draw).
std::optional<CFraming> FramingOf(const CPictureDescription& picture);
// The picture framed so: laid out for the window, its point ptOrigin on the top left.
void ApplyFraming(CPictureDescription& picture, const CFraming& framing);
// The framing fE of the way (eased, 0 to 1) from one framing to the other: fE 0 is from
// and fE 1 is to, exactly.
CFraming FramingBetween(const CFraming& from, const CFraming& to, double fE);

// 2 to the power fX and the base-2 logarithm of fX > 0, within a few units of the last place,
// from additions, multiplications and divisions alone: the same on every machine.
double PlainExp2(double fX);
double PlainLog2(double fX);
