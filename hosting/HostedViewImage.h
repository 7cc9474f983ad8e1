// SPDX-License-Identifier: MIT
// A hosted view painted into a Qt image through the raster surface: the image's RGB32
// pixels are the surface's buffer, so the picture reaches the screen without conversion.
// Widgets paint at device pixels, so that on a high-density screen a one-pixel line is one
// pixel of the screen, never a blurred upscale.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

#include "platform/ui/ViewHost.h"

// Paints the view into an RGB32 image the way every host paints it, the image's top left
// pixel showing the view's point ptOrigin; nothing for a null image.
void PaintHostedViewImage(CHostedView& view, QImage& image, QPoint ptOrigin = {});

// An RGB32 image for a view's picture, its rows CRasterDC::PaddedStride apart so that the
// surface paints it as fast as a buffer of its own; null when it cannot be had.
QImage MakeViewImage(QSize size);

// A logical size in device pixels at the ratio dRatio, rounded up so the picture covers it.
QSize DevicePixelSize(QSize size, qreal dRatio);
// A logical rectangle of a host in device pixels: what the view computes its drawing from.
CRect DevicePixelRect(const QRect& rc, qreal dRatio);
