// SPDX-License-Identifier: MIT
#include "widgets/DialogUnits.h"

#include <QFontMetrics>

#include "platform/gdi/GdiTypes.h"

CDialogBaseUnits DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int nLettersWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The advance of the 52 letters divided by 26 is twice their average width, and (n + 1) / 2
    // halves it rounding to nearest: 312 pixels give 12, then 6.
    CDialogBaseUnits units{(nLettersWidth / 26 + 1) / 2, metrics.height()};
    if (units.cx <= 0 || units.cy <= 0) {
        units = kEightPointDialogUnits;
    }
    return units;
}

QRect MapDialogRect(int x, int y, int cx, int cy, CDialogBaseUnits units) {
    // With units 6, x 10 and cx 50 give left 15 and right MulDiv(60, 6, 4) - 1 = 89, 75 pixels
    // wide; the 1 is taken off because a QRect's bottom-right corner is inside it.
    const int left = MulDiv(x, units.cx, 4);
    const int top = MulDiv(y, units.cy, 8);
    return QRect(QPoint(left, top),
                 QPoint(MulDiv(x + cx, units.cx, 4) - 1, MulDiv(y + cy, units.cy, 8) - 1));
}
