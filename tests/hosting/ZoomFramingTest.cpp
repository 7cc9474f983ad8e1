// SPDX-License-Identifier: MIT
// The arithmetic of a zoomed window: how far a window may be zoomed, the size of its zoomed
// picture (exact for whole factors), a point of the drawing as a part of the view's frame
// and back, and the picture shown before fitted onto a new framing while the new one is drawn.
#include <QtTest>

#include <QPainter>

#include "hosting/KeptPicture.h"
#include "hosting/ZoomFraming.h"
#include "platform/ui/ViewHost.h"

class CZoomFramingTest : public QObject {
    Q_OBJECT

private slots:
    void theLimitKeepsThePictureInTheExactRange_data();
    void theLimitKeepsThePictureInTheExactRange();
    void wholeFactorsMakeWholeMultiples();
    void aPointKeepsItsPlaceInTheFrame();
    void aFrameWithoutExtentStandsInByThePicture();
    void thePictureBeforeIsFittedToTheNewFraming();
    void theFittedPictureIsPaintedNearestPixelFirst();
};

void CZoomFramingTest::theLimitKeepsThePictureInTheExactRange_data() {
    QTest::addColumn<QRect>("window");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080);
    QTest::newRow("3840 x 2160") << QRect(0, 0, 3840, 2160);
    QTest::newRow("portrait, odd") << QRect(0, 0, 333, 1001);
    QTest::newRow("offset") << QRect(7, 30, 801, 600);
    QTest::newRow("a pixel") << QRect(0, 0, 1, 1);
}

// At the limit the longer side reaches the exact range and no coordinate passes it; a hair
// further would.
void CZoomFramingTest::theLimitKeepsThePictureInTheExactRange() {
    QFETCH(QRect, window);
    const CRect rcWindow{window.left(), window.top(), window.left() + window.width(),
                         window.top() + window.height()};
    const double dMax = MaxZoomOf(rcWindow);
    QVERIFY(dMax > 1);
    const CRect rcZoomed = ZoomedRect(rcWindow, dMax);
    QVERIFY(rcZoomed.right <= kExactPictureRange && rcZoomed.bottom <= kExactPictureRange);
    QVERIFY(std::max(rcZoomed.right, rcZoomed.bottom) >= kExactPictureRange - 1);
    QCOMPARE(rcZoomed.left, rcWindow.left);
    QCOMPARE(rcZoomed.top, rcWindow.top);
    // Held within the range beyond the limit too.
    const CRect rcBeyond = ZoomedRect(rcWindow, dMax * 2);
    QVERIFY(rcBeyond.right <= kExactPictureRange && rcBeyond.bottom <= kExactPictureRange);
    // A window with no extent is not zoomed.
    QCOMPARE(MaxZoomOf(CRect{0, 0, 0, 0}), 1.0);
}

void CZoomFramingTest::wholeFactorsMakeWholeMultiples() {
    const CRect rcWindow{0, 0, 757, 411};
    for (int k : {1, 2, 3, 16, 64, 1000}) {
        QCOMPARE(ZoomedRect(rcWindow, k), (CRect{0, 0, 757 * k, 411 * k}));
    }
    // Any other factor rounds each side.
    QCOMPARE(ZoomedRect(rcWindow, 1.25), (CRect{0, 0, 946, 514}));
    QCOMPARE(ZoomedRect(rcWindow, 0.5), rcWindow);
}

void CZoomFramingTest::aPointKeepsItsPlaceInTheFrame() {
    const CRect rcPicture{0, 0, 1000, 800};
    const CRect rcBefore{100, 50, 612, 562};
    const CRect rcAfter{300, 150, 1324, 1174};
    for (const QPointF pt : {QPointF(100, 50), QPointF(356, 306), QPointF(612, 562),
                             QPointF(17.5, 700.25), QPointF(-40, 2000)}) {
        const QPointF ptPart = PartOfFrame(rcBefore, rcPicture, pt);
        QCOMPARE(PointOfFrame(rcBefore, rcPicture, ptPart), pt);
        // Twice the frame: twice as far from its corner.
        QCOMPARE(PointOfFrame(rcAfter, rcPicture, ptPart),
                 QPointF(300, 150) + (pt - QPointF(100, 50)) * 2);
    }
}

void CZoomFramingTest::aFrameWithoutExtentStandsInByThePicture() {
    const CRect rcPicture{0, 0, 400, 200};
    const CRect rcLine{50, 100, 350, 100}; // no height
    const QPointF ptPart = PartOfFrame(rcLine, rcPicture, QPointF(200, 50));
    QCOMPARE(ptPart, QPointF(0.5, 0.25));
    QCOMPARE(PointOfFrame(rcLine, rcPicture, ptPart), QPointF(200, 50));
}

// A pixel of the picture shown before lands where its point of the drawing is in the new
// framing: its place in the frame stays, less the new origin.
void CZoomFramingTest::thePictureBeforeIsFittedToTheNewFraming() {
    const CPictureFraming before{CRect{10, 20, 110, 120}, CRect{0, 0, 300, 200}, QPoint(5, 7)};
    const CPictureFraming after{CRect{40, 60, 290, 310}, CRect{0, 0, 750, 500}, QPoint(100, 90)};
    const QTransform transform = PreviewTransform(before, after);
    for (const QPointF pt : {QPointF(0, 0), QPointF(55, 63), QPointF(299, 199)}) {
        const QPointF ptDrawing = pt + QPointF(before.ptOrigin);
        const QPointF ptPart = PartOfFrame(before.rcFrame, before.rcPicture, ptDrawing);
        const QPointF ptAfter =
            PointOfFrame(after.rcFrame, after.rcPicture, ptPart) - QPointF(after.ptOrigin);
        QVERIFY(qFuzzyCompare(transform.map(pt).x() + 1, ptAfter.x() + 1));
        QVERIFY(qFuzzyCompare(transform.map(pt).y() + 1, ptAfter.y() + 1));
    }
    QVERIFY(PreviewTransform(before, before).isIdentity());
}

// The picture twice as large and moved: each pixel painted from the picture's pixel under it,
// the window colour where the picture does not reach.
void CZoomFramingTest::theFittedPictureIsPaintedNearestPixelFirst() {
    QImage picture(20, 10, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, qRgb(x * 10, y * 20, 77));
        }
    }
    QImage screen(50, 30, QImage::Format_RGB32);
    screen.fill(Qt::black);
    {
        QPainter painter(&screen);
        DrawFittedPicture(painter, picture, QTransform(2, 0, 0, 2, 6, 4), screen.rect());
    }
    const QRgb window =
        qRgb(GetRValue(kWindowColour), GetGValue(kWindowColour), GetBValue(kWindowColour));
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            const int sx = (x - 6) / 2, sy = (y - 4) / 2;
            const bool bInside = x >= 6 && y >= 4 && sx < picture.width() && sy < picture.height();
            const QRgb expected = bInside ? picture.pixel(sx, sy) : window;
            QVERIFY2((screen.pixel(x, y) & 0xFFFFFF) == (expected & 0xFFFFFF),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(CZoomFramingTest)
#include "ZoomFramingTest.moc"
