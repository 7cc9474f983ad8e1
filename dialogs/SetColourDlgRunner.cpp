// SPDX-License-Identifier: MIT
#include "dialogs/SetColourDlgRunner.h"

#include <QApplication>

#include "dialogs/SetColourDlg.h"
#include "platform/ui/MessageBox.h"
#include "views/ColourDialogRunner.h"

void InstallSetColourDlgRunner(CSetColourDlgRun run) {
    // An empty function stands for the program's normal run, a modal DoModal.
    if (!run) {
        run = [](CSetColourDlg& dlg) { return dlg.DoModal(); };
    }
    SetColourDialogRunner([run = std::move(run)](CPictureDescription& picture) {
        // Each colour command builds a fresh dialog parented to the active window, so nothing of
        // an earlier run survives.
        CSetColourDlg dlg(QApplication::activeWindow());
        dlg.SetPicture(picture);
        // Any answer but IDOK returns before TakeColoursInto, so the picture is left unchanged.
        if (run(dlg) != IDOK) {
            return IDCANCEL;
        }
        dlg.TakeColoursInto(picture);
        return IDOK;
    });
}
