// SPDX-License-Identifier: MIT
// Save as SVG and Print of a window zoomed as far as it goes, with every curve at the most
// its ribbon allows: the files hold what the window shows and stay small, and the process
// stays within bounded memory. The pictures are made in a child process of this program, so
// that its peak resident memory is theirs alone.
#include <climits>
#include <cstdio>
#include <cstring>

#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "app/PicturePrinter.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "raster/RasterDC.h"
#include "support/GuiTestSupport.h"
#include "support/RibbonMaximum.h"
#include "views/NimbrelBaseView.h"

namespace {

constexpr const char* kProbeOption = "--zoomed-pictures";
// The frame's size: the view window shows about 550 x 310 pixels of it.
constexpr QSize kFrameSize(760, 640);
// The bounds: well above what the pictures need (at most about 7 MB a file, and about 70 MB
// resident for the whole program), and far below what a drawing of the whole zoomed picture
// took (gigabytes).
constexpr qint64 kMaxFileBytes = qint64(32) << 20;
#ifdef __SANITIZE_ADDRESS__
// The address sanitizer keeps freed memory aside for a while: about 410 MB here.
constexpr long kMaxResidentKb = 1536L * 1024;
#else
constexpr long kMaxResidentKb = 512L * 1024;
#endif

// The pixel of the curve's colour nearest the middle of what the window shows, so that the
// zoomed part is full of lines; the middle when there is none.
QPointF PointOnTheCurve(const CViewWindow& window) {
    const QImage image = window.ShownImage();
    const COLORREF cr = static_cast<CNimbrelBaseView*>(window.GetView())->m_crCurve;
    const QRgb curve = qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
    const QPoint middle(image.width() / 2, image.height() / 2);
    QPointF best(middle);
    int nBest = INT_MAX;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int nDistance = (QPoint(x, y) - middle).manhattanLength();
            if ((image.pixel(x, y) & 0xFFFFFF) == (curve & 0xFFFFFF) && nDistance < nBest) {
                nBest = nDistance;
                best = QPointF(x, y);
            }
        }
    }
    return best / image.devicePixelRatio();
}

// Whether the recording that Save and Print use, drawn onto a surface, gives exactly the
// pixels the window shows.
bool RecordingShowsTheWindow(CViewWindow& window) {
    const CRecording recording = RecordWindowPicture(window);
    CRasterDC dc(recording.nWidth, recording.nHeight, recording.crBackground);
    Replay(recording, &dc);
    const QImage shown = window.ShownImage().convertToFormat(QImage::Format_RGB32);
    if (shown.width() != dc.Width() || shown.height() != dc.Height()) {
        return false;
    }
    for (int y = 0; y < dc.Height(); ++y) {
        for (int x = 0; x < dc.Width(); ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFF) !=
                (dc.Bits()[y * dc.StridePixels() + x] & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

long PeakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The child: one line a curve, "name zoom svg-bytes pdf-bytes peak-kb messages saved same",
// then "done".
int MakeZoomedPictures(int argc, char** argv, const QString& strDir) {
    QApplication application(argc, argv);
    CGuiTestEnvironment environment;
    CPrintHooks hooks;
    QString strPdf;
    hooks.fnPrepare = [&strPdf](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(strPdf);
    };
    SetPrintHooks(hooks);
    CNimbrelApp app;
    if (!app.InitInstance()) {
        return 1;
    }
    CMainFrame& frame = *app.GetMainFrame();
    frame.resize(kFrameSize);
    if (!QTest::qWaitForWindowExposed(&frame)) {
        return 1;
    }
    for (const CFractalInfo& info : FractalCatalog()) {
        frame.SwitchToFractal(info.nPosition);
        SetRibbonMaximum(frame, info);
        CViewWindow& window = *frame.GetViewWindow(info.nPosition);
        QApplication::processEvents();
        window.ZoomBy(64, PointOnTheCurve(window));
        QApplication::processEvents();
        const QString strName = QString::fromLatin1(info.pszRenderName);
        const QString strSvg = strDir + QLatin1Char('/') + strName + QStringLiteral(".svg");
        strPdf = strDir + QLatin1Char('/') + strName + QStringLiteral(".pdf");
        const std::string strError =
            SaveWindowPicture(window, strSvg.toStdString(), EPictureFormat::Svg);
        OnPrintPicture(frame, &window, EPrintCommand::QuickPrint);
        const long nPeakKb = PeakResidentKb();
        std::printf("%s %d %lld %lld %ld %zu %s %s\n", info.pszRenderName, int(window.GetZoom()),
                    QFileInfo(strSvg).size(), QFileInfo(strPdf).size(), nPeakKb,
                    environment.messages.m_texts.size(), strError.empty() ? "saved" : "failed",
                    RecordingShowsTheWindow(window) ? "same" : "differs");
        std::fflush(stdout);
    }
    std::printf("done\n");
    return app.ExitInstance(0);
}

} // namespace

class CZoomedPictureTest : public QObject {
    Q_OBJECT

private slots:
    void everyCurveAtItsMaximumSavesAndPrintsInBoundedMemory();
};

void CZoomedPictureTest::everyCurveAtItsMaximumSavesAndPrintsInBoundedMemory() {
    QTemporaryDir dir;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kProbeOption), dir.path()});
    QVERIFY(child.waitForFinished(600000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines =
        QString::fromLatin1(child.readAllStandardOutput()).split(QLatin1Char('\n'));
    QStringList curves;
    for (const QString& strLine : lines) {
        const QStringList fields = strLine.split(QLatin1Char(' '));
        if (fields.size() != 8) {
            continue;
        }
        qInfo().noquote() << strLine;
        const QString& strCurve = fields[0];
        curves << strCurve;
        QCOMPARE(fields[1].toInt(), 64);
        QCOMPARE(fields[6], QStringLiteral("saved"));
        QCOMPARE(fields[5].toInt(), 0);
        QCOMPARE(fields[7], QStringLiteral("same"));
        QVERIFY2(fields[2].toLongLong() > 0 && fields[2].toLongLong() <= kMaxFileBytes,
                 qPrintable(strCurve));
        QVERIFY2(fields[3].toLongLong() > 0 && fields[3].toLongLong() <= kMaxFileBytes,
                 qPrintable(strCurve));
        QVERIFY2(fields[4].toLong() <= kMaxResidentKb, qPrintable(strCurve));
    }
    QCOMPARE(curves.size(), kFractalCount);
    QVERIFY(lines.contains(QStringLiteral("done")));
}

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kProbeOption) == 0) {
        return MakeZoomedPictures(argc, argv, QString::fromLocal8Bit(argv[2]));
    }
    QApplication application(argc, argv);
    CZoomedPictureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZoomedPictureTest.moc"
