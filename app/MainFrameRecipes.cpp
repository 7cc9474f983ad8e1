// SPDX-License-Identifier: MIT
// The recipes of the main window's pictures: what each window's picture carries into the
// files it is saved to and onto the clipboard; New, the recipes Open, a drop and Paste bring
// in, and the gallery of presets.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "app/GalleryWnd.h"
#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "app/RecipeOpen.h"
#include "explore/Recipe.h"
#include "hosting/ViewWindow.h"
#include "resources/Resource.h"

namespace {

// The first local file of a drag, empty for none.
QString DraggedFile(const QMimeData* pData) {
    if (pData == nullptr || !pData->hasUrls()) {
        return {};
    }
    for (const QUrl& url : pData->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

} // namespace

void CMainFrame::MapRecipeCommands() {
    OnCommand(ID_FILE_NEW, [this] { OnNewRecord(); });
    OnCommand(ID_FILE_OPEN, [this] { OnOpenRecipe(*this); });
    OnCommand(ID_EDIT_PASTE, [this] { OnPasteRecipe(*this); });
    OnCommand(ID_GALLERY, [this] { ShowGallery(); });
}

CGalleryWnd* CMainFrame::GetGallery() const {
    return m_pGallery;
}

void CMainFrame::ShowGallery() {
    if (m_pGallery == nullptr) {
        m_pGallery = new CGalleryWnd(this);
        connect(this, &CMainFrame::ActiveViewChanged, m_pGallery, &CGalleryWnd::ShowCurve);
    }
    m_pGallery->ShowCurve(GetActivePosition());
    // Beside the window each time it opens: the window may have moved since.
    if (!m_pGallery->isVisible()) {
        m_pGallery->PlaceBesideFrame();
    }
    m_pGallery->show();
    m_pGallery->raise();
    m_pGallery->activateWindow();
}

void CMainFrame::OnNewRecord() {
    if (const std::optional<CPictureDescription> defaults = DefaultPicture(GetActivePosition())) {
        ApplyPicture(*defaults, "New");
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* pEvent) {
    if (!DraggedFile(pEvent->mimeData()).isEmpty()) {
        pEvent->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* pEvent) {
    const QString strFile = DraggedFile(pEvent->mimeData());
    if (strFile.isEmpty()) {
        return;
    }
    pEvent->acceptProposedAction();
    // Opened once the drop has ended: a message about the file may need the mouse.
    QTimer::singleShot(0, this, [this, strFile] { OpenRecipeFile(*this, strFile); });
}

void CMainFrame::NotePictureRecipe(int nPosition) {
    if (CViewWindow* pWindow = GetViewWindow(nPosition)) {
        pWindow->SetPictureNote([](const CHostedView& drawn, QSize size, QPoint ptOrigin) {
            const auto* pDrawn = dynamic_cast<const CNimbrelBaseView*>(&drawn);
            return pDrawn != nullptr
                       ? PictureRecipeText(DescribeShownPicture(*pDrawn, size, ptOrigin))
                       : std::string();
        });
    }
}
