// SPDX-License-Identifier: MIT
// Undo and Redo through the main window's own commands: every change a ribbon command makes
// to a curve's record is a step, a slider drag one step, the colour dialog's OK one step;
// undo goes back to the curve where the change was made; the quick-access buttons and the
// keys follow the history.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include "app/NimbrelApp.h"
#include "dialogs/SetColourDlg.h"
#include "dialogs/SetColourDlgRunner.h"
#include "resources/CommandPrompts.h"
#include "resources/Resource.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonCheckBox.h"
#include "ribbon/RibbonEdit.h"
#include "ribbon/RibbonSlider.h"
#include "support/GuiTestSupport.h"
#include "views/ColourDialogRunner.h"
#include "views/ParameterRecord.h"
#include "widgets/ColorBar.h"

// Each test builds the application afresh, so the history holds only the test's own steps: the
// counts of 1 and 2 below count just those.
class CHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void undoGoesBackToTheCurveOfTheChange();
    void aSliderDragIsOneStep();
    void aTypedValueAndTheFoldingCodeAreSteps();
    void theColourDialogsOkIsOneStepAndCancelNone();
    void keysReachUndoAndRedo_data();
    void keysReachUndoAndRedo();
    void quickAccessButtonsFollowTheHistory();
    void aChangeAfterUndoDropsTheRedo();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    void ShowFractal(int nPosition);
    // Looks up a ribbon element of the given type by its command ID in the main frame's ribbon.
    template <class Element> Element* Find(UINT nID) const {
        return FindRibbonElement<Element>(Frame()->GetRibbon(), nID);
    }
    // The quick-access Undo and Redo buttons are reached through their ribbon elements by the same
    // IDs as the commands.
    QToolButton* QuickButton(UINT nID) const { return Find<CRibbonButton>(nID)->GetButton(); }

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
};

void CHistoryTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CHistoryTest::cleanup() {
    SetColourDialogRunner({});
    m_pApp.reset();
    m_pEnvironment.reset();
}

// The fractal's tab is shown before its view is switched to; SwitchToFractal returning false fails
// the test.
void CHistoryTest::ShowFractal(int nPosition) {
    Frame()->ActivateCategory(FractalCatalog()[std::size_t(nPosition)].pszTabName);
    QVERIFY(Frame()->SwitchToFractal(nPosition));
}

void CHistoryTest::undoGoesBackToTheCurveOfTheChange() {
    CNimbrelBaseView* pVonKoch = Frame()->GetView(0);
    CNimbrelBaseView* pMandelbrot = Frame()->GetView(1);
    const CParameterRecord vonKochStart = TakeParameterRecord(*pVonKoch);
    const CParameterRecord mandelbrotStart = TakeParameterRecord(*pMandelbrot);
    // A change on view 0, then one on view 1, so the two undos below have to cross between views.
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_HEXAGON);
    const CParameterRecord vonKochChanged = TakeParameterRecord(*pVonKoch);
    ShowFractal(1);
    Frame()->RouteCommand(ID_MANDELBROT_GRAIN_CLIPPED);
    QCOMPARE(pMandelbrot->m_nGrain, 1);

    // The first undo takes back the later change, the Mandelbrot grain, and leaves view 1 active.
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QVERIFY(TakeParameterRecord(*pMandelbrot) == mandelbrotStart);
    QCOMPARE(Frame()->GetActivePosition(), 1);
    // The second undo belongs to view 0, so it switches back to that view before restoring its
    // record.
    Frame()->RouteCommand(ID_EDIT_UNDO);
    // Back on the Von Koch snowflake, its tab the one shown.
    QCOMPARE(Frame()->GetActivePosition(), 0);
    QCOMPARE(Frame()->GetRibbon().GetCategoryName(Frame()->GetRibbon().GetActiveCategory()),
             std::string("Von Koch SnowFlake"));
    QVERIFY(TakeParameterRecord(*pVonKoch) == vonKochStart);
    COutputWnd& output = Frame()->GetOutputWnd();
    // The switch made for an undo is logged like any other switch, as the last line of the output.
    QVERIFY(output.GetLine(output.GetLineCount() - 1).find("Switch to View of Von Koch Curve.") !=
            std::string::npos);

    // Redo replays in the order of the changes: the Von Koch frame on view 0 first, then the
    // Mandelbrot grain, which switches to view 1.
    Frame()->RouteCommand(ID_EDIT_REDO);
    QVERIFY(TakeParameterRecord(*pVonKoch) == vonKochChanged);
    QCOMPARE(Frame()->GetActivePosition(), 0);
    Frame()->RouteCommand(ID_EDIT_REDO);
    QCOMPARE(Frame()->GetActivePosition(), 1);
    QCOMPARE(pMandelbrot->m_nGrain, 1);
    // Nothing more to redo: nothing changes.
    Frame()->RouteCommand(ID_EDIT_REDO);
    QCOMPARE(Frame()->GetActivePosition(), 1);
    QCOMPARE(pMandelbrot->m_nGrain, 1);
}

void CHistoryTest::aSliderDragIsOneStep() {
    CNimbrelBaseView* pVonKoch = Frame()->GetView(0);
    const int nStart = pVonKoch->m_nLevel;
    QSlider* pSlider = Find<CRibbonSlider>(ID_VON_KOCH_SLIDER_RECURSION)->GetSlider();
    // Two drags, each pressing the slider, passing 3 and 9 and releasing at 2, then at 3; the
    // positions passed on the way make no step, so two drags give two steps.
    for (int nDrag = 0; nDrag < 2; ++nDrag) {
        pSlider->setSliderDown(true);
        for (int nLevel : {3, 9, 2 + nDrag}) {
            pSlider->setSliderPosition(nLevel);
        }
        pSlider->setSliderDown(false);
    }
    // Level 3 is the second drag's last position, 2 + 1.
    QCOMPARE(pVonKoch->m_nLevel, 3);
    QCOMPARE(Frame()->GetHistory().UndoCount(), std::size_t(2));
    QCOMPARE(TooltipName(QuickButton(ID_EDIT_UNDO)), QStringLiteral("Undo Recursion Level 3"));
    QVERIFY(QAccessible::queryAccessibleInterface(QuickButton(ID_EDIT_UNDO))
                ->text(QAccessible::Description)
                .startsWith(QStringLiteral("Undo Recursion Level 3. ")));

    // Undoing the second drag goes back to where the first one was released, level 2, not to the 9
    // passed on the way.
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(pVonKoch->m_nLevel, 2);
    // The slider and its edit show the record again.
    QCOMPARE(pSlider->value(), 2);
    QCOMPARE(Find<CRibbonEdit>(ID_VONKOCH_RECURSION)->GetEditText(), std::string("2"));
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(pVonKoch->m_nLevel, nStart);
    // With both drags undone, Redo offers the first drag again, named by the level 2 it set.
    QCOMPARE(TooltipName(QuickButton(ID_EDIT_REDO)), QStringLiteral("Redo Recursion Level 2"));
}

void CHistoryTest::aTypedValueAndTheFoldingCodeAreSteps() {
    QLineEdit* pRatio = Find<CRibbonEdit>(ID_VON_KOCH_SIMILARITY)->GetLineEdit();
    const int nRatio = Frame()->GetView(0)->m_nParam2;
    pRatio->setFocus();
    pRatio->selectAll();
    // The typed value is taken when Return is pressed, and the step is named after it.
    QTest::keyClicks(pRatio, QStringLiteral("640"));
    QTest::keyClick(pRatio, Qt::Key_Return);
    QCOMPARE(Frame()->GetView(0)->m_nParam2, 640);
    QCOMPARE(TooltipName(QuickButton(ID_EDIT_UNDO)), QStringLiteral("Undo Similarity Ratio 640"));

    ShowFractal(9);
    CNimbrelBaseView* pHeighway = Frame()->GetView(9);
    const std::string strCode = pHeighway->m_strFoldCode;
    QLineEdit* pCode = Find<CRibbonEdit>(ID_HEIGHWAY_CODE)->GetLineEdit();
    pCode->setFocus();
    pCode->selectAll();
    // The folding code is typed on view 9, after the ratio change on view 0, so the undos below
    // cross back.
    QTest::keyClicks(pCode, QStringLiteral("1101"));
    QTest::keyClick(pCode, Qt::Key_Return);
    QCOMPARE(TooltipName(QuickButton(ID_EDIT_UNDO)), QStringLiteral("Undo Folding Code 1101"));

    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(pHeighway->m_strFoldCode, strCode);
    QCOMPARE(pCode->text(), QString::fromStdString(strCode));
    // After undo the view's m_nParam1 is checked to equal the restored code's length, along with
    // the edit's text.
    QCOMPARE(pHeighway->m_nParam1, int(strCode.size()));
    // This undo belongs to view 0, so it switches there and restores the ratio and its edit's
    // text.
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(Frame()->GetActivePosition(), 0);
    QCOMPARE(Frame()->GetView(0)->m_nParam2, nRatio);
    QCOMPARE(pRatio->text(), QString::number(nRatio));
}

void CHistoryTest::theColourDialogsOkIsOneStepAndCancelNone() {
    ShowFractal(4);
    CNimbrelBaseView* pMinkowski = Frame()->GetView(4);
    const CParameterRecord start = TakeParameterRecord(*pMinkowski);
    bool bOk = true;
    // The runner plays the dialog: clicks the first cell of the curve bar, picks fading 6, then
    // closes with OK or Cancel as bOk says, its result turned into IDOK or IDCANCEL.
    InstallSetColourDlgRunner([&bOk](CSetColourDlg& dlg) {
        dlg.OnInitDialog();
        QTest::mouseClick(dlg.m_wndCurveBar, Qt::LeftButton, {},
                          dlg.m_wndCurveBar->CellRect(0).center());
        QTest::mouseClick(dlg.m_btnFading6, Qt::LeftButton);
        QTest::mouseClick(bOk ? dlg.m_btnOK : dlg.m_btnCancel, Qt::LeftButton);
        return dlg.result() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    Frame()->RouteCommand(ID_MINKOWSKI_COLOR);
    const CParameterRecord coloured = TakeParameterRecord(*pMinkowski);
    QCOMPARE(coloured.nFading, 6);
    // One step for the whole dialog, though two changes were made inside it.
    QCOMPARE(Frame()->GetHistory().UndoCount(), std::size_t(1));
    QCOMPARE(TooltipName(QuickButton(ID_EDIT_UNDO)),
             QStringLiteral("Undo Curve and Background Color"));
    // With Cancel the same clicks leave the count at 1: no step.
    bOk = false;
    Frame()->RouteCommand(ID_MINKOWSKI_COLOR);
    QCOMPARE(Frame()->GetHistory().UndoCount(), std::size_t(1));

    // Undo is issued from view 0 and still lands on view 4, where the colour change was made.
    ShowFractal(0);
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(Frame()->GetActivePosition(), 4);
    QVERIFY(TakeParameterRecord(*pMinkowski) == start);
    Frame()->RouteCommand(ID_EDIT_REDO);
    QVERIFY(TakeParameterRecord(*pMinkowski) == coloured);
}

void CHistoryTest::keysReachUndoAndRedo_data() {
    QTest::addColumn<QString>("undo");
    QTest::addColumn<QString>("redo");
    // Two pairs of keys; each row makes one change and checks that its undo key takes it back and
    // its redo key puts it again.
    QTest::newRow("Ctrl+Z, Ctrl+Y") << "Ctrl+Z"
                                    << "Ctrl+Y";
    QTest::newRow("Alt+Backspace, Ctrl+Shift+Z") << "Alt+Backspace"
                                                 << "Ctrl+Shift+Z";
}

void CHistoryTest::keysReachUndoAndRedo() {
    QFETCH(QString, undo);
    QFETCH(QString, redo);
    // Key sequences reach the frame's shortcuts only once its window is active.
    Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    // The grain goes to 2 here, so the undo key has to bring it back to 1.
    Frame()->RouteCommand(ID_VON_KOCH_GRAIN_SQUARE);
    QCOMPARE(Frame()->GetView(0)->m_nGrain, 2);
    Frame()->setFocus();
    QTest::keySequence(Frame(), QKeySequence(undo));
    QCOMPARE(Frame()->GetView(0)->m_nGrain, 1);
    QTest::keySequence(Frame(), QKeySequence(redo));
    QCOMPARE(Frame()->GetView(0)->m_nGrain, 2);
}

// The buttons' tooltips name the step, and a screen reader hears it too, through the
// accessibility interface: the button's name, then the step in its description.
void CHistoryTest::quickAccessButtonsFollowTheHistory() {
    QToolButton* pUndo = QuickButton(ID_EDIT_UNDO);
    QToolButton* pRedo = QuickButton(ID_EDIT_REDO);
    // What a screen reader would hear: the accessible name, then the description up to its first
    // ". ", which is the step's name.
    const auto heard = [](QToolButton* pButton) {
        const QAccessibleInterface* pSpoken = QAccessible::queryAccessibleInterface(pButton);
        return pSpoken->text(QAccessible::Name) + QStringLiteral(" | ") +
               pSpoken->text(QAccessible::Description).section(QStringLiteral(". "), 0, 0);
    };
    // Fresh application: nothing to undo or redo, so both buttons are disabled and the undo
    // tooltip is plain "Undo".
    QVERIFY(!pUndo->isEnabled());
    QVERIFY(!pRedo->isEnabled());
    QCOMPARE(TooltipName(pUndo), QStringLiteral("Undo"));
    QTest::mouseClick(Find<CRibbonCheckBox>(ID_VON_KOCH_CHECK_RANDOM)->GetCheckBox(),
                      Qt::LeftButton);
    QVERIFY(pUndo->isEnabled());
    QCOMPARE(TooltipName(pUndo), QStringLiteral("Undo Orientation Random"));
    QCOMPARE(heard(pUndo), QStringLiteral("Undo | Undo Orientation Random"));
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_TRIANGLE);
    QCOMPARE(TooltipName(pUndo), QStringLiteral("Undo Frame Triangle"));
    QCOMPARE(heard(pUndo), QStringLiteral("Undo | Undo Frame Triangle"));
    // The description goes on with what the command does.
    QVERIFY(QAccessible::queryAccessibleInterface(pUndo)
                ->text(QAccessible::Description)
                .endsWith(QString::fromStdString(CommandDescription(ID_EDIT_UNDO))));

    // After one undo, Redo names the step undone and Undo names the one before it.
    pUndo->click();
    QVERIFY(pRedo->isEnabled());
    QCOMPARE(TooltipName(pRedo), QStringLiteral("Redo Frame Triangle"));
    QCOMPARE(TooltipName(pUndo), QStringLiteral("Undo Orientation Random"));
    QCOMPARE(heard(pRedo), QStringLiteral("Redo | Redo Frame Triangle"));
    QCOMPARE(heard(pUndo), QStringLiteral("Undo | Undo Orientation Random"));
    // The second undo empties the undo side: view 0's m_nParam1 is 1 again and the outside box is
    // checked.
    pUndo->click();
    QVERIFY(!pUndo->isEnabled());
    QCOMPARE(Frame()->GetView(0)->m_nParam1, 1);
    QVERIFY(Find<CRibbonCheckBox>(ID_VON_KOCH_CHECK_OUTSIDE)->IsChecked());
    // Redo restores the random orientation, with m_nParam1 of 2.
    pRedo->click();
    QCOMPARE(Frame()->GetView(0)->m_nParam1, 2);
    QVERIFY(Find<CRibbonCheckBox>(ID_VON_KOCH_CHECK_RANDOM)->IsChecked());
}

void CHistoryTest::aChangeAfterUndoDropsTheRedo() {
    // A step undone leaves something to redo; the new change on the next line drops it.
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_SQUARE);
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QVERIFY(QuickButton(ID_EDIT_REDO)->isEnabled());
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_PENTAGON);
    QVERIFY(!QuickButton(ID_EDIT_REDO)->isEnabled());
    // A command that changes nothing is no step.
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_PENTAGON);
    Frame()->RouteCommand(ID_VON_KOCH_CLIPBOARD);
    QCOMPARE(Frame()->GetHistory().UndoCount(), std::size_t(1));
}

QTEST_MAIN(CHistoryTest)
#include "HistoryTest.moc"
