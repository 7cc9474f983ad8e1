// SPDX-License-Identifier: MIT
// The main frame after a real start-up: its log, its ribbon tabs, switching between the ten
// views, the panes, the status bar, and the report of a view that cannot be made.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "hosting/ViewWindow.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "ribbon/RibbonElement.h"
#include "support/GuiTestSupport.h"

// Each test builds the application afresh through InitInstance, so the start-up log and tab state
// are what every test begins from.
class CMainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupLogsTwoLinesInOrder();
    void startupShowsOnlyTheVonKochTabAmongTheTen();
    void ribbonTabsStandInRibbonOrder();
    void unknownCategoryHidesAllTenFractalTabs();
    void switchShowsTheViewAndItsTab_data();
    void switchShowsTheViewAndItsTab();
    void switchingTwiceToTheSameViewLogsTwice();
    void selectionPaneRefusesToClose();
    void outputPaneMayClose();
    void titleAndStatusBarTexts();
    void viewThatCannotBeMadeIsReportedAndSkipped();
    void tabRowHasNoGap_data();
    void tabRowHasNoGap();
    void tabKeyReachesEveryControlOfTheVisibleTab_data();
    void tabKeyReachesEveryControlOfTheVisibleTab();
    void narrowWindowCollapsesPanelsFromTheRight_data();
    void narrowWindowCollapsesPanelsFromTheRight();
    void collapsedPanelDropsItsContentDown();
    void thePicturesMenuOffersCopySaveExportAndFit();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    std::vector<std::string> Lines() const;
    std::vector<int> VisibleFractalTabs() const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
};

namespace {

// The log's time stamp: "dd/Mon/yyyy hh:mm:ss: ".
const QRegularExpression
    kStampedLine(QStringLiteral("^\\d{2}/(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)/\\d{4} "
                                "\\d{2}:\\d{2}:\\d{2}: (.*)$"));

// A stamped line gives only the message after its stamp; a line without a stamp comes back
// prefixed with "<unstamped> ", so a comparison shows it rather than matching it.
std::string MessageOf(const std::string& strLine) {
    const QRegularExpressionMatch match = kStampedLine.match(FromAnsi(strLine));
    return match.hasMatch() ? ToAnsi(match.captured(2)) : "<unstamped> " + strLine;
}

} // namespace

void CMainFrameTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CMainFrameTest::cleanup() {
    m_pApp.reset();
    m_pEnvironment.reset();
}

// Every line of the output pane in the order written, stamps removed.
std::vector<std::string> CMainFrameTest::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < Frame()->GetOutputWnd().GetLineCount(); ++i) {
        lines.push_back(MessageOf(Frame()->GetOutputWnd().GetLine(i)));
    }
    return lines;
}

// Catalogue positions of the fractal tabs the ribbon shows, in catalogue order; the global
// Nimbrel, View and Help tabs are not counted.
std::vector<int> CMainFrameTest::VisibleFractalTabs() const {
    std::vector<int> positions;
    for (const CFractalInfo& info : FractalCatalog()) {
        if (Frame()->GetRibbon().IsCategoryVisible(
                Frame()->GetRibbon().FindCategory(info.pszTabName))) {
            positions.push_back(info.nPosition);
        }
    }
    return positions;
}

// Exactly two lines, the start-up message and then the switch to the first view, and no message
// box on a normal start.
void CMainFrameTest::startupLogsTwoLinesInOrder() {
    const std::vector<std::string> expected = {"Nimbrel 2.0 StartUp successful ..",
                                               "Switch to View of Von Koch Curve."};
    QCOMPARE(Lines(), expected);
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CMainFrameTest::startupShowsOnlyTheVonKochTabAmongTheTen() {
    QCOMPARE(VisibleFractalTabs(), std::vector<int>{0});
    CRibbonBar& ribbon = Frame()->GetRibbon();
    QCOMPARE(ribbon.GetCategoryName(ribbon.GetActiveCategory()), std::string("Von Koch SnowFlake"));
    // The three global tabs stay visible whichever fractal tab is shown.
    for (const char* pszGlobal : {"Nimbrel", "View", "Help"}) {
        QVERIFY2(ribbon.IsCategoryVisible(ribbon.FindCategory(pszGlobal)), pszGlobal);
    }
    QCOMPARE(Frame()->GetActiveView(), Frame()->GetView(0));
    QVERIFY(Frame()->GetViewWindow(0)->isVisible());
}

// Expected: Nimbrel, every fractal tab in catalogue order, then View and Help; each category name
// also has to match the tab bar's text at the same index.
void CMainFrameTest::ribbonTabsStandInRibbonOrder() {
    CRibbonBar& ribbon = Frame()->GetRibbon();
    std::vector<std::string> expected = {"Nimbrel"};
    for (const CFractalInfo& info : FractalCatalog()) {
        expected.push_back(info.pszTabName);
    }
    expected.push_back("View");
    expected.push_back("Help");
    std::vector<std::string> names;
    for (int i = 0; i < ribbon.GetCategoryCount(); ++i) {
        names.push_back(ribbon.GetCategoryName(i));
        QCOMPARE(ribbon.GetTabBar()->tabText(i), FromAnsi(names.back()));
    }
    QCOMPARE(names, expected);
}

void CMainFrameTest::unknownCategoryHidesAllTenFractalTabs() {
    // Names that are no fractal tab: one differing only in case, a global tab, and the empty
    // string; each hides every fractal tab, though Heighway Dragon's was shown just before.
    for (const char* pszName : {"Von Koch Snowflake", "Nimbrel", ""}) {
        Frame()->ActivateCategory("Heighway Dragon");
        Frame()->ActivateCategory(pszName);
        QVERIFY2(VisibleFractalTabs().empty(), pszName);
        CRibbonBar& ribbon = Frame()->GetRibbon();
        for (const char* pszGlobal : {"Nimbrel", "View", "Help"}) {
            QVERIFY(ribbon.IsCategoryVisible(ribbon.FindCategory(pszGlobal)));
        }
    }
}

void CMainFrameTest::switchShowsTheViewAndItsTab_data() {
    QTest::addColumn<int>("position");
    // One row per catalogue entry, named by its class name.
    for (const CFractalInfo& info : FractalCatalog()) {
        QTest::newRow(info.pszClassName) << info.nPosition;
    }
}

void CMainFrameTest::switchShowsTheViewAndItsTab() {
    QFETCH(int, position);
    const CFractalInfo& info = FractalCatalog()[std::size_t(position)];
    Frame()->ActivateCategory(info.pszTabName);
    QVERIFY(Frame()->SwitchToFractal(position));

    // A switch writes the entry's own message as the last line of the log.
    QCOMPARE(Lines().back(), std::string(info.pszSwitchMessage));
    QCOMPARE(VisibleFractalTabs(), std::vector<int>{position});
    QCOMPARE(Frame()->GetActiveView(), Frame()->GetView(position));
    // Only the chosen view's window is visible; every other view's window is hidden.
    for (int i = 0; i < kFractalCount; ++i) {
        QCOMPARE(Frame()->GetViewWindow(i)->isVisible(), i == position);
    }
    // The visible view fills the client area.
    QCOMPARE(Frame()->GetViewWindow(position)->size(), Frame()->centralWidget()->size());
}

// After start-up's two lines, two switches to the same view add two more: a repeated switch is
// logged again.
void CMainFrameTest::switchingTwiceToTheSameViewLogsTwice() {
    QVERIFY(Frame()->SwitchToFractal(3));
    QVERIFY(Frame()->SwitchToFractal(3));
    const std::vector<std::string> lines = Lines();
    QCOMPARE(lines.size(), std::size_t(4));
    QCOMPARE(lines[2], std::string("Switch to View of Cesaro Curve."));
    QCOMPARE(lines[3], std::string("Switch to View of Cesaro Curve."));
    QVERIFY(Frame()->GetViewWindow(3)->isVisible());
    QCOMPARE(Frame()->GetActiveView(), Frame()->GetView(3));

    // -1 and kFractalCount lie just outside the positions; both are refused and log nothing, the
    // count staying at 4.
    for (int nOutside : {-1, kFractalCount}) {
        QVERIFY(!Frame()->SwitchToFractal(nOutside));
    }
    QCOMPARE(Lines().size(), std::size_t(4));
}

void CMainFrameTest::selectionPaneRefusesToClose() {
    CDockablePane& pane = Frame()->GetSelectionPane();
    QCOMPARE(pane.GetDlgCtrlID(), UINT(ID_SELECTION_PANE));
    QCOMPARE(pane.windowTitle(), QStringLiteral("Selection View"));
    // close returns false: the pane stays visible and shows exactly one message box with the
    // caption "Nimbrel".
    QVERIFY(!pane.close());
    QVERIFY(pane.isVisible());
    QCOMPARE(m_pEnvironment->messages.m_texts,
             std::vector<std::string>{"Fractal Selection View Can NOT be closed !!!"});
    QCOMPARE(m_pEnvironment->messages.m_captions, std::vector<std::string>{"Nimbrel"});
}

void CMainFrameTest::outputPaneMayClose() {
    COutputWnd& pane = Frame()->GetOutputWnd();
    QCOMPARE(pane.windowTitle(), QStringLiteral("Output"));
    // Unlike the selection pane, the output pane closes without a message box.
    QVERIFY(pane.close());
    QVERIFY(!pane.isVisible());
    QVERIFY(m_pEnvironment->messages.m_texts.empty());
}

void CMainFrameTest::titleAndStatusBarTexts() {
    QCOMPARE(Frame()->windowTitle(), QStringLiteral("Korvat Nimbrel 2.0"));
    CRibbonStatusBar& statusBar = Frame()->GetStatusBar();
    QCOMPARE(statusBar.GetElementText(ID_STATUS_WELCOME), std::string("Welcome to Nimbrel 2.0"));
    QCOMPARE(statusBar.GetElementLabel(ID_STATUS_WELCOME), std::string("Nimbrel 2.0 Messages"));
    QCOMPARE(statusBar.GetElementText(ID_STATUS_LINK), std::string("www.korvat.com"));
    QCOMPARE(statusBar.GetElementLabel(ID_STATUS_LINK), std::string("Link to Korvat Web Site"));
    QCOMPARE(statusBar.FindLinkAddress(ID_STATUS_LINK),
             std::optional<std::string>("http://www.korvat.com"));
    QLabel* pWelcome = statusBar.FindElement(ID_STATUS_WELCOME);
    // The welcome label is at least as wide as forty digits in its own font.
    QVERIFY(pWelcome->width() >= pWelcome->fontMetrics().horizontalAdvance(
                                     QStringLiteral("0123456789012345678901234567890123456789")));
}

void CMainFrameTest::viewThatCannotBeMadeIsReportedAndSkipped() {
    // The application goes so a frame can be built by hand, with a view factory that fails for
    // positions 3 and 9.
    m_pApp.reset();
    m_pEnvironment->messages.m_texts.clear();
    CMainFrame frame;
    QVERIFY(frame.Create());
    // For Cesaro and Heighway the factory gives nullptr; each failure is reported in a message box
    // naming its class, in position order, and the other views are made.
    frame.CreateViews([](int nPosition) {
        return nPosition == 3 || nPosition == 9 ? nullptr : CreateFractalView(nPosition);
    });
    const std::vector<std::string> expected = {
        "Unable to Create CCesaroView !!! Please Contact Korvat to Report Error ...",
        "Unable to Create CHeighwayView !!! Please Contact Korvat to Report Error ..."};
    QCOMPARE(m_pEnvironment->messages.m_texts, expected);
    // Making the views leaves one line in the log; the failed view 3 can't be switched to and logs
    // nothing, while view 4 switches and adds its line.
    QCOMPARE(frame.GetOutputWnd().GetLineCount(), 1);
    QVERIFY(!frame.SwitchToFractal(3));
    QCOMPARE(frame.GetOutputWnd().GetLineCount(), 1);
    QVERIFY(frame.SwitchToFractal(4));
    QCOMPARE(frame.GetOutputWnd().GetLineCount(), 2);
}

void CMainFrameTest::tabRowHasNoGap_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Pairs from a later tab to an earlier one and the reverse, so the gap a hidden tab would
    // leave is checked on either side.
    QTest::newRow("Heighway to Von Koch") << 9 << 0;
    QTest::newRow("Peano to Hilbert") << 7 << 2;
    QTest::newRow("Mandelbrot to Von Koch") << 1 << 0;
    QTest::newRow("Von Koch to Square") << 0 << 8;
}

void CMainFrameTest::tabRowHasNoGap() {
    QFETCH(int, from);
    QFETCH(int, to);
    for (int nPosition : {from, to}) {
        const CFractalInfo& info = FractalCatalog()[std::size_t(nPosition)];
        Frame()->ActivateCategory(info.pszTabName);
        QVERIFY(Frame()->SwitchToFractal(nPosition));
    }
    QTabBar* pTabs = Frame()->GetRibbon().GetTabBar();
    // Right after the switch, with no resize in between: each visible tab starts where the
    // one before it ends.
    int nRight = -1;
    QStringList visible;
    for (int i = 0; i < pTabs->count(); ++i) {
        if (!pTabs->isTabVisible(i)) {
            continue;
        }
        visible << pTabs->tabText(i);
        const QRect rcTab = pTabs->tabRect(i);
        if (nRight >= 0) {
            // One pixel of slack: tabRect's right is the last pixel inside a tab, so the next may
            // start at right + 1.
            QVERIFY2(rcTab.left() <= nRight + 1, qPrintable(visible.join(u',')));
        }
        nRight = rcTab.right();
    }
    QCOMPARE(visible, (QStringList{"Nimbrel", FractalCatalog()[std::size_t(to)].pszTabName, "View",
                                   "Help"}));
    // The last visible tab ends inside the tab bar.
    QVERIFY(nRight < pTabs->width());
}

void CMainFrameTest::tabKeyReachesEveryControlOfTheVisibleTab_data() {
    QTest::addColumn<int>("position");
    for (const CFractalInfo& info : FractalCatalog()) {
        QTest::newRow(info.pszRenderName) << info.nPosition;
    }
}

void CMainFrameTest::tabKeyReachesEveryControlOfTheVisibleTab() {
    QFETCH(int, position);
    const CFractalInfo& info = FractalCatalog()[std::size_t(position)];
    Frame()->ActivateCategory(info.pszTabName);
    QVERIFY(Frame()->SwitchToFractal(position));
    QApplication::setActiveWindow(Frame());
    auto* pPage = Frame()->GetRibbon().findChild<QWidget*>(QString::fromLatin1(info.pszTabName));
    QVERIFY(pPage != nullptr && pPage->isVisible());
    QSet<QWidget*> controls;
    // The controls counted are buttons, sliders and line edits on the shown page that are visible
    // and enabled.
    for (QWidget* pWidget : pPage->findChildren<QWidget*>()) {
        const bool bControl = qobject_cast<QAbstractButton*>(pWidget) != nullptr ||
                              qobject_cast<QAbstractSlider*>(pWidget) != nullptr ||
                              qobject_cast<QLineEdit*>(pWidget) != nullptr;
        if (bControl && pWidget->isVisible() && pWidget->isEnabled()) {
            controls.insert(pWidget);
        }
    }
    // A page with fewer than three such controls fails here.
    QVERIFY(controls.size() >= 3);
    // Focus starts in the selection pane, outside the ribbon; each Tab is then pressed on whatever
    // has focus.
    Frame()->GetSelectionPane().setFocus();
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QSet<QWidget*> reached;
    // At most 400 presses, stopping as soon as every control was reached; widgets outside the set
    // may take focus on the way and are not counted.
    for (int nPress = 0; nPress < 400 && reached != controls; ++nPress) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (controls.contains(QApplication::focusWidget())) {
            reached.insert(QApplication::focusWidget());
        }
    }
    // Each control Tab never reached is named by class and tooltip in the failure message.
    QStringList missed;
    for (QWidget* pWidget : controls) {
        if (!reached.contains(pWidget)) {
            missed << QString::fromLatin1(pWidget->metaObject()->className()) + u' ' +
                          pWidget->toolTip();
        }
    }
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
}

void CMainFrameTest::narrowWindowCollapsesPanelsFromTheRight_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("collapsed"); // 0 none, 1 at least one, -1 as the width allows
    // Four fractals at four widths: at 1400 nothing may collapse, at 300 Von Koch and view 6 must
    // collapse at least one panel, and the other widths check only the order and the fit.
    for (const int nPosition : {0, 2, 6, 9}) {
        const char* pszName = FractalCatalog()[std::size_t(nPosition)].pszRenderName;
        QTest::addRow("%s wide", pszName) << nPosition << 1400 << 0;
        QTest::addRow("%s 700", pszName) << nPosition << 700 << -1;
        QTest::addRow("%s 480", pszName) << nPosition << 480 << -1;
        QTest::addRow("%s 300", pszName)
            << nPosition << 300 << (nPosition == 0 || nPosition == 6 ? 1 : -1);
    }
}

void CMainFrameTest::narrowWindowCollapsesPanelsFromTheRight() {
    QFETCH(int, position);
    QFETCH(int, width);
    QFETCH(int, collapsed);
    const CFractalInfo& info = FractalCatalog()[std::size_t(position)];
    Frame()->ActivateCategory(info.pszTabName);
    QVERIFY(Frame()->SwitchToFractal(position));
    Frame()->resize(width, 600);
    QCoreApplication::processEvents();
    // If the frame's minimum width is above the requested width, the ribbon may be as wide as that
    // minimum instead.
    QTRY_VERIFY(Frame()->GetRibbon().width() <= qMax(width, Frame()->minimumWidth()));
    auto* pPage = Frame()->GetRibbon().findChild<QWidget*>(QString::fromLatin1(info.pszTabName));
    QVERIFY(pPage != nullptr && pPage->isVisible());

    // Collapsed panels are the rightmost ones.
    bool bCollapsedSeen = false;
    // Collapsed-panel buttons are read in child order; a hidden one after a visible one fails as
    // an expanded panel standing right of a collapsed one.
    for (QWidget* pButton : pPage->findChildren<QWidget*>(QStringLiteral("RibbonCollapsedPanel"))) {
        if (pButton->isVisible()) {
            bCollapsedSeen = true;
        } else {
            QVERIFY2(!bCollapsedSeen, "an expanded panel stands right of a collapsed one");
        }
    }
    if (collapsed >= 0) {
        QCOMPARE(bCollapsedSeen, collapsed == 1);
    }

    // No text is cut: every label and button shows whole, inside the page.
    const QRect rcPage = pPage->rect();
    for (QWidget* pWidget : pPage->findChildren<QWidget*>()) {
        const bool bText = qobject_cast<QLabel*>(pWidget) != nullptr ||
                           qobject_cast<QAbstractButton*>(pWidget) != nullptr;
        // Widgets in another window, such as a dropped-down panel, are skipped: only what the
        // frame itself shows is checked.
        if (!bText || !pWidget->isVisible() || pWidget->window() != Frame()) {
            continue;
        }
        const QRect rcWidget(pWidget->mapTo(pPage, QPoint(0, 0)), pWidget->size());
        const QString strWhat = QString::fromLatin1(pWidget->metaObject()->className()) + u' ' +
                                pWidget->toolTip() + u' ' +
                                (qobject_cast<QLabel*>(pWidget) != nullptr
                                     ? static_cast<QLabel*>(pWidget)->text()
                                     : static_cast<QAbstractButton*>(pWidget)->text());
        // A widget outside the page, or narrower than its minimum size hint, is where its text
        // would be cut.
        QVERIFY2(rcPage.contains(rcWidget), qPrintable(strWhat));
        QVERIFY2(pWidget->width() >= pWidget->minimumSizeHint().width(), qPrintable(strWhat));
    }
}

void CMainFrameTest::collapsedPanelDropsItsContentDown() {
    // At 420 the Von Koch page collapses the panel whose button has the tooltip "Copy Image",
    // hiding the clipboard command's own widget.
    Frame()->resize(420, 600);
    QCoreApplication::processEvents();
    auto* pPage = Frame()->GetRibbon().findChild<QWidget*>(QStringLiteral("Von Koch SnowFlake"));
    QVERIFY(pPage != nullptr);
    QToolButton* pCopy = nullptr;
    for (auto* pButton :
         pPage->findChildren<QToolButton*>(QStringLiteral("RibbonCollapsedPanel"))) {
        if (pButton->toolTip() == QStringLiteral("Copy Image")) {
            pCopy = pButton;
        }
    }
    QVERIFY(pCopy != nullptr);
    QTRY_VERIFY(pCopy->isVisible());
    auto* pElement = Frame()->GetRibbon().FindByID(ID_VON_KOCH_CLIPBOARD);
    QVERIFY(!pElement->GetWidget()->isVisible());

    QTest::mouseClick(pCopy, Qt::LeftButton);
    // Once dropped down, the element's widget sits in a window of its own, not the frame.
    QWidget* pPopup = pElement->GetWidget()->window();
    QVERIFY(pPopup != Frame());
    QTRY_VERIFY(pPopup->isVisible());
    QVERIFY(pElement->GetWidget()->isVisible());
    // The content works where it dropped down.
    QSignalSpy commands(&Frame()->GetRibbon(), &CRibbonBar::Command);
    // A click there emits the ribbon's Command signal once, with the clipboard command's ID.
    QTest::mouseClick(static_cast<QToolButton*>(pElement->GetWidget()), Qt::LeftButton);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toUInt(), UINT(ID_VON_KOCH_CLIPBOARD));

    // Closed, the content goes back; a wide window shows the panel in its place again.
    pPopup->hide();
    // Hiding the popup puts the widget back in the frame's window.
    QCOMPARE(pElement->GetWidget()->window(), static_cast<QWidget*>(Frame()));
    Frame()->resize(1400, 600);
    QTRY_VERIFY(pElement->GetWidget()->isVisible());
    QVERIFY(!pCopy->isVisible());
}

// The picture's context menu: Copy, Save and Export with their keys, then Fit. Copy puts
// the picture on the clipboard, Save and Export go the way of their commands.
void CMainFrameTest::thePicturesMenuOffersCopySaveExportAndFit() {
    QWidget* pCanvas = Frame()->GetActiveViewWindow()->GetCanvas();
    // The canvas's menu is made of its actions, so their order and texts are what the menu shows.
    QCOMPARE(pCanvas->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* pAction : pCanvas->actions()) {
        texts << (pAction->isSeparator() ? QStringLiteral("-") : pAction->text());
    }
    QCOMPARE(texts,
             (QStringList{"&Copy\tCtrl+C", "&Save...\tCtrl+S", "&Export...\tCtrl+E", "-", "Fit"}));
    QCOMPARE(pCanvas->actions().back()->shortcut(), QKeySequence(Qt::Key_Home));
    // The Export action carries its command's ID in its data.
    QCOMPARE(pCanvas->actions()[2]->data().toUInt(), UINT(ID_FILE_EXPORT));

    QGuiApplication::clipboard()->clear();
    pCanvas->actions()[0]->trigger();
    // The clipboard is cleared first, so only an image put there by Copy, of the shown size, can
    // pass.
    QCOMPARE(QGuiApplication::clipboard()->image().size(),
             Frame()->GetActiveViewWindow()->ShownSize());
    // Save asks for a file, as its command does; cancelled, nothing is written.
    bool bAsked = false;
    // The previous chooser is kept and put back right after the trigger, so the stub serves only
    // this Save.
    CSaveFileChooser previous =
        SetSaveFileChooser([&bAsked](QWidget*, const QString&, const QString&, QString*) {
            bAsked = true;
            return QString();
        });
    QSignalSpy routed(Frame(), &CMainFrame::CommandRouted);
    pCanvas->actions()[1]->trigger();
    SetSaveFileChooser(std::move(previous));
    QVERIFY(bAsked);
    // Save is routed once as ID_FILE_SAVE; the chooser's empty answer cancels it.
    QCOMPARE(routed.size(), 1);
    QCOMPARE(routed.front().front().toUInt(), UINT(ID_FILE_SAVE));
}

QTEST_MAIN(CMainFrameTest)
#include "MainFrameTest.moc"
