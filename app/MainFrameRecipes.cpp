// SPDX-License-Identifier: MIT
// The recipes of the main window's pictures: what each window's picture carries into the
// files it is saved to and onto the clipboard.
#include <chrono>

#include "app/MainFrame.h"
#include "explore/Recipe.h"
#include "platform/ui/ViewWindow.h"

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
    CRecipe recipe = RecipeOfView(nPosition, *pView);
    const QSize size = pWindow->ShownSize();
    const QPoint ptPan = pWindow->GetPan();
    FramePicture(recipe, *pView, size.width(), size.height(), CPoint{ptPan.x(), ptPan.y()});
    recipe.nSeed = m_aClockReadings[std::size_t(nPosition)];
    return FormatRecipe(recipe);
}
