// SPDX-License-Identifier: MIT
#include "hosting/HostedViewImage.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "raster/RasterDC.h"

void PaintHostedViewImage(CHostedView& view, QImage& image, QPoint ptOrigin) {
    if (image.isNull()) {
        return;
    }
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    // The stride is given in 32-bit pixels, and the surface paints straight into the image's own
    // buffer.
    CRasterDC dc(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                 int(image.bytesPerLine() / 4));
    dc.SetDeviceOrigin(CPoint{ptOrigin.x(), ptOrigin.y()});
    PaintHostedView(view, dc);
}

QImage MakeViewImage(QSize size) {
    if (size.isEmpty()) {
        return {};
    }
    const qsizetype nStride = CRasterDC::PaddedStride(size.width());
    const qsizetype nPixels = nStride * size.height();
    // Guards the padding and the multiplication against overflow: a product that wrapped no longer
    // divides back to the stride.
    if (nStride < size.width() || nPixels / size.height() != nStride) {
        return {};
    }
    // A failed allocation gives a null image rather than an exception.
    auto* pBits = new (std::nothrow) std::uint32_t[std::size_t(nPixels)];
    if (pBits == nullptr) {
        return {};
    }
    // The image keeps the buffer, and the cleanup function deletes it when the last image sharing
    // it goes.
    return QImage(
        reinterpret_cast<uchar*>(pBits), size.width(), size.height(), nStride * 4,
        QImage::Format_RGB32, [](void* p) { delete[] static_cast<std::uint32_t*>(p); }, pBits);
}

QSize DevicePixelSize(QSize size, qreal dRatio) {
    // A width of 101 at ratio 1.5 gives 151.5, rounded up to 152.
    return QSize(int(std::ceil(size.width() * dRatio)), int(std::ceil(size.height() * dRatio)));
}

CRect DevicePixelRect(const QRect& rc, qreal dRatio) {
    // Each edge is scaled on its own: left 1 and width 3 at 1.5 give left 2 and right 6.
    const auto scale = [dRatio](int v) { return int(std::ceil(v * dRatio)); };
    return CRect{scale(rc.left()), scale(rc.top()), scale(rc.left() + rc.width()),
                 scale(rc.top() + rc.height())};
}
