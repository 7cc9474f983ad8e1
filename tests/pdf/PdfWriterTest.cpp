// SPDX-License-Identifier: MIT
// The PDF writer's page, drawn again by another program (pdftoppm, installed by the set-up):
// a picture of pixels fills its page cell for cell, as its SVG fills its view box. The page is
// held whole until it ends, so a drawing too detailed for one page is refused with a message
// once it would take more than its bound, instead of taking gigabytes of memory.
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "pdf/PdfWriter.h"

class CPdfWriterTest : public QObject {
    Q_OBJECT

private slots:
    void cellsFillThePageEdgeToEdge();
    void aPageBeyondItsBoundIsRefused();
};

// Regression: the page was the grid's units from 0 on, while a cell's area begins half a unit
// before its centre, so every picture of pixels stood half a pixel up and left of its page.
void CPdfWriterTest::cellsFillThePageEdgeToEdge() {
    // Whole points a side (a pixel is three quarters of a point): Qt rounds the page's size
    // to whole points.
    constexpr int kWidth = 40, kHeight = 32;
    QTemporaryDir dir;
    const QString strPdf = dir.filePath(QStringLiteral("cells.pdf"));
    QByteArray bytes;
    const std::unique_ptr<CVectorSink> pWriter = MakePdfWriter([&bytes](std::string_view text) {
        bytes.append(text.data(), qsizetype(text.size()));
        return true;
    });
    CVectorPage page;
    page.nWidth = kWidth;
    page.nHeight = kHeight;
    page.rcPicture = CRect{0, 0, kWidth, kHeight};
    pWriter->Begin(page);
    pWriter->FillCells(CRect{0, 0, kWidth, kHeight}, RGB(255, 255, 255));
    pWriter->FillCells(CRect{0, 0, 1, 1}, RGB(255, 0, 0));
    pWriter->FillCells(CRect{kWidth - 1, kHeight - 1, kWidth, kHeight}, RGB(0, 0, 255));
    QCOMPARE(pWriter->End(), std::string());
    QFile file(strPdf);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    // Drawn four times as large, so that half a cell is two pixels.
    constexpr int kScale = 4;
    const QString strPage = dir.filePath(QStringLiteral("page"));
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                QStringLiteral("-scale-to-x"), QString::number(kWidth * kScale),
                                QStringLiteral("-scale-to-y"), QString::number(kHeight * kScale),
                                strPdf, strPage}),
             0);
    const QImage drawn =
        QImage(strPage + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), QSize(kWidth, kHeight) * kScale);
    const auto cell = [&drawn](int x, int y) {
        const QRgb first = drawn.pixel(x * kScale, y * kScale);
        const QRgb last = drawn.pixel(x * kScale + kScale - 1, y * kScale + kScale - 1);
        return first == last ? first : QRgb(0);
    };
    QCOMPARE(cell(0, 0), qRgb(255, 0, 0));
    QCOMPARE(cell(1, 1), qRgb(255, 255, 255));
    QCOMPARE(cell(kWidth - 1, kHeight - 1), qRgb(0, 0, 255));
    QCOMPARE(cell(kWidth - 2, kHeight - 2), qRgb(255, 255, 255));
}

void CPdfWriterTest::aPageBeyondItsBoundIsRefused() {
    std::string strFile;
    const std::unique_ptr<CVectorSink> pWriter = MakePdfWriter([&strFile](std::string_view text) {
        strFile += text;
        return true;
    });
    CVectorPage page;
    page.nWidth = page.nHeight = 1000;
    page.rcPicture = CRect{0, 0, 1000, 1000};
    pWriter->Begin(page);
    pWriter->BeginStrokes(CStrokeStyle{});
    const std::vector<CPoint> few{{1, 1}, {500, 500}};
    pWriter->Stroke(few.data(), int(few.size()), false);
    QVERIFY(!pWriter->Failed());
    // About 20 bytes a point: 14 million points would take 280 MB of the page.
    const std::vector<CPoint> many(14'000'000, CPoint{7, 7});
    pWriter->Stroke(many.data(), int(many.size()), false);
    pWriter->EndStrokes();
    QVERIFY(pWriter->Failed());
    QCOMPARE(pWriter->End(), std::string("the picture is too detailed for one PDF page (its "
                                         "drawing would take more than 256 MB); an SVG, which is "
                                         "written as it is drawn, or a lower level can be "
                                         "exported"));
}

QTEST_MAIN(CPdfWriterTest)
#include "PdfWriterTest.moc"
