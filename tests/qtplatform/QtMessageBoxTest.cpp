// SPDX-License-Identifier: MIT
// The message boxes the windowed program shows, built but never shown: each type's buttons,
// in order, the default one, and the answer each button gives back.
#include <QAbstractButton>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/MessageBox.h"
#include "qtplatform/QtMessageBox.h"

class CQtMessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void eachTypeHasItsButtonsAndAnswers_data();
    void eachTypeHasItsButtonsAndAnswers();
};

namespace {

// The box's buttons by their text without the mnemonic marker.
QAbstractButton* ButtonNamed(const QMessageBox& box, const QString& strText) {
    for (QAbstractButton* pButton : box.buttons()) {
        if (pButton->text().remove(u'&') == strText) {
            return pButton;
        }
    }
    return nullptr;
}

} // namespace

void CQtMessageBoxTest::eachTypeHasItsButtonsAndAnswers_data() {
    QTest::addColumn<uint>("nType");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("defaultButton");
    QTest::newRow("OK") << uint(MB_OK) << QStringList{"OK"} << QList<int>{IDOK} << QString();
    QTest::newRow("OK, Cancel") << uint(MB_OKCANCEL | MB_ICONQUESTION)
                                << QStringList{"OK", "Cancel"} << QList<int>{IDOK, IDCANCEL}
                                << QString();
    QTest::newRow("Retry, Cancel")
        << uint(MB_RETRYCANCEL | MB_ICONERROR) << QStringList{"Retry", "Cancel"}
        << QList<int>{IDRETRY, IDCANCEL} << QString();
    // Replacing a file asks as the file dialog does, and the default is to keep it.
    QTest::newRow("Yes, No") << uint(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                             << QStringList{"Yes", "No"} << QList<int>{IDYES, IDNO}
                             << QStringLiteral("No");
    // Deleting names its button, and the default is to keep.
    QTest::newRow("Delete, Cancel")
        << uint(MB_DELETECANCEL | MB_ICONQUESTION) << QStringList{"Delete", "Cancel"}
        << QList<int>{IDOK, IDCANCEL} << QStringLiteral("Cancel");
}

void CQtMessageBoxTest::eachTypeHasItsButtonsAndAnswers() {
    QFETCH(uint, nType);
    QFETCH(QStringList, buttons);
    QFETCH(QList<int>, answers);
    QFETCH(QString, defaultButton);
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const std::unique_ptr<QMessageBox> pBox =
            MakeQtMessageBox("Delete the preset \"Mine\"?", kApplicationTitle, nType, nullptr);
        QCOMPARE(pBox->text(), QStringLiteral("Delete the preset \"Mine\"?"));
        QCOMPARE(pBox->buttons().size(), buttons.size());
        if (!defaultButton.isEmpty()) {
            QCOMPARE(static_cast<QAbstractButton*>(pBox->defaultButton()),
                     ButtonNamed(*pBox, defaultButton));
        }
        QAbstractButton* pButton = ButtonNamed(*pBox, buttons[i]);
        QVERIFY2(pButton != nullptr, qPrintable(buttons[i]));
        pButton->click();
        QCOMPARE(MessageBoxAnswer(*pBox, nType), answers[i]);
    }
    // Closed without a button (Escape, the window's close button): the safe answer.
    const std::unique_ptr<QMessageBox> pBox =
        MakeQtMessageBox("?", kApplicationTitle, nType, nullptr);
    QCOMPARE(MessageBoxAnswer(*pBox, nType), answers.last());
}

QTEST_MAIN(CQtMessageBoxTest)
#include "QtMessageBoxTest.moc"
