// SPDX-License-Identifier: MIT
// Where a tool window opens: beside the main window rather than over its picture, on the
// same screen.
#pragma once

#include <QRect>
#include <QSize>

// The frame rectangle of a window of frame size `size` beside the owner's frame rcOwner:
// right of it, left of it, below or above it, the first that lies wholly on rcScreen (the
// screen's free area). When none does, the one of those, moved onto the screen, that covers
// least of rcKeepClear (the owner's picture); a window larger than the screen starts at its
// top left corner.
QRect WindowBeside(const QRect& rcOwner, const QRect& rcKeepClear, QSize size,
                   const QRect& rcScreen);
