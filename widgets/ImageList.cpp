// SPDX-License-Identifier: MIT
#include "widgets/ImageList.h"

#include <utility>

namespace {

// The same colour as the 0x00RRGGBB of a Qt RGB32 pixel.
QRgb ToPixel(COLORREF cr) {
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

} // namespace

bool CImageList::Create(int cx, int cy) {
    m_images.clear();
    m_size = cx > 0 && cy > 0 ? QSize(cx, cy) : QSize();
    return m_size.isValid();
}

int CImageList::AddMasked(const QImage& image, COLORREF crMask) {
    QPixmap masked = Masked(image, crMask);
    if (masked.isNull()) {
        return -1;
    }
    m_images.push_back(std::move(masked));
    return int(m_images.size()) - 1;
}

bool CImageList::ReplaceMasked(int nIndex, const QImage& image, COLORREF crMask) {
    QPixmap masked = Masked(image, crMask);
    if (nIndex < 0 || nIndex >= GetImageCount() || masked.isNull()) {
        return false;
    }
    m_images[std::size_t(nIndex)] = std::move(masked);
    return true;
}

QPixmap CImageList::Masked(const QImage& image, COLORREF crMask) const {
    // A picture drawn for a high-density screen has more pixels for the same size.
    if (!m_size.isValid() || image.deviceIndependentSize().toSize() != m_size) {
        return {};
    }
    // The raster surface leaves the top byte of its pixels 0, so colours are compared
    // without it; every other pixel becomes fully opaque.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const QRgb mask = ToPixel(crMask) & 0x00FFFFFF;
    QImage masked(source.size(), QImage::Format_ARGB32_Premultiplied);
    masked.setDevicePixelRatio(source.devicePixelRatio());
    for (int y = 0; y < source.height(); ++y) {
        const auto* pSource = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* pTarget = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = pSource[x] & 0x00FFFFFF;
            pTarget[x] = colour == mask ? 0 : (colour | 0xFF000000);
        }
    }
    return QPixmap::fromImage(masked);
}

QPixmap CImageList::GetImage(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetImageCount()) {
        return {};
    }
    return m_images[std::size_t(nIndex)];
}
