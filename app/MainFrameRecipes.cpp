// SPDX-License-Identifier: MIT
// The recipes of the main window's pictures: what each window's picture carries into the
// files it is saved to and onto the clipboard; New, the recipes Open, a drop and Paste bring
// in, and the gallery of presets.
#include <chrono>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "app/GalleryWnd.h"
#include "app/MainFrame.h"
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
    const int nPosition = GetActivePosition();
    const std::unique_ptr<CNimbrelBaseView> pDefaults = CreateFractalView(nPosition);
    if (pDefaults != nullptr) {
        ApplyRecord(nPosition, TakeParameterRecord(*pDefaults), "New");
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

void CMainFrame::NoteClockAndRecipe(int nPosition) {
    CNimbrelBaseView* pView = GetView(nPosition);
    CViewWindow* pWindow = GetViewWindow(nPosition);
    if (pView == nullptr || pWindow == nullptr) {
        return;
    }
    pView->SetClock([this, nPosition] {
        const std::int64_t nNow = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count();
        m_aClockReadings[std::size_t(nPosition)] = nNow;
        return nNow;
    });
    pWindow->SetPictureNote([this, nPosition] { return PictureRecipe(nPosition); });
}

std::string CMainFrame::PictureRecipe(int nPosition) const {
    const CNimbrelBaseView* pView = GetView(nPosition);
    const CViewWindow* pWindow = GetViewWindow(nPosition);
    if (pView == nullptr || pWindow == nullptr) {
        return {};
    }
    const QSize size = pWindow->ShownSize();
    const QPoint ptPan = pWindow->GetPan();
    // The kept picture reads the clock for every copy it draws from, random or not; the
    // recipe names it only for a picture that depends on it.
    return RecipeTextOfPicture(nPosition, *pView, size.width(), size.height(),
                               CPoint{ptPan.x(), ptPan.y()},
                               m_aClockReadings[std::size_t(nPosition)]);
}
