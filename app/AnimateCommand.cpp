// SPDX-License-Identifier: MIT
#include "app/AnimateCommand.h"

#include <optional>

#include "app/AnimationExport.h"
#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "dialogs/AnimateDlg.h"

// Only direct children are searched, and OnAnimatePicture creates the dialog with the frame as its
// parent.
CAnimateDlg* AnimateDialogOf(const CMainFrame& frame) {
    return frame.findChild<CAnimateDlg*>(QString(), Qt::FindDirectChildrenOnly);
}

void OnAnimatePicture(CMainFrame& frame, CViewWindow* pWindow) {
    // At most one dialog is open per frame; asking again brings the open one forward.
    if (CAnimateDlg* pOpen = AnimateDialogOf(frame)) {
        pOpen->raise();
        pOpen->activateWindow();
        return;
    }
    const std::optional<CPictureDescription> shown =
        pWindow != nullptr ? DescribeWindowPicture(*pWindow) : std::nullopt;
    // A picture is needed, from a window that shows a curve (index 0 or more).
    if (!shown || shown->nCurve < 0 || !shown->HasPicture()) {
        return;
    }
    auto* pDialog = new CAnimateDlg(&frame, *shown);
    // Closing it ends its preview and the frames it draws.
    pDialog->setAttribute(Qt::WA_DeleteOnClose);
    // pDialog is the connection's context, so the connection ends when the dialog is deleted.
    QObject::connect(pDialog, &CAnimateDlg::AddShownPictureAsked, pDialog, [&frame, pDialog] {
        // The visible view's picture now, whichever curve the window shows.
        CViewWindow* pShowing = frame.GetActiveViewWindow();
        const std::optional<CPictureDescription> picture =
            pShowing != nullptr ? DescribeWindowPicture(*pShowing) : std::nullopt;
        if (picture && picture->nCurve >= 0 && picture->HasPicture()) {
            pDialog->AddKeyframe(*picture);
        }
    });
    QObject::connect(pDialog, &CAnimateDlg::ExportAsked, pDialog,
                     [&frame, pDialog] { ExportAnimation(frame, *pDialog); });
    pDialog->show();
}
