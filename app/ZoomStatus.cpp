// SPDX-License-Identifier: MIT
#include "app/ZoomStatus.h"

#include <cmath>

// Values of 99.95 or more round to a whole number (8738.4 gives "8738"; 99.95 gives "100"). Below
// 9.995 two decimals are used, otherwise one, so rounding never adds a fourth figure. Trailing
// zeros are then dropped, and a bare point after them: 1.00 becomes "1.", then "1".
QString ZoomFactorText(double dZoom) {
    if (dZoom >= 99.95) {
        return QString::number(std::llround(dZoom));
    }
    QString strText = QString::number(dZoom, 'f', dZoom < 9.995 ? 2 : 1);
    while (strText.endsWith(u'0')) {
        strText.chop(1);
    }
    if (strText.endsWith(u'.')) {
        strText.chop(1);
    }
    return strText;
}

CZoomStatus DescribeZoom(double dZoom, bool bAtLimit, int nLevel, bool bFolds) {
    const QString strFactor = ZoomFactorText(dZoom);
    const QString strLevel =
        bFolds ? QStringLiteral("%1 folds").arg(nLevel) : QStringLiteral("level %1").arg(nLevel);
    CZoomStatus status;
    status.strShown = QStringLiteral("Zoom %1x").arg(strFactor);
    status.strSpoken = QStringLiteral("Zoom %1 times").arg(strFactor);
    if (bAtLimit) {
        status.strShown += QStringLiteral(" (the limit at this window size)");
        status.strSpoken += QStringLiteral(", the deepest zoom at this window size");
    }
    // A negative level is left out, giving only "Zoom 2x" and "Zoom 2 times".
    if (nLevel >= 0) {
        status.strShown += QStringLiteral(", ") + strLevel;
        status.strSpoken += QStringLiteral(", ") + strLevel + QStringLiteral(" drawn");
    }
    return status;
}
