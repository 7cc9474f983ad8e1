// SPDX-License-Identifier: MIT
// Zooming and panning a view window: a zoomed picture is the crop of the picture the view
// draws for a window that many times larger; the wheel, a drag, a double click, Home and Fit
// drive it within 1 to 64; resizing, switching and Fit bring the whole picture back; the
// record and the settings store never change, and the status bar shows the factor.
#include <QAction>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "hosting/ViewWindow.h"
#include "ribbon/RibbonCategory.h"
#include "settings/ProgramSettings.h"
#include "support/CurvePictures.h"
#include "support/GuiTestSupport.h"
#include "views/NimbrelBaseView.h"
#include "views/ParameterRecord.h"

namespace {

constexpr QSize kWindowSize(300, 200);

void Wheel(QWidget* pWidget, QPoint pt, int nAngle) {
    QWheelEvent event(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nAngle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &event);
}

} // namespace

class CViewWindowZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomedPictureIsTheCropOfALargerPicture_data();
    void zoomedPictureIsTheCropOfALargerPicture();
    void deepZoomSkipsOnlyWhatCannotShow_data();
    void deepZoomSkipsOnlyWhatCannotShow();
    void wheelDragDoubleClickHomeAndFit();
    void zoomAndPanStayInRange();
    void resizeAndHideResetTheZoom();
    void zoomLeavesRecordAndStoreAloneAndShowsInTheStatusBar();
    void wheelGivesThePictureTheKeysAndTheViewTabFits();

private:
    CViewWindow& MakeWindow(const std::string& strPicture, QSize size = kWindowSize);

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CViewWindow> m_pWindow;
};

void CViewWindowZoomTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
}

void CViewWindowZoomTest::cleanup() {
    m_pWindow.reset();
    m_pEnvironment.reset();
}

CViewWindow& CViewWindowZoomTest::MakeWindow(const std::string& strPicture, QSize size) {
    m_pWindow = std::make_unique<CViewWindow>(MakeCurveView(strPicture), kPictureHosting);
    m_pWindow->OnInitialUpdate();
    m_pWindow->resize(size);
    m_pWindow->show();
    [[maybe_unused]] const bool bExposed = QTest::qWaitForWindowExposed(m_pWindow.get());
    return *m_pWindow;
}

void CViewWindowZoomTest::zoomedPictureIsTheCropOfALargerPicture_data() {
    QTest::addColumn<QString>("curve");
    QTest::addColumn<QPoint>("anchor");
    // Wide pens, filled polygons and one-pixel lines.
    QTest::newRow("cesaro") << QStringLiteral("cesaro") << QPoint(120, 90);
    QTest::newRow("sierpinski-objects") << QStringLiteral("sierpinski-objects") << QPoint(40, 150);
    QTest::newRow("heighway") << QStringLiteral("heighway") << QPoint(250, 30);
}

void CViewWindowZoomTest::zoomedPictureIsTheCropOfALargerPicture() {
    QFETCH(QString, curve);
    QFETCH(QPoint, anchor);
    const QByteArray name = curve.toLatin1();
    CViewWindow& window = MakeWindow({name.constData()});
    Wheel(window.GetCanvas(), anchor, 2 * 120);
    QCOMPARE(window.GetZoom(), 4);
    // The picture's point under the pointer stays under it.
    QCOMPARE(window.GetPan(), anchor * 4 - anchor);

    const QImage larger = CurvePicture(name.toStdString(), kWindowSize * 4);
    const QImage expected = larger.copy(QRect(window.GetPan(), window.ShownSize()));
    QCOMPARE(FirstDifference(window.ShownImage(), expected), QString());
    // What reaches the screen is that picture too.
    const QImage shown = window.GetCanvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(FirstDifference(shown, expected), QString());
}

void CViewWindowZoomTest::deepZoomSkipsOnlyWhatCannotShow_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("anchor");
    // The curves whose recursion skips the parts beside the window, at their deepest. Each
    // window shows the curve's outer reaches, far from the segments of the figure they grow
    // from, which lie outside it: skipping those segments whole would leave it empty. The
    // snowflake's bumps as tall as their edge reach farthest.
    QTest::newRow("mandelbrot square")
        << QStringLiteral("mandelbrot level=10 frame=4") << QPoint(13, 15);
    QTest::newRow("mandelbrot line clipped")
        << QStringLiteral("mandelbrot level=10 frame=2 grain=1") << QPoint(15, 27);
    QTest::newRow("minkowski square")
        << QStringLiteral("minkowski level=10 frame=4") << QPoint(11, 26);
    QTest::newRow("carpet filled")
        << QStringLiteral("sierpinski-objects level=5 frame=4 grain=1") << QPoint(20, 20);
    QTest::newRow("cesaro wide pens") << QStringLiteral("cesaro level=10") << QPoint(17, 21);
    QTest::newRow("sierpinski curve") << QStringLiteral("sierpinski level=8") << QPoint(30, 22);
    QTest::newRow("sierpinski hexagon")
        << QStringLiteral("sierpinski-objects level=7 frame=6 grain=1") << QPoint(12, 20);
    QTest::newRow("peano filled") << QStringLiteral("peano level=5 grain=1") << QPoint(30, 22);
    QTest::newRow("koch square bumps")
        << QStringLiteral("koch level=8 frame=6 grain=2 param2=1000") << QPoint(7, 20);
    QTest::newRow("koch triangle bumps")
        << QStringLiteral("koch level=10 frame=3 grain=1 param2=1000") << QPoint(23, 6);
}

void CViewWindowZoomTest::deepZoomSkipsOnlyWhatCannotShow() {
    QFETCH(QString, picture);
    QFETCH(QPoint, anchor);
    const std::string record = picture.toStdString();
    const QSize size(60, 45);
    CViewWindow& window = MakeWindow(record, size);
    window.ZoomAt(4, QPointF(anchor));
    QCOMPARE(window.GetZoom(), 16);
    const QImage larger = CurvePicture(record, size * 16);
    const QImage expected = larger.copy(QRect(window.GetPan(), window.ShownSize()));
    QCOMPARE(FirstDifference(window.ShownImage(), expected), QString());
    // The window shows some of the curve, so skipping too much would show.
    const COLORREF crCurve = MakeCurveView(record)->m_crCurve;
    int nCurvePixels = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb rgb = expected.pixel(x, y);
            nCurvePixels += RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)) == crCurve ? 1 : 0;
        }
    }
    QVERIFY2(nCurvePixels >= 10, qPrintable(QString::number(nCurvePixels)));
}

void CViewWindowZoomTest::wheelDragDoubleClickHomeAndFit() {
    CViewWindow& window = MakeWindow({"heighway"});
    const QImage whole = window.ShownImage();
    QWidget* pCanvas = window.GetCanvas();
    QSignalSpy zooms(&window, &CViewWindow::ZoomChanged);

    // Half notches add up to one.
    Wheel(pCanvas, QPoint(150, 100), 60);
    QCOMPARE(window.GetZoom(), 1);
    Wheel(pCanvas, QPoint(150, 100), 60);
    QCOMPARE(window.GetZoom(), 2);
    QCOMPARE(window.GetPan(), QPoint(150, 100));
    // Dragging right and down shows what lies left and up.
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(pCanvas, QPoint(130, 110));
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, QPoint(130, 110));
    QCOMPARE(window.GetPan(), QPoint(120, 90));
    QVERIFY(window.ShownImage() != whole);

    QTest::mouseDClick(pCanvas, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(FirstDifference(window.ShownImage(), whole), QString());

    auto* pFit = pCanvas->findChild<QAction*>(QStringLiteral("FitAction"));
    QVERIFY(pFit != nullptr);
    QCOMPARE(pFit->text(), QStringLiteral("Fit"));
    QCOMPARE(pFit->shortcut(), QKeySequence(Qt::Key_Home));
    Wheel(pCanvas, QPoint(0, 0), 3 * 120);
    QCOMPARE(window.GetZoom(), 8);
    pFit->trigger();
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    QCOMPARE(FirstDifference(window.ShownImage(), whole), QString());

    Wheel(pCanvas, QPoint(0, 0), 120);
    pCanvas->setFocus();
    QTest::keyClick(pCanvas, Qt::Key_Home);
    QCOMPARE(window.GetZoom(), 1);

    QList<int> factors;
    for (const QList<QVariant>& args : zooms) {
        factors.append(args.at(0).toInt());
    }
    QCOMPARE(factors, (QList<int>{2, 1, 8, 1, 2, 1}));
}

void CViewWindowZoomTest::zoomAndPanStayInRange() {
    CViewWindow& window = MakeWindow({"square"});
    QWidget* pCanvas = window.GetCanvas();
    Wheel(pCanvas, QPoint(300, 200), 10 * 120);
    QCOMPARE(window.GetZoom(), CViewWindow::kMaxZoom);
    // Zoomed at the bottom right corner: the shown part is the picture's last.
    const CRect rcPicture = window.GetWindowRectInClient();
    QCOMPARE(rcPicture, (CRect{0, 0, 300 * 64, 200 * 64}));
    QCOMPARE(window.GetPan(), QPoint(300 * 64 - 300, 200 * 64 - 200));
    // A drag beyond the edge stops at it.
    window.PanBy(QPoint(-5000, -5000));
    QCOMPARE(window.GetPan(), QPoint(300 * 64 - 300, 200 * 64 - 200));
    window.PanBy(QPoint(1000000, 1000000));
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    // Unzoomed, nothing pans.
    Wheel(pCanvas, QPoint(10, 10), -10 * 120);
    QCOMPARE(window.GetZoom(), 1);
    window.PanBy(QPoint(-40, -40));
    QCOMPARE(window.GetPan(), QPoint(0, 0));
}

void CViewWindowZoomTest::resizeAndHideResetTheZoom() {
    CViewWindow& window = MakeWindow({"hilbert"});
    window.ZoomAt(2, QPointF(50, 50));
    QCOMPARE(window.GetZoom(), 4);
    window.resize(320, 240);
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    QCOMPARE(window.GetWindowRectInClient(), (CRect{0, 0, 320, 240}));
    window.ZoomAt(1, QPointF(50, 50));
    window.hide();
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(window.GetWindowRectInClient(), (CRect{0, 0, 320, 240}));
}

void CViewWindowZoomTest::zoomLeavesRecordAndStoreAloneAndShowsInTheStatusBar() {
    CNimbrelApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* pFrame = app.GetMainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    QVERIFY(pFrame->SwitchToFractal(9));
    CViewWindow* pWindow = pFrame->GetActiveViewWindow();
    const CParameterRecord record = TakeParameterRecord(*pFrame->GetActiveView());
    std::vector<std::optional<std::string>> stored;
    for (int n = 0; n < kFractalCount; ++n) {
        stored.push_back(ReadViewSettings(pFrame->GetView(n)->GetSettingsName()));
    }
    QCOMPARE(pFrame->GetZoomText(), QStringLiteral("Zoom: 1x"));

    Wheel(pWindow->GetCanvas(), QPoint(40, 40), 2 * 120);
    QCOMPARE(pFrame->GetZoomText(), QStringLiteral("Zoom: 4x"));
    pWindow->PanBy(QPoint(-30, 12));
    pWindow->repaint();
    QVERIFY(TakeParameterRecord(*pFrame->GetActiveView()) == record);
    for (int n = 0; n < kFractalCount; ++n) {
        QVERIFY(ReadViewSettings(pFrame->GetView(n)->GetSettingsName()) == stored[std::size_t(n)]);
    }

    // Another view comes up whole, and this one is whole when it comes back.
    QVERIFY(pFrame->SwitchToFractal(2));
    QCOMPARE(pFrame->GetZoomText(), QStringLiteral("Zoom: 1x"));
    QVERIFY(pFrame->SwitchToFractal(9));
    QCOMPARE(pWindow->GetZoom(), 1);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// In the main window: a wheel zoom with the keyboard elsewhere (the curve list), then Home,
// with no click between, shows the whole picture; "Fit" on the View tab does the same.
void CViewWindowZoomTest::wheelGivesThePictureTheKeysAndTheViewTabFits() {
    CNimbrelApp app;
    QVERIFY(app.InitInstance());
    CMainFrame* pFrame = app.GetMainFrame();
    pFrame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(pFrame));
    CViewWindow* pWindow = pFrame->GetActiveViewWindow();
    QWidget* pCanvas = pWindow->GetCanvas();
    QWidget* pList = pFrame->GetSelectionPane().widget();
    pList->setFocus();
    QVERIFY(!pCanvas->hasFocus());
    Wheel(pCanvas, QPoint(40, 40), 2 * 120);
    QCOMPARE(pWindow->GetZoom(), 4);
    QVERIFY(pCanvas->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(pWindow->GetZoom(), 1);

    Wheel(pCanvas, QPoint(40, 40), 3 * 120);
    QCOMPARE(pWindow->GetZoom(), 8);
    pFrame->RouteCommand(ID_VIEW_FIT);
    QCOMPARE(pWindow->GetZoom(), 1);
    QCOMPARE(pWindow->GetPan(), QPoint(0, 0));
    QCOMPARE(pFrame->GetZoomText(), QStringLiteral("Zoom: 1x"));
    const CRibbonBar& ribbon = pFrame->GetRibbon();
    QVERIFY(ribbon.GetCategory(ribbon.FindCategory("View"))->FindByID(ID_VIEW_FIT) != nullptr);
}

QTEST_MAIN(CViewWindowZoomTest)
#include "ViewWindowZoomTest.moc"
