// SPDX-License-Identifier: MIT
#include "qtplatform/QtMessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"

namespace {

// Only the icon bits of nType are read; any value besides these four shows no icon.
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

std::unique_ptr<QMessageBox> MakeQtMessageBox(const std::string& text, const std::string& caption,
                                              UINT nType, QWidget* pParent) {
    // The box starts with no buttons so that the switch alone decides them; a type not listed gets
    // a single Ok.
    auto pBox = std::make_unique<QMessageBox>(IconOf(nType), FromAnsi(caption), FromAnsi(text),
                                              QMessageBox::NoButton, pParent);
    switch (nType & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        pBox->setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        break;
    case MB_OKCANCEL:
        pBox->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MB_YESNO:
        pBox->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MB_DELETECANCEL:
        // Named after what it does; Cancel is the default, as deleting cannot be taken back.
        pBox->addButton(QStringLiteral("Delete"), QMessageBox::DestructiveRole);
        pBox->setDefaultButton(pBox->addButton(QMessageBox::Cancel));
        break;
    default:
        pBox->setStandardButtons(QMessageBox::Ok);
        break;
    }
    // The second button the default when asked: No of Yes and No, so that Enter keeps a file.
    if ((nType & MB_DEFBUTTON2) != 0) {
        // Every type but Yes and No has Cancel as its second button.
        const UINT nButtons = nType & MB_TYPEMASK;
        pBox->setDefaultButton(nButtons == MB_YESNO ? QMessageBox::No : QMessageBox::Cancel);
    }
    return pBox;
}

int MessageBoxAnswer(const QMessageBox& box, UINT nType) {
    QAbstractButton* pClicked = box.clickedButton();
    const QMessageBox::ButtonRole role =
        pClicked != nullptr ? box.buttonRole(pClicked) : QMessageBox::RejectRole;
    switch (nType & MB_TYPEMASK) {
    case MB_RETRYCANCEL:
        return box.standardButton(pClicked) == QMessageBox::Retry ? IDRETRY : IDCANCEL;
    case MB_OKCANCEL:
        return box.standardButton(pClicked) == QMessageBox::Ok ? IDOK : IDCANCEL;
    case MB_YESNO:
        return box.standardButton(pClicked) == QMessageBox::Yes ? IDYES : IDNO;
    case MB_DELETECANCEL:
        // Delete is not a standard button, so it is known by its role and answered as IDOK.
        return role == QMessageBox::DestructiveRole ? IDOK : IDCANCEL;
    default:
        // A plain Ok box answers IDOK however it was closed.
        return IDOK;
    }
}

void InstallQtMessageBoxHandler() {
    SetMessageBoxHandler([](const std::string& text, const std::string& caption, UINT nType) {
        const std::unique_ptr<QMessageBox> pBox =
            MakeQtMessageBox(text, caption, nType, QApplication::activeWindow());
        pBox->exec();
        return MessageBoxAnswer(*pBox, nType);
    });
}
