// SPDX-License-Identifier: MIT
#include "platform/ui/HostedViewImage.h"

#include <cmath>
#include <cstdint>

#include <QWidget>

#include "platform/gdi/RasterDC.h"

void PaintHostedViewImage(CHostedView& view, QImage& image, QPoint ptOrigin) {
    if (image.isNull()) {
        return;
    }
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    // The DC draws straight into the image's pixels. Its row stride in pixels is bytesPerLine / 4,
    // since each RGB32 pixel is four bytes and rows may be padded.
    CRasterDC dc(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                 int(image.bytesPerLine() / 4));
    // Shifts drawing so that view point ptOrigin lands on pixel (0, 0).
    dc.SetDeviceOrigin(CPoint{ptOrigin.x(), ptOrigin.y()});
    PaintHostedView(view, dc);
}

QSize DevicePixelSize(QSize size, qreal dRatio) {
    // Rounds up so that a partly covered device pixel still counts: a width of 101 at ratio 1.5 is
    // 151.5, which gives 152.
    return QSize(int(std::ceil(size.width() * dRatio)), int(std::ceil(size.height() * dRatio)));
}

CRect DevicePixelRect(const QRect& rc, qreal dRatio) {
    const auto scale = [dRatio](int v) { return int(std::ceil(v * dRatio)); };
    // Scales the edges rather than the width, so rectangles that touch still touch: left 10 and
    // width 5 at ratio 1.5 give 15 and ceil(22.5) = 23.
    return CRect{scale(rc.left()), scale(rc.top()), scale(rc.left() + rc.width()),
                 scale(rc.top() + rc.height())};
}

void PaintWidgetPicture(CHostedView* pView, const QWidget& widget, QImage& image, QPoint ptOrigin) {
    const qreal dRatio = widget.devicePixelRatioF();
    const QSize size = DevicePixelSize(widget.size(), dRatio);
    if (image.size() != size) {
        // A new image is made only when the size changes; its pixels are not set until the paint
        // or fill below.
        image = QImage(size, QImage::Format_RGB32);
    }
    // The ratio lets Qt show the device-pixel image at the widget's logical size.
    image.setDevicePixelRatio(dRatio);
    if (pView != nullptr) {
        PaintHostedViewImage(*pView, image, ptOrigin);
    } else {
        image.fill(
            QColor(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour)));
    }
}
