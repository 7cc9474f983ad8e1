// SPDX-License-Identifier: MIT
#include "dialogs/ColourDialogImages.h"

#include <cstdint>

#include <QPainter>
#include <QPainterPath>

#include "raster/RasterDC.h"
#include "views/Background.h"

// Paints the fading into an RGB32 image through a raster DC that writes straight into the image's
// own pixels. The row stride passed is bytesPerLine / 4 because each pixel is one 32-bit word, so
// padded rows still line up.
QImage FadingPicture(int nFading) {
    QImage image(kFadingPictureSide, kFadingPictureSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    CRasterDC dc(reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                 int(image.bytesPerLine() / 4));
    // The same two colours the header gives, green to white, filled over the whole square.
    CBackground background;
    background.m_crFirst = RGB(0, 255, 0);
    background.m_crSecond = RGB(255, 255, 255);
    background.m_nFading = nFading;
    background.Fill(CRect{0, 0, kFadingPictureSide, kFadingPictureSide}, &dc);
    return image;
}

namespace {

// Premultiplied ARGB filled transparent, so only the painted mark shows over the button.
QImage BlankMark() {
    QImage image(kButtonMarkSide, kButtonMarkSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage OkMark() {
    QImage image = BlankMark();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 128, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    // The tick's three points lie within the 24-pixel square with room for the round caps of the
    // 3.5-pixel pen.
    tick.moveTo(4, 13);
    tick.lineTo(10, 19);
    tick.lineTo(20, 5);
    painter.drawPath(tick);
    return image;
}

QImage CancelMark() {
    QImage image = BlankMark();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
    // Two diagonals from 6 to 18 cross at the square's centre, 12, 12.
    painter.drawLine(QPointF(6, 6), QPointF(18, 18));
    painter.drawLine(QPointF(18, 6), QPointF(6, 18));
    return image;
}
