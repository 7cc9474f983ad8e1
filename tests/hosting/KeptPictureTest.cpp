// SPDX-License-Identifier: MIT
// The picture a window keeps between paints: drawn in bands on several threads into exactly
// the picture one surface draws, and drawn again only when what it shows changed, or when
// asked to.
#include <QtTest>

#include <cstdint>
#include <memory>

#include "fractals/FractalCatalog.h"
#include "hosting/BandDrawing.h"
#include "platform/threads/DrawingPool.h"
#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "support/CurvePictures.h"
#include "views/NimbrelBaseView.h"

namespace {

// Every curve's default record, with the snowflake's random orientation.
std::unique_ptr<CNimbrelBaseView> MakeView(const CFractalInfo& info, CRect rcWindow) {
    std::unique_ptr<CNimbrelBaseView> pView = info.pfnCreate();
    pView->SetClock([] { return std::int64_t(1234567); });
    if (info.nPosition == FindFractal("koch")->nPosition) {
        pView->m_nParam1 = 2;
    }
    pView->ComputeDrawingRects(rcWindow);
    return pView;
}

} // namespace

class CKeptPictureTest : public QObject {
    Q_OBJECT

private slots:
    void bandsJoinIntoTheOneSurfacePicture();
    void drawsOnlyWhenWhatItShowsChanged();
    void drawsInTheBackground();
    void keepsTheWindowColourWithoutAView();
};

// Bands of any height, a zoomed picture's shown part among them, on more threads than bands
// or fewer: byte for byte the one-surface picture, random pictures included.
void CKeptPictureTest::bandsJoinIntoTheOneSurfacePicture() {
    CDrawingPool threads(3);
    const QSize size(301, 203);
    const QPoint ptOrigin(37, 111);
    for (const CFractalInfo& info : FractalCatalog()) {
        const std::unique_ptr<CNimbrelBaseView> pView = MakeView(info, CRect{0, 0, 602, 406});
        QImage expected = MakeViewImage(size);
        PaintHostedViewImage(*pView, expected, ptOrigin);
        for (const int nBands : {1, 2, 3, 7}) {
            QImage image = MakeViewImage(size);
            QVERIFY(DrawInBands(threads, *pView, image, ptOrigin, nBands));
            QVERIFY2(FirstDifference(image, expected).isEmpty(),
                     qPrintable(QStringLiteral("%1 in %2 bands: %3")
                                    .arg(info.pszRenderName)
                                    .arg(nBands)
                                    .arg(FirstDifference(image, expected))));
        }
    }
}

// A repaint of the same picture copies it, even a random one whose clock has moved on; the
// record, the size and the shown part each draw it again, and so does asking for a new draw.
void CKeptPictureTest::drawsOnlyWhenWhatItShowsChanged() {
    QWidget widget;
    widget.resize(160, 120);
    std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(FindFractal("koch")->nPosition);
    std::int64_t tNow = 100;
    pView->SetClock([&tNow] { return tNow++; });
    pView->m_nParam1 = 2;
    pView->ComputeDrawingRects(CRect{0, 0, 160, 120});
    CKeptPicture picture(&widget);
    const QImage first = picture.Picture(pView.get()).copy();
    QCOMPARE(picture.DrawCount(), 1);
    QVERIFY(FirstDifference(picture.Picture(pView.get()), first).isEmpty());
    QCOMPARE(picture.DrawCount(), 1);

    ++pView->m_nLevel;
    picture.Picture(pView.get());
    QCOMPARE(picture.DrawCount(), 2);
    picture.Picture(pView.get(), QPoint(0, 1));
    QCOMPARE(picture.DrawCount(), 3);
    widget.resize(161, 120);
    picture.Picture(pView.get(), QPoint(0, 1));
    QCOMPARE(picture.DrawCount(), 4);
    picture.Forget();
    picture.Picture(pView.get(), QPoint(0, 1));
    QCOMPARE(picture.DrawCount(), 5);
    picture.Picture(pView.get(), QPoint(0, 1));
    QCOMPARE(picture.DrawCount(), 5);
}

// In the background the window shows what it had (nothing at first) until the new picture
// is ready; a newer picture stops the older one, which is never shown; and a picture still
// drawing when its window goes ends with it.
void CKeptPictureTest::drawsInTheBackground() {
    CKeptPicture::SetDrawsInBackground(true);
    QWidget widget;
    widget.resize(400, 300);
    const CFractalInfo& info = *FindFractal("sierpinski-objects");
    const std::unique_ptr<CNimbrelBaseView> pView = MakeView(info, CRect{0, 0, 400, 300});
    pView->m_nLevel = 3;
    {
        CKeptPicture picture(&widget);
        QVERIFY(picture.Picture(pView.get()).isNull());
        QVERIFY(picture.IsDrawing());
        pView->m_nLevel = 5;
        QVERIFY(picture.Picture(pView.get()).isNull());
        QTRY_VERIFY(!picture.IsDrawing());
        QCOMPARE(picture.DrawCount(), 1);
        QImage expected = MakeViewImage(QSize(400, 300));
        PaintHostedViewImage(*pView, expected);
        QVERIFY(FirstDifference(picture.Picture(pView.get()), expected).isEmpty());
        QCOMPARE(picture.DrawCount(), 1);
        QVERIFY(!picture.IsDrawing());

        // A costly picture, left as soon as it started.
        widget.resize(1920, 1080);
        pView->m_nLevel = 8;
        pView->ComputeDrawingRects(CRect{0, 0, 1920, 1080});
        QVERIFY(picture.Picture(pView.get()).size() == QSize(400, 300));
        QVERIFY(picture.IsDrawing());
    }
    CKeptPicture::SetDrawsInBackground(false);
}

void CKeptPictureTest::keepsTheWindowColourWithoutAView() {
    QWidget widget;
    widget.resize(20, 10);
    CKeptPicture picture(&widget);
    const QImage& image = picture.Picture(nullptr);
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(
        image.pixel(19, 9) & 0xFFFFFF,
        QColor(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour)).rgb() &
            0xFFFFFF);
    picture.Picture(nullptr);
    QCOMPARE(picture.DrawCount(), 1);
}

QTEST_MAIN(CKeptPictureTest)
#include "KeptPictureTest.moc"
