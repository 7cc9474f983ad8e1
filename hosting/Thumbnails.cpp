// SPDX-License-Identifier: MIT
#include "hosting/Thumbnails.h"

#include "hosting/HostedViewImage.h"
#include "platform/ui/PictureHost.h"

namespace {

// Beyond this the picture would not be a thumbnail; it also bounds the buffer.
constexpr int kMaxThumbnailSide = 1024;

// Hosts the view for its picture only, sized to size device pixels, for as long as the host
// lives.
class CThumbnailHost : public CPictureHost {
public:
    CThumbnailHost(CHostedView& view, QSize size)
        : CPictureHost(view, CRect{0, 0, size.width(), size.height()}, kPictureHosting) {
        view.OnInitialUpdate();
        view.OnSize(CRect{0, 0, size.width(), size.height()});
    }
};

} // namespace

QSize ThumbnailPixels(int cx, int cy, qreal dRatio) {
    if (cx <= 0 || cy <= 0 || cx > kMaxThumbnailSide || cy > kMaxThumbnailSide ||
        !(dRatio >= 1.0 && dRatio <= 8.0)) {
        return {};
    }
    return DevicePixelSize(QSize(cx, cy), dRatio);
}

QImage DrawThumbnail(CHostedView& view, int cx, int cy, qreal dRatio) {
    const QSize size = ThumbnailPixels(cx, cy, dRatio);
    if (size.isEmpty()) {
        return {};
    }
    const CThumbnailHost host(view, size);
    QImage image(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(dRatio);
    PaintHostedViewImage(view, image);
    return image;
}

std::unique_ptr<CHostedView> MakeThumbnailCopy(CHostedView& view, QSize size) {
    const CThumbnailHost host(view, size);
    return view.MakePictureCopy();
}
