// SPDX-License-Identifier: MIT
#include "widgets/ApplicationIcon.h"

#include "widgets/DrawnIcon.h"

QIcon ApplicationIcon() {
    return DrawnIcon([](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(38, 92, 160));
        painter.drawRoundedRect(QRectF(1, 1, kDrawnIconSize - 2, kDrawnIconSize - 2), 7, 7);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(20);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, kDrawnIconSize, kDrawnIconSize), Qt::AlignCenter,
                         QStringLiteral("N"));
    });
}
