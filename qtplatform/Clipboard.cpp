// SPDX-License-Identifier: MIT
#include "qtplatform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void CopyImageToClipboard(const QImage& image, const QString& text) {
    QClipboard* pClipboard = QGuiApplication::clipboard();
    if (image.isNull() || pClipboard == nullptr) {
        return;
    }
    // The raster surface leaves the top byte of its pixels 0 where Qt expects 0xFF; a
    // program reading the picture with its alpha must not see it transparent.
    QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* pRow = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            pRow[x] |= 0xFF000000;
        }
    }
    auto* pData = new QMimeData;
    pData->setImageData(opaque);
    if (!text.isEmpty()) {
        pData->setText(text);
    }
    pClipboard->setMimeData(pData);
}

void CopyTextToClipboard(const QString& text) {
    if (QClipboard* pClipboard = QGuiApplication::clipboard()) {
        pClipboard->setText(text);
    }
}
