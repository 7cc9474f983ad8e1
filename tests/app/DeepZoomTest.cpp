// SPDX-License-Identifier: MIT
// Deep zoom in the main window: at any factor, anchor and pan (seeded at random) the window
// shows exactly its description's picture, whose recipe draws it again byte for byte; with
// the detail following the zoom it draws deeper than the record, which keeps its level, and
// the status bar says the factor, the limit and the level drawn; the vertices of a picture
// move away from the anchor as it zooms in, never back; a zoom shows the picture before
// fitted to the new framing at once, until the new one is drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include <QAccessible>
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "fractals/FractalCatalog.h"
#include "hosting/KeptPicture.h"
#include "hosting/ViewWindow.h"
#include "hosting/ZoomFraming.h"
#include "platform/gdi/RecordingDC.h"
#include "raster/RasterDC.h"
#include "resources/Resource.h"
#include "ribbon/RibbonCheckBox.h"
#include "settings/ProgramSettings.h"
#include "support/CurvePictures.h"
#include "support/GuiTestSupport.h"
#include "support/RibbonMaximum.h"
#include "views/NimbrelBaseView.h"

namespace {

void Wheel(QWidget* pWidget, QPoint pt, int nAngle, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(pt, pWidget->mapToGlobal(pt), QPoint(), QPoint(0, nAngle), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pWidget, &event);
}

// The picture a description draws, as a raster surface of its size draws it.
QImage DescribedPicture(const CPictureDescription& picture) {
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    QImage image(picture.nWidth, picture.nHeight, QImage::Format_RGB32);
    PaintHostedViewImage(*pView, image, QPoint(picture.ptOrigin.x, picture.ptOrigin.y));
    return image;
}

// What the window's canvas paints: the kept picture, drawn in bands on the pool.
QImage Painted(CViewWindow& window) {
    return window.GetCanvas()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QByteArray Contents(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The vertices a view draws, in the order it draws them, as the window shows them.
std::vector<QPointF> ShownVertices(const CViewWindow& window) {
    CRecordingDC dc;
    window.GetView()->OnDraw(&dc);
    const CRecording recording = dc.TakeRecording();
    std::vector<QPointF> vertices;
    const QPointF ptPan(window.GetPan());
    for (const CDrawCall& call : recording.calls) {
        if (call.kind == CDrawCall::MoveTo || call.kind == CDrawCall::LineTo) {
            vertices.push_back(QPointF(call.a[0], call.a[1]) - ptPan);
        } else if (call.kind == CDrawCall::Polyline || call.kind == CDrawCall::Polygon) {
            for (const CPoint& pt : call.points) {
                vertices.push_back(QPointF(pt.x, pt.y) - ptPan);
            }
        }
    }
    return vertices;
}

} // namespace

class CDeepZoomTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomedPicturesAreTheirDescriptionsPictures();
    void detailFollowsTheZoomAndTheStatusBarSaysSo();
    void zoomKeysAndCommands();
    void verticesMoveAwayFromTheAnchor_data();
    void verticesMoveAwayFromTheAnchor();
    void aZoomShowsThePictureBeforeFittedAtOnce();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

void CDeepZoomTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pDir = std::make_unique<QTemporaryDir>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    Frame()->resize(760, 640);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CDeepZoomTest::cleanup() {
    m_pApp.reset();
    m_pDir.reset();
    m_pEnvironment.reset();
}

// Seeded trials of every curve, half of them at their ribbon's maximum: a factor anywhere
// from 1 to the limit (evenly in its logarithm), an anchor anywhere in the window, a pan.
// The canvas paints exactly the picture of the window's description; a saved picture's
// recipe draws it again byte for byte.
void CDeepZoomTest::zoomedPicturesAreTheirDescriptionsPictures() {
    std::mt19937 random(38);
    const auto uniform = [&random](double dLow, double dHigh) {
        return std::uniform_real_distribution<double>(dLow, dHigh)(random);
    };
    for (int nTrial = 0; nTrial < 20; ++nTrial) {
        const int nPosition = int(random() % kFractalCount);
        QVERIFY(Frame()->SwitchToFractal(nPosition));
        // The own curve's maximum is a bound on the symbols walked (ten thousand million),
        // not a picture: its framing is tried at its grammar's own level.
        if (nTrial % 2 == 1 && !FractalCatalog()[std::size_t(nPosition)].bGrammar) {
            SetRibbonMaximum(*Frame(), FractalCatalog()[std::size_t(nPosition)]);
        }
        // The window laid out anew for the tab shown.
        QApplication::processEvents();
        CViewWindow& window = *Frame()->GetActiveViewWindow();
        const QSize shown = window.viewport()->size();
        const QPointF anchor(uniform(0, shown.width()), uniform(0, shown.height()));
        window.ZoomTo(std::exp(uniform(0, std::log(window.MaxZoom()))), anchor);
        window.PanBy(QPoint(int(uniform(-300, 300)), int(uniform(-300, 300))));
        const QString strTrial = QStringLiteral("trial %1: %2 at %3x, pan %4,%5")
                                     .arg(nTrial)
                                     .arg(FractalCatalog()[std::size_t(nPosition)].pszRenderName)
                                     .arg(window.GetZoom())
                                     .arg(window.GetPan().x())
                                     .arg(window.GetPan().y());

        const std::optional<CPictureDescription> picture = DescribeWindowPicture(window);
        QVERIFY(picture);
        const auto* pView = static_cast<const CNimbrelBaseView*>(window.GetView());
        QCOMPARE(picture->nDetailLevel, pView->DetailLevel());
        QVERIFY2(picture->record == TakeParameterRecord(*pView), qPrintable(strTrial));
        const QString strDifference = FirstDifference(Painted(window), DescribedPicture(*picture));
        QVERIFY2(strDifference.isEmpty(),
                 qPrintable(strTrial + QStringLiteral(": ") + strDifference));

        if (nTrial % 4 == 0) {
            const QString strSaved = m_pDir->filePath(QStringLiteral("zoomed.png"));
            const QString strAgain = m_pDir->filePath(QStringLiteral("again.png"));
            QCOMPARE(SaveWindowPicture(window, strSaved.toStdString(), EPictureFormat::Png),
                     std::string());
            QProcess render;
            render.start(QStringLiteral(NIMBREL_RENDER_EXE),
                         {QStringLiteral("--recipe"), strSaved, QStringLiteral("-o"), strAgain});
            QVERIFY(render.waitForFinished(60000));
            QCOMPARE(render.exitCode(), 0);
            QVERIFY2(Contents(strAgain) == Contents(strSaved), qPrintable(strTrial));
        }
        window.Fit();
    }
}

// Zoomed far into the Hilbert curve at its default level 4, the window draws the level the
// picture resolves, the record keeps 4, and the status bar says both the factor and the level
// drawn, and so does its spoken name; the recipe names the detail. Off, the zoom enlarges
// level 4, and the choice is kept.
void CDeepZoomTest::detailFollowsTheZoomAndTheStatusBarSaysSo() {
    QVERIFY(ReadDetailFollowsZoom());
    QVERIFY(Frame()->SwitchToFractal(FindFractal("hilbert")->nPosition));
    CViewWindow& window = *Frame()->GetActiveViewWindow();
    QVERIFY(window.DetailFollowsZoom());
    auto* pView = static_cast<CNimbrelBaseView*>(window.GetView());
    QCOMPARE(pView->m_nLevel, 4);
    auto* pPane = Frame()->findChild<QLabel*>(QStringLiteral("ZoomPane"));
    QVERIFY(pPane != nullptr);
    QCOMPARE(pPane->text(), QStringLiteral("Zoom 1x, level 4"));
    QCOMPARE(pPane->accessibleName(), QStringLiteral("Zoom 1 times, level 4 drawn"));
    const CRibbonBar& ribbon = Frame()->GetRibbon();
    Frame()->UpdateRibbonCmdUI();
    QVERIFY(FindRibbonElement<CRibbonCheckBox>(ribbon, ID_VIEW_DETAIL_FOLLOWS_ZOOM)->IsChecked());

    window.ZoomTo(100, QRectF(window.viewport()->rect()).center());
    const int nDrawn = pView->DrawnLevel();
    QVERIFY2(nDrawn > 4, qPrintable(QString::number(nDrawn)));
    QCOMPARE(pView->m_nLevel, 4);
    QCOMPARE(pPane->text(), QStringLiteral("Zoom 100x, level %1").arg(nDrawn));
    QCOMPARE(pPane->accessibleName(), QStringLiteral("Zoom 100 times, level %1 drawn").arg(nDrawn));
    QCOMPARE(DescribeWindowPicture(window)->nDetailLevel, nDrawn);
    QVERIFY(window.PictureNote().find("\ndetail: " + std::to_string(nDrawn) + "\n") !=
            std::string::npos);
    // A level set on the ribbon changes what the record asks for, and so what is drawn where
    // the record asks for more than the picture resolves.
    pView->m_nLevel = 3;
    pView->Invalidate();
    QCOMPARE(pPane->text(), QStringLiteral("Zoom 100x, level %1").arg(nDrawn));

    Frame()->RouteCommand(ID_VIEW_DETAIL_FOLLOWS_ZOOM);
    QVERIFY(!ReadDetailFollowsZoom());
    for (int n = 0; n < kFractalCount; ++n) {
        QVERIFY(!Frame()->GetViewWindow(n)->DetailFollowsZoom());
    }
    Frame()->UpdateRibbonCmdUI();
    QVERIFY(!FindRibbonElement<CRibbonCheckBox>(ribbon, ID_VIEW_DETAIL_FOLLOWS_ZOOM)->IsChecked());
    QCOMPARE(pPane->text(), QStringLiteral("Zoom 100x, level 3"));
    QCOMPARE(DescribeWindowPicture(window)->nDetailLevel, 0);
    QVERIFY(window.PictureNote().find("detail:") == std::string::npos);
    QCOMPARE(FirstDifference(Painted(window), DescribedPicture(*DescribeWindowPicture(window))),
             QString());
    Frame()->RouteCommand(ID_VIEW_DETAIL_FOLLOWS_ZOOM);
    QVERIFY(ReadDetailFollowsZoom());

    // As far as the window's size allows: the bar says it is the limit.
    window.ZoomTo(1e12, QPointF(10, 10));
    QVERIFY(window.IsAtMaxZoom());
    QVERIFY2(pPane->text().contains(QStringLiteral("(the limit at this window size)")),
             qPrintable(pPane->text()));
    QVERIFY(
        pPane->accessibleName().contains(QStringLiteral("the deepest zoom at this window size")));
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// Ctrl++ and Ctrl+- zoom around the middle wherever the keyboard is, Ctrl+0 fits; the View
// tab has the same and tells its keys.
void CDeepZoomTest::zoomKeysAndCommands() {
    QVERIFY(Frame()->SwitchToFractal(0));
    CViewWindow& window = *Frame()->GetActiveViewWindow();
    Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    QTest::keyClick(Frame(), Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(window.GetZoom(), CViewWindow::kZoomStep);
    QTest::keyClick(Frame(), Qt::Key_Equal, Qt::ControlModifier);
    QVERIFY(qFuzzyCompare(window.GetZoom(), CViewWindow::kZoomStep * CViewWindow::kZoomStep));
    QTest::keyClick(Frame(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(qFuzzyCompare(window.GetZoom(), CViewWindow::kZoomStep));
    QTest::keyClick(Frame(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.GetZoom(), 1);
    Frame()->RouteCommand(ID_VIEW_ZOOM_IN);
    QCOMPARE(window.GetZoom(), CViewWindow::kZoomStep);
    Frame()->RouteCommand(ID_VIEW_ZOOM_OUT);
    QCOMPARE(window.GetZoom(), 1);
    const CRibbonBar& ribbon = Frame()->GetRibbon();
    const CRibbonCategory* pView = ribbon.GetCategory(ribbon.FindCategory("View"));
    for (const UINT nID : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_DETAIL_FOLLOWS_ZOOM}) {
        QVERIFY(pView->FindByID(nID) != nullptr);
    }
}

void CDeepZoomTest::verticesMoveAwayFromTheAnchor_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("fine");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("parity");
    // Notches, eighths of a notch and Ctrl's finer notches; curves that grow with the window,
    // and curves drawn on a square of their own that grows in steps of two, whose side is a
    // pixel more for every other width of the window (the curve's own definition): a vertex
    // on the far side of those may go back by the two pixels that pixel becomes in the
    // square's halves and thirds, while the square keeps its size. Their anchors are near the
    // square's middle, so that a square twice as large never pushes the pan to the picture's
    // edge.
    QTest::newRow("mandelbrot, notches")
        << "mandelbrot level=3" << QPoint(190, 70) << 120 << false << 25 << 0;
    QTest::newRow("mandelbrot, eighths")
        << "mandelbrot level=3" << QPoint(120, 130) << 15 << false << 80 << 0;
    QTest::newRow("koch, Ctrl") << "koch level=3 frame=6" << QPoint(150, 40) << 120 << true << 80
                                << 0;
    QTest::newRow("minkowski, eighths")
        << "minkowski level=2 frame=4" << QPoint(60, 90) << 15 << false << 80 << 0;
    QTest::newRow("dragon, eighths") << "heighway" << QPoint(100, 80) << 15 << false << 80 << 0;
    QTest::newRow("hilbert, eighths")
        << "hilbert level=3" << QPoint(165, 95) << 15 << false << 80 << 2;
    QTest::newRow("square, notches")
        << "square level=4 grain=0" << QPoint(140, 105) << 120 << false << 25 << 2;
    QTest::newRow("peano, Ctrl") << "peano level=2" << QPoint(155, 100) << 120 << true << 80 << 2;
}

// Across a zoom into a fixed point, the anchor's point of the drawing stays under it to the
// half pixel at every step, however many: the zoom's rounding never adds up. Every vertex
// moves away from the anchor along each axis, or stays: never across it, and never back
// toward it (but for the pixels of a power-of-two square's side). A vertex whose distance
// grows by less than the rounding of a step (a pixel each level of the curve, a half pixel
// of pan) may move by that either way, so those nearer than that are left out.
void CDeepZoomTest::verticesMoveAwayFromTheAnchor() {
    QFETCH(QString, picture);
    QFETCH(QPoint, anchor);
    QFETCH(int, angle);
    QFETCH(bool, fine);
    QFETCH(int, steps);
    QFETCH(int, parity);
    CViewWindow window(MakeCurveView(picture.toStdString()), kPictureHosting);
    window.OnInitialUpdate();
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const double dStep =
        std::pow(fine ? CViewWindow::kFineZoomStep : CViewWindow::kZoomStep, angle / 120.0);
    // The levels' truncations and the pan's rounding, against what a step moves a vertex.
    const double dNear = 5.5 / (dStep - 1);
    const QPointF ptAnchor(anchor);
    const CPictureFraming framing = window.Framing();
    const QPointF ptPart =
        PartOfFrame(framing.rcFrame, framing.rcPicture, QPointF(window.GetPan()) + QPointF(anchor));
    std::vector<QPointF> before = ShownVertices(window);
    std::size_t nTracked = 0;
    for (int nStep = 0; nStep < steps; ++nStep) {
        Wheel(window.GetCanvas(), anchor, angle, fine ? Qt::ControlModifier : Qt::NoModifier);
        const std::vector<QPointF> after = ShownVertices(window);
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            for (const auto axis : {&QPointF::x, &QPointF::y}) {
                const double d0 = (before[i].*axis)() - (ptAnchor.*axis)();
                const double d1 = (after[i].*axis)() - (ptAnchor.*axis)();
                if (std::abs(d0) < dNear) {
                    continue;
                }
                ++nTracked;
                QVERIFY2(d0 * d1 > 0 && std::abs(d1) >= std::abs(d0) - parity,
                         qPrintable(QStringLiteral("step %1, vertex %2: %3 then %4")
                                        .arg(nStep)
                                        .arg(i)
                                        .arg(d0)
                                        .arg(d1)));
            }
        }
        before = after;
        const CPictureFraming now = window.Framing();
        const QPointF pt =
            PointOfFrame(now.rcFrame, now.rcPicture, ptPart) - QPointF(window.GetPan());
        QVERIFY2(std::abs(pt.x() - anchor.x()) <= 0.5 && std::abs(pt.y() - anchor.y()) <= 0.5,
                 qPrintable(QStringLiteral("step %1: %2,%3").arg(nStep).arg(pt.x()).arg(pt.y())));
    }
    QVERIFY(nTracked > 100);
    QVERIFY(window.GetZoom() > 8);
}

// While the pictures are drawn in the background: a zoom paints the picture shown before,
// fitted to the new framing, in the same paint (the pixel under the pointer stays); the exact
// picture replaces it once drawn; a zoom while a picture is drawn drops that one.
void CDeepZoomTest::aZoomShowsThePictureBeforeFittedAtOnce() {
    CKeptPicture::SetDrawsInBackground(true);
    {
        CViewWindow window(MakeCurveView("sierpinski-objects level=6 frame=4 grain=1"),
                           kPictureHosting);
        window.OnInitialUpdate();
        window.resize(320, 240);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(window.ShownPictures() == 1);
        const QImage before = Painted(window);
        const CPictureFraming framingBefore = window.Framing();
        const QPoint anchor(130, 90);

        Wheel(window.GetCanvas(), anchor, 2 * 120);
        const QImage fitted = Painted(window);
        QCOMPARE(window.ShownPictures(), 1);
        // Each pixel of the preview is the pixel before that its middle falls on.
        const QTransform back = PreviewTransform(framingBefore, window.Framing()).inverted();
        int nCompared = 0;
        for (int y = 0; y < fitted.height(); ++y) {
            for (int x = 0; x < fitted.width(); ++x) {
                const QPointF ptSource = back.map(QPointF(x + 0.5, y + 0.5));
                const double fx = ptSource.x() - std::floor(ptSource.x());
                const double fy = ptSource.y() - std::floor(ptSource.y());
                const QPoint pt(int(std::floor(ptSource.x())), int(std::floor(ptSource.y())));
                // Pixels whose middle lies on a pixel's edge may go either way.
                if (!before.rect().contains(pt) || fx < 0.01 || fx > 0.99 || fy < 0.01 ||
                    fy > 0.99) {
                    continue;
                }
                ++nCompared;
                QVERIFY2((fitted.pixel(x, y) & 0xFFFFFF) == (before.pixel(pt) & 0xFFFFFF),
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(nCompared > fitted.width() * fitted.height() / 2);

        // Another notch before that picture is ready: only the newest is shown.
        Wheel(window.GetCanvas(), anchor, 120);
        Painted(window);
        QTRY_VERIFY(window.ShownPictures() == 2);
        QCOMPARE(FirstDifference(Painted(window), window.ShownImage()), QString());
        QCOMPARE(window.ShownPictures(), 2);
    }
    CKeptPicture::SetDrawsInBackground(false);
}

QTEST_MAIN(CDeepZoomTest)
#include "DeepZoomTest.moc"
