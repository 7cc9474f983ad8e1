// SPDX-License-Identifier: MIT
// Commands from the ribbon reach the visible view and nothing else: slider moves (while
// dragging), check boxes whose marks follow the record, the Heighway folding code.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "dialogs/SetColourDlg.h"
#include "dialogs/SetColourDlgRunner.h"
#include "hosting/ViewWindow.h"
#include "resources/Resource.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonSlider.h"
#include "settings/ProgramSettings.h"
#include "support/GuiTestSupport.h"
#include "views/ColourDialogRunner.h"
#include "views/NimbrelBaseView.h"
#include "widgets/ColorBar.h"

namespace {

// Counts the paints a widget receives.
class CPaintCounter : public QObject {
public:
    explicit CPaintCounter(QWidget* pWidget) { pWidget->installEventFilter(this); }
    // Counts every paint since the filter was installed; tests compare it with a value taken
    // before a change.
    int m_nPaints = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint) {
            ++m_nPaints;
        }
        // Returning false passes every event on, so the widget still paints while the count grows.
        return false;
    }
};

} // namespace

class CViewCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sliderDragChangesOnlyTheVisibleViewAndRepaints();
    void commandsOfHiddenViewsAreNotRouted();
    void shownViewPutsItsValuesOnTheSliders();
    void orientationMarksFollowTheRecord_data();
    void orientationMarksFollowTheRecord();
    void heighwayCodeKeepsSixteenCharacters();
    void colourCommandChangesTheVisibleViewOnlyAndNotTheStore();
    void typedNumberTakesEffect_data();
    void typedNumberTakesEffect();
    void heighwayCodeTakesEffectBeforeAnotherCommand_data();
    void heighwayCodeTakesEffectBeforeAnotherCommand();
    void carpetBeyondTheWindowShowsItsDeepestLevelAndSaysSo();
    void aDragAcrossTheLimitIsToldOnce();
    void frameAndGrainButtonsShowTheRecordsValue();
    void foldingCodeTakesOnlyZeroAndOneAndSaysWhy();

private:
    // The frame of the application that init starts; it is valid only between init and cleanup.
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    void ShowFractal(int nPosition);
    // Searches the frame's ribbon for the element of type Element that carries the command ID.
    template <class Element> Element* Find(UINT nID) const {
        return FindRibbonElement<Element>(Frame()->GetRibbon(), nID);
    }

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
};

void CViewCommandTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pApp = std::make_unique<CNimbrelApp>();
    // Each test function gets a new application started the way the program starts. The test waits
    // until the frame is exposed, because paint counts, focus and tool tips need a window on
    // screen.
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CViewCommandTest::cleanup() {
    // An empty runner replaces the one the colour test installs, so no test's runner reaches the
    // next test's dialog.
    SetColourDialogRunner({});
    m_pApp.reset();
    m_pEnvironment.reset();
}

void CViewCommandTest::ShowFractal(int nPosition) {
    // The entry's tab is activated before the switch. nPosition indexes FractalCatalog and has to
    // be within it. The test fails if SwitchToFractal refuses.
    Frame()->ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    QVERIFY(Frame()->SwitchToFractal(nPosition));
}

void CViewCommandTest::sliderDragChangesOnlyTheVisibleViewAndRepaints() {
    // The levels of all views are taken first, so that the end of the test can show only view 0
    // changed.
    std::vector<int> levels;
    for (int i = 0; i < kFractalCount; ++i) {
        levels.push_back(Frame()->GetView(i)->m_nLevel);
    }
    // Only paints of view 0's canvas are counted; view 0's tab is the one shown at start.
    CPaintCounter paints(Frame()->GetViewWindow(0)->GetCanvas());
    QSlider* pSlider = Find<CRibbonSlider>(ID_VON_KOCH_SLIDER_RECURSION)->GetSlider();
    auto* pEdit = Find<CRibbonEdit>(ID_VONKOCH_RECURSION);

    // While the slider is held down each position is a drag step. The view's level and the edit
    // box have to follow every step, and the canvas has to repaint, without waiting for the
    // release.
    pSlider->setSliderDown(true);
    for (int nLevel : {3, 9, 2}) {
        const int nPaintsBefore = paints.m_nPaints;
        pSlider->setSliderPosition(nLevel);
        QCOMPARE(Frame()->GetView(0)->m_nLevel, nLevel);
        QCOMPARE(pEdit->GetEditText(), std::to_string(nLevel));
        QTRY_VERIFY(paints.m_nPaints > nPaintsBefore);
    }
    pSlider->setSliderDown(false);

    // After the drag the edit box keeps centred text and a label of twelve no-break spaces (\xA0).
    QCOMPARE(pEdit->GetTextAlign(), int(ES_CENTER));
    QCOMPARE(pEdit->GetLabel(), std::string(12, '\xA0'));
    // View 0 holds the last dragged level, 2; every other view keeps the level it had before.
    levels[0] = 2;
    for (int i = 0; i < kFractalCount; ++i) {
        QCOMPARE(Frame()->GetView(i)->m_nLevel, levels[std::size_t(i)]);
    }
}

void CViewCommandTest::commandsOfHiddenViewsAreNotRouted() {
    // With the view at position 1 shown, a command of view 0's tab is not routed and view 0's
    // frame stays as it was. The shown view's square command sets its frame to 4.
    ShowFractal(1);
    const int nVonKochFrame = Frame()->GetView(0)->m_nFrame;
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_SQUARE);
    QCOMPARE(Frame()->GetView(0)->m_nFrame, nVonKochFrame);
    Frame()->RouteCommand(ID_MANDELBROT_FRAME_SQUARE);
    QCOMPARE(Frame()->GetView(1)->m_nFrame, 4);
    // The hidden tab's elements are not found: the views' helpers skip them.
    QVERIFY(Frame()->GetRibbon().FindSlider(ID_VON_KOCH_SLIDER_RECURSION) == nullptr);
}

void CViewCommandTest::shownViewPutsItsValuesOnTheSliders() {
    ShowFractal(1);
    CNimbrelBaseView* pVonKoch = Frame()->GetView(0);
    // These values are set on the hidden view directly, with no command. Showing the view again
    // has to put them onto its sliders and edit boxes.
    pVonKoch->m_nLevel = 7;
    pVonKoch->m_nParam2 = 5000; // above the slider's range: the slider stops at its end
    ShowFractal(0);
    QCOMPARE(Find<CRibbonSlider>(ID_VON_KOCH_SLIDER_RECURSION)->GetPos(), 7);
    // The similarity slider stops at its maximum, 1000, while the edit box shows 5000 and the view
    // keeps 5000: the slider's limit does not flow back into the record.
    QCOMPARE(Find<CRibbonSlider>(ID_VON_KOCH_SLIDER_SIMILARITY)->GetPos(), 1000);
    QCOMPARE(Find<CRibbonEdit>(ID_VON_KOCH_SIMILARITY)->GetEditText(), std::string("5000"));
    QCOMPARE(pVonKoch->m_nParam2, 5000);
}

void CViewCommandTest::orientationMarksFollowTheRecord_data() {
    // Each row gives the box to click and the m_nParam1 the view should hold afterwards: Inside
    // -1, Random 2, Outside 1.
    QTest::addColumn<UINT>("command");
    QTest::addColumn<int>("param1");
    QTest::newRow("Inside") << UINT(ID_VON_KOCH_CHECK_INSIDE) << -1;
    QTest::newRow("Random") << UINT(ID_VON_KOCH_CHECK_RANDOM) << 2;
    QTest::newRow("Outside") << UINT(ID_VON_KOCH_CHECK_OUTSIDE) << 1;
}

void CViewCommandTest::orientationMarksFollowTheRecord() {
    QFETCH(UINT, command);
    QFETCH(int, param1);
    // Each box is paired with the m_nParam1 value it stands for; a box is marked exactly when the
    // view holds that value.
    const struct {
        UINT nID;
        int nParam1;
    } boxes[] = {{ID_VON_KOCH_CHECK_OUTSIDE, 1},
                 {ID_VON_KOCH_CHECK_INSIDE, -1},
                 {ID_VON_KOCH_CHECK_RANDOM, 2}};
    // The stored default is Outside.
    for (const auto& box : boxes) {
        QCOMPARE(Find<CRibbonCheckBox>(box.nID)->IsChecked(), box.nParam1 == 1);
    }
    // Clicking a box that shows its mark already keeps the mark: it comes from the record.
    for (int nClick = 0; nClick < 2; ++nClick) {
        // The click is repeated, so the second click falls on a box that is already marked. A
        // plain check box would toggle off on that click.
        QTest::mouseClick(Find<CRibbonCheckBox>(command)->GetCheckBox(), Qt::LeftButton);
        QCOMPARE(Frame()->GetView(0)->m_nParam1, param1);
        for (const auto& box : boxes) {
            QCOMPARE(Find<CRibbonCheckBox>(box.nID)->IsChecked(), box.nParam1 == param1);
        }
    }
    // A value no box stands for leaves them all unmarked.
    Frame()->GetView(0)->m_nParam1 = 7;
    // Setting the member directly sends no command, so UpdateRibbonCmdUI is called by hand to
    // refresh the marks from the record.
    Frame()->UpdateRibbonCmdUI();
    for (const auto& box : boxes) {
        QVERIFY(!Find<CRibbonCheckBox>(box.nID)->IsChecked());
    }
}

void CViewCommandTest::heighwayCodeKeepsSixteenCharacters() {
    // Position 9 is the view whose folding code the ID_HEIGHWAY_CODE box edits.
    ShowFractal(9);
    QLineEdit* pEdit = Find<CRibbonEdit>(ID_HEIGHWAY_CODE)->GetLineEdit();
    pEdit->setFocus();
    pEdit->clear();
    // Twenty characters are typed. The box and the view keep the first sixteen, and m_nParam1
    // follows the code's length, 16.
    QTest::keyClicks(pEdit, QStringLiteral("01101001100101101111"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    CNimbrelBaseView* pHeighway = Frame()->GetView(9);
    QCOMPARE(pHeighway->m_strFoldCode, std::string("0110100110010110"));
    QCOMPARE(pHeighway->m_nParam1, 16);
    QCOMPARE(pEdit->text(), QStringLiteral("0110100110010110"));

    pEdit->clear();
    // A shorter code replaces the old one entirely, and m_nParam1 becomes its length, 3.
    QTest::keyClicks(pEdit, QStringLiteral("101"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCOMPARE(pHeighway->m_strFoldCode, std::string("101"));
    QCOMPARE(pHeighway->m_nParam1, 3);
}

// The ribbon's colour button opens the dialog for the visible view; on OK its colours and
// fading change and nothing else, and no settings string is written until the program ends.
void CViewCommandTest::colourCommandChangesTheVisibleViewOnlyAndNotTheStore() {
    ShowFractal(4);
    const auto Stored = [this] {
        std::vector<std::string> settings;
        for (int i = 0; i < kFractalCount; ++i) {
            settings.push_back(
                ReadViewSettings(Frame()->GetView(i)->GetSettingsName()).value_or("<none>"));
        }
        return settings;
    };
    const std::vector<std::string> store = Stored();
    std::vector<std::string> records;
    for (int i = 0; i < kFractalCount; ++i) {
        // Each view's record, formatted under one fixed name, so the records can be compared
        // afterwards to find which views changed.
        records.push_back(Frame()->GetView(i)->FormatSettings("record"));
    }
    int nRuns = 0;
    // The installed runner works the dialog without a modal loop. It initialises the dialog,
    // clicks the curve bar's first cell and the sixth fading button, then presses OK. It returns
    // IDOK only when the dialog ended accepted, and counts its runs.
    InstallSetColourDlgRunner([&nRuns](CSetColourDlg& dlg) {
        ++nRuns;
        dlg.OnInitDialog();
        QTest::mouseClick(dlg.m_wndCurveBar, Qt::LeftButton, {},
                          dlg.m_wndCurveBar->CellRect(0).center());
        QTest::mouseClick(dlg.m_btnFading6, Qt::LeftButton);
        QTest::mouseClick(dlg.m_btnOK, Qt::LeftButton);
        return dlg.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    });

    // The command of a hidden view opens no dialog, so the count stays 0.
    Frame()->RouteCommand(ID_VON_KOCH_COLOR);
    QCOMPARE(nRuns, 0);
    Frame()->RouteCommand(ID_MINKOWSKI_COLOR);
    QCOMPARE(nRuns, 1);
    CNimbrelBaseView* pMinkowski = Frame()->GetView(4);
    // The curve bar's first cell gives black here, and the button gives fading 6.
    QCOMPARE(pMinkowski->m_crCurve, RGB(0, 0, 0));
    QCOMPARE(pMinkowski->m_Background.m_nFading, 6);
    // Every view except the Minkowski one formats exactly as before the dialog ran.
    for (int i = 0; i < kFractalCount; ++i) {
        if (i != 4) {
            QCOMPARE(Frame()->GetView(i)->FormatSettings("record"), records[std::size_t(i)]);
        }
    }
    // The dialog's OK changes the view only; the store reads the same as before.
    QCOMPARE(Stored(), store);
}

void CViewCommandTest::typedNumberTakesEffect_data() {
    QTest::addColumn<UINT>("slider");
    QTest::addColumn<UINT>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leaveByFocus");
    QTest::addColumn<int>("expected"); // -1: the value before stays
    const UINT kLevel = ID_VON_KOCH_SLIDER_RECURSION;
    const UINT kLevelEdit = ID_VONKOCH_RECURSION;
    const UINT kRatio = ID_VON_KOCH_SLIDER_SIMILARITY;
    const UINT kRatioEdit = ID_VON_KOCH_SIMILARITY;
    // Return and leaving the box both commit a value. Values outside the range are clamped: 25
    // becomes 10 and -4 becomes 1 for the level; 99999999999 becomes 1000 and 3 becomes 150 for
    // the ratio. Spaces around a number are ignored. Text that is not a number, an empty box or
    // "4e2" leaves the old value.
    QTest::newRow("level, Return") << kLevel << kLevelEdit << "7" << false << 7;
    QTest::newRow("level, leaving the box") << kLevel << kLevelEdit << "2" << true << 2;
    QTest::newRow("level above the range") << kLevel << kLevelEdit << "25" << false << 10;
    QTest::newRow("level below the range") << kLevel << kLevelEdit << "-4" << false << 1;
    QTest::newRow("level, not a number") << kLevel << kLevelEdit << "seven" << false << -1;
    QTest::newRow("level, empty") << kLevel << kLevelEdit << "" << true << -1;
    QTest::newRow("ratio, Return") << kRatio << kRatioEdit << "640" << false << 640;
    QTest::newRow("ratio, spaces around") << kRatio << kRatioEdit << " 333 " << true << 333;
    QTest::newRow("ratio above the range")
        << kRatio << kRatioEdit << "99999999999" << false << 1000;
    QTest::newRow("ratio below the range") << kRatio << kRatioEdit << "3" << false << 150;
    QTest::newRow("ratio, not a number") << kRatio << kRatioEdit << "4e2" << true << -1;
}

void CViewCommandTest::typedNumberTakesEffect() {
    QFETCH(UINT, slider);
    QFETCH(UINT, edit);
    QFETCH(QString, typed);
    QFETCH(bool, leaveByFocus);
    QFETCH(int, expected);
    CNimbrelBaseView* pView = Frame()->GetView(0);
    // A reference to whichever member the row's slider drives, so one set of checks serves the
    // level rows and the ratio rows.
    int& nMember = slider == ID_VON_KOCH_SLIDER_RECURSION ? pView->m_nLevel : pView->m_nParam2;
    const int nBefore = nMember;
    auto* pSlider = Find<CRibbonSlider>(slider);
    auto* pEdit = Find<CRibbonEdit>(edit);
    QCOMPARE(pEdit->GetEditText(), std::to_string(nBefore));
    // Events left over from start are handled before the counter is installed, so it counts only
    // paints caused by the typed value.
    QCoreApplication::processEvents(); // the paints of the start
    CPaintCounter paints(Frame()->GetViewWindow(0)->GetCanvas());

    QLineEdit* pLine = pEdit->GetLineEdit();
    pLine->setFocus();
    pLine->selectAll();
    // The old text is selected and deleted first, so the typed text replaces it; in the empty row
    // the box is left empty.
    QTest::keyClick(pLine, Qt::Key_Delete);
    QTest::keyClicks(pLine, typed);
    if (leaveByFocus) {
        // The box is left by focusing the recursion slider. When that is the row's own slider,
        // focus moves on to the selection pane, so the row's slider does not end up with the
        // focus.
        Find<CRibbonSlider>(ID_VON_KOCH_SLIDER_RECURSION)->GetSlider()->setFocus();
        if (pSlider->GetSlider()->hasFocus()) {
            Frame()->GetSelectionPane().setFocus();
        }
        QTRY_VERIFY(!pLine->hasFocus());
    } else {
        QTest::keyClick(pLine, Qt::Key_Return);
    }

    // -1 in the expected column means the value from before the typing stays in effect.
    const int nInEffect = expected < 0 ? nBefore : expected;
    QCOMPARE(nMember, nInEffect);
    QCOMPARE(pSlider->GetPos(), nInEffect);
    QCOMPARE(pEdit->GetEditText(), std::to_string(nInEffect));
    // A repaint is required only when the value in effect changed; a refused or unchanged value
    // need not paint.
    if (expected >= 0 && expected != nBefore) {
        QTRY_VERIFY(paints.m_nPaints > 0);
    }
}

void CViewCommandTest::heighwayCodeTakesEffectBeforeAnotherCommand_data() {
    // The two ways of leaving the code box that should commit the typed code.
    QTest::addColumn<bool>("byClipboardButton");
    QTest::newRow("To Clipboard clicked") << true;
    QTest::newRow("box left for the picture") << false;
}

void CViewCommandTest::heighwayCodeTakesEffectBeforeAnotherCommand() {
    QFETCH(bool, byClipboardButton);
    ShowFractal(9);
    CNimbrelBaseView* pHeighway = Frame()->GetView(9);
    QLineEdit* pEdit = Find<CRibbonEdit>(ID_HEIGHWAY_CODE)->GetLineEdit();
    // The commands in the order they were sent, with the code the view had after each.
    std::vector<std::pair<UINT, std::string>> commands;
    // Logs each command the ribbon sends, with the view's code at that moment. The scope guard
    // disconnects when the test function returns, even after a failed check.
    const QMetaObject::Connection connection =
        connect(&Frame()->GetRibbon(), &CRibbonBar::Command, this,
                [&](UINT nID) { commands.emplace_back(nID, pHeighway->m_strFoldCode); });
    const auto disconnect = qScopeGuard([&] { QObject::disconnect(connection); });
    pEdit->setFocus();
    pEdit->selectAll();
    QTest::keyClick(pEdit, Qt::Key_Delete);
    QTest::keyClicks(pEdit, QStringLiteral("11"));
    // Typing alone does not reach the view: it still holds its earlier code.
    QCOMPARE(pHeighway->m_strFoldCode, std::string("10101111"));
    if (byClipboardButton) {
        auto* pButton = Find<CRibbonButton>(ID_HEIGHWAY_CLIPBOARD)->GetButton();
        // The click first commits the typed code, so the ribbon sends ID_HEIGHWAY_CODE before
        // ID_HEIGHWAY_CLIPBOARD, and both commands find the view's code already set to 11.
        QTest::mouseClick(pButton, Qt::LeftButton);
        const std::vector<std::pair<UINT, std::string>> expected = {{ID_HEIGHWAY_CODE, "11"},
                                                                    {ID_HEIGHWAY_CLIPBOARD, "11"}};
        QVERIFY(commands == expected);
    } else {
        // Focus passes to the canvas and then to the selection pane; the code has to be committed
        // when the box loses focus.
        Frame()->GetViewWindow(9)->GetCanvas()->setFocus();
        Frame()->GetSelectionPane().setFocus();
        QTRY_VERIFY(!pEdit->hasFocus());
    }
    QCOMPARE(pHeighway->m_strFoldCode, std::string("11"));
    // m_nParam1 follows the committed code's length, 2.
    QCOMPARE(pHeighway->m_nParam1, 2);
}

// The filled carpet at level 8 in the window: the picture is the deepest level the window
// shows, never the bare background; the log says so once; zooming in shows deeper levels.
void CViewCommandTest::carpetBeyondTheWindowShowsItsDeepestLevelAndSaysSo() {
    ShowFractal(6);
    CViewWindow* pWindow = Frame()->GetViewWindow(6);
    CNimbrelBaseView* pView = Frame()->GetView(6);
    // Square frame, filled grain, and level 8 set with setValue rather than a drag.
    Frame()->RouteCommand(ID_SIERP_OBJ_FRAME_SQUARE);
    Frame()->RouteCommand(ID_SIERP_OBJ_GRAIN_FILLED);
    Find<CRibbonSlider>(ID_SIERPINSKI_OBJ_SLIDER_RECURSION)->GetSlider()->setValue(8);
    QCOMPARE(pView->m_nLevel, 8);
    // Counts the pixels of the shown image whose RGB equals the curve colour; alpha is masked off
    // on both sides.
    const auto curvePixels = [pWindow, pView] {
        const QImage image = pWindow->ShownImage();
        const QRgb curve = qRgb(GetRValue(pView->m_crCurve), GetGValue(pView->m_crCurve),
                                GetBValue(pView->m_crCurve));
        int nPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                nPixels += (image.pixel(x, y) & 0xFFFFFF) == (curve & 0xFFFFFF) ? 1 : 0;
            }
        }
        return nPixels;
    };
    // Gathers the output lines that report a level beyond what the window shows.
    const auto tellings = [this] {
        std::vector<std::string> lines;
        COutputWnd& output = Frame()->GetOutputWnd();
        for (int i = 0; i < output.GetLineCount(); ++i) {
            if (output.GetLine(i).find("is beyond what this size can show") != std::string::npos) {
                lines.push_back(output.GetLine(i));
            }
        }
        return lines;
    };
    // The deepest level this drawing rectangle can show; it has to be below 8 for the case under
    // test to arise.
    const int nShown = pView->DeepestShownLevel(pView->m_rcDraw);
    QVERIFY(nShown < 8);
    // A third of the square at least is the curve's colour.
    QVERIFY(curvePixels() > pView->m_rcDraw.Width() * pView->m_rcDraw.Height() / 3);
    // QTRY waits, because the line is written when the picture is drawn.
    QTRY_COMPARE(tellings().size(), std::size_t(1));
    QVERIFY(tellings()[0].find("Level 8 is beyond what this size can show: the picture is drawn "
                               "at level " +
                               std::to_string(nShown)) != std::string::npos);
    // Repainting at the same level and size adds no second line, and the view keeps its recorded
    // level 8 rather than the level it draws.
    pWindow->repaint();
    QCOMPARE(tellings().size(), std::size_t(1));
    QCOMPARE(pView->m_nLevel, 8);

    // Four times larger: a level deeper at least.
    pWindow->ZoomBy(4, QRectF(pWindow->GetCanvas()->rect()).center());
    QVERIFY(pView->DeepestShownLevel(pView->m_rcDraw) > nShown);
    pWindow->repaint();
    QCOMPARE(tellings().size(), std::size_t(2));
}

// The Peano curve's slider dragged up and down across the deepest level the window shows,
// and held beyond it: the output pane hears of the limit once, and every picture beyond it
// is the picture of the limit.
void CViewCommandTest::aDragAcrossTheLimitIsToldOnce() {
    ShowFractal(7);
    CViewWindow* pWindow = Frame()->GetViewWindow(7);
    CNimbrelBaseView* pView = Frame()->GetView(7);
    QSlider* pSlider = Find<CRibbonSlider>(ID_PEANO_SLIDER_RECURSION)->GetSlider();
    // The window has to show fewer than 5 levels; otherwise the drag to 5 never crosses the limit.
    const int nShown = pView->DeepestShownLevel(pView->m_rcDraw);
    QVERIFY2(nShown < 5, "a window that shows every level");
    const COutputWnd& output = Frame()->GetOutputWnd();
    const int nLines = output.GetLineCount();
    QImage limit;
    pSlider->setSliderDown(true);
    // The drag starts at the limit to capture its picture, then goes beyond, below, just above,
    // beyond, down to 1 and beyond again. Every picture past the limit has to equal the limit's
    // picture.
    for (int nLevel : {nShown, 5, nShown - 1, nShown + 1, 5, 1, 5}) {
        pSlider->setSliderPosition(nLevel);
        QCOMPARE(pView->m_nLevel, nLevel);
        const QImage shown = pWindow->ShownImage();
        if (nLevel == nShown) {
            limit = shown;
        } else if (nLevel > nShown) {
            QVERIFY(shown == limit);
        }
    }
    pSlider->setSliderDown(false);
    // The whole drag adds exactly one output line, and QTRY waits until it appears.
    QTRY_COMPARE(output.GetLineCount(), nLines + 1);
    QVERIFY(output.GetLine(nLines).ends_with("the picture is drawn at level " +
                                             std::to_string(nShown) +
                                             ". Zoom in or enlarge the window to see the deeper "
                                             "levels."));
}

// On every curve's tab, the frame and grain buttons of the values the record holds show
// pressed, and a click moves the mark to the button clicked.
void CViewCommandTest::frameAndGrainButtonsShowTheRecordsValue() {
    // At start: the Von Koch snowflake's defaults, a line with triangle bumps.
    for (const UINT nID : {ID_VON_KOCH_FRAME_LINE, ID_VON_KOCH_GRAIN_TRG}) {
        // At start the Von Koch tab is shown with a line frame and triangle grain pressed.
        QVERIFY(Find<CRibbonButton>(nID)->GetButton()->isChecked());
    }
    QVERIFY(!Find<CRibbonButton>(ID_VON_KOCH_FRAME_SQUARE)->GetButton()->isChecked());
    for (const CFractalInfo& info : FractalCatalog()) {
        ShowFractal(info.nPosition);
        const CRibbonCategory* pCategory =
            Frame()->GetRibbon().GetCategory(Frame()->GetRibbon().FindCategory(info.pszTabName));
        for (const auto& pPanel : pCategory->GetPanels()) {
            // Only the Frame and Grain panels are checked; the other panels are skipped.
            if (pPanel->GetName() != "Frame" && pPanel->GetName() != "Grain") {
                continue;
            }
            const auto checked = [&pPanel] {
                QStringList texts;
                for (const auto& pElement : pPanel->GetElements()) {
                    // The static_cast relies on the Frame and Grain panels holding only ribbon
                    // buttons.
                    const auto* pButton = static_cast<CRibbonButton*>(pElement.get())->GetButton();
                    if (pButton->isChecked()) {
                        texts << pButton->text();
                    }
                }
                return texts;
            };
            for (const auto& pElement : pPanel->GetElements()) {
                QToolButton* pButton = static_cast<CRibbonButton*>(pElement.get())->GetButton();
                // After each click exactly one button of the panel is pressed, the one clicked.
                pButton->click();
                QCOMPARE(checked(), QStringList{pButton->text()});
            }
        }
    }
}

// The folding code's box refuses anything but 0 and 1 and cuts a longer code to 16, and
// says which beside the box.
void CViewCommandTest::foldingCodeTakesOnlyZeroAndOneAndSaysWhy() {
    ShowFractal(9);
    Frame()->activateWindow();
    // The test waits until the frame is the active window, because the focus check and the tool
    // tip below depend on it.
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    QLineEdit* pEdit = Find<CRibbonEdit>(ID_HEIGHWAY_CODE)->GetLineEdit();
    pEdit->setFocus();
    QVERIFY(pEdit->hasFocus());
    pEdit->clear();
    // The letter, the 2 and the space are refused, leaving "011", and a tool tip explains that
    // only 0 and 1 are allowed.
    QTest::keyClicks(pEdit, QStringLiteral("01a2 1"));
    QCOMPARE(pEdit->text(), QStringLiteral("011"));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("only 0")));
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCOMPARE(Frame()->GetView(9)->m_strFoldCode, std::string("011"));

    // Typed on past 16, or pasted longer: the first 16 stay.
    QToolTip::hideText();
    // Typed after "011", only thirteen of these sixteen characters fit, giving "0111010101010101",
    // and the tool tip now reports the 16-character limit.
    QTest::keyClicks(pEdit, QStringLiteral("1010101010101010"));
    QCOMPARE(pEdit->text(), QStringLiteral("0111010101010101"));
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(QStringLiteral("at most 16")));
    pEdit->selectAll();
    // The insert replaces the selected text; the 20-character paste is cut to its first 16
    // characters.
    pEdit->insert(QStringLiteral("11110000111100001111"));
    QCOMPARE(pEdit->text(), QStringLiteral("1111000011110000"));
    QTest::keyClick(pEdit, Qt::Key_Return);
    QCOMPARE(Frame()->GetView(9)->m_strFoldCode, std::string("1111000011110000"));
    // m_nParam1 follows the committed code's length, 16.
    QCOMPARE(Frame()->GetView(9)->m_nParam1, 16);
}

QTEST_MAIN(CViewCommandTest)
#include "ViewCommandTest.moc"
