// SPDX-License-Identifier: MIT
// The program's ribbon for the keyboard and for a screen reader: the key tips Alt shows, unique
// and stable whatever curve is shown and reaching every control, the controls' spoken names,
// and split buttons pressed through accessibility.
#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QToolButton>
#include <QtTest>

#include "app/StartedProgram.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "resources/Resource.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonKeyTips.h"
#include "support/GuiTestSupport.h"

class CRibbonKeyTipsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ribbonControlsHaveSpokenNames();
    void altShowsTheKeyTipsAndAKeyRunsItsTip();
    void keyTipsAreUniqueStableAndReachEveryControl();
    void splitButtonIsPressedThroughAccessibility();

private:
    CMainFrame* Start() { return m_program.Start(); }
    CMainFrame* Frame() const { return m_program.Frame(); }

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    CStartedProgram m_program;
};

void CRibbonKeyTipsTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
}

void CRibbonKeyTipsTest::cleanup() {
    m_program.Stop();
    m_pEnvironment.reset();
}

void CRibbonKeyTipsTest::ribbonControlsHaveSpokenNames() {
    QVERIFY(Start() != nullptr);
    QStringList sliderNames;
    for (const QSlider* pSlider : Frame()->GetRibbon().findChildren<QSlider*>()) {
        QVERIFY(!pSlider->accessibleName().isEmpty());
        sliderNames << pSlider->accessibleName();
    }
    QVERIFY(sliderNames.contains(QStringLiteral("Recursion Level")));
    QVERIFY(sliderNames.contains(QStringLiteral("Similarity Ratio")));
    for (const QLineEdit* pEdit : Frame()->GetRibbon().findChildren<QLineEdit*>()) {
        QVERIFY(!pEdit->accessibleName().trimmed().isEmpty());
        QVERIFY(!pEdit->accessibleName().contains(QChar(0xA0)));
    }
    bool bColourButton = false;
    for (const QToolButton* pButton : Frame()->GetRibbon().findChildren<QToolButton*>()) {
        QVERIFY(!pButton->accessibleName().contains(u'\n'));
        bColourButton |= pButton->text().contains(u'\n') &&
                         pButton->accessibleName() == QStringLiteral("Curve and Background Color");
    }
    QVERIFY(bColourButton);
}

void CRibbonKeyTipsTest::altShowsTheKeyTipsAndAKeyRunsItsTip() {
    QVERIFY(Start() != nullptr);
    Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    CRibbonKeyTips* pTips = Frame()->GetKeyTips();
    QVERIFY(pTips != nullptr && !pTips->IsShown());
    QTest::keyClick(Frame(), Qt::Key_Alt);
    QVERIFY(pTips->IsShown());
    // The application button, "Nimbrel", the curve's tab, "View", "Help", then the "Style"
    // menu and the Help button.
    QCOMPARE(pTips->ShownKeys(), QStringLiteral("FACVHSQ"));
    // A tab's key opens it and shows its controls' keys; Escape goes back to the tabs.
    QTest::keyClick(Frame(), Qt::Key_H);
    QCOMPARE(Frame()->GetRibbon().GetActiveCategory(), Frame()->GetRibbon().FindCategory("Help"));
    QCOMPARE(pTips->ShownKeys(), QStringLiteral("FCNKA"));
    QTest::keyClick(Frame(), Qt::Key_Escape);
    QCOMPARE(pTips->ShownKeys(), QStringLiteral("FACVHSQ"));
    QTest::keyClick(Frame(), Qt::Key_Escape);
    QVERIFY(!pTips->IsShown());
    // Alt again, then Escape: put away, nothing run.
    QTest::keyClick(Frame(), Qt::Key_Alt);
    QVERIFY(pTips->IsShown());
    QTest::keyClick(Frame(), Qt::Key_Escape);
    QVERIFY(!pTips->IsShown());
    // Alt held for a chord shows nothing.
    QTest::keyClick(Frame(), Qt::Key_Backspace, Qt::AltModifier);
    QVERIFY(!pTips->IsShown());
}

// Whatever curve is shown, the first level's keys are the same and unique; every tab's
// controls get keys of their own, and a key runs its control.
void CRibbonKeyTipsTest::keyTipsAreUniqueStableAndReachEveryControl() {
    QVERIFY(Start() != nullptr);
    Frame()->resize(1300, 760);
    Frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Frame()));
    CRibbonKeyTips* pTips = Frame()->GetKeyTips();
    CRibbonBar& ribbon = Frame()->GetRibbon();
    const auto unique = [](const QString& keys) {
        return QSet<QChar>(keys.begin(), keys.end()).size() == keys.size();
    };
    for (const CFractalInfo& info : FractalCatalog()) {
        Frame()->ActivateCategory(info.pszTabName);
        QVERIFY(Frame()->SwitchToFractal(info.nPosition));
        pTips->Show();
        QCOMPARE(pTips->ShownKeys(), QStringLiteral("FACVHSQ"));
        for (const int nTab : {ribbon.FindCategory("Nimbrel"), ribbon.FindCategory(info.pszTabName),
                               ribbon.FindCategory("View"), ribbon.FindCategory("Help")}) {
            pTips->ShowTabTips(nTab);
            const QString keys = pTips->ShownKeys();
            QVERIFY2(unique(keys), qPrintable(keys));
            // Every button, check box, slider and edit box of the tab has its key.
            QWidget* pPage = ribbon.GetCategory(nTab)->GetWidget();
            int nControls = 0;
            for (QWidget* pControl : pPage->findChildren<QWidget*>()) {
                const bool bControl = qobject_cast<QAbstractButton*>(pControl) != nullptr ||
                                      qobject_cast<QAbstractSlider*>(pControl) != nullptr ||
                                      qobject_cast<QLineEdit*>(pControl) != nullptr;
                if (bControl && pControl->isVisibleTo(pPage)) {
                    ++nControls;
                    const std::vector<QWidget*> targets = pTips->ShownTargets();
                    QVERIFY2(std::find(targets.begin(), targets.end(), pControl) != targets.end(),
                             qPrintable(QString::fromLatin1(info.pszTabName) + u' ' +
                                        pControl->objectName()));
                }
            }
            QCOMPARE(int(keys.size()), nControls);
        }
    }
    pTips->Hide();

    // On the Sierpinski objects' tab: the frame "Square" is clicked, the level's slider
    // takes the keyboard.
    const CFractalInfo& objects = FractalCatalog()[6];
    Frame()->ActivateCategory(objects.pszTabName);
    QVERIFY(Frame()->SwitchToFractal(objects.nPosition));
    QTest::keyClick(Frame(), Qt::Key_Alt);
    QTest::keyClick(Frame(), Qt::Key_C);
    const QString keys = pTips->ShownKeys();
    const std::vector<QWidget*> targets = pTips->ShownTargets();
    const auto keyOf = [&](const auto& test) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (test(targets[i])) {
                return keys[qsizetype(i)];
            }
        }
        return QChar();
    };
    const QChar square = keyOf([](QWidget* p) {
        auto* pButton = qobject_cast<QToolButton*>(p);
        return pButton != nullptr && pButton->text() == QStringLiteral("Square");
    });
    QTest::keyClick(Frame(), square.toLatin1());
    QCOMPARE(Frame()->GetView(6)->m_nFrame, 4);
    QVERIFY(!pTips->IsShown());
    QTest::keyClick(Frame(), Qt::Key_Alt);
    QTest::keyClick(Frame(), Qt::Key_C);
    const QChar slider = keyOf([](QWidget* p) { return qobject_cast<QSlider*>(p) != nullptr; });
    QTest::keyClick(Frame(), slider.toLatin1());
    QVERIFY(qobject_cast<QSlider*>(QApplication::focusWidget()) != nullptr);
}

// A screen reader presses a split button as a click does; its menu is the second action.
void CRibbonKeyTipsTest::splitButtonIsPressedThroughAccessibility() {
    QVERIFY(Start() != nullptr);
    int nSplits = 0;
    for (QToolButton* pButton : Frame()->GetRibbon().findChildren<QToolButton*>()) {
        if (pButton->popupMode() != QToolButton::MenuButtonPopup) {
            continue;
        }
        ++nSplits;
        QAccessibleInterface* pAccessible = QAccessible::queryAccessibleInterface(pButton);
        QVERIFY(pAccessible != nullptr && pAccessible->actionInterface() != nullptr);
        const QStringList actions = pAccessible->actionInterface()->actionNames();
        QCOMPARE(actions.mid(0, 2), QStringList({QAccessibleActionInterface::pressAction(),
                                                 QAccessibleActionInterface::showMenuAction()}));
        QCOMPARE(pAccessible->text(QAccessible::Name), pButton->accessibleName());
        QSignalSpy routed(Frame(), &CMainFrame::CommandRouted);
        pAccessible->actionInterface()->doAction(actions.front());
        QCOMPARE(routed.size(), 1);
        const UINT nID = routed.front().front().value<UINT>();
        QVERIFY(nID == ID_TOGGLE_STATUS_BAR || nID == ID_TOOGLE_OUTPUT_PANE);
    }
    QCOMPARE(nSplits, 2);
    QVERIFY(!Frame()->GetStatusBar().isVisible());
    QVERIFY(!Frame()->GetOutputWnd().isVisible());
}

QTEST_MAIN(CRibbonKeyTipsTest)
#include "RibbonKeyTipsTest.moc"
