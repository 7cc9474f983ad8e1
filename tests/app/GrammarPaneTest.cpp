// SPDX-License-Identifier: MIT
// The Grammar pane in the main window: typing is checked once it pauses and drawn as the own
// curve, each burst of typing one step of the history; errors are marked and listed at their
// line and column; undo brings the text back; a ".l" file lists its entries to choose from
// and the grammar is saved as one; and typing goes on while a picture of a thousand million
// segments draws.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QtTest>

#include "app/GrammarEditor.h"
#include "app/NimbrelApp.h"
#include "app/PictureExport.h"
#include "app/RecipeOpen.h"
#include "fractals/OwnCurveView.h"
#include "hosting/KeptPicture.h"
#include "hosting/ViewWindow.h"
#include "lsystem/ShippedGrammars.h"
#include "resources/Resource.h"
#include "ribbon/RibbonSlider.h"
#include "support/GuiTestSupport.h"

namespace {

constexpr int kOwn = 10;

const char* const kThreeEntries = "Dragon {\n"
                                  "  Angle 4\n"
                                  "  Axiom FX\n"
                                  "  X=X+YF+\n"
                                  "  Y=-FX-Y\n"
                                  "}\n"
                                  "Tree {\n"
                                  "  Angle 4\n"
                                  "  Axiom F\n"
                                  "  F=D[\\25@.7F]/20@.7F\n"
                                  "}\n"
                                  "Broken {\n"
                                  "  Angle 4\n"
                                  "  Axiom F]\n"
                                  "}\n";

} // namespace

class CGrammarPaneTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theRibbonButtonShowsAndHidesThePane();
    void typedGrammarIsDrawnAfterAPauseAsOneStep();
    void errorsAreMarkedAtTheirLineAndColumn();
    void undoPutsTheTextBack();
    void anLFileListsItsEntriesToChooseFrom();
    void openTakesAnLFileIntoThePane();
    void theGrammarIsSavedAsAnLFile();
    void typingGoesOnWhileAThousandMillionSegmentsDraw();

private:
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    CGrammarPane& Pane() const { return Frame()->GetGrammarPane(); }
    COwnCurveView* Own() const { return dynamic_cast<COwnCurveView*>(Frame()->GetView(kOwn)); }
    // Replaces the editor's text as typing would, and waits for the check after the pause.
    void Type(const QString& strText);
    QString WriteFile(const QString& strName, const char* pszText) const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    std::unique_ptr<CNimbrelApp> m_pApp;
    QTemporaryDir m_dir;
};

void CGrammarPaneTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
    m_pApp = std::make_unique<CNimbrelApp>();
    QVERIFY(m_pApp->InitInstance());
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
}

void CGrammarPaneTest::cleanup() {
    CKeptPicture::SetDrawsInBackground(false);
    SetOpenFileChooser({});
    SetSaveFileChooser({});
    m_pApp.reset();
    m_pEnvironment.reset();
}

void CGrammarPaneTest::Type(const QString& strText) {
    CGrammarEditor* pEditor = Pane().GetEditor();
    pEditor->setFocus();
    pEditor->selectAll();
    const QStringList lines = strText.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            QTest::keyClick(pEditor, Qt::Key_Return);
        }
        if (!lines[i].isEmpty()) {
            QTest::keyClicks(pEditor, lines[i]);
        } else if (i == 0) {
            QTest::keyClick(pEditor, Qt::Key_Delete);
        }
    }
}

QString CGrammarPaneTest::WriteFile(const QString& strName, const char* pszText) const {
    const QString strPath = m_dir.filePath(strName);
    QFile file(strPath);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(pszText);
    }
    return strPath;
}

void CGrammarPaneTest::theRibbonButtonShowsAndHidesThePane() {
    QVERIFY(Pane().isHidden());
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    QVERIFY(!Pane().isHidden());
    QCOMPARE(Pane().windowTitle(), QStringLiteral("Grammar"));
    QCOMPARE(Pane().GetDlgCtrlID(), UINT(ID_GRAMMAR_PANE));
    // It shows the own curve's grammar and what its level draws.
    QCOMPARE(Pane().Text(), Own()->m_strGrammar);
    QCOMPARE(Pane().GetCountLabel()->text(), QStringLiteral("Level 4: 2,401 segments, exact"));
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    QVERIFY(Pane().isHidden());
}

void CGrammarPaneTest::typedGrammarIsDrawnAfterAPauseAsOneStep() {
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    const std::size_t nSteps = Frame()->GetHistory().UndoCount();
    Type(QStringLiteral("Square {\nAngle 4\nAxiom F+F+F+F\n}"));
    // Nothing is taken while typing goes on.
    QVERIFY(Own()->m_strGrammar != Pane().Text());
    QTRY_COMPARE(Own()->m_strGrammar, std::string("Square {\nAngle 4\nAxiom F+F+F+F\n}"));
    QCOMPARE(Frame()->GetActivePosition(), kOwn);
    QCOMPARE(Frame()->GetHistory().UndoCount(), nSteps + 1);
    QCOMPARE(Frame()->GetHistory().NextUndo()->strName, std::string("Grammar Edit"));
    QCOMPARE(Pane().GetCountLabel()->text(), QStringLiteral("Level 4: 4 segments, exact"));
    QVERIFY(Pane().GetErrorList()->isHidden());
    // The level slider's change shows in the count.
    Own()->m_nLevel = 0;
    Frame()->RouteCommand(ID_VIEW_REDRAW);
    QCOMPARE(Pane().GetCountLabel()->text(), QStringLiteral("Level 0: 4 segments, exact"));
}

void CGrammarPaneTest::errorsAreMarkedAtTheirLineAndColumn() {
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    const std::string strBefore = Own()->m_strGrammar;
    Type(QStringLiteral("A {\nAngle 4\nAxiom F]\nQ\n}"));
    QTRY_COMPARE(Pane().GetErrorList()->count(), 2);
    QCOMPARE(Pane().GetErrorList()->item(0)->text(),
             QStringLiteral("Line 3, column 8: This ] closes no [ of its string."));
    QCOMPARE(Pane().GetErrorList()->item(1)->text(),
             QStringLiteral("Line 4, column 1: Expected Angle, Axiom, a rule such as F=F+F, or "
                            "the closing }."));
    QVERIFY(!Pane().GetErrorList()->isHidden());
    QCOMPARE(Pane().GetCountLabel()->text(),
             QStringLiteral("Nothing is drawn until the grammar is mended."));
    // Each error is marked at its place: its line tinted, its character underlined.
    const QList<QTextEdit::ExtraSelection> marks = Pane().GetEditor()->extraSelections();
    QCOMPARE(marks.size(), 4);
    QCOMPARE(marks[1].cursor.selectedText(), QStringLiteral("]"));
    QCOMPARE(marks[1].cursor.block().blockNumber(), 2);
    // A click on a message puts the cursor there.
    Pane().GetErrorList()->itemClicked(Pane().GetErrorList()->item(1));
    QCOMPARE(Pane().GetEditor()->textCursor().blockNumber(), 3);
    QCOMPARE(Pane().GetEditor()->textCursor().positionInBlock(), 0);
    // The curve keeps the last grammar it could draw.
    QCOMPARE(Own()->m_strGrammar, strBefore);
    // Mended, the marks go and the grammar is drawn.
    Type(QStringLiteral("A {\nAngle 4\nAxiom F[]\n}"));
    QTRY_COMPARE(Own()->m_strGrammar, std::string("A {\nAngle 4\nAxiom F[]\n}"));
    QVERIFY(Pane().GetEditor()->extraSelections().isEmpty());
    QVERIFY(Pane().GetErrorList()->isHidden());
}

// A burst of typing is one step however many times it was drawn; a step made meanwhile by
// another command ends the burst.
void CGrammarPaneTest::undoPutsTheTextBack() {
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    const std::string strFirst = Own()->m_strGrammar;
    const std::size_t nSteps = Frame()->GetHistory().UndoCount();
    Type(QStringLiteral("One {\nAngle 4\nAxiom F\n}"));
    QTRY_COMPARE(Own()->m_strGrammar, std::string("One {\nAngle 4\nAxiom F\n}"));
    Type(QStringLiteral("Two {\nAngle 3\nAxiom F+F+F\n}"));
    QTRY_COMPARE(Own()->m_strGrammar, std::string("Two {\nAngle 3\nAxiom F+F+F\n}"));
    QCOMPARE(Frame()->GetHistory().UndoCount(), nSteps + 1);
    FindRibbonElement<CRibbonSlider>(Frame()->GetRibbon(), ID_OWN_CURVE_SLIDER_RECURSION)
        ->GetSlider()
        ->setSliderPosition(2);
    QCOMPARE(Own()->m_nLevel, 2);
    QCOMPARE(Frame()->GetHistory().UndoCount(), nSteps + 2);
    Type(QStringLiteral("Three {\nAngle 4\nAxiom F-F\n}"));
    QTRY_COMPARE(Own()->m_strGrammar, std::string("Three {\nAngle 4\nAxiom F-F\n}"));
    QCOMPARE(Frame()->GetHistory().UndoCount(), nSteps + 3);

    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(Pane().Text(), std::string("Two {\nAngle 3\nAxiom F+F+F\n}"));
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(Pane().Text(), std::string("Two {\nAngle 3\nAxiom F+F+F\n}"));
    QCOMPARE(Own()->m_nLevel, 4);
    Frame()->RouteCommand(ID_EDIT_UNDO);
    QCOMPARE(Pane().Text(), strFirst);
    QCOMPARE(Own()->m_strGrammar, strFirst);
    Frame()->RouteCommand(ID_EDIT_REDO);
    QCOMPARE(Pane().Text(), std::string("Two {\nAngle 3\nAxiom F+F+F\n}"));
}

void CGrammarPaneTest::anLFileListsItsEntriesToChooseFrom() {
    QVERIFY(Frame()->OpenGrammarFile(WriteFile(QStringLiteral("three.l"), kThreeEntries)));
    QVERIFY(!Pane().isHidden());
    QComboBox* pEntries = Pane().GetEntryChooser();
    QVERIFY(!pEntries->isHidden());
    QCOMPARE(pEntries->count(), 3);
    QCOMPARE(pEntries->itemText(0), QStringLiteral("Dragon"));
    QCOMPARE(pEntries->itemText(1), QStringLiteral("Tree (approximate)"));
    QCOMPARE(pEntries->itemText(2), QStringLiteral("Broken (has an error)"));
    // The first entry is drawn at once, its text alone in the editor.
    QCOMPARE(Own()->m_strGrammar,
             std::string("Dragon {\n  Angle 4\n  Axiom FX\n  X=X+YF+\n  Y=-FX-Y\n}"));
    QCOMPARE(Frame()->GetActivePosition(), kOwn);
    const QLabel* pApproximate = Frame()->findChild<QLabel*>(QStringLiteral("ApproximatePane"));
    QVERIFY(pApproximate != nullptr);
    QVERIFY(pApproximate->isHidden());

    pEntries->activated(1);
    QCOMPARE(Own()->m_strGrammar.substr(0, 6), std::string("Tree {"));
    QVERIFY(Pane().GetCountLabel()->text().endsWith(
        QStringLiteral("approximate (free angles or scaling)")));
    QVERIFY(!pApproximate->isHidden());

    pEntries->activated(2);
    QCOMPARE(Pane().GetErrorList()->count(), 1);
    QCOMPARE(Pane().GetErrorList()->item(0)->text(),
             QStringLiteral("Line 3, column 10: This ] closes no [ of its string."));
    QCOMPARE(Own()->m_strGrammar.substr(0, 6), std::string("Tree {"));

    QVERIFY(!Frame()->OpenGrammarFile(m_dir.filePath(QStringLiteral("missing.l"))));
}

void CGrammarPaneTest::openTakesAnLFileIntoThePane() {
    const QString strPath = WriteFile(QStringLiteral("curves.l"), kThreeEntries);
    SetOpenFileChooser([&strPath](QWidget*, const QString&, const QString& strFilters) {
        return strFilters.contains(QStringLiteral("*.l")) ? strPath : QString();
    });
    Frame()->RouteCommand(ID_FILE_OPEN);
    QVERIFY(!Pane().isHidden());
    QCOMPARE(Pane().GetEntryChooser()->count(), 3);
    QCOMPARE(Own()->m_strGrammar.substr(0, 8), std::string("Dragon {"));
    // The pane's own Open asks for L-system files.
    Pane().findChild<QToolButton*>(QStringLiteral("GrammarOpen"))->click();
    QCOMPARE(Pane().GetEntryChooser()->count(), 3);
}

void CGrammarPaneTest::theGrammarIsSavedAsAnLFile() {
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    const QString strPath = m_dir.filePath(QStringLiteral("saved.l"));
    QString strProposed;
    SetSaveFileChooser([&](QWidget*, const QString& strName, const QString&, QString*) {
        strProposed = strName;
        return strPath;
    });
    Pane().findChild<QToolButton*>(QStringLiteral("GrammarSave"))->click();
    QVERIFY(strProposed.endsWith(QStringLiteral("/Gosper.l")));
    QFile file(strPath);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), Pane().Text() + "\n");
    // It opens again as it was.
    QCOMPARE(Pane().OpenFile(strPath), std::string());
    QCOMPARE(Pane().Text(), std::string(ShippedGrammar("Gosper")));
}

// A picture of free angles is walked whole, a thousand million segments (level 19 of a
// grammar that triples), minutes of drawing: the window draws it on the drawing pool, and the
// pane takes every keystroke meanwhile; the grammar typed is drawn at once, the old drawing
// stopped.
void CGrammarPaneTest::typingGoesOnWhileAThousandMillionSegmentsDraw() {
    // As the program draws: the window's picture on the drawing threads, never waited for.
    CKeptPicture::SetDrawsInBackground(true);
    Frame()->RouteCommand(ID_OWN_CURVE_GRAMMAR);
    Type(QStringLiteral("Slow {\nAngle 4\nAxiom F\nF=F\\1F/1F\n}"));
    QTRY_COMPARE(Own()->m_strGrammar, std::string("Slow {\nAngle 4\nAxiom F\nF=F\\1F/1F\n}"));
    Own()->m_nLevel = 19;
    Frame()->RouteCommand(ID_VIEW_REDRAW);
    QCOMPARE(Pane().GetCountLabel()->text(),
             QStringLiteral("Level 19: 1,162,261,467 segments, approximate (free angles or "
                            "scaling)"));
    CViewWindow* pWindow = Frame()->GetViewWindow(kOwn);
    const int nShown = pWindow->ShownPictures();
    // Every keystroke reaches the editor while the picture draws.
    const QString strTyped = QStringLiteral("Quick {\nAngle 4\nAxiom F+F+F+F\n}");
    Type(strTyped);
    QCOMPARE(Pane().GetEditor()->toPlainText(), strTyped);
    QCOMPARE(pWindow->ShownPictures(), nShown);
    // The typed grammar is drawn without waiting for the old picture, which is stopped.
    QTRY_COMPARE(Own()->m_strGrammar, strTyped.toStdString());
    QTRY_VERIFY(pWindow->ShownPictures() > nShown);
    // The picture shown is the new one (the old takes minutes; a busy machine may show the
    // new one twice, when the window's layout settles after it was first drawn).
    QVERIFY(pWindow->PictureNote().find("Quick {") != std::string::npos);
}

QTEST_MAIN(CGrammarPaneTest)
#include "GrammarPaneTest.moc"
