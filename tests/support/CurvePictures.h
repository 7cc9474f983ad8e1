// SPDX-License-Identifier: MIT
// A curve's picture as the renderer draws it, for tests that compare what a window shows
// with it: the view hosted for a picture of one size, seeded so every instance draws alike.
#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QString>

#include "fractals/FractalCatalog.h"
#include "hosting/HostedViewImage.h"
#include "platform/ui/PictureHost.h"
#include "views/NimbrelBaseView.h"

// The default record, with the level, frame, grain and second parameter given where not 0.
struct CCurveRecord {
    const char* pszCurve;
    int nLevel = 0;
    int nFrame = 0;
    int nGrain = 0;
    int nParam2 = 0;
};

inline std::unique_ptr<CNimbrelBaseView> MakeCurveView(const CCurveRecord& record) {
    std::unique_ptr<CNimbrelBaseView> pView =
        CreateFractalView(FindFractal(record.pszCurve)->nPosition);
    pView->SetClock([] { return std::int64_t(7); });
    pView->m_nLevel = record.nLevel != 0 ? record.nLevel : pView->m_nLevel;
    pView->m_nFrame = record.nFrame != 0 ? record.nFrame : pView->m_nFrame;
    pView->m_nGrain = record.nGrain != 0 ? record.nGrain : pView->m_nGrain;
    pView->m_nParam2 = record.nParam2 != 0 ? record.nParam2 : pView->m_nParam2;
    return pView;
}

// The whole picture the view draws for a window of this many pixels.
inline QImage CurvePicture(const CCurveRecord& record, QSize size) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeCurveView(record);
    CPictureHost host(*pView, CRect{0, 0, size.width(), size.height()}, kPictureHosting);
    pView->OnInitialUpdate();
    pView->OnSize(CRect{0, 0, size.width(), size.height()});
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
