// SPDX-License-Identifier: MIT
// Print, Quick Print and Print Preview to a PDF file, with no printer: one page of vectors
// drawn by the vector surface, showing what the window shows, centred and scaled to fit with
// its aspect kept.
#include <cmath>
#include <zlib.h>

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "app/PicturePrinter.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "pdf/PainterSink.h"
#include "picture/VectorExport.h"
#include "raster/RasterDC.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"
#include "support/VectorRecord.h"

namespace {

// Whether a pixel is within nTolerance of the colour in every channel.
bool Near(QRgb pixel, QRgb colour, int nTolerance) {
    return std::abs(qRed(pixel) - qRed(colour)) <= nTolerance &&
           std::abs(qGreen(pixel) - qGreen(colour)) <= nTolerance &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= nTolerance;
}

// The pixels of a near the colour that have no pixel of b within one pixel near it.
int Unmatched(const QImage& a, int nTolerance, const QImage& b, int nNear, QRgb colour) {
    int nUnmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!Near(a.pixel(x, y), colour, nTolerance)) {
                continue;
            }
            bool bFound = false;
            for (int v = std::max(0, y - 1); v <= std::min(b.height() - 1, y + 1); ++v) {
                for (int u = std::max(0, x - 1); u <= std::min(b.width() - 1, x + 1); ++u) {
                    bFound = bFound || Near(b.pixel(u, v), colour, nNear);
                }
            }
            nUnmatched += bFound ? 0 : 1;
        }
    }
    return nUnmatched;
}

} // namespace

class CPicturePrinterTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void printCommandsGiveOnePdfPage_data();
    void printCommandsGiveOnePdfPage();
    void cancelledPrintDialogPrintsNothing();
    void printingIsNotHeldToTheRecordingsLimit();
    void previewShowsOnePage();
    void printCommandsInThePreview_data();
    void printCommandsInThePreview();
    void pictureIsCentredAndScaledToFit_data();
    void pictureIsCentredAndScaledToFit();
    void onePixelStrokesAreSharpWithRoundEnds();
    void bandsShowNoSeamsAtAnyScale_data();
    void bandsShowNoSeamsAtAnyScale();
    void pageHoldsTheStrokesOfTheVectorSurface();
    void pageShowsWhatTheWindowShows_data();
    void pageShowsWhatTheWindowShows();
    void printToFileProposesTheCurvesName_data();
    void printToFileProposesTheCurvesName();
    void quickPrintWithoutPrinterPointsToPrintToFile();

private:
    CMainFrame* Start();
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    QString PdfPath() const { return m_pDir->filePath(QStringLiteral("out.pdf")); }
    QByteArray Pdf() const;
    static int PageCount(const QByteArray& pdf);
    // The page's drawing operators, inflated from the PDF's compressed streams.
    static QByteArray PageContent(const QByteArray& pdf);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
    CPrintHooks m_previous;
    int m_nDialogs = 0;
    int m_nPreviews = 0;
    // A command sent while the preview is open, and whether it closed the preview.
    UINT m_nInPreview = 0;
    bool m_bPreviewClosed = false;
    bool m_bInPreview = false;
    bool m_bAccept = true;
    QString m_strDocName;
    // A page of exactly this size, with no margins, when not empty.
    QSizeF m_pageMm;
};

void CPicturePrinterTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
    m_nDialogs = 0;
    m_nPreviews = 0;
    m_bAccept = true;
    m_strDocName.clear();
    m_nInPreview = 0;
    m_bPreviewClosed = false;
    m_bInPreview = false;
    m_pageMm = QSizeF();
    CPrintHooks hooks;
    hooks.fnPrepare = [this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PdfPath());
        if (!m_pageMm.isEmpty()) {
            printer.setPageSize(
                QPageSize(m_pageMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        }
    };
    hooks.fnPrintDialog = [this](QPrinter& printer, QWidget* pParent) {
        ++m_nDialogs;
        m_strDocName = printer.docName();
        return pParent == Frame() && m_bAccept;
    };
    hooks.fnPreview = [this](QPrintPreviewDialog& dialog) {
        ++m_nPreviews;
        auto* pPreview = dialog.findChild<QPrintPreviewWidget*>();
        QVERIFY(pPreview != nullptr);
        pPreview->updatePreview();
        QCOMPARE(pPreview->pageCount(), 1);
        m_bInPreview = IsInPrintPreview();
        if (m_nInPreview != 0) {
            QObject::connect(&dialog, &QDialog::finished, [this] { m_bPreviewClosed = true; });
            Frame()->RouteCommand(m_nInPreview);
            // Nothing printed while the preview is still open.
            QVERIFY(!QFile::exists(PdfPath()));
        }
    };
    m_previous = SetPrintHooks(std::move(hooks));
}

void CPicturePrinterTest::cleanup() {
    SetPrintHooks(std::move(m_previous));
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

CMainFrame* CPicturePrinterTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance() || !QTest::qWaitForWindowExposed(Frame())) {
        return nullptr;
    }
    return Frame();
}

QByteArray CPicturePrinterTest::Pdf() const {
    QFile file(PdfPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int CPicturePrinterTest::PageCount(const QByteArray& pdf) {
    // Page objects, not the page tree ("/Type /Pages").
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int nPages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next()) {
        ++nPages;
    }
    return nPages;
}

QByteArray CPicturePrinterTest::PageContent(const QByteArray& pdf) {
    static const QRegularExpression stream(QStringLiteral("/FlateDecode\\s*>>\\s*stream\\r?\\n"));
    QByteArray content;
    for (auto it = stream.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const qsizetype nStart = it.next().capturedEnd();
        const qsizetype nEnd = pdf.indexOf("endstream", nStart);
        z_stream zs{};
        if (nEnd < 0 || inflateInit(&zs) != Z_OK) {
            continue;
        }
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + nStart));
        zs.avail_in = uInt(nEnd - nStart);
        char buffer[65536];
        int nStatus = Z_OK;
        while (nStatus == Z_OK) {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = sizeof buffer;
            nStatus = inflate(&zs, Z_NO_FLUSH);
            content.append(buffer, qsizetype(sizeof buffer - zs.avail_out));
        }
        inflateEnd(&zs);
    }
    return content;
}

void CPicturePrinterTest::printCommandsGiveOnePdfPage_data() {
    QTest::addColumn<UINT>("command");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<int>("position");
    QTest::newRow("print") << UINT(ID_FILE_PRINT) << 1 << 0;
    QTest::newRow("quick print") << UINT(ID_FILE_PRINT_DIRECT) << 0 << 9;
    QTest::newRow("print, Mandelbrot") << UINT(ID_FILE_PRINT) << 1 << 1;
}

void CPicturePrinterTest::printCommandsGiveOnePdfPage() {
    QFETCH(UINT, command);
    QFETCH(int, dialogs);
    QFETCH(int, position);
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(position));
    Frame()->RouteCommand(command);
    QCOMPARE(m_nDialogs, dialogs);
    const QByteArray pdf = Pdf();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(PageCount(pdf), 1);
    // Vectors: no picture embedded.
    QVERIFY(!pdf.contains("/Subtype /Image"));
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CPicturePrinterTest::cancelledPrintDialogPrintsNothing() {
    QVERIFY(Start() != nullptr);
    m_bAccept = false;
    Frame()->RouteCommand(ID_FILE_PRINT);
    QCOMPARE(m_nDialogs, 1);
    QVERIFY(!QFile::exists(PdfPath()));
}

// The page is drawn by the vector surface, whose memory is its batch's: a picture whose
// recording Save as SVG refuses prints all the same.
void CPicturePrinterTest::printingIsNotHeldToTheRecordingsLimit() {
    QVERIFY(Start() != nullptr);
    SetPictureRecordingLimit(4096);
    Frame()->RouteCommand(ID_FILE_PRINT_DIRECT);
    SetPictureRecordingLimit(kPictureRecordingBytes);
    QCOMPARE(PageCount(Pdf()), 1);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CPicturePrinterTest::previewShowsOnePage() {
    QVERIFY(Start() != nullptr);
    Frame()->RouteCommand(ID_FILE_PRINT_PREVIEW);
    QCOMPARE(m_nPreviews, 1);
    QCOMPARE(m_nDialogs, 0);
}

void CPicturePrinterTest::printCommandsInThePreview_data() {
    QTest::addColumn<UINT>("command");
    QTest::addColumn<bool>("prints");
    QTest::newRow("print") << UINT(ID_FILE_PRINT) << true;
    QTest::newRow("quick print") << UINT(ID_FILE_PRINT_DIRECT) << true;
    QTest::newRow("print preview") << UINT(ID_FILE_PRINT_PREVIEW) << false;
}

void CPicturePrinterTest::printCommandsInThePreview() {
    QFETCH(UINT, command);
    QFETCH(bool, prints);
    QVERIFY(Start() != nullptr);
    m_nInPreview = command;
    Frame()->RouteCommand(ID_FILE_PRINT_PREVIEW);
    QVERIFY(m_bInPreview);
    QVERIFY(!IsInPrintPreview());
    // The command closed the preview; printing then goes through the print dialog.
    QVERIFY(m_bPreviewClosed);
    QCOMPARE(m_nPreviews, 1);
    QCOMPARE(m_nDialogs, prints ? 1 : 0);
    QCOMPARE(QFile::exists(PdfPath()), prints);
    if (prints) {
        QCOMPARE(PageCount(Pdf()), 1);
    }
}

void CPicturePrinterTest::pictureIsCentredAndScaledToFit_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("wide on square")
        << QSize(100, 50) << QRect(0, 0, 200, 200) << QRect(0, 50, 200, 100);
    QTest::newRow("tall on square")
        << QSize(30, 60) << QRect(0, 0, 200, 200) << QRect(50, 0, 100, 200);
    QTest::newRow("offset target")
        << QSize(40, 40) << QRect(20, 10, 100, 60) << QRect(40, 10, 60, 60);
}

void CPicturePrinterTest::pictureIsCentredAndScaledToFit() {
    QFETCH(QSize, picture);
    QFETCH(QRect, target);
    QFETCH(QRect, expected);
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::black);
    CPainterSink sink(FitSheetInto(image, QRectF(target)));
    sink.Begin(PixelPage(picture.width(), picture.height()));
    // Beyond the sheet on every side: cut at its edges.
    sink.FillCells(CRect{-5, -5, picture.width() + 5, picture.height() + 5}, 0x000000FF);
    QCOMPARE(sink.End(), std::string());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool bInside = expected.contains(x, y);
            const QRgb expectedColour = bInside ? qRgb(255, 0, 0) : qRgb(0, 0, 0);
            if (image.pixel(x, y) != expectedColour) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
    }
}

void CPicturePrinterTest::onePixelStrokesAreSharpWithRoundEnds() {
    // At scale 1 a horizontal one-pixel stroke covers exactly its row; its round ends reach
    // half a pixel past the end points' centres, covering the end pixels all but their corners.
    QImage image(20, 10, QImage::Format_RGB32);
    CPainterSink sink(FitSheetInto(image, QRectF(0, 0, 20, 10)));
    sink.Begin(PixelPage(20, 10));
    sink.FillCells(CRect{0, 0, 20, 10}, 0x00FFFFFF);
    sink.BeginStrokes(CStrokeStyle{0x00000000, 1});
    const CPoint ends[] = {{2, 4}, {17, 4}};
    sink.Stroke(ends, 2, false);
    sink.EndStrokes();
    QCOMPARE(sink.End(), std::string());
    for (int x = 2; x <= 17; ++x) {
        const bool bEnd = x == 2 || x == 17;
        QVERIFY2(bEnd ? qGray(image.pixel(x, 4)) < 64 : image.pixel(x, 4) == qRgb(0, 0, 0),
                 qPrintable(QString::number(x)));
        QCOMPARE(image.pixel(x, 3), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(x, 5), qRgb(255, 255, 255));
    }
    QCOMPARE(image.pixel(1, 4), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(18, 4), qRgb(255, 255, 255));
}

void CPicturePrinterTest::bandsShowNoSeamsAtAnyScale_data() {
    QTest::addColumn<int>("fading");
    QTest::addColumn<QRectF>("target");
    for (int nFading = 1; nFading <= 6; ++nFading) {
        for (const QRectF& target : {QRectF(0, 0, 548, 411), QRectF(3.3, 1.7, 290.6, 218)}) {
            QTest::addRow("fading %d on %gx%g", nFading, target.width(), target.height())
                << nFading << target;
        }
    }
}

// The preview and the page draw the picture scaled by any factor with anti-aliasing: the bands
// of the background are filled one over another, so that no pixel between two of them shows
// the white beneath, as abutting strips would. Along either axis a pixel of the background is
// within a unit or two of the range of its neighbours'.
void CPicturePrinterTest::bandsShowNoSeamsAtAnyScale() {
    QFETCH(int, fading);
    QFETCH(QRectF, target);
    CPictureDescription picture = *DefaultPicture(2);
    picture.record.nFading = fading;
    picture.record.crFirst = RGB(0, 0, 160);
    picture.record.crSecond = RGB(20, 0, 40);
    picture.FrameWhole(400, 300);
    QImage images[2];
    for (int i = 0; i < 2; ++i) {
        picture.record.crCurve = i == 0 ? RGB(255, 255, 0) : RGB(0, 255, 0);
        images[i] = QImage(target.toAlignedRect().size() + QSize(4, 4), QImage::Format_RGB32);
        images[i].fill(Qt::white);
        QVERIFY(PaintPicture(picture, images[i], target));
    }
    const QRect inner = target.toAlignedRect().adjusted(3, 3, -3, -3);
    // The background is where the picture is the same whatever the curve's colour, away from
    // the window's white around it (whose edge is no seam between bands).
    const auto background = [&images](int x, int y) {
        for (int v = y - 2; v <= y + 2; ++v) {
            for (int u = x - 2; u <= x + 2; ++u) {
                if (images[0].pixel(u, v) == qRgb(255, 255, 255)) {
                    return false;
                }
            }
        }
        return images[0].pixel(x, y) == images[1].pixel(x, y);
    };
    int nChecked = 0;
    for (int y = inner.top() + 1; y < inner.bottom(); ++y) {
        for (int x = inner.left() + 1; x < inner.right(); ++x) {
            for (const QPoint step : {QPoint(1, 0), QPoint(0, 1)}) {
                const QPoint a = QPoint(x, y) - step, b = QPoint(x, y) + step;
                if (!background(x, y) || !background(a.x(), a.y()) || !background(b.x(), b.y())) {
                    continue;
                }
                const QRgb p = images[0].pixel(x, y), pa = images[0].pixel(a),
                           pb = images[0].pixel(b);
                for (const int nShift : {0, 8, 16}) {
                    const auto channel = [nShift](QRgb rgb) { return int((rgb >> nShift) & 0xFF); };
                    const int n = channel(p);
                    const int nLow = std::min(channel(pa), channel(pb));
                    const int nHigh = std::max(channel(pa), channel(pb));
                    if (n < nLow - 2 || n > nHigh + 2) {
                        QFAIL(qPrintable(QStringLiteral("a seam at %1,%2: %3 between %4 and %5")
                                             .arg(x)
                                             .arg(y)
                                             .arg(p, 6, 16)
                                             .arg(pa, 6, 16)
                                             .arg(pb, 6, 16)));
                    }
                }
                ++nChecked;
            }
        }
    }
    QVERIFY(nChecked > inner.width() * inner.height());
}

// The snowflake's pieces come to the page as the vector surface joins them: one path start a
// stroke, where a replay of the drawing calls started one for every piece.
void CPicturePrinterTest::pageHoldsTheStrokesOfTheVectorSurface() {
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(0));
    const std::optional<CPictureDescription> picture =
        DescribeWindowPicture(*Frame()->GetActiveViewWindow());
    QVERIFY(picture.has_value());
    CVectorRecord strokes;
    QCOMPARE(ExportVector(*picture, PixelPage(picture->nWidth, picture->nHeight), true, strokes)
                 .strError,
             std::string());
    const std::size_t nStrokes = strokes.AllStrokes().size() + strokes.m_polygons.size();
    QVERIFY(nStrokes > 0);

    Frame()->RouteCommand(ID_FILE_PRINT_DIRECT);
    const QByteArray content = PageContent(Pdf());
    // The strokes come after their pen, with round ends and corners, as a pen draws; the
    // page's clip path before it.
    const qsizetype nPen = content.indexOf("1 J 1 j");
    QVERIFY(nPen >= 0);
    static const QRegularExpression move(QStringLiteral("^\\S+ \\S+ m$"),
                                         QRegularExpression::MultilineOption);
    std::size_t nMoves = 0;
    for (auto it = move.globalMatch(QString::fromLatin1(content.mid(nPen))); it.hasNext();
         it.next()) {
        ++nMoves;
    }
    QCOMPARE(nMoves, nStrokes);
}

void CPicturePrinterTest::pageShowsWhatTheWindowShows_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("zoomSteps");
    QTest::newRow("Von Koch") << 0 << 0;
    QTest::newRow("Mandelbrot") << 1 << 0;
    QTest::newRow("Sierpinski objects") << 6 << 0;
    QTest::newRow("Hilbert, zoomed") << 2 << 1;
}

// The page, of the window's size at 96 dpi and drawn again by another program (pdftoppm,
// installed by the set-up), shows the curve where the window's picture has it: every curve
// pixel of either has one of the other within a pixel, anti-aliasing aside. The curve is navy
// on white here, so that a background cannot pass for it.
void CPicturePrinterTest::pageShowsWhatTheWindowShows() {
    QFETCH(int, position);
    QFETCH(int, zoomSteps);
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(position));
    CViewWindow& window = *Frame()->GetActiveViewWindow();
    if (zoomSteps > 0) {
        window.ZoomBy(std::exp2(zoomSteps),
                      QPointF(window.viewport()->width() / 3.0, window.viewport()->height() / 2.0));
    }
    auto& view = *static_cast<CNimbrelBaseView*>(window.GetView());
    view.m_crCurve = RGB(0, 0, 128);
    view.m_Background.m_nFading = 0;
    view.m_Background.m_crFirst = RGB(255, 255, 255);
    const QSize shown = window.ShownSize();
    m_pageMm = QSizeF(shown) * (25.4 / 96);
    Frame()->RouteCommand(ID_FILE_PRINT_DIRECT);
    QVERIFY(QFile::exists(PdfPath()));

    const QString strPage = m_pDir->filePath(QStringLiteral("page"));
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-png"), QStringLiteral("-singlefile"),
                                QStringLiteral("-scale-to-x"), QString::number(shown.width()),
                                QStringLiteral("-scale-to-y"), QString::number(shown.height()),
                                PdfPath(), strPage}),
             0);
    const QImage page =
        QImage(strPage + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(page.size(), shown);

    CRasterDC dc(shown.width(), shown.height(), kWindowColour);
    dc.SetDeviceOrigin(CPoint{window.GetPan().x(), window.GetPan().y()});
    PaintHostedView(view, dc);
    QImage drawn(reinterpret_cast<const uchar*>(dc.Bits()), dc.Width(), dc.Height(),
                 qsizetype(dc.StridePixels()) * 4, QImage::Format_RGB32);
    const QRgb navy = qRgb(0, 0, 128);
    QCOMPARE(Unmatched(drawn, 0, page, 96, navy), 0);
    QCOMPARE(Unmatched(page, 32, drawn, 0, navy), 0);
}

void CPicturePrinterTest::printToFileProposesTheCurvesName_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("Von Koch") << 0 << "koch";
    QTest::newRow("Sierpinski objects") << 6 << "sierpinski-objects";
    QTest::newRow("Heighway") << 9 << "heighway";
}

// The print dialog proposes the document's name with ".pdf" for "Print to File".
void CPicturePrinterTest::printToFileProposesTheCurvesName() {
    QFETCH(int, position);
    QFETCH(QString, name);
    QVERIFY(Start() != nullptr);
    QVERIFY(Frame()->SwitchToFractal(position));
    m_bAccept = false;
    Frame()->RouteCommand(ID_FILE_PRINT);
    QCOMPARE(m_nDialogs, 1);
    QCOMPARE(m_strDocName, name);
}

void CPicturePrinterTest::quickPrintWithoutPrinterPointsToPrintToFile() {
    // No default printer and no file: what a machine without printers gives.
    CPrintHooks hooks;
    hooks.fnPrepare = [](QPrinter& printer) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(QString());
    };
    const CPrintHooks previous = SetPrintHooks(std::move(hooks));
    QVERIFY(Start() != nullptr);
    Frame()->RouteCommand(ID_FILE_PRINT_DIRECT);
    SetPrintHooks(previous);
    const std::vector<std::string>& texts = m_pEnvironment->messages.m_texts;
    QCOMPARE(texts.size(), std::size_t(1));
    QVERIFY(texts[0].find("No printer is installed") != std::string::npos);
    QVERIFY(texts[0].find("Print (Ctrl+P)") != std::string::npos);
    QVERIFY(texts[0].find("\"Print to File\"") != std::string::npos);
    QVERIFY(!QFile::exists(PdfPath()));
}

QTEST_MAIN(CPicturePrinterTest)
#include "PicturePrinterTest.moc"
