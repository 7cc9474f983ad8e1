// SPDX-License-Identifier: MIT
// Zooming and panning a view window: a zoomed picture is the crop of the picture the view
// draws for a window that many times larger; the wheel (a notch, a part of one, finer with
// Ctrl), the keys, a drag, a rubber band, a double click, Home and Fit drive it within 1 and
// the factor that keeps the picture in the exact range; resizing, switching and Fit bring the
// whole picture back; the record and the settings store never change, and the status bar
// shows the factor.
#include <cmath>
#include <cstdint>

#include <QAction>
#include <QRubberBand>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "hosting/ViewWindow.h"
#include "hosting/ZoomFraming.h"
#include "ribbon/RibbonCategory.h"
#include "settings/ProgramSettings.h"
#include "support/CurvePictures.h"
#include "support/GuiTestSupport.h"
#include "views/NimbrelBaseView.h"
#include "views/ParameterRecord.h"

namespace {

constexpr QSize kWindowSize(300, 200);

void Wheel(QWidget* pWidget, QPoint pt, int nAngle, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nAngle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &event);
}

// The zoom a number of wheel notches makes from 1.
double Notches(double dNotches) {
    return std::pow(CViewWindow::kZoomStep, dNotches);
}

// The drawing's point under a point of the window, as a part of the view's drawing frame.
QPointF PartUnder(const CViewWindow& window, QPointF ptCanvas) {
    const CPictureFraming framing = window.Framing();
    return PartOfFrame(framing.rcFrame, framing.rcPicture, QPointF(window.GetPan()) + ptCanvas);
}

// Whether the drawing's point ptPart lies under ptCanvas, to the pixel: to half a pixel, or
// where ptPart was found on a picture dScale times smaller, to the half pixel it was found to,
// grown as much.
bool LiesUnder(const CViewWindow& window, QPointF ptPart, QPointF ptCanvas, double dScale = 1) {
    const CPictureFraming framing = window.Framing();
    const QPointF pt =
        PointOfFrame(framing.rcFrame, framing.rcPicture, ptPart) - QPointF(window.GetPan());
    const double dTolerance = 0.5 + (dScale > 1 ? 0.5 * dScale : 0);
    return std::abs(pt.x() - ptCanvas.x()) <= dTolerance &&
           std::abs(pt.y() - ptCanvas.y()) <= dTolerance;
}

// What the window shows is the crop of the whole picture of a window its zoomed size (beyond
// a few million pixels, drawn through a surface that shows only that part).
QString DifferenceFromLargerPicture(const CViewWindow& window, const std::string& strPicture) {
    const CRect rcZoomed = window.GetWindowRectInClient();
    const QSize zoomed(rcZoomed.Width(), rcZoomed.Height());
    const QRect rcShown(window.GetPan(), window.ShownSize());
    if (std::int64_t(zoomed.width()) * zoomed.height() <= 4000000) {
        return FirstDifference(window.ShownImage(), CurvePicture(strPicture, zoomed).copy(rcShown));
    }
    const std::unique_ptr<CNimbrelBaseView> pView =
        MakePictureView(*DescribePicture(strPicture, zoomed.width(), zoomed.height(), 7));
    QImage part(rcShown.size(), QImage::Format_RGB32);
    PaintHostedViewImage(*pView, part, rcShown.topLeft());
    return FirstDifference(window.ShownImage(), part);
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
    void partsOfANotchAddUpAndCtrlIsFiner();
    void keysZoomAroundTheMiddleAndMoveThePicture();
    void rubberBandFramesItsRectangle_data();
    void rubberBandFramesItsRectangle();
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
    const QPointF ptPart = PartUnder(window, anchor);
    Wheel(window.GetCanvas(), anchor, 7 * 120);
    QCOMPARE(window.GetZoom(), Notches(7));
    // The drawing's point under the pointer stays under it.
    QVERIFY(LiesUnder(window, ptPart, anchor));

    QCOMPARE(DifferenceFromLargerPicture(window, name.toStdString()), QString());
    // What reaches the screen is that picture too.
    const QImage shown = window.GetCanvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(FirstDifference(shown, window.ShownImage()), QString());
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
    // The cells, squares, triangles and pentagons skipped since the zoom took any factor.
    QTest::newRow("hilbert") << QStringLiteral("hilbert level=10") << QPoint(21, 17);
    QTest::newRow("hilbert ratio 12")
        << QStringLiteral("hilbert level=10 param1=12") << QPoint(33, 9);
    QTest::newRow("square outlined") << QStringLiteral("square level=10 grain=2") << QPoint(44, 14);
    QTest::newRow("square filled") << QStringLiteral("square level=10 grain=1") << QPoint(18, 30);
    QTest::newRow("sierpinski triangle")
        << QStringLiteral("sierpinski-objects level=8 frame=3 grain=1") << QPoint(36, 38);
    QTest::newRow("sierpinski pentagon")
        << QStringLiteral("sierpinski-objects level=8 frame=5") << QPoint(14, 33);
    QTest::newRow("sierpinski grid")
        << QStringLiteral("sierpinski level=8 param1=1") << QPoint(28, 20);
}

void CViewWindowZoomTest::deepZoomSkipsOnlyWhatCannotShow() {
    QFETCH(QString, picture);
    QFETCH(QPoint, anchor);
    const std::string record = picture.toStdString();
    const QSize size(60, 45);
    CViewWindow& window = MakeWindow(record, size);
    window.ZoomBy(16, QPointF(anchor));
    QCOMPARE(window.GetZoom(), 16);
    // The part of the picture 16 times as large whose top left is the anchor's point.
    window.PanBy(window.GetPan() - (anchor * 16 - anchor));
    QCOMPARE(window.GetPan(), anchor * 16 - anchor);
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

    Wheel(pCanvas, QPoint(150, 100), 3 * 120);
    QCOMPARE(window.GetZoom(), Notches(3));
    // Dragging right and down shows what lies left and up.
    const QPoint ptPan = window.GetPan();
    QTest::mousePress(pCanvas, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(pCanvas, QPoint(130, 110));
    QTest::mouseRelease(pCanvas, Qt::LeftButton, {}, QPoint(130, 110));
    QCOMPARE(window.GetPan(), ptPan - QPoint(30, 10));
    QVERIFY(window.ShownImage() != whole);

    QTest::mouseDClick(pCanvas, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(FirstDifference(window.ShownImage(), whole), QString());

    auto* pFit = pCanvas->findChild<QAction*>(QStringLiteral("FitAction"));
    QVERIFY(pFit != nullptr);
    QCOMPARE(pFit->text(), QStringLiteral("Fit"));
    QCOMPARE(pFit->shortcut(), QKeySequence(Qt::Key_Home));
    Wheel(pCanvas, QPoint(0, 0), 12 * 120);
    QCOMPARE(window.GetZoom(), Notches(12));
    pFit->trigger();
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    QCOMPARE(FirstDifference(window.ShownImage(), whole), QString());

    Wheel(pCanvas, QPoint(0, 0), 120);
    pCanvas->setFocus();
    QTest::keyClick(pCanvas, Qt::Key_Home);
    QCOMPARE(window.GetZoom(), 1);

    QList<double> factors;
    for (const QList<QVariant>& args : zooms) {
        factors.append(args.at(0).toDouble());
    }
    QCOMPARE(factors, (QList<double>{Notches(3), 1, Notches(12), 1, Notches(1), 1}));
}

// A high-resolution wheel zooms by its part of a notch at once, and the parts add up to the
// notches; with Ctrl a notch is the finer step. Turned back as far, the zoom is where it was.
void CViewWindowZoomTest::partsOfANotchAddUpAndCtrlIsFiner() {
    CViewWindow& window = MakeWindow({"mandelbrot level=6"});
    QWidget* pCanvas = window.GetCanvas();
    const QPoint anchor(80, 70);
    const QPointF ptPart = PartUnder(window, anchor);
    for (int i = 0; i < 8; ++i) {
        Wheel(pCanvas, anchor, 15);
        QVERIFY(LiesUnder(window, ptPart, anchor));
    }
    QVERIFY(qFuzzyCompare(window.GetZoom(), Notches(1)));
    Wheel(pCanvas, anchor, 2 * 120, Qt::ControlModifier);
    QVERIFY(qFuzzyCompare(window.GetZoom(), Notches(1) * std::pow(CViewWindow::kFineZoomStep, 2)));
    QVERIFY(LiesUnder(window, ptPart, anchor));
    Wheel(pCanvas, anchor, -2 * 120, Qt::ControlModifier);
    for (int i = 0; i < 4; ++i) {
        Wheel(pCanvas, anchor, -30);
    }
    QVERIFY(qFuzzyCompare(window.GetZoom(), 1.0));
    QCOMPARE(window.GetPan(), QPoint(0, 0));
}

// + and - zoom a notch around the middle, * and / the finer step; the arrows show what lies
// that way, an eighth of the window at a time (a pixel with Shift).
void CViewWindowZoomTest::keysZoomAroundTheMiddleAndMoveThePicture() {
    CViewWindow& window = MakeWindow({"peano level=4"});
    QWidget* pCanvas = window.GetCanvas();
    pCanvas->setFocus();
    const QPoint middle = QRectF(window.viewport()->rect()).center().toPoint();
    const QPointF ptPart = PartUnder(window, middle);
    QTest::keyClick(pCanvas, Qt::Key_Plus);
    QTest::keyClick(pCanvas, Qt::Key_Equal);
    QVERIFY(qFuzzyCompare(window.GetZoom(), Notches(2)));
    QTest::keyClick(pCanvas, Qt::Key_Asterisk);
    QVERIFY(qFuzzyCompare(window.GetZoom(), Notches(2) * CViewWindow::kFineZoomStep));
    QVERIFY(LiesUnder(window, ptPart, middle));
    QTest::keyClick(pCanvas, Qt::Key_Slash);
    QTest::keyClick(pCanvas, Qt::Key_Minus);
    QVERIFY(qFuzzyCompare(window.GetZoom(), Notches(1)));

    window.ZoomBy(8, middle);
    const QPoint ptPan = window.GetPan();
    const QSize step = window.viewport()->size() / 8;
    QTest::keyClick(pCanvas, Qt::Key_Right);
    QCOMPARE(window.GetPan(), ptPan + QPoint(step.width(), 0));
    QTest::keyClick(pCanvas, Qt::Key_Down);
    QCOMPARE(window.GetPan(), ptPan + QPoint(step.width(), step.height()));
    QTest::keyClick(pCanvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(pCanvas, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(window.GetPan(), ptPan + QPoint(step.width() - 1, step.height() - 1));
}

void CViewWindowZoomTest::rubberBandFramesItsRectangle_data() {
    QTest::addColumn<bool>("rightButton");
    QTest::newRow("right button") << true;
    QTest::newRow("shift and left button") << false;
}

// A rectangle dragged over the picture fills the window as far as its shape allows, its
// middle in the window's middle; a click frames nothing.
void CViewWindowZoomTest::rubberBandFramesItsRectangle() {
    QFETCH(bool, rightButton);
    const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers modifiers = rightButton ? Qt::NoModifier : Qt::ShiftModifier;
    CViewWindow& window = MakeWindow({"minkowski level=6 frame=4"});
    QWidget* pCanvas = window.GetCanvas();
    Wheel(pCanvas, QPoint(100, 60), 120);
    const double dZoom = window.GetZoom();
    const QRect rcBand(QPoint(40, 50), QPoint(100, 80)); // 60 x 30: the height decides
    const QPointF ptPart = PartUnder(window, QRectF(40, 50, 60, 30).center());
    QTest::mousePress(pCanvas, button, modifiers, rcBand.topLeft());
    QTest::mouseMove(pCanvas, rcBand.bottomRight());
    auto* pBand = pCanvas->findChild<QRubberBand*>(QStringLiteral("ZoomBand"));
    QVERIFY(pBand != nullptr && pBand->isVisible());
    QTest::mouseRelease(pCanvas, button, modifiers, rcBand.bottomRight());
    QVERIFY(!pBand->isVisible());
    const QSize shown = window.viewport()->size();
    QVERIFY(qFuzzyCompare(window.GetZoom(),
                          dZoom * std::min(shown.width() / 60.0, shown.height() / 30.0)));
    QVERIFY(LiesUnder(window, ptPart, QRectF(window.viewport()->rect()).center(),
                      window.GetZoom() / dZoom));
    QCOMPARE(DifferenceFromLargerPicture(window, "minkowski level=6 frame=4"), QString());

    // A click of the left button with Shift frames nothing.
    if (!rightButton) {
        const double dBefore = window.GetZoom();
        QTest::mouseClick(pCanvas, button, modifiers, QPoint(20, 20));
        QCOMPARE(window.GetZoom(), dBefore);
    }
}

void CViewWindowZoomTest::zoomAndPanStayInRange() {
    CViewWindow& window = MakeWindow({"square"});
    QWidget* pCanvas = window.GetCanvas();
    Wheel(pCanvas, QPoint(300, 200), 80 * 120);
    // The zoomed picture's longer side is the exact range's.
    QCOMPARE(window.GetZoom(), window.MaxZoom());
    QVERIFY(window.IsAtMaxZoom());
    const CRect rcPicture = window.GetWindowRectInClient();
    QCOMPARE(rcPicture.right, kExactPictureRange);
    QCOMPARE(rcPicture.bottom, int(std::lround(200 * window.MaxZoom())));
    // Zoomed at the bottom right corner: the shown part is the picture's last.
    QCOMPARE(window.GetPan(), QPoint(rcPicture.right - 300, rcPicture.bottom - 200));
    QCOMPARE(DifferenceFromLargerPicture(window, "square"), QString());
    // A drag beyond the edge stops at it.
    window.PanBy(QPoint(-5000, -5000));
    QCOMPARE(window.GetPan(), QPoint(rcPicture.right - 300, rcPicture.bottom - 200));
    window.PanBy(QPoint(100000000, 100000000));
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    // Unzoomed, nothing pans.
    Wheel(pCanvas, QPoint(10, 10), -80 * 120);
    QCOMPARE(window.GetZoom(), 1);
    window.PanBy(QPoint(-40, -40));
    QCOMPARE(window.GetPan(), QPoint(0, 0));
}

void CViewWindowZoomTest::resizeAndHideResetTheZoom() {
    CViewWindow& window = MakeWindow({"hilbert"});
    window.ZoomBy(4, QPointF(50, 50));
    QCOMPARE(window.GetZoom(), 4);
    window.resize(320, 240);
    QCOMPARE(window.GetZoom(), 1);
    QCOMPARE(window.GetPan(), QPoint(0, 0));
    QCOMPARE(window.GetWindowRectInClient(), (CRect{0, 0, 320, 240}));
    window.ZoomBy(2, QPointF(50, 50));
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
    QVERIFY(pFrame->GetZoomText().startsWith(QStringLiteral("Zoom 1x, ")));

    Wheel(pWindow->GetCanvas(), QPoint(40, 40), 2 * 120);
    QVERIFY(pFrame->GetZoomText().startsWith(QStringLiteral("Zoom 1.56x, ")));
    pWindow->PanBy(QPoint(-30, 12));
    pWindow->repaint();
    QVERIFY(TakeParameterRecord(*pFrame->GetActiveView()) == record);
    for (int n = 0; n < kFractalCount; ++n) {
        QVERIFY(ReadViewSettings(pFrame->GetView(n)->GetSettingsName()) == stored[std::size_t(n)]);
    }

    // Another view comes up whole, and this one is whole when it comes back.
    QVERIFY(pFrame->SwitchToFractal(2));
    QVERIFY(pFrame->GetZoomText().startsWith(QStringLiteral("Zoom 1x, ")));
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
    QCOMPARE(pWindow->GetZoom(), Notches(2));
    QVERIFY(pCanvas->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(pWindow->GetZoom(), 1);

    Wheel(pCanvas, QPoint(40, 40), 3 * 120);
    QCOMPARE(pWindow->GetZoom(), Notches(3));
    pFrame->RouteCommand(ID_VIEW_FIT);
    QCOMPARE(pWindow->GetZoom(), 1);
    QCOMPARE(pWindow->GetPan(), QPoint(0, 0));
    QVERIFY(pFrame->GetZoomText().startsWith(QStringLiteral("Zoom 1x, ")));
    const CRibbonBar& ribbon = pFrame->GetRibbon();
    QVERIFY(ribbon.GetCategory(ribbon.FindCategory("View"))->FindByID(ID_VIEW_FIT) != nullptr);
}

QTEST_MAIN(CViewWindowZoomTest)
#include "ViewWindowZoomTest.moc"
