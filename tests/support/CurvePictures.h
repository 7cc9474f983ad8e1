// SPDX-License-Identifier: MIT
// A curve's picture as the renderer draws it, for tests that compare what a window shows
// with it: the view hosted for a picture of one size, seeded so every instance draws alike.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QImage>
#include <QString>

#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"
#include "hosting/HostedViewImage.h"
#include "views/NimbrelBaseView.h"

// The view of a picture as the renderer's options describe it ("koch level=8 frame=6"), its
// clock fixed.
inline std::unique_ptr<CNimbrelBaseView> MakeCurveView(const std::string& strPicture) {
    const std::optional<CPictureDescription> picture = DescribePicture(strPicture, 0, 0, 7);
    return picture ? MakePictureView(*picture) : nullptr;
}

// The whole picture the view draws for a window of this many pixels.
inline QImage CurvePicture(const std::string& strPicture, QSize size) {
    const std::optional<CPictureDescription> picture =
        DescribePicture(strPicture, size.width(), size.height(), 7);
    std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(*picture);
    QImage image(size, QImage::Format_RGB32);
    PaintHostedViewImage(*pView, image);
    return image;
}

// Empty when the two images have the same size and colours, else the first difference.
inline QString FirstDifference(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size()) {
        return QStringLiteral("sizes differ");
    }
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if ((actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
            }
        }
    }
    return QString();
}
