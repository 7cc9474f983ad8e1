// SPDX-License-Identifier: MIT
// A case of the benchmarks: a name and the picture it draws, as its curve's defaults changed
// the way nimbrel-render's options change them ("koch level=10 frame=6 grain=2").
#pragma once

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>

#include <QImage>
#include <QPoint>

#include "explore/PictureEdits.h"
#include "fractals/FractalCatalog.h"
#include "views/NimbrelBaseView.h"

struct CPaintCase {
    const char* pszName;
    const char* pszPicture;
};

// Each curve with the level at its ribbon's maximum, its other values its defaults': the deep
// zoom's and the wheel's cases.
inline constexpr CPaintCase kRibbonMaximumCases[] = {
    {"koch/level10", "koch level=10"},
    {"mandelbrot/level10", "mandelbrot level=10"},
    {"hilbert/level10", "hilbert level=10"},
    {"cesaro/level10", "cesaro level=10"},
    {"minkowski/level10", "minkowski level=10"},
    {"sierpinski/level8", "sierpinski level=8"},
    {"sierpinski-objects/level8", "sierpinski-objects level=8"},
    {"peano/level5", "peano level=5"},
    {"square/level10", "square level=10"},
    {"heighway/folds16", "heighway code=1101100111001001"},
};

// The case's picture as a whole window of nWidth x nHeight, its clock fixed so that a random
// picture comes out the same every paint.
inline CPictureDescription CasePicture(const CPaintCase& c, int nWidth = 0, int nHeight = 0) {
    std::string strError;
    const std::optional<CPictureDescription> picture =
        DescribePicture(c.pszPicture, nWidth, nHeight, 1, &strError);
    if (!picture) {
        throw std::invalid_argument(std::string(c.pszName) + ": " + strError);
    }
    return *picture;
}

// The pixel of the colour cr nearest the middle of the image (the middle when there is none):
// where a zoom benchmark zooms into the curve rather than into the space around it.
inline QPoint PointOnTheCurve(const QImage& image, COLORREF cr) {
    const QRgb rgb = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFF;
    const QPoint middle(image.width() / 2, image.height() / 2);
    QPoint best = middle;
    int nBest = INT_MAX;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int nDistance = (QPoint(x, y) - middle).manhattanLength();
            if (nDistance < nBest && (image.pixel(x, y) & 0xFFFFFF) == rgb) {
                nBest = nDistance;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

// The view of the case's picture, laid out for a window of nWidth x nHeight.
inline std::unique_ptr<CNimbrelBaseView> MakeCaseView(const CPaintCase& c, int nWidth = 0,
                                                      int nHeight = 0) {
    return MakePictureView(CasePicture(c, nWidth, nHeight));
}
