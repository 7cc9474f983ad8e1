// SPDX-License-Identifier: MIT
#include "widgets/ApplicationIcon.h"

#include "widgets/DrawnIcon.h"

QIcon ApplicationIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(38, 92, 160));
        // The tile leaves a one-pixel transparent border around the 32-pixel square, a 30-pixel
        // rounded square with 7-pixel corners.
        painter.drawRoundedRect(QRectF(1, 1, kDrawnIconSize - 2, kDrawnIconSize - 2), 7, 7);
        DrawCentredCharacter(painter, QStringLiteral("N"));
    });
}
