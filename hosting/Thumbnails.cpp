// SPDX-License-Identifier: MIT
#include "hosting/Thumbnails.h"

#include "hosting/HostedViewImage.h"
#include "platform/ui/PictureHost.h"

namespace {

// Beyond this the picture would not be a thumbnail; it also bounds the buffer.
constexpr int kMaxThumbnailSide = 1024;

} // namespace

QImage DrawThumbnail(CHostedView& view, int cx, int cy, qreal dRatio) {
    if (cx <= 0 || cy <= 0 || cx > kMaxThumbnailSide || cy > kMaxThumbnailSide ||
        !(dRatio >= 1.0 && dRatio <= 8.0)) {
        return {};
    }
    const QSize size = DevicePixelSize(QSize(cx, cy), dRatio);
    const CRect rcPicture{0, 0, size.width(), size.height()};
    CPictureHost host(view, rcPicture, kPictureHosting);
    view.OnInitialUpdate();
    view.OnSize(rcPicture);
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(dRatio);
    PaintHostedViewImage(view, image);
    return image;
}
