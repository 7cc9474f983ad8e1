// SPDX-License-Identifier: MIT
// The check runs inside OnInitDialog on the user-interface thread, with the Qt busy wait
// installed for its length: the wait cursor shows and the other windows keep painting, but
// take no input, until the worker has ended.
#include "dialogs/UpdateCheckDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "dialogcore/UpdateCheck.h"
#include "dialogcore/VersionText.h"
#include "dialogs/ColourDialogImages.h"
#include "net/Internet.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/CloseDeferral.h"
#include "qtplatform/QtBusyWait.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "resources/UpdateCheckTemplate.h"
#include "settings/UpdateCheckSettings.h"
#include "widgets/LinkCtrl.h"

namespace {

constexpr const char* kUnknownVersion = "Unknown";
constexpr const char* kNoConnection =
    "Unable to Get Internet Connection !!! No Update Check Availalble ...";

} // namespace

CUpdateCheckDlg::CUpdateCheckDlg(QWidget* pParent)
    : QDialog(pParent) {
    m_controls.Build(*this, UpdateCheckTemplate(), kEightPointDialogUnits);
    m_btnOK = m_controls.Item<QPushButton>(IDOK);
    // The same check mark as the colour dialog's OK.
    m_btnOK->setIcon(QPixmap::fromImage(OkMark()));
    m_btnOK->setIconSize(QSize(kButtonMarkSide, kButtonMarkSide));
}

CUpdateCheckDlg::~CUpdateCheckDlg() = default;

void CUpdateCheckDlg::CheckNow(QWidget* pParent) {
    CUpdateCheckDlg dlg(pParent);
    // The check's wait keeps the event loop running: the opener's window must outlive the
    // dialog. A close asked for meanwhile ends the dialog at once (or keeps it from showing)
    // and closes the window afterwards.
    CCloseDeferral deferral(pParent != nullptr ? pParent->window() : nullptr,
                            [&dlg] { dlg.EndDialog(IDCANCEL); });
    dlg.m_bCheckNow = 1;
    dlg.DoModal();
}

int CUpdateCheckDlg::DoModal() {
    OnInitDialog();
    if (m_bEnded) {
        return m_nEndResult;
    }
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

BOOL CUpdateCheckDlg::OnInitDialog() {
    DoDataExchange(false);
    // A fresh check each time: nothing of an earlier one survives the dialog.
    CUpdateCheck check;
    if (m_bCheckNow) {
        if (!IsInternetConnected()) {
            AfxMessageBox(kNoConnection, MB_OK);
            EndDialog(IDCANCEL);
            return 0;
        }
        CQtBusyWait busyWait;
        CBusyWaitScope scope(&busyWait);
        check.Check(IDS_VERSION_ADDRESS, m_bCheckNow);
    }
    auto* pWebVersion = m_controls.Item<QLineEdit>(IDC_WEB_VERSION);
    auto* pMessage = m_controls.Item<QLabel>(IDC_UPDATE_MESSAGE);
    m_controls.Item<QLineEdit>(IDC_LOCAL_VERSION)
        ->setText(FromAnsi(FormatVersion(check.m_dwLocalMS, check.m_dwLocalLS)));
    pWebVersion->setText(FromAnsi(FormatVersion(check.m_dwWebMS, check.m_dwWebLS)));
    pMessage->setText(FromAnsi(UpdateResultMessage(check.m_nStatus)));
    if (check.m_dwWebMS == 0 && check.m_dwWebLS == 0) {
        pWebVersion->setText(FromAnsi(kUnknownVersion));
        // Why there is no version, where the check knows; a blank otherwise.
        const std::string strWhy = UpdateFailureMessage(check.m_eFailure);
        pMessage->setText(strWhy.empty() ? QStringLiteral(" ") : FromAnsi(strWhy));
    }
    // The server decides the link's text; only a web address is made clickable, anything
    // else (a local file, another scheme, a command line) is shown as plain text.
    const bool bOpenable = IsOpenableLink(check.m_strLink);
    GetLink().SetWindowText(bOpenable ? TrimLink(check.m_strLink) : check.m_strLink);
    GetLink().SetClickable(bOpenable);
    NoUpdateBox().setChecked(ReadNoUpdateCheck() != 0);
    return 1;
}

void CUpdateCheckDlg::DoDataExchange(bool bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_bNoUpdate = NoUpdateBox().isChecked() ? 1 : 0;
    } else {
        NoUpdateBox().setChecked(m_bNoUpdate != 0);
    }
}

QWidget* CUpdateCheckDlg::GetDlgItem(int nID) const {
    return m_controls.Find(nID);
}

CLinkCtrl& CUpdateCheckDlg::GetLink() const {
    return *m_controls.Item<CLinkCtrl>(IDC_UPDATE_LINK);
}

QCheckBox& CUpdateCheckDlg::NoUpdateBox() const {
    return *m_controls.Item<QCheckBox>(IDC_NO_UPDATE_CHECK);
}

BOOL CUpdateCheckDlg::IsInternetConnected() {
    return InternetGetConnectedState(nullptr, 0);
}

void CUpdateCheckDlg::accept() {
    DoDataExchange(true);
    QDialog::accept();
}

void CUpdateCheckDlg::EndDialog(int nResult) {
    m_bEnded = true;
    m_nEndResult = nResult;
    done(nResult == IDOK ? QDialog::Accepted : QDialog::Rejected);
}
