// SPDX-License-Identifier: MIT
// The picture a window keeps between paints: drawn in bands on several threads into exactly
// the picture one surface draws, and drawn again only when what it shows changed, or when
// asked to.
#include <QtTest>

#include <cstdint>
#include <memory>

#include "fractals/FractalCatalog.h"
#include "hosting/BandDrawing.h"
#include "hosting/BandSplit.h"
#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "platform/threads/DrawingPool.h"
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
    void bandsAreCutByTheirMeasuredCost_data();
    void bandsAreCutByTheirMeasuredCost();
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
        // Even bands, and bands cut where a measured cost would put them.
        for (const std::vector<int>& edges : std::vector<std::vector<int>>{
                 {0, 203}, {0, 101, 203}, {0, 67, 135, 203}, {}, {0, 5, 160, 203}, {0, 190, 203}}) {
            const int nBands = edges.empty() ? 7 : int(edges.size()) - 1;
            QImage image = MakeViewImage(size);
            QVERIFY(DrawInBands(threads, *pView, image, ptOrigin, nBands, edges));
            QVERIFY2(FirstDifference(image, expected).isEmpty(),
                     qPrintable(QStringLiteral("%1 in %2 bands: %3")
                                    .arg(info.pszRenderName)
                                    .arg(nBands)
                                    .arg(FirstDifference(image, expected))));
        }
    }
}

void CKeptPictureTest::bandsAreCutByTheirMeasuredCost_data() {
    QTest::addColumn<QList<int>>("measuredEdges");
    QTest::addColumn<QList<double>>("measuredSeconds");
    QTest::addColumn<int>("nBands");
    QTest::addColumn<QList<int>>("expectedEdges");
    // Unmeasured, or measured at another height: evenly.
    QTest::newRow("first") << QList<int>{} << QList<double>{} << 2 << QList<int>{0, 540, 1080};
    QTest::newRow("other height") << QList<int>{0, 500, 1000} << QList<double>{1, 3} << 2
                                  << QList<int>{0, 540, 1080};
    // The lower band took three times as long: it gets a third of its rows less.
    QTest::newRow("costly below") << QList<int>{0, 540, 1080} << QList<double>{1, 3} << 2
                                  << QList<int>{0, 720, 1080};
    QTest::newRow("costly above") << QList<int>{0, 540, 1080} << QList<double>{3, 1} << 2
                                  << QList<int>{0, 360, 1080};
    // Three bands from two measured, and never below the fewest rows.
    QTest::newRow("three from two")
        << QList<int>{0, 540, 1080} << QList<double>{1, 2} << 3 << QList<int>{0, 540, 810, 1080};
    QTest::newRow("all in the lower band")
        << QList<int>{0, 540, 1080} << QList<double>{0, 5} << 2 << QList<int>{0, 810, 1080};
    QTest::newRow("fewest rows") << QList<int>{0, 40, 1080} << QList<double>{10, 0} << 2
                                 << QList<int>{0, 32, 1080};
    QTest::newRow("nothing measured")
        << QList<int>{0, 540, 1080} << QList<double>{0, 0} << 2 << QList<int>{0, 540, 1080};
}

// The next picture's bands are cut where the last one's times say each band costs the same.
void CKeptPictureTest::bandsAreCutByTheirMeasuredCost() {
    QFETCH(QList<int>, measuredEdges);
    QFETCH(QList<double>, measuredSeconds);
    QFETCH(int, nBands);
    QFETCH(QList<int>, expectedEdges);
    CBandSplit split;
    split.Measured({measuredEdges.begin(), measuredEdges.end()},
                   {measuredSeconds.begin(), measuredSeconds.end()});
    const std::vector<int> edges = split.Edges(1080, nBands, 32);
    QCOMPARE(QList<int>(edges.begin(), edges.end()), expectedEdges);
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
