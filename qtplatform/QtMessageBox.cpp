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

} // namespace

void InstallQtMessageBoxHandler() {
    SetMessageBoxHandler([](const std::string& text, const std::string& caption, UINT nType) {
        const bool bRetryCancel = (nType & MB_TYPEMASK) == MB_RETRYCANCEL;
        const bool bOkCancel = (nType & MB_TYPEMASK) == MB_OKCANCEL;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        if (bRetryCancel) {
            buttons = QMessageBox::Retry | QMessageBox::Cancel;
        } else if (bOkCancel) {
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
        }
        QMessageBox box(IconOf(nType), FromAnsi(caption), FromAnsi(text), buttons,
                        QApplication::activeWindow());
        const int nButton = box.exec();
        if (bRetryCancel) {
            return nButton == QMessageBox::Retry ? IDRETRY : IDCANCEL;
        }
        if (bOkCancel) {
            return nButton == QMessageBox::Ok ? IDOK : IDCANCEL;
        }
        return IDOK;
    });
}
