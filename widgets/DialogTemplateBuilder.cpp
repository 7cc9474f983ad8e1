// SPDX-License-Identifier: MIT
#include "widgets/DialogTemplateBuilder.h"

#include <string>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"
#include "widgets/ApplicationIcon.h"
#include "widgets/LinkCtrl.h"

namespace {

// Plain text, so template text that looks like markup is shown as written.
QLabel* MakeStatic(const QString& text, QWidget* pParent) {
    auto* pLabel = new QLabel(text, pParent);
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}

} // namespace

void CDialogTemplateBuilder::Build(QDialog& dialog, const CDialogTemplateData& data,
                                   CDialogBaseUnits units, const CCustomControl& custom) {
    m_units = units;
    dialog.setObjectName(QString::number(data.nID));
    dialog.setWindowTitle(FromAnsi(data.pszCaption));
    // The template's width and height mapped from the dialog's origin; the user cannot resize it.
    dialog.setFixedSize(MapDialogRect(0, 0, data.cx, data.cy, m_units).size());
    for (const CDialogControlData& control : data.controls) {
        // A custom control gets its rectangle in pixels and places itself; only controls the
        // builder creates get their geometry here.
        QWidget* pControl = custom ? custom(control, Rect(control)) : nullptr;
        if (pControl == nullptr) {
            pControl = CreateControl(dialog, control);
            pControl->setGeometry(Rect(control));
        }
        // Controls with IDC_STATIC are not kept, so labels sharing that identifier do not replace
        // one another in the map.
        if (control.nID != IDC_STATIC) {
            Keep(control.nID, pControl);
        }
    }
}

QWidget* CDialogTemplateBuilder::CreateControl(QDialog& dialog,
                                               const CDialogControlData& control) const {
    // A null text counts as empty.
    const std::string strText = control.pszText != nullptr ? control.pszText : "";
    const QString text = FromAnsi(strText);
    switch (control.kind) {
    case EDialogControl::Icon: {
        auto* pIcon = new QLabel(&dialog);
        const QRect rc = Rect(control);
        // The application icon rendered at the control's size in pixels.
        pIcon->setPixmap(ApplicationIcon().pixmap(rc.width(), rc.height()));
        return pIcon;
    }
    case EDialogControl::Static:
        return MakeStatic(text, &dialog);
    case EDialogControl::WrappedStatic: {
        QLabel* pLabel = MakeStatic(text, &dialog);
        pLabel->setWordWrap(true);
        pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return pLabel;
    }
    case EDialogControl::Edit: {
        auto* pFrame = new QFrame(&dialog);
        pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
        pFrame->setLineWidth(1);
        return pFrame;
    }
    case EDialogControl::ReadOnlyEdit: {
        auto* pEdit = new QLineEdit(&dialog);
        pEdit->setReadOnly(true);
        return pEdit;
    }
    case EDialogControl::Link:
        // The link control takes the text as it is in the template, not converted.
        return new CLinkCtrl(strText, &dialog);
    case EDialogControl::GroupBox:
        return new QGroupBox(text, &dialog);
    case EDialogControl::CheckBox:
        return new QCheckBox(text, &dialog);
    case EDialogControl::Placeholder: {
        auto* pPlaceholder = new QWidget(&dialog);
        // Hidden, so it occupies its rectangle and identifier without being seen.
        pPlaceholder->hide();
        return pPlaceholder;
    }
    case EDialogControl::Button:
    case EDialogControl::DefaultButton:
        // Breaking out of the switch leads to the push button built below.
        break;
    }
    auto* pButton = new QPushButton(text, &dialog);
    pButton->setDefault(control.kind == EDialogControl::DefaultButton);
    // Only OK and Cancel close the dialog by themselves; other buttons have no connection here.
    if (control.nID == IDOK) {
        QObject::connect(pButton, &QPushButton::clicked, &dialog, &QDialog::accept);
    } else if (control.nID == IDCANCEL) {
        QObject::connect(pButton, &QPushButton::clicked, &dialog, &QDialog::reject);
    }
    return pButton;
}

void CDialogTemplateBuilder::Keep(int nID, QWidget* pControl) {
    pControl->setObjectName(QString::number(nID));
    // A later control under the same identifier replaces the earlier one in the map; the earlier
    // widget stays in the dialog.
    m_controls[nID] = pControl;
}

QWidget* CDialogTemplateBuilder::Find(int nID) const {
    const auto it = m_controls.find(nID);
    return it != m_controls.end() ? it->second : nullptr;
}

void CDialogTemplateBuilder::MissingItem(int nID, const char* pszType) {
    // qFatal ends the program, as the noreturn declaration requires.
    qFatal("Dialog control %d is missing or not a %s", nID, pszType);
}
