// SPDX-License-Identifier: MIT
// Small pictures of views, drawn by the views themselves from the records they hold: no
// picture files, and nothing read from or written to the settings store.
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QSize>

#include "platform/ui/ViewHost.h"

// The clock a thumbnail's view is given, so that the curves seeded from the time (Von Koch,
// Sierpinski objects) draw the same thumbnail on every run.
inline constexpr std::int64_t kThumbnailClock = 0;

// The view's picture at cx by cy logical pixels, drawn at the device pixels of the ratio
// dRatio and marked with it: the thumbnail hosts the view for the picture only
// (kPictureHosting), sizes it to the picture and paints it as every host does. A null
// image for an empty size.
QImage DrawThumbnail(CHostedView& view, int cx, int cy, qreal dRatio = 1.0);

// The device pixels of a thumbnail of cx by cy logical pixels at the ratio dRatio; empty
// when that is no thumbnail's size.
QSize ThumbnailPixels(int cx, int cy, qreal dRatio);
// A copy of the view that draws its thumbnail of size device pixels, made once the view is
// hosted and sized as DrawThumbnail does it; null when the view cannot be copied.
std::unique_ptr<CHostedView> MakeThumbnailCopy(CHostedView& view, QSize size);
