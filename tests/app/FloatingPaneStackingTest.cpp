// SPDX-License-Identifier: MIT
// Floating panes under a real window manager (run by tests/support/with-window-manager.sh
// on Xvfb with openbox): a pane that floated over the main window comes back above it after
// a restart, as the window manager stacks them, and "Reset Window Layout" docks it again.
#include <QProcess>
#include <QRegularExpression>
#include <QWindow>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "resources/Resource.h"
#include "support/GuiTestSupport.h"

class CFloatingPaneStackingTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void floatingPaneComesBackAboveTheWindow_data();
    void floatingPaneComesBackAboveTheWindow();

private:
    CMainFrame* Start();

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
};

namespace {

// How long the X server and the window manager may take to show a window.
constexpr int kExposeMs = 20000;

// The client windows the window manager manages, bottom first, as its root window lists
// them (_NET_CLIENT_LIST_STACKING).
QList<WId> StackingOrder() {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000)) {
        return {};
    }
    QList<WId> windows;
    const QString output = QString::fromLatin1(xprop.readAllStandardOutput());
    const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch& match : id.globalMatch(output)) {
        windows << WId(match.captured().toULongLong(nullptr, 16));
    }
    return windows;
}

// Whether the window manager stacks pUpper above pLower; false while either is unmanaged.
bool IsStackedAbove(const QWidget* pUpper, const QWidget* pLower) {
    const QList<WId> order = StackingOrder();
    const qsizetype nUpper = order.indexOf(pUpper->winId());
    const qsizetype nLower = order.indexOf(pLower->winId());
    return nUpper >= 0 && nLower >= 0 && nUpper > nLower;
}

} // namespace

void CFloatingPaneStackingTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
}

void CFloatingPaneStackingTest::cleanup() {
    m_pApp.reset();
    m_pEnvironment.reset();
}

CMainFrame* CFloatingPaneStackingTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance()) {
        return nullptr;
    }
    CMainFrame* pFrame = m_pApp->GetMainFrame();
    // A real X server under a busy test run can take a while to map the window.
    return QTest::qWaitForWindowExposed(pFrame, kExposeMs) ? pFrame : nullptr;
}

void CFloatingPaneStackingTest::floatingPaneComesBackAboveTheWindow_data() {
    QTest::addColumn<bool>("selectionPane");
    QTest::newRow("selection pane") << true;
    QTest::newRow("output pane") << false;
}

void CFloatingPaneStackingTest::floatingPaneComesBackAboveTheWindow() {
    QFETCH(bool, selectionPane);
    const auto pane = [selectionPane](CMainFrame* pFrame) -> CDockablePane& {
        return selectionPane ? static_cast<CDockablePane&>(pFrame->GetSelectionPane())
                             : static_cast<CDockablePane&>(pFrame->GetOutputWnd());
    };
    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    pFrame->setGeometry(60, 60, 1000, 700);
    // Floating over the middle of the main window.
    pane(pFrame).setFloating(true);
    pane(pFrame).setGeometry(300, 250, 260, 300);
    QVERIFY(QTest::qWaitForWindowExposed(&pane(pFrame), kExposeMs));
    QVERIFY(pFrame->close());
    m_pApp.reset();

    pFrame = Start();
    QVERIFY(pFrame != nullptr);
    CDockablePane& restored = pane(pFrame);
    QVERIFY(restored.isFloating());
    QVERIFY(restored.isVisible());
    // The window manager maps and activates the main window after the pane; the pane is
    // to stay above it all the same, and a click on the main window keeps it there.
    QTRY_VERIFY_WITH_TIMEOUT(IsStackedAbove(&restored, pFrame), kExposeMs);
    QTest::qWait(500);
    QVERIFY(IsStackedAbove(&restored, pFrame));
    pFrame->activateWindow();
    QTest::qWait(300);
    QVERIFY(IsStackedAbove(&restored, pFrame));

    // "Reset Window Layout" docks it where a fresh run does.
    pFrame->RouteCommand(ID_RESET_WINDOW_LAYOUT);
    QVERIFY(!restored.isFloating());
    QVERIFY(restored.isVisible());
    QCOMPARE(pFrame->dockWidgetArea(&restored),
             selectionPane ? Qt::LeftDockWidgetArea : Qt::BottomDockWidgetArea);
}

QTEST_MAIN(CFloatingPaneStackingTest)
#include "FloatingPaneStackingTest.moc"
