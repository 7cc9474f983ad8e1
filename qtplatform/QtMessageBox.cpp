// SPDX-License-Identifier: MIT
#include "qtplatform/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"

namespace {

QMessageBox::Icon IconOf(UINT nType) {
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The buttons of a type and its default one.
struct CButtons {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

CButtons ButtonsOf(UINT nType) {
    const bool bSecond = (nType & MB_DEFBUTTON2) != 0;
    switch (nType & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        return {QMessageBox::Retry | QMessageBox::Cancel,
                bSecond ? QMessageBox::Cancel : QMessageBox::Retry};
    case MB_OKCANCEL:
        return {QMessageBox::Ok | QMessageBox::Cancel,
                bSecond ? QMessageBox::Cancel : QMessageBox::Ok};
    case MB_YESNO:
        return {QMessageBox::Yes | QMessageBox::No, bSecond ? QMessageBox::No : QMessageBox::Yes};
    default:
        return {QMessageBox::Ok, QMessageBox::Ok};
    }
}

// The answer of the button pressed.
int AnswerOf(int nButton) {
    switch (nButton) {
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

} // namespace

void InstallQtMessageBoxHandler() {
    SetMessageBoxHandler([](const std::string& text, const std::string& caption, UINT nType) {
        const CButtons buttons = ButtonsOf(nType);
        QMessageBox box(IconOf(nType), FromAnsi(caption), FromAnsi(text), buttons.buttons,
                        QApplication::activeWindow());
        box.setDefaultButton(buttons.defaultButton);
        // Escape answers with the box's escape button: Cancel, No, or OK alone.
        return AnswerOf(box.exec());
    });
}
