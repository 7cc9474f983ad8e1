// SPDX-License-Identifier: MIT
// The command in a build with the update check.
#include "dialogs/UpdateCommand.h"

#include "dialogs/UpdateCheckDlg.h"

void OnCheckForUpdate(QWidget* pParent) {
    CUpdateCheckDlg::CheckNow(pParent);
}
