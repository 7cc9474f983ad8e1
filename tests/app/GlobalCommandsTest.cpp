// SPDX-License-Identifier: MIT
// The main window's commands that belong to no view: the status bar and output pane
// commands, the web pages, Exit, the accelerators, the window identifiers a switch exchanges,
// the selection pane's close button, the application menu, the tooltips. The looks:
// AppLooksTest; the key tips and spoken names: RibbonKeyTipsTest.
#include <QAbstractButton>
#include <QAccessible>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest>

#include "app/AppLooks.h"
#include "app/ExportRun.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "app/PicturePrinter.h"
#include "app/RecipeOpen.h"
#include "app/RibbonLayout.h"
#include "app/StartedProgram.h"
#include "hosting/ViewWindow.h"
#include "resources/CommandPrompts.h"
#include "resources/Menus.h"
#include "resources/Resource.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonKeyTips.h"
#include "settings/ProgramSettings.h"
#include "settings/RegistryFunctions.h"
#include "settings/StoreKeys.h"
#include "support/GuiTestSupport.h"
#include "widgets/ListCtrl.h"

// Fixture for the main window's global commands: init builds a fresh test environment, each test
// starts the program through m_program and checks the frame, and cleanup stops the program before
// dropping the environment.
class CGlobalCommandsTest : public QObject {
    Q_OBJECT

private slots:
    // A new environment for each test means no message texts carry over from one test to the next.
    // Clearing m_opened means each test's check on opened addresses sees only its own.
    void init();
    // The program is stopped before the environment it ran in is released, the reverse of the
    // order in which init and Start create them.
    void cleanup();

    void hiddenOutputPaneIsShownByTheToggle();
    void closedOutputPaneComesBackAfterARestart();
    void resetWindowLayoutDocksThePanesAsAFreshRun();
    void statusBarCommandsLeaveTheOutputPaneAsItWas_data();
    void statusBarCommandsLeaveTheOutputPaneAsItWas();
    void statusBarAndOutputPaneMenuMarks();
    void webCommandsOpenTheirPages_data();
    void webCommandsOpenTheirPages();
    void exitClosesLikeTheSystemClose();
    void everyAcceleratorSendsItsIdentifier();
    void switchExchangesTheWindowIdentifiers();
    void selectionPaneCloseButtonIsRefused();
    void splitButtonRunsItsCommandAndOpensItsMenuFromTheArrow();
    void applicationButtonOpensTheApplicationMenu();
    void helpCommandsOpenTheProgramsOwnPage();
    void buttonWhoseCommandNobodyRunsIsDisabled();
    void tooltipsGiveDescriptionAndShortcut();
    void shownCurveIsHighlightedFromTheStart();
    void aboutCommandIsHandledByTheFrame();

private:
    // Start can return null, so every test verifies the result before it calls Frame.
    CMainFrame* Start() { return m_program.Start(); }
    CMainFrame* Frame() const { return m_program.Frame(); }
    // Reads the stored output pane flag. It yields 99 when the read fails, so a check for 0 or 1
    // fails if the value was never written.
    static DWORD OutputPaneVisibleValue();

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    // Started program under test; its m_opened collects every address the program asked to open.
    CStartedProgram m_program;
};

void CGlobalCommandsTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_program.m_opened.clear();
}

void CGlobalCommandsTest::cleanup() {
    m_program.Stop();
    m_pEnvironment.reset();
}

DWORD CGlobalCommandsTest::OutputPaneVisibleValue() {
    DWORD dwValue = 99;
    // A nonzero result means the read failed. dwValue is then ignored and the fallback 99 is
    // returned.
    if (ReadRegistryDword(kParameterKey, "OutputPaneVisible", dwValue) != 0) {
        return 99;
    }
    return dwValue;
}

// Hide stores 0 and the toggle stores 1, so the stored flag always follows the pane's visibility.
// A pane shown by the toggle sits docked at the bottom.
void CGlobalCommandsTest::hiddenOutputPaneIsShownByTheToggle() {
    QVERIFY(Start() != nullptr);
    COutputWnd& pane = Frame()->GetOutputWnd();
    QVERIFY(pane.isVisible());
    // The pane is hidden first so that the toggle starts from the hidden state.
    Frame()->RouteCommand(ID_HIDE_OUTPUT_PANE);
    QVERIFY(!pane.isVisible());
    QCOMPARE(OutputPaneVisibleValue(), DWORD(0));
    Frame()->RouteCommand(ID_TOOGLE_OUTPUT_PANE);
    QVERIFY(pane.isVisible());
    QCOMPARE(OutputPaneVisibleValue(), DWORD(1));
    QCOMPARE(Frame()->dockWidgetArea(&pane), Qt::BottomDockWidgetArea);
    // A second toggle hides the pane again, which shows it flips the state rather than only
    // showing the pane.
    Frame()->RouteCommand(ID_TOOGLE_OUTPUT_PANE);
    QVERIFY(!pane.isVisible());
    QCOMPARE(OutputPaneVisibleValue(), DWORD(0));
}

void CGlobalCommandsTest::closedOutputPaneComesBackAfterARestart() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    // Floating and then closed: the worst the stored layout can hold.
    Frame()->GetOutputWnd().setFloating(true);
    QVERIFY(Frame()->GetOutputWnd().close());
    // Stopping and starting again makes the second half run against whatever this first run left
    // behind.
    m_program.Stop();

    QVERIFY(Start() != nullptr);
    COutputWnd& pane = Frame()->GetOutputWnd();
    QVERIFY(!pane.isVisible());
    Frame()->RouteCommand(ID_VIEW_OUTPUT_PANE);
    QVERIFY(pane.isVisible());
    QVERIFY(!pane.isFloating());
    QCOMPARE(Frame()->dockWidgetArea(&pane), Qt::BottomDockWidgetArea);
    // The pane is empty again on the new run, so both lines come from this start-up. The one at
    // index 1 names the switch to the Von Koch view.
    QCOMPARE(pane.GetLineCount(), 2);
    QVERIFY(pane.GetLine(1).find("Switch to View of Von Koch Curve.") != std::string::npos);
    // A height over 20 rules out a pane that is docked but collapsed to a sliver.
    QVERIFY(pane.height() > 20);
}

void CGlobalCommandsTest::resetWindowLayoutDocksThePanesAsAFreshRun() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    // The width from a fresh start is captured before anything is moved, and it serves as the
    // target for the reset.
    const int nFreshWidth = Frame()->GetSelectionPane().width();
    CSelectionView& selection = Frame()->GetSelectionPane();
    COutputWnd& output = Frame()->GetOutputWnd();
    selection.setFloating(true);
    selection.setGeometry(300, 200, 400, 400);
    // The output pane is moved to the right and hidden, two states the reset must undo along with
    // the floating selection pane.
    Frame()->addDockWidget(Qt::RightDockWidgetArea, &output);
    output.hide();

    Frame()->RouteCommand(ID_RESET_WINDOW_LAYOUT);
    QVERIFY(!selection.isFloating());
    QVERIFY(selection.isVisible());
    QCOMPARE(Frame()->dockWidgetArea(&selection), Qt::LeftDockWidgetArea);
    QVERIFY(output.isVisible());
    QCOMPARE(Frame()->dockWidgetArea(&output), Qt::BottomDockWidgetArea);
    // The width may settle only after later layout events, so the comparison is retried until it
    // matches or times out.
    QTRY_COMPARE(selection.width(), nFreshWidth);
}

// Each row gives the output pane's visibility before the commands, the commands to route and the
// status bar's expected visibility afterwards. For example, toggling twice from shown ends shown
// again, so that row expects true.
void CGlobalCommandsTest::statusBarCommandsLeaveTheOutputPaneAsItWas_data() {
    QTest::addColumn<bool>("outputVisible");
    QTest::addColumn<QList<UINT>>("commands");
    QTest::addColumn<bool>("statusVisible");
    const QList<UINT> hideShow{ID_HIDE_STATUS_BAR, ID_VIEW_STATUS_BAR};
    const QList<UINT> toggle{ID_TOGGLE_STATUS_BAR};
    const QList<UINT> toggleTwice{ID_TOGGLE_STATUS_BAR, ID_TOGGLE_STATUS_BAR};
    QTest::newRow("shown pane, hide then show") << true << hideShow << true;
    QTest::newRow("hidden pane, hide then show") << false << hideShow << true;
    QTest::newRow("shown pane, toggle") << true << toggle << false;
    QTest::newRow("hidden pane, toggle") << false << toggle << false;
    QTest::newRow("shown pane, toggle twice") << true << toggleTwice << true;
}

// In every row the output pane must keep the visibility it had, stay docked and stay at the
// bottom, whatever the status bar commands did.
void CGlobalCommandsTest::statusBarCommandsLeaveTheOutputPaneAsItWas() {
    QFETCH(bool, outputVisible);
    QFETCH(QList<UINT>, commands);
    QFETCH(bool, statusVisible);
    QVERIFY(Start() != nullptr);
    COutputWnd& pane = Frame()->GetOutputWnd();
    // Rows with a hidden pane hide it before the status bar commands run.
    if (!outputVisible) {
        Frame()->RouteCommand(ID_HIDE_OUTPUT_PANE);
    }
    for (const UINT nID : commands) {
        Frame()->RouteCommand(nID);
    }
    QCOMPARE(Frame()->GetStatusBar().isVisible(), statusVisible);
    QCOMPARE(pane.isVisible(), outputVisible);
    QVERIFY(!pane.isFloating());
    QCOMPARE(Frame()->dockWidgetArea(&pane), Qt::BottomDockWidgetArea);
}

// View and Hide carry opposite marks for the status bar and for the output pane, and both marks
// flip when the bars are hidden.
void CGlobalCommandsTest::statusBarAndOutputPaneMenuMarks() {
    QVERIFY(Start() != nullptr);
    // An entry counts as checked only when some handler answered the update (RouteCmdUI returned
    // true) and set a nonzero check.
    const auto checked = [this](UINT nID) {
        CCmdUI cmdUI(nID);
        return Frame()->RouteCmdUI(&cmdUI) && cmdUI.m_nCheck != 0;
    };
    QVERIFY(checked(ID_VIEW_STATUS_BAR) && !checked(ID_HIDE_STATUS_BAR));
    QVERIFY(checked(ID_VIEW_OUTPUT_PANE) && !checked(ID_HIDE_OUTPUT_PANE));
    Frame()->RouteCommand(ID_HIDE_STATUS_BAR);
    Frame()->RouteCommand(ID_HIDE_OUTPUT_PANE);
    QVERIFY(!checked(ID_VIEW_STATUS_BAR) && checked(ID_HIDE_STATUS_BAR));
    QVERIFY(!checked(ID_VIEW_OUTPUT_PANE) && checked(ID_HIDE_OUTPUT_PANE));
}

// Each row pairs a web command with the single address it must ask the program to open.
void CGlobalCommandsTest::webCommandsOpenTheirPages_data() {
    QTest::addColumn<UINT>("command");
    QTest::addColumn<QString>("address");
    QTest::newRow("Feedback and Support")
        << UINT(ID_FEEDBACK)
        << "http://www.korvat.com/applications/nimbrel/nimbrel_feedback_support.php";
    QTest::newRow("Nimbrel on Korvat")
        << UINT(ID_KORVAT) << "http://www.korvat.com/applications/nimbrel/nimbrel.php";
    QTest::newRow("Korvat Support")
        << UINT(ID_KORVAT_SUPPORT)
        << "http://www.korvat.com/applications/tessamo/tessamo.php#support";
}

// The address must be the only one opened, and no message text may appear.
void CGlobalCommandsTest::webCommandsOpenTheirPages() {
    QFETCH(UINT, command);
    QFETCH(QString, address);
    QVERIFY(Start() != nullptr);
    Frame()->RouteCommand(command);
    QCOMPARE(m_program.m_opened, std::vector<std::string>{address.toStdString()});
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// Exit must destroy the frame like a system close and, on the way out, leave the window placement,
// the docking state and the settings of each listed fractal view stored.
void CGlobalCommandsTest::exitClosesLikeTheSystemClose() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    QSignalSpy destroyed(Frame(), &QObject::destroyed);
    Frame()->RouteCommand(ID_EXIT_APP);
    // The frame may be destroyed only after pending events run, so the count is retried.
    QTRY_COMPARE(destroyed.count(), 1);
    QVERIFY(m_program.App().GetMainFrame() == nullptr);
    QVERIFY(ReadWindowPlacement().has_value());
    QVERIFY(ReadDockingState().has_value());
    // Each of the ten view settings must be readable after exit. Its name is the failure message,
    // so a failing entry shows which view is missing.
    for (const char* pszName :
         {kVonKochSettings, kMandelbrotSettings, kHilbertSettings, kCesaroSettings,
          kMinkowskiSettings, kSierpinskiSettings, kSierpinskiObjSettings, kPeanoSettings,
          kSquareSettings, kHeighwaySettings}) {
        QVERIFY2(ReadViewSettings(pszName).has_value(), pszName);
    }
}

// Each accelerator from FrameAccelerators, typed as its key sequence, must route exactly one
// command with the accelerator's own identifier.
void CGlobalCommandsTest::everyAcceleratorSendsItsIdentifier() {
    QVERIFY(Start() != nullptr);
    Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    QSignalSpy routed(Frame(), &CMainFrame::CommandRouted);
    // Save, Print, Export and Open are answered by cancelling their dialogs.
    int nDialogs = 0;
    // Each hook below replaces a modal dialog with a stub that counts the call and cancels, so the
    // loop never blocks waiting for input.
    const CExportDialogRunner previousExport = SetExportDialogRunner([&nDialogs](CExportDlg&) {
        ++nDialogs;
        return false;
    });
    const COpenFileChooser previousOpen =
        SetOpenFileChooser([&nDialogs](QWidget*, const QString&, const QString&) {
            ++nDialogs;
            return QString();
        });
    const CSaveFileChooser previousChooser =
        SetSaveFileChooser([&nDialogs](QWidget*, const QString&, const QString&, QString*) {
            ++nDialogs;
            return QString();
        });
    // Only the print dialog hook is set here; the other print hooks keep their defaults.
    CPrintHooks hooks;
    hooks.fnPrintDialog = [&nDialogs](QPrinter&, QWidget*) {
        ++nDialogs;
        return false;
    };
    const CPrintHooks previousHooks = SetPrintHooks(hooks);
    // The spy is cleared before each key, so the size check counts only that key's commands.
    for (const CAcceleratorData& accelerator : FrameAccelerators()) {
        routed.clear();
        // Focus is put back on the frame before each key sequence so the keys reach the frame.
        Frame()->setFocus();
        QTest::keySequence(Frame(), QKeySequence(QString::fromLatin1(accelerator.pszKey)));
        QVERIFY2(routed.size() == 1, accelerator.pszKey);
        // The first argument of the one CommandRouted signal is the routed identifier.
        QCOMPARE(routed.front().front().value<UINT>(), accelerator.nID);
    }
    // The previous hooks are restored before the count is checked, so a failing comparison does
    // not leave the stubs installed.
    SetSaveFileChooser(previousChooser);
    SetPrintHooks(previousHooks);
    SetExportDialogRunner(previousExport);
    SetOpenFileChooser(previousOpen);
    // Four dialogs, one each for Save, Print, Export and Open. Any other count means an
    // accelerator skipped its dialog or opened one twice.
    QCOMPARE(nDialogs, 4);
    // Nobody handles the others: nothing happened.
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
    QVERIFY(Frame()->isVisible());
}

// The view shown holds AFX_IDW_PANE_FIRST. The others hold ID_FIRST_VIEW_WINDOW plus their
// position.
void CGlobalCommandsTest::switchExchangesTheWindowIdentifiers() {
    QVERIFY(Start() != nullptr);
    // After start-up the Von Koch view carries the main pane's identifier.
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(0)), UINT(AFX_IDW_PANE_FIRST));
    // At start-up each hidden view has its own identifier; for example, position 3 holds
    // ID_FIRST_VIEW_WINDOW + 3.
    for (int nPosition = 1; nPosition < kFractalCount; ++nPosition) {
        QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(nPosition)),
                 UINT(ID_FIRST_VIEW_WINDOW + nPosition));
    }
    // The identifiers are exchanged, not recomputed. View 3 takes the main pane's identifier, and
    // view 0 takes the ID_FIRST_VIEW_WINDOW + 3 that view 3 gave up.
    QVERIFY(Frame()->SwitchToFractal(3));
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(3)), UINT(AFX_IDW_PANE_FIRST));
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(0)), UINT(ID_FIRST_VIEW_WINDOW + 3));
    // Switching back exchanges them again, so each view returns to its start-up identifier.
    QVERIFY(Frame()->SwitchToFractal(0));
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(0)), UINT(AFX_IDW_PANE_FIRST));
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(3)), UINT(ID_FIRST_VIEW_WINDOW + 3));
    // The same view again: it keeps the main pane's identifier.
    QVERIFY(Frame()->SwitchToFractal(0));
    QCOMPARE(Frame()->GetWindowID(Frame()->GetViewWindow(0)), UINT(AFX_IDW_PANE_FIRST));
}

// Clicking the selection pane's close button must leave the pane shown and record exactly one
// message text.
void CGlobalCommandsTest::selectionPaneCloseButtonIsRefused() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    CSelectionView& pane = Frame()->GetSelectionPane();
    QAbstractButton* pClose = nullptr;
    // The button is found through the object name Qt gives a dock widget's close button. If there
    // are several matches, the last one is kept.
    for (QAbstractButton* pButton : pane.findChildren<QAbstractButton*>()) {
        if (pButton->objectName() == QLatin1String("qt_dockwidget_closebutton")) {
            pClose = pButton;
        }
    }
    QVERIFY(pClose != nullptr);
    QVERIFY(pClose->isVisible());
    pClose->click();
    QVERIFY(pane.isVisible());
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{"Fractal Selection View Can NOT be closed !!!"});
}

// Both split buttons run their toggle command from the main part, and each has a two-entry menu
// behind its arrow.
void CGlobalCommandsTest::splitButtonRunsItsCommandAndOpensItsMenuFromTheArrow() {
    QVERIFY(Start() != nullptr);
    for (QToolButton* pButton : Frame()->GetRibbon().findChildren<QToolButton*>()) {
        if (pButton->text() != QStringLiteral("Status bar") &&
            pButton->text() != QStringLiteral("Output Pane")) {
            continue;
        }
        // MenuButtonPopup is the mode with a separate arrow for the menu, so click() runs only the
        // button's own command.
        QCOMPARE(pButton->popupMode(), QToolButton::MenuButtonPopup);
        QVERIFY(pButton->menu() != nullptr);
        QCOMPARE(pButton->menu()->actions().size(), 2);
        QSignalSpy routed(Frame(), &CMainFrame::CommandRouted);
        pButton->click();
        // Each click must route exactly one command, one of the two toggles.
        QCOMPARE(routed.size(), 1);
        const UINT nID = routed.front().front().value<UINT>();
        QVERIFY(nID == ID_TOGGLE_STATUS_BAR || nID == ID_TOOGLE_OUTPUT_PANE);
    }
    // Both bars are shown at start and each toggle ran once, so both end hidden. This also proves
    // that both buttons were found.
    QVERIFY(!Frame()->GetStatusBar().isVisible());
    QVERIFY(!Frame()->GetOutputWnd().isVisible());
}

// Checks the application menu's entries in order, then that each entry except Exit routes its
// command.
void CGlobalCommandsTest::applicationButtonOpensTheApplicationMenu() {
    QVERIFY(Start() != nullptr);
    QToolButton* pButton = Frame()->GetRibbon().GetApplicationButton();
    QVERIFY(pButton->menu() != nullptr);
    QStringList texts;
    // Separators are written as "-" so that the whole menu compares as one list.
    for (const QAction* pAction : pButton->menu()->actions()) {
        texts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    }
    // The shortcuts stand after a tab, in the menu's column of keys.
    const QStringList expected = {"&New\tCtrl+N",
                                  "&Open...\tCtrl+O",
                                  "-",
                                  "&Save\tCtrl+S",
                                  "&Export...\tCtrl+E",
                                  "&Animate...\tCtrl+Shift+A",
                                  "-",
                                  "&Print...\tCtrl+P",
                                  "Print Pre&view",
                                  "&Quick Print",
                                  "-",
                                  "E&xit"};
    QCOMPARE(texts, expected);
    const QList<UINT> commands = {ID_FILE_NEW,           ID_FILE_OPEN,         ID_FILE_SAVE,
                                  ID_FILE_EXPORT,        ID_FILE_ANIMATE,      ID_FILE_PRINT,
                                  ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_DIRECT, ID_EXIT_APP};
    QList<UINT> sent;
    // Every routed identifier is appended to sent in the order it arrives.
    connect(Frame(), &CMainFrame::CommandRouted, this, [&sent](UINT nID) { sent << nID; });
    // Every entry but Exit, which would end the run, sends its command through the frame.
    const CSaveFileChooser previousChooser = SetSaveFileChooser(
        [](QWidget*, const QString&, const QString&, QString*) { return QString(); });
    const CExportDialogRunner previousExport =
        SetExportDialogRunner([](CExportDlg&) { return false; });
    const COpenFileChooser previousOpen =
        SetOpenFileChooser([](QWidget*, const QString&, const QString&) { return QString(); });
    CPrintHooks hooks;
    hooks.fnPrintDialog = [](QPrinter&, QWidget*) { return false; };
    hooks.fnPreview = [](QPrintPreviewDialog&) {};
    hooks.fnPrepare = [](QPrinter& printer) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(QString());
    };
    const CPrintHooks previousHooks = SetPrintHooks(std::move(hooks));
    // Separators are skipped along with Exit, and every other entry is triggered in menu order.
    for (QAction* pAction : pButton->menu()->actions()) {
        if (!pAction->isSeparator() && !pAction->text().startsWith(QStringLiteral("E&xit"))) {
            pAction->trigger();
        }
    }
    SetPrintHooks(previousHooks);
    SetOpenFileChooser(previousOpen);
    SetExportDialogRunner(previousExport);
    SetSaveFileChooser(previousChooser);
    // mid(0, 8) keeps the first eight commands, every one but ID_EXIT_APP, in the same order as
    // the menu.
    QCOMPARE(sent, commands.mid(0, 8));
    QVERIFY(Frame()->isVisible());
    // Its tooltip names the command's shortcut too.
    for (QToolButton* pQuick : Frame()->GetRibbon().findChildren<QToolButton*>()) {
        if (pQuick->text() == QStringLiteral("Save")) {
            QVERIFY2(pQuick->toolTip().contains(QStringLiteral("Ctrl+S")),
                     qPrintable(pQuick->toolTip()));
        }
    }
}

// The Help button, F1, Shift+F1 and the help index open the help page installed with the
// program, in the browser.
void CGlobalCommandsTest::helpCommandsOpenTheProgramsOwnPage() {
    // Four help commands are routed, and each must open the same address.
    QVERIFY(Start() != nullptr);
    for (const UINT nID : {ID_HELP_FINDER, ID_HELP, ID_CONTEXT_HELP, ID_HELP_INDEX}) {
        Frame()->RouteCommand(nID);
    }
    // Exactly four openings, one for each command; the loop then checks that all equal the first.
    QCOMPARE(m_program.m_opened.size(), std::size_t(4));
    for (const std::string& strOpened : m_program.m_opened) {
        QCOMPARE(strOpened, m_program.m_opened.front());
    }
    // The address must be a file URL whose local path ends in the installed help location. That
    // file must exist, open for reading and contain the expected title.
    const QUrl page(QString::fromStdString(m_program.m_opened.front()));
    QVERIFY(page.isLocalFile());
    QVERIFY(page.toLocalFile().endsWith(QStringLiteral("/share/nimbrel/help.html")));
    QFile file(page.toLocalFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<title>Nimbrel - Fractals Explorer: Help</title>"));
    // The Help button on the tab row and its F1 both lead there.
    QVERIFY(Frame()->GetRibbon().FindByID(ID_HELP_FINDER)->GetWidget()->isEnabled());
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

// A button is enabled only while something runs its command. A command nobody runs reads
// so on the command route, and the ribbon then disables its button; every command on the
// ribbon has its handler, so every button is enabled but Undo and Redo with no step to take.
void CGlobalCommandsTest::buttonWhoseCommandNobodyRunsIsDisabled() {
    QVERIFY(Start() != nullptr);
    CRibbonBar& ribbon = Frame()->GetRibbon();
    // ID_EDIT_CUT stands in for a command with no handler: routing its update leaves m_bHasHandler
    // false.
    CCmdUI unhandled(ID_EDIT_CUT);
    Frame()->RouteCmdUI(&unhandled);
    QVERIFY(!unhandled.m_bHasHandler);
    // This callback makes every ribbon command look unhandled, so all buttons are disabled.
    // UpdateRibbonCmdUI then re-enables New from the real command route, which shows the state
    // follows the route.
    ribbon.UpdateCommandUI([](CCmdUI* pCmdUI) {
        pCmdUI->m_bHasHandler = false;
        return false;
    });
    QVERIFY(!ribbon.FindByID(ID_FILE_NEW)->GetWidget()->isEnabled());
    Frame()->UpdateRibbonCmdUI();
    QVERIFY(ribbon.FindByID(ID_FILE_NEW)->GetWidget()->isEnabled());
    // For each fractal, its tab is activated and the fractal shown, and then every button visible
    // in the ribbon is checked.
    for (const CFractalInfo& info : FractalCatalog()) {
        Frame()->ActivateCategory(info.pszTabName);
        QVERIFY(Frame()->SwitchToFractal(info.nPosition));
        for (QAbstractButton* pButton : ribbon.findChildren<QAbstractButton*>()) {
            // The tab bar's own scroll arrows are left out.
            const bool bTabArrow = qobject_cast<QTabBar*>(pButton->parentWidget()) != nullptr;
            // isVisibleTo(&ribbon) counts only buttons that would show with the ribbon, so panels
            // on tabs that are not active are left out.
            if (pButton->isVisibleTo(&ribbon) && !bTabArrow &&
                pButton->text() != QStringLiteral("Undo") &&
                pButton->text() != QStringLiteral("Redo")) {
                QVERIFY2(pButton->isEnabled(),
                         qPrintable(QString::fromLatin1(info.pszTabName) + u' ' + pButton->text()));
            }
        }
    }
}

// Every command of the ribbon has a description on its tooltip, with its shortcut where it
// has one.
void CGlobalCommandsTest::tooltipsGiveDescriptionAndShortcut() {
    QVERIFY(Start() != nullptr);
    const CRibbonLayoutData& layout = RibbonLayout();
    // An identifier of 0 counts as described, because such an element has no command of its own.
    const auto described = [](UINT nID) { return nID == 0 || !CommandDescription(nID).empty(); };
    const auto check = [&](const CRibbonElementData& element) {
        QVERIFY2(described(element.nID), qPrintable(QString::number(element.nID)));
        for (const CRibbonItemData& item : element.items) {
            // Items in the look range from kFirstAppLook to kLastAppLook are exempt from needing a
            // description.
            QVERIFY2(described(item.nID) || (item.nID >= kFirstAppLook && item.nID <= kLastAppLook),
                     qPrintable(QString::number(item.nID)));
        }
    };
    check(layout.applicationButton);
    for (const auto* pElements : {&layout.quickAccess, &layout.tabRow}) {
        for (const CRibbonElementData& element : *pElements) {
            check(element);
        }
    }
    for (const CRibbonCategoryData& category : layout.categories) {
        for (const CRibbonPanelData& panel : category.panels) {
            for (const CRibbonElementData& element : panel.elements) {
                check(element);
            }
        }
    }
    // Each case gives the bold name the tooltip must start with and its shortcut. A null shortcut
    // means no "(Ctrl+" may appear at all.
    const struct {
        UINT nID;
        const char* pszName;
        const char* pszShortcut;
    } cases[] = {{ID_FILE_SAVE, "Save", "Ctrl+S"},
                 {ID_FILE_EXPORT, "Export", "Ctrl+E"},
                 {ID_EDIT_UNDO, "Undo", "Ctrl+Z"},
                 {ID_EDIT_REDO, "Redo", "Ctrl+Y"},
                 {ID_VON_KOCH_FRAME_LINE, "Line", nullptr},
                 {ID_VON_KOCH_SLIDER_RECURSION, "Recursion Level", nullptr},
                 {ID_VONKOCH_RECURSION, "Recursion Level", nullptr},
                 {ID_VON_KOCH_CHECK_RANDOM, "Random", nullptr},
                 {ID_HELP_FINDER, "Help", nullptr}};
    for (const auto& c : cases) {
        const QString tip = Frame()->GetRibbon().FindByID(c.nID)->GetWidget()->toolTip();
        QVERIFY2(tip.startsWith(QStringLiteral("<b>%1</b>").arg(QString::fromLatin1(c.pszName))),
                 qPrintable(tip));
        // The description is HTML-escaped before the search because the tooltip is rich text.
        QVERIFY2(tip.contains(QString::fromStdString(CommandDescription(c.nID)).toHtmlEscaped()),
                 qPrintable(tip));
        QCOMPARE(tip.contains(QStringLiteral("(Ctrl+")), c.pszShortcut != nullptr);
        if (c.pszShortcut != nullptr) {
            QVERIFY2(tip.contains(QStringLiteral("(%1)").arg(QString::fromLatin1(c.pszShortcut))),
                     qPrintable(tip));
        }
    }
    // Naming the step, Undo and Redo still show their keys.
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_HEXAGON);
    Frame()->RouteCommand(ID_EDIT_UNDO);
    const QString redo = Frame()->GetRibbon().FindByID(ID_EDIT_REDO)->GetWidget()->toolTip();
    QVERIFY2(redo.startsWith(QStringLiteral("<b>Redo Frame Hexagon</b> (Ctrl+Y)")),
             qPrintable(redo));
}

// The thumbnail of the curve shown is selected and bold from the start, and follows every
// switch and a change of thumbnail size.
void CGlobalCommandsTest::shownCurveIsHighlightedFromTheStart() {
    QVERIFY(Start() != nullptr);
    CSelectionView& pane = Frame()->GetSelectionPane();
    CListCtrl* pList = pane.GetListCtrl();
    // A row counts if it is bold or selected, so the list holding one row means no other row is
    // bold or selected.
    const auto highlighted = [pList] {
        QList<int> rows;
        for (int i = 0; i < pList->count(); ++i) {
            if (pList->item(i)->font().bold() || pList->item(i)->isSelected()) {
                rows << i;
            }
        }
        return rows;
    };
    QCOMPARE(highlighted(), QList<int>{0});
    // GetFirstSelectedItem confirms that the selection itself, not only the bold font, is on the
    // shown curve.
    QCOMPARE(pList->GetFirstSelectedItem(), 0);
    QVERIFY(Frame()->SwitchToFractal(6));
    QCOMPARE(highlighted(), QList<int>{6});
    // Changing the thumbnail size must not move or drop the highlight on row 6.
    Frame()->RouteCommand(ID_IMG_LARGE);
    QCOMPARE(highlighted(), QList<int>{6});
    QCOMPARE(pList->GetFirstSelectedItem(), 6);
}

void CGlobalCommandsTest::aboutCommandIsHandledByTheFrame() {
    // Only that the frame's command map has the handler: running it would open a modal box.
    CNimbrelApp app;
    CMainFrame frame(&app);
    QVERIFY(frame.HasCommandHandler(ID_ABOUT));
}

// QTEST_MAIN supplies main and runs every private slot in order, with init and cleanup around
// each. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CGlobalCommandsTest)
#include "GlobalCommandsTest.moc"
