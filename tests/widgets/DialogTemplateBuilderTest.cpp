// SPDX-License-Identifier: MIT
// A dialog built from a template: a widget of the right class for each kind at the
// template's rectangle, the dialog's caption, name and size, OK and Cancel wired, and the
// controls kept by identifier.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/MessageBox.h"
#include "widgets/DialogTemplateBuilder.h"
#include "widgets/LinkCtrl.h"

namespace {

using enum EDialogControl;

// One control of each kind the builder handles, each given as identifier, kind, text and a
// rectangle in dialog units as left, top, width and height. IDC_STATIC marks a control that is
// built but not kept, and IDOK and IDCANCEL are the buttons the second test clicks.
constexpr CDialogControlData kControls[] = {
    {10, Icon, nullptr, 1, 2, 20, 20},
    {11, Static, "Plain <b>text</b>", 4, 30, 60, 8},
    {12, WrappedStatic, "Wrapped", 4, 40, 60, 16},
    {13, Edit, "", 70, 2, 50, 40},
    {14, ReadOnlyEdit, "", 70, 50, 50, 12},
    {15, Link, "http://example.com", 4, 60, 60, 10},
    {16, GroupBox, " Group ", 130, 2, 60, 60},
    {17, CheckBox, "Check", 4, 75, 60, 10},
    {18, Placeholder, "", 130, 70, 20, 10},
    {IDC_STATIC, Static, "Unnamed", 4, 90, 60, 8},
    {IDOK, DefaultButton, "OK", 100, 90, 40, 14},
    {IDCANCEL, Button, "Cancel", 150, 90, 40, 14},
};

// Identifier 77 becomes the dialog's object name and "Built" its title, at 200 by 110 dialog units
// with the font, point size and controls above.
constexpr CDialogTemplateData kTemplate{77, "Built", 200, 110, "MS Shell Dlg", 8, kControls};

} // namespace

// QtTest runs each private slot below as one test function, in a fresh dialog each time.
class CDialogTemplateBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void eachKindIsItsWidgetAtItsRectangle();
    void okAcceptsAndCancelRejects();
    void keptControlsAreFoundByIdentifier();
};

void CDialogTemplateBuilderTest::eachKindIsItsWidgetAtItsRectangle() {
    QDialog dialog;
    CDialogTemplateBuilder controls;
    // Build makes every control a child of the dialog and keeps those with an identifier for Find
    // and Item.
    controls.Build(dialog, kTemplate, kEightPointDialogUnits);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Built"));
    QCOMPARE(dialog.objectName(), QStringLiteral("77"));
    // The expected 300 by 179 agrees with 1.5 pixels per horizontal unit and 1.625 per vertical
    // unit, rounded: 110 times 1.625 is 178.75, so 179.
    QCOMPARE(dialog.size(), QSize(300, 179));
    for (const CDialogControlData& control : kControls) {
        if (control.nID == IDC_STATIC) {
            continue;
        }
        // The QVERIFY stops the loop on a control that was not kept, before its geometry is read.
        QWidget* pControl = controls.Find(control.nID);
        QVERIFY(pControl != nullptr);
        // The geometry is compared with the builder's own Rect, so the unit conversion is checked
        // once, on the line below.
        QCOMPARE(pControl->geometry(), controls.Rect(control));
        QCOMPARE(pControl->objectName(), QString::number(control.nID));
    }
    // Worked case: (1, 2, 20, 20) gives x 1.5 to 2, y 3.25 to 3, width 30 and height 32.5 to 33.
    QCOMPARE(controls.Rect(kControls[0]), QRect(2, 3, 30, 33));
    QVERIFY(!controls.Item<QLabel>(10)->pixmap().isNull());
    // Markup in a Static is shown as it stands, because the label's text format is plain.
    QCOMPARE(controls.Item<QLabel>(11)->textFormat(), Qt::PlainText);
    QVERIFY(controls.Item<QLabel>(12)->wordWrap());
    QCOMPARE(controls.Item<QFrame>(13)->frameShape(), QFrame::Box);
    QVERIFY(controls.Item<QLineEdit>(14)->isReadOnly());
    QCOMPARE(controls.Item<CLinkCtrl>(15)->GetWindowText(), std::string("http://example.com"));
    QCOMPARE(controls.Item<QGroupBox>(16)->title(), QStringLiteral(" Group "));
    QCOMPARE(controls.Item<QCheckBox>(17)->text(), QStringLiteral("Check"));
    // The placeholder is built hidden so that its rectangle can be given to another widget later
    // through Keep.
    QVERIFY(controls.Item<QWidget>(18)->isHidden());
    QVERIFY(controls.Item<QPushButton>(IDOK)->isDefault());
    QVERIFY(!controls.Item<QPushButton>(IDCANCEL)->isDefault());
    // The unnamed control is built but not kept.
    QVERIFY(controls.Find(IDC_STATIC) == nullptr);
    // The unnamed label is reachable only through the dialog's children, so it is found here by
    // its text.
    bool bFound = false;
    for (QLabel* pLabel : dialog.findChildren<QLabel*>()) {
        bFound = bFound || pLabel->text() == QStringLiteral("Unnamed");
    }
    QVERIFY(bFound);
}

// Each button gets a fresh dialog, because the click closes the dialog it belongs to.
void CDialogTemplateBuilderTest::okAcceptsAndCancelRejects() {
    for (const int nID : {IDOK, IDCANCEL}) {
        QDialog dialog;
        CDialogTemplateBuilder controls;
        controls.Build(dialog, kTemplate, kEightPointDialogUnits);
        // The dialog is shown first so that the click hiding it can be checked.
        dialog.show();
        controls.Item<QPushButton>(nID)->click();
        QCOMPARE(dialog.result(), nID == IDOK ? QDialog::Accepted : QDialog::Rejected);
        QVERIFY(!dialog.isVisible());
    }
}

void CDialogTemplateBuilderTest::keptControlsAreFoundByIdentifier() {
    QDialog dialog;
    CDialogTemplateBuilder controls;
    // A control of the dialog's own replaces the builder's.
    controls.Build(dialog, kTemplate, kEightPointDialogUnits,
                   [&dialog](const CDialogControlData& control, const QRect& rc) -> QWidget* {
                       // Returning null leaves every other control to the builder.
                       if (control.nID != 13) {
                           return nullptr;
                       }
                       // Parented to the dialog, which then owns and deletes it.
                       auto* pOwn = new QLineEdit(&dialog);
                       pOwn->setGeometry(rc);
                       return pOwn;
                   });
    QVERIFY(controls.Item<QLineEdit>(13) != nullptr);
    // A placeholder's replacement is kept in its place.
    auto* pReplacement = new QCheckBox(&dialog);
    // Keep stores the widget under the identifier and names it by that identifier, which the next
    // two checks confirm.
    controls.Keep(18, pReplacement);
    QCOMPARE(controls.Item<QCheckBox>(18), pReplacement);
    QCOMPARE(pReplacement->objectName(), QStringLiteral("18"));
    // An identifier that was never in the template finds nothing.
    QVERIFY(controls.Find(99) == nullptr);
}

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this source file.
QTEST_MAIN(CDialogTemplateBuilderTest)
#include "DialogTemplateBuilderTest.moc"
