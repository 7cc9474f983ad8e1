// SPDX-License-Identifier: MIT
// Icons drawn by the program itself rather than taken from the style: a drawing on a
// transparent square of kDrawnIconSize pixels, antialiased, which the icon scales.
#pragma once

#include <QIcon>
#include <QPainter>
#include <QPixmap>

inline constexpr int kDrawnIconSize = 32;

// draw(QPainter&) paints the icon on the square.
template <class Draw> QIcon DrawnIcon(Draw draw) {
    QPixmap pixmap(kDrawnIconSize, kDrawnIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
}

// A white bold character in the middle of the square, over what is drawn already.
inline void DrawCentredCharacter(QPainter& painter, const QString& character) {
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kDrawnIconSize, kDrawnIconSize), Qt::AlignCenter, character);
}
