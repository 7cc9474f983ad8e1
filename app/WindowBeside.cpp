// SPDX-License-Identifier: MIT
#include "app/WindowBeside.h"

#include <algorithm>
#include <array>

namespace {

// The room left between the two windows' frames.
constexpr int kGap = 4;

// rc moved by as little as it takes onto the screen, across the screen's width, along its
// height or both; one larger than the screen to its left or top edge.
QRect OntoScreen(QRect rc, const QRect& rcScreen, bool bAcross, bool bAlong) {
    if (bAcross) {
        rc.moveLeft(
            std::max(rcScreen.left(), std::min(rc.left(), rcScreen.right() - rc.width() + 1)));
    }
    if (bAlong) {
        rc.moveTop(
            std::max(rcScreen.top(), std::min(rc.top(), rcScreen.bottom() - rc.height() + 1)));
    }
    return rc;
}

qint64 Area(const QRect& rc) {
    return rc.isEmpty() ? 0 : qint64(rc.width()) * rc.height();
}

} // namespace

QRect WindowBeside(const QRect& rcOwner, const QRect& rcKeepClear, QSize size,
                   const QRect& rcScreen) {
    struct CSide {
        QRect rc;
        bool bHorizontal; // beside the owner left or right, aligned with its top
    };
    const std::array<CSide, 4> sides = {{
        {QRect(QPoint(rcOwner.right() + 1 + kGap, rcOwner.top()), size), true},
        {QRect(QPoint(rcOwner.left() - kGap - size.width(), rcOwner.top()), size), true},
        {QRect(QPoint(rcOwner.left(), rcOwner.bottom() + 1 + kGap), size), false},
        {QRect(QPoint(rcOwner.left(), rcOwner.top() - kGap - size.height()), size), false},
    }};
    // Slid along the owner's side onto the screen, each either fits there or not.
    for (const CSide& side : sides) {
        const QRect rc = OntoScreen(side.rc, rcScreen, !side.bHorizontal, side.bHorizontal);
        if (rcScreen.contains(rc)) {
            return rc;
        }
    }
    QRect rcBest;
    qint64 nBestCover = -1;
    for (const CSide& side : sides) {
        const QRect rc = OntoScreen(side.rc, rcScreen, true, true);
        const qint64 nCover = Area(rc.intersected(rcKeepClear));
        if (nBestCover < 0 || nCover < nBestCover) {
            rcBest = rc;
            nBestCover = nCover;
        }
    }
    return rcBest;
}
