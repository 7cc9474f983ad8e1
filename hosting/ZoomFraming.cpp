// SPDX-License-Identifier: MIT
#include "hosting/ZoomFraming.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/ViewHost.h"

namespace {

// The room the exact range leaves a picture starting at nStart.
std::int64_t RoomFrom(int nStart) {
    return std::int64_t(kExactPictureRange) - std::max(nStart, 0);
}

int ZoomedLength(int nLength, int nStart, double dZoom) {
    const auto nZoomed = std::llround(double(nLength) * dZoom);
    return int(std::clamp<std::int64_t>(nZoomed, nLength,
                                        std::max<std::int64_t>(RoomFrom(nStart), nLength)));
}

struct CAxis {
    double dStart, dLength;
};

// The frame's extent on an axis, or the picture's where the frame has none.
CAxis Axis(int nFrameStart, int nFrameLength, int nPictureStart, int nPictureLength) {
    if (nFrameLength > 0) {
        return {double(nFrameStart), double(nFrameLength)};
    }
    return {double(nPictureStart), double(std::max(nPictureLength, 1))};
}

CAxis AxisX(const CRect& rcFrame, const CRect& rcPicture) {
    return Axis(rcFrame.left, rcFrame.Width(), rcPicture.left, rcPicture.Width());
}

CAxis AxisY(const CRect& rcFrame, const CRect& rcPicture) {
    return Axis(rcFrame.top, rcFrame.Height(), rcPicture.top, rcPicture.Height());
}

} // namespace

double MaxZoomOf(const CRect& rcWindow) {
    if (rcWindow.Width() <= 0 || rcWindow.Height() <= 0) {
        return 1.0;
    }
    // The largest factor whose rounded sides stay within the room each leaves.
    const auto axis = [](int nStart, int nLength) {
        const std::int64_t nRoom = RoomFrom(nStart);
        double dZoom = double(nRoom) / nLength;
        while (dZoom > 1.0 && std::llround(nLength * dZoom) > nRoom) {
            dZoom = std::nextafter(dZoom, 0.0);
        }
        return dZoom;
    };
    return std::max(
        std::min(axis(rcWindow.left, rcWindow.Width()), axis(rcWindow.top, rcWindow.Height())),
        1.0);
}

CRect ZoomedRect(const CRect& rcWindow, double dZoom) {
    return {rcWindow.left, rcWindow.top,
            rcWindow.left + ZoomedLength(rcWindow.Width(), rcWindow.left, dZoom),
            rcWindow.top + ZoomedLength(rcWindow.Height(), rcWindow.top, dZoom)};
}

QPointF PartOfFrame(const CRect& rcFrame, const CRect& rcPicture, QPointF pt) {
    const CAxis x = AxisX(rcFrame, rcPicture), y = AxisY(rcFrame, rcPicture);
    return {(pt.x() - x.dStart) / x.dLength, (pt.y() - y.dStart) / y.dLength};
}

QPointF PointOfFrame(const CRect& rcFrame, const CRect& rcPicture, QPointF ptPart) {
    const CAxis x = AxisX(rcFrame, rcPicture), y = AxisY(rcFrame, rcPicture);
    return {x.dStart + ptPart.x() * x.dLength, y.dStart + ptPart.y() * y.dLength};
}

QTransform PreviewTransform(const CPictureFraming& before, const CPictureFraming& now) {
    const CAxis x0 = AxisX(before.rcFrame, before.rcPicture);
    const CAxis y0 = AxisY(before.rcFrame, before.rcPicture);
    const CAxis x1 = AxisX(now.rcFrame, now.rcPicture);
    const CAxis y1 = AxisY(now.rcFrame, now.rcPicture);
    const double sx = x1.dLength / x0.dLength, sy = y1.dLength / y0.dLength;
    // A pixel p of the picture before is the drawing's point p + origin; its part of the frame
    // is the same in the picture now, shown less the origin now.
    const double dx = (before.ptOrigin.x() - x0.dStart) * sx + x1.dStart - now.ptOrigin.x();
    const double dy = (before.ptOrigin.y() - y0.dStart) * sy + y1.dStart - now.ptOrigin.y();
    return QTransform(sx, 0, 0, sy, dx, dy);
}
