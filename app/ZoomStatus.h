// SPDX-License-Identifier: MIT
// What the status bar says of the visible picture's zoom: the factor, that it is the limit
// for the window's size when it is, and the level drawn (the folds of a folding code), as
// the bar shows it and as a screen reader speaks it.
#pragma once

#include <QString>

struct CZoomStatus {
    QString strShown;  // "Zoom 37.5x, level 12"
    QString strSpoken; // "Zoom 37.5 times, level 12 drawn"
};

// nLevel is the level drawn, or the folds for a curve drawn from a folding code (bFolds); a
// negative one (no curve shown) is left out.
CZoomStatus DescribeZoom(double dZoom, bool bAtLimit, int nLevel, bool bFolds);
// The factor with at most three figures that count and no trailing zeros: "1", "1.25", "37.5",
// "8738".
QString ZoomFactorText(double dZoom);
