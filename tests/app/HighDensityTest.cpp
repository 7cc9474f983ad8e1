// SPDX-License-Identifier: MIT
// On a screen of two device pixels a point, pictures are drawn at device pixels: the view
// window, the thumbnails, the colour preview, the clipboard copy and the saved picture are
// the pictures of the device size, one-pixel lines one device pixel wide.
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

#include "app/PictureExport.h"
#include "hosting/PreviewWnd.h"
#include "hosting/Thumbnails.h"
#include "hosting/ViewWindow.h"
#include "platform/gdi/PngFile.h"
#include "support/CurvePictures.h"
#include "support/GuiTestSupport.h"
#include "widgets/ImageList.h"

namespace {

// The window's size in logical points; with the scale factor of 2 set in main, every picture below
// is expected at twice this, 420 by 300 device pixels.
constexpr QSize kLogicalSize(210, 150);

} // namespace

class CHighDensityTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowDrawsAtDevicePixels_data();
    void windowDrawsAtDevicePixels();
    void copyAndSaveGiveDevicePixels();
    void thumbnailsAndPreviewDrawAtDevicePixels();

private:
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
};

void CHighDensityTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
}

void CHighDensityTest::cleanup() {
    m_pEnvironment.reset();
}

// Three curves, each drawn in its own window and compared pixel by pixel with its reference
// picture at device size.
void CHighDensityTest::windowDrawsAtDevicePixels_data() {
    QTest::addColumn<QString>("curve");
    QTest::newRow("heighway") << QStringLiteral("heighway");
    QTest::newRow("cesaro") << QStringLiteral("cesaro");
    QTest::newRow("koch") << QStringLiteral("koch");
}

void CHighDensityTest::windowDrawsAtDevicePixels() {
    QFETCH(QString, curve);
    const QByteArray name = curve.toLatin1();
    CViewWindow window(MakeCurveView(name.toStdString()), kPictureHosting);
    window.OnInitialUpdate();
    window.resize(kLogicalSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The scale factor set in main must have reached the window, or every size compared below
    // would be in logical pixels.
    QCOMPARE(window.devicePixelRatioF(), 2.0);

    const QImage image = window.ShownImage();
    QCOMPARE(image.size(), kLogicalSize * 2);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    // FirstDifference gives an empty string when the two images match, so an empty result is the
    // pass for each comparison here.
    QCOMPARE(FirstDifference(image, CurvePicture(name.toStdString(), kLogicalSize * 2)), QString());
    // The screen gets those pixels, not an upscale.
    const QImage shown = window.GetCanvas()->grab().toImage();
    QCOMPARE(shown.size(), kLogicalSize * 2);
    QCOMPARE(FirstDifference(shown, image), QString());
}

void CHighDensityTest::copyAndSaveGiveDevicePixels() {
    CViewWindow window(MakeCurveView("heighway"), kPictureHosting);
    window.OnInitialUpdate();
    window.resize(kLogicalSize);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), kLogicalSize * 2);
    QCOMPARE(FirstDifference(copied, window.ShownImage()), QString());

    QTemporaryDir dir;
    const std::string strPath = dir.filePath(QStringLiteral("dragon.png")).toStdString();
    // An empty string from SaveWindowPicture counts as success; the file is then read back so its
    // pixel size is checked from disk.
    QCOMPARE(SaveWindowPicture(window, strPath, EPictureFormat::Png), std::string());
    const CPngReadResult read = ReadPngFile(strPath);
    QVERIFY(read.image.has_value());
    QCOMPARE(QSize(read.image->nWidth, read.image->nHeight), kLogicalSize * 2);
    // The recorded picture is as wide as the device pixels too: 210 times 2 is 420.
    QCOMPARE(RecordWindowPicture(window).nWidth, kLogicalSize.width() * 2);
}

void CHighDensityTest::thumbnailsAndPreviewDrawAtDevicePixels() {
    std::unique_ptr<CNimbrelBaseView> pView = MakeCurveView("square");
    // 48 by 36 points at a ratio of 2.0 gives 96 by 72 pixels.
    const QImage thumbnail = DrawThumbnail(*pView, 48, 36, 2.0);
    QCOMPARE(thumbnail.size(), QSize(96, 72));
    QCOMPARE(FirstDifference(thumbnail, CurvePicture("square", QSize(96, 72))), QString());
    CImageList list;
    QVERIFY(list.Create(48, 36));
    // The list is made for 48 by 36 yet takes the 96 by 72 thumbnail as its first image, index 0,
    // and reports it back as 48 by 36 device-independent.
    QCOMPARE(list.AddMasked(thumbnail, RGB(255, 0, 255)), 0);
    QCOMPARE(list.GetImage(0).size(), QSize(96, 72));
    QCOMPARE(list.GetImage(0).deviceIndependentSize(), QSizeF(48, 36));

    CPreviewWnd preview(MakeCurveView("square"));
    preview.resize(100, 80);
    preview.OnInitialUpdate();
    // The preview, resized to 100 by 80 points, reports its client rectangle in device pixels, 200
    // by 160.
    QCOMPARE(preview.GetWindowRectInClient(), (CRect{0, 0, 200, 160}));
    const QImage shown = preview.grab().toImage();
    QCOMPARE(FirstDifference(shown, CurvePicture("square", QSize(200, 160))), QString());
}

// main is written out rather than left to QTEST_MAIN so the scale factor can be set before
// anything of Qt starts.
int main(int argc, char** argv) {
    // Before the application exists, as a user's environment would set it.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    CHighDensityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDensityTest.moc"
