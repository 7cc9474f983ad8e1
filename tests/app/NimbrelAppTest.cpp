// SPDX-License-Identifier: MIT
// The application's life: settings and window placement kept from one run to the next, the
// shell-error report, opening the maker's site, Exit, a damaged store, and the program
// refusing to start without a display.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSlider>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "platform/registry/StoreLocation.h"
#include "platform/shell/ShellOpen.h"
#include "ribbon/RibbonSlider.h"
#include "settings/FrameworkProfile.h"
#include "settings/RegistryFunctions.h"
#include "support/GuiTestSupport.h"
#include "views/NimbrelBaseView.h"

class CNimbrelAppTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    // Resets the app before the environment, so the app's shutdown, which writes the settings,
    // runs while the test environment still exists; then it restores the PATH that some tests
    // replace.
    void cleanup();

    void settingsAreWrittenAtExitAndLoadedAtTheNextStart();
    void placementAndDockingAreKeptBetweenRuns();
    void floatingPanesComeBackWhereTheyCanBeReached_data();
    void floatingPanesComeBackWhereTheyCanBeReached();
    void exitClosesTheFrameAndDestroysTheViews();
    void shellErrorReport_data();
    void shellErrorReport();
    void missingOpenerIsReported();
    void statusLinkOpensTheMakersSite();
    void damagedStoreIsReportedOnce();
    void withoutDisplayTheProgramEndsWithOneLine();

private:
    // Builds a new application and returns nullptr when InitInstance fails, otherwise its main
    // frame. Assigning to m_pApp destroys any earlier app only after the new one is built, so
    // tests reset m_pApp themselves before a restart.
    CMainFrame* Start();
    // Returns the stored text under kParameterKey, or the marker "<missing>" whenever
    // ReadRegistryString returns a nonzero result.
    std::string StoredSettings(const char* pszName) const;

    // Created anew for each test in init, so messages recorded in one test never reach the next.
    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    // PATH as it was before the test, put back in cleanup.
    QByteArray m_path;
};

void CNimbrelAppTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_path = qgetenv("PATH");
}

void CNimbrelAppTest::cleanup() {
    m_pApp.reset();
    m_pEnvironment.reset();
    qputenv("PATH", m_path);
}

CMainFrame* CNimbrelAppTest::Start() {
    m_pApp = std::make_unique<CNimbrelApp>();
    if (!m_pApp->InitInstance()) {
        return nullptr;
    }
    return m_pApp->GetMainFrame();
}

std::string CNimbrelAppTest::StoredSettings(const char* pszName) const {
    std::string strText;
    return ReadRegistryString(kParameterKey, pszName, strText) == 0 ? strText : "<missing>";
}

void CNimbrelAppTest::settingsAreWrittenAtExitAndLoadedAtTheNextStart() {
    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    auto* pSlider =
        dynamic_cast<CRibbonSlider*>(pFrame->GetRibbon().FindByID(ID_VON_KOCH_SLIDER_RECURSION));
    QVERIFY(pSlider != nullptr);
    pSlider->GetSlider()->setValue(8);
    // Picks a different frame through the same command path the ribbon uses, so the stored frame
    // differs from the default one.
    pFrame->RouteCommand(ID_VON_KOCH_FRAME_HEXAGON);
    // Nothing is stored while the program runs.
    QCOMPARE(StoredSettings("VonKochView"), std::string("<missing>"));

    // Destroying the app is what writes the settings; the string checked next is the exact
    // serialised view state.
    m_pApp.reset();
    QCOMPARE(StoredSettings("VonKochView"),
             std::string("8,1,1,348,0,6,65535,14803425,15780518,2\n"));
    // Each fractal view must have its own stored entry; the failure message names the view's
    // settings entry.
    for (int i = 0; i < kFractalCount; ++i) {
        const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(i);
        QVERIFY2(StoredSettings(pView->GetSettingsName()) != "<missing>", pView->GetSettingsName());
    }

    // After a restart the view's level and frame come from the store, and the slider shows the
    // stored level rather than its default.
    pFrame = Start();
    QVERIFY(pFrame != nullptr);
    QCOMPARE(pFrame->GetView(0)->m_nLevel, 8);
    QCOMPARE(pFrame->GetView(0)->m_nFrame, 6);
    pSlider =
        dynamic_cast<CRibbonSlider*>(pFrame->GetRibbon().FindByID(ID_VON_KOCH_SLIDER_RECURSION));
    QVERIFY(pSlider != nullptr);
    QCOMPARE(pSlider->GetPos(), 8);
}

void CNimbrelAppTest::placementAndDockingAreKeptBetweenRuns() {
    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    // The size and the hidden output pane are the two changes that must survive; closing the frame
    // must already have stored both Workspace blobs before the app is destroyed.
    pFrame->resize(720, 530);
    pFrame->GetOutputWnd().hide();
    QVERIFY(pFrame->close());
    QVERIFY(GetProfileBinary("Workspace", "WindowGeometry").has_value());
    QVERIFY(GetProfileBinary("Workspace", "DockingState").has_value());
    m_pApp.reset();

    pFrame = Start();
    QVERIFY(pFrame != nullptr);
    QCOMPARE(pFrame->size(), QSize(720, 530));
    QVERIFY(!pFrame->GetOutputWnd().isVisible());
    // The selection pane stays visible, so only the pane that was hidden comes back hidden.
    QVERIFY(pFrame->GetSelectionPane().isVisible());
}

void CNimbrelAppTest::floatingPanesComeBackWhereTheyCanBeReached_data() {
    QTest::addColumn<bool>("selectionPane");
    QTest::addColumn<QPoint>("position");
    // Off every screen, the pane is docked back or moved onto a screen.
    QTest::addColumn<bool>("staysFloating");
    // Each row gives the pane, its top-left corner when floating and whether it must still float
    // after a restart; the rows off every screen accept either outcome.
    QTest::newRow("output pane on the screen") << false << QPoint(60, 80) << true;
    QTest::newRow("output pane off every screen") << false << QPoint(20000, 15000) << false;
    QTest::newRow("output pane above the screens") << false << QPoint(50, -5000) << false;
    QTest::newRow("selection pane on the screen") << true << QPoint(100, 40) << true;
    QTest::newRow("selection pane off every screen") << true << QPoint(-9000, 300) << false;
}

void CNimbrelAppTest::floatingPanesComeBackWhereTheyCanBeReached() {
    QFETCH(bool, selectionPane);
    QFETCH(QPoint, position);
    QFETCH(bool, staysFloating);
    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    // Takes the frame as an argument because each restart builds a new frame, so the pane must be
    // looked up again on it.
    auto pane = [selectionPane](CMainFrame* pOwner) -> CDockablePane& {
        return selectionPane ? static_cast<CDockablePane&>(pOwner->GetSelectionPane())
                             : static_cast<CDockablePane&>(pOwner->GetOutputWnd());
    };
    // The docked area is noted before floating, so the docked-back outcome can be compared with
    // it.
    const Qt::DockWidgetArea home = pFrame->dockWidgetArea(&pane(pFrame));
    pane(pFrame).setFloating(true);
    // Each row uses a 240 by 160 pane at its own position.
    pane(pFrame).setGeometry(QRect(position, QSize(240, 160)));
    QVERIFY(pFrame->close());
    m_pApp.reset();

    pFrame = Start();
    QVERIFY(pFrame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    CDockablePane& restored = pane(pFrame);
    QVERIFY(restored.isVisible());
    // Only on-screen rows demand floating; for the others, the branch below checks whichever
    // outcome the restore chose.
    if (staysFloating) {
        QVERIFY(restored.isFloating());
    }
    if (restored.isFloating()) {
        // On top of the main window (its transient), with its caption on a screen.
        QVERIFY(restored.windowHandle() != nullptr);
        QCOMPARE(restored.windowHandle()->transientParent(), pFrame->windowHandle());
        // A strip 20 pixels high across the pane's top; for the row at (60, 80) it is the
        // rectangle from (60, 80), 240 wide, and it must lie inside the available area of the
        // pane's screen.
        const QRect rcCaption(restored.geometry().topLeft(), QSize(restored.width(), 20));
        QVERIFY(restored.screen()->availableGeometry().contains(rcCaption));
    } else {
        QCOMPARE(pFrame->dockWidgetArea(&restored), home);
    }
}

void CNimbrelAppTest::exitClosesTheFrameAndDestroysTheViews() {
    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(pFrame));
    // The spy is attached before the command, so a deferred deletion is still counted.
    QSignalSpy destroyed(pFrame, &QObject::destroyed);
    pFrame->RouteCommand(ID_EXIT_APP);
    // The frame is hidden at once, but its deletion is polled for with QTRY_COMPARE because it
    // only completes in the event loop.
    QVERIFY(!pFrame->isVisible());
    QTRY_COMPARE(destroyed.count(), 1);
    QVERIFY(m_pApp->GetMainFrame() == nullptr);
    QVERIFY(AfxGetMainFrame() == nullptr);
    // Exit writes the settings; no view was changed in this test, so the stored string differs
    // from the one in the first test.
    QCOMPARE(StoredSettings("VonKochView"),
             std::string("5,1,1,348,0,2,65535,14803425,15780518,2\n"));
}

void CNimbrelAppTest::shellErrorReport_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Each row pairs a shell result code with the exact text expected after the heading line; the
    // codes with empty text expect the heading and its newline alone.
    const struct {
        int nCode;
        const char* pszText;
    } rows[] = {
        {0, "The operating system is out of memory or resources"},
        {2, "The specified file was not found"},
        {3, "The specified path was not found"},
        {5, "The operating system denied access to the specified file"},
        {8, "There was not enough memory to complete the operation"},
        {11, "The .exe file is invalid (non-Win32 .exe or error in .exe image)"},
        {26, "A sharing violation occurred"},
        {27, "The file name association is incomplete or invalid"},
        {28, "The DDE transaction could not be completed because the request timed out"},
        {29, "The DDE transaction failed"},
        {30, "The DDE transaction could not be completed because other DDE transactions were "
             "being processed"},
        {31, "There is no application associated with the given file name extension or File "
             "is not printable"},
        {32, "The specified DLL was not found"},
        {1, ""},
        {4, ""},
        {33, ""},
        {-1, ""},
    };
    for (const auto& row : rows) {
        // Rows are named by their code, so a failure names the code.
        QTest::addRow("%d", row.nCode) << row.nCode << QString::fromLatin1(row.pszText);
    }
}

void CNimbrelAppTest::shellErrorReport() {
    QFETCH(int, code);
    QFETCH(QString, text);
    // A bare app without InitInstance is enough, since only the report is tested.
    CNimbrelApp app;
    app.ReportShellError(code);
    // One message box: the fixed heading, a newline, then the code's text, with the caption
    // "Nimbrel".
    const std::vector<std::string> expected = {"An Error Occured Starting your Web Browser \n" +
                                               text.toStdString()};
    QCOMPARE(m_pEnvironment->messages.m_texts, expected);
    QCOMPARE(m_pEnvironment->messages.m_captions, std::vector<std::string>{"Nimbrel"});
}

void CNimbrelAppTest::missingOpenerIsReported() {
    // PATH then holds only the test's settings directory, where no opener exists, so opening the
    // page must fail.
    qputenv("PATH", m_pEnvironment->settings.Path().toLocal8Bit());
    CNimbrelApp app;
    app.OpenWebPage("http://www.korvat.com/applications/nimbrel/nimbrel.php");
    // The failure is reported with the same text as code 31 in the table above.
    QCOMPARE(m_pEnvironment->messages.m_texts, std::vector<std::string>{ShellErrorMessage(31)});
}

void CNimbrelAppTest::statusLinkOpensTheMakersSite() {
    const QString strDir = m_pEnvironment->settings.Path();
    // The recording opener writes the address it is given into a FIFO and returns the FIFO's path,
    // or an empty string when it could not be installed.
    const QString strFifo = InstallRecordingOpener(strDir);
    QVERIFY(!strFifo.isEmpty());
    // The test directory comes first, so its opener is found before any system one.
    qputenv("PATH", strDir.toLocal8Bit() + ":/usr/bin:/bin");

    CMainFrame* pFrame = Start();
    QVERIFY(pFrame != nullptr);
    // The link's text is empty, so the address read below comes from the app, not from the signal.
    emit pFrame->GetStatusBar().FindElement(ID_STATUS_LINK)->linkActivated(QString());
    QFile fifo(strFifo);
    // Opening a FIFO for reading blocks until the opener opens it for writing, which ties the read
    // to the opener having run.
    QVERIFY(fifo.open(QIODevice::ReadOnly));
    QCOMPARE(fifo.readAll(), QByteArray("http://www.korvat.com"));
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CNimbrelAppTest::damagedStoreIsReportedOnce() {
    const QString strFile = QString::fromStdString(RegistryStoreFile());
    QVERIFY(QDir().mkpath(QFileInfo(strFile).path()));
    QFile store(strFile);
    QVERIFY(store.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a store file that cannot be read as a valid store.
    store.write(QByteArray(4096, 'x'));
    store.close();

    // The damaged store does not stop start-up; it produces exactly one non-empty message.
    QVERIFY(Start() != nullptr);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
    QVERIFY(!m_pEnvironment->messages.m_texts[0].empty());
    m_pApp.reset();

    // The environment still holds the first run's message, so a count of one shows the second
    // start reported nothing.
    QVERIFY(Start() != nullptr);
    QCOMPARE(m_pEnvironment->messages.m_texts.size(), std::size_t(1));
}

void CNimbrelAppTest::withoutDisplayTheProgramEndsWithOneLine() {
    const QString strProgram = QStringLiteral(NIMBREL_EXE);
    // NIMBREL_EXE is empty when the program is not built, and the test is skipped.
    if (strProgram.isEmpty()) {
        QSKIP("the nimbrel program is not part of this build");
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three removed, the child has no display to connect to.
    for (const char* pszName : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(pszName));
    }
    // XDG_CONFIG_HOME points the child's configuration at the test's directory.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pEnvironment->settings.Path());
    process.setProcessEnvironment(environment);
    process.start(strProgram, {});
    QVERIFY(process.waitForFinished());
    // A normal exit with code 1, not a crash, and exactly one line on standard error, ending in a
    // newline, with nothing on standard output.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QByteArray error = process.readAllStandardError();
    QCOMPARE(error.count('\n'), 1);
    QVERIFY(error.endsWith('\n'));
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

QTEST_MAIN(CNimbrelAppTest)
#include "NimbrelAppTest.moc"
