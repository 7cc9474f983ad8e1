// SPDX-License-Identifier: MIT
// The arithmetic of a zoomed window: how large the picture of a window zoomed by any factor
// is, how far the factor may go, where a point of the drawing goes when the picture grows (by
// the view's drawing frame, the square its geometry grows with), and how the picture shown
// before maps onto the one being drawn. No widgets.
#pragma once

#include <QPointF>
#include <QTransform>

#include "platform/gdi/GdiTypes.h"

// The largest factor a window of rcWindow can be zoomed by: the zoomed picture's every
// coordinate stays within kExactPictureRange. At least 1.
double MaxZoomOf(const CRect& rcWindow);

// The picture of rcWindow zoomed dZoom times: the same top left, each side that many times
// longer, rounded to the pixel (exactly k times for a whole k), within the exact range.
CRect ZoomedRect(const CRect& rcWindow, double dZoom);

// A point of the drawing as a part of its frame (0 at the frame's left or top edge, 1 at its
// right or bottom), and back: how a zooming window keeps the drawing's point under the
// pointer where it is. A frame with no width or height stands in by the picture's rectangle
// rcPicture on that axis.
QPointF PartOfFrame(const CRect& rcFrame, const CRect& rcPicture, QPointF pt);
QPointF PointOfFrame(const CRect& rcFrame, const CRect& rcPicture, QPointF ptPart);

// The framing of a picture: the view's drawing frame and the picture's point on the top left
// pixel, both in the coordinates of its (zoomed) picture.
struct CPictureFraming {
    CRect rcFrame;
    CRect rcPicture;
    QPoint ptOrigin;

    bool operator==(const CPictureFraming&) const = default;
};

// Where the pixels of a picture framed as before land in one framed as now, in device pixels
// of the window: the drawing's points stay on their places in the frame (a scale and a shift).
QTransform PreviewTransform(const CPictureFraming& before, const CPictureFraming& now);
