// SPDX-License-Identifier: MIT
#include "app/RecipeOpen.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "app/RecipeFileAside.h"
#include "platform/ui/MessageBox.h"

namespace {

const QString kOpenFilters = QStringLiteral(
    "Pictures, recipes and L-systems (*.png *.svg *.txt *.l);;L-systems (*.l);;All files (*)");

COpenFileChooser& Chooser() {
    static COpenFileChooser chooser;
    return chooser;
}

QString AskWithFileDialog(QWidget* pParent, const QString& strFolder, const QString& strFilters) {
    return QFileDialog::getOpenFileName(pParent, QStringLiteral("Open Recipe"), strFolder,
                                        strFilters);
}

// A line of the log, shown in the status bar too: the output pane may be hidden.
void Tell(CMainFrame& frame, const std::string& strMessage) {
    frame.AddMessage(strMessage);
    frame.ShowStatusMessage(strMessage);
}

// Why nothing was taken: a message box, and the status bar once it is closed.
void Refuse(CMainFrame& frame, const std::string& strMessage) {
    AfxMessageBox(strMessage, MB_OK | MB_ICONERROR);
    frame.ShowStatusMessage(strMessage);
}

// Applies the recipe as one step named strStep; the log line says where it came from.
void Apply(CMainFrame& frame, const CRecipe& recipe, const std::string& strStep,
           const std::string& strSource) {
    frame.ApplyPicture(recipe.picture, strStep);
    Tell(frame, std::string("Recipe of the ") +
                    FractalCatalog()[std::size_t(recipe.picture.nCurve)].pszTabName +
                    " taken from " + strSource);
}

} // namespace

COpenFileChooser SetOpenFileChooser(COpenFileChooser chooser) {
    COpenFileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

QString ChooseFileToOpen(QWidget* pParent, const QString& strFilters) {
    const COpenFileChooser& chooser = Chooser();
    return chooser ? chooser(pParent, ProposedFolder(), strFilters)
                   : AskWithFileDialog(pParent, ProposedFolder(), strFilters);
}

void OnOpenRecipe(CMainFrame& frame) {
    const QString strChosen = ChooseFileToOpen(&frame, kOpenFilters);
    if (!strChosen.isEmpty()) {
        OpenRecipeFile(frame, strChosen);
    }
}

bool OpenRecipeFile(CMainFrame& frame, const QString& strPath) {
    // An L-system file is a grammar of the own curve, opened in its pane.
    if (strPath.endsWith(QStringLiteral(".l"), Qt::CaseInsensitive)) {
        return frame.OpenGrammarFile(strPath);
    }
    const std::string strFile = strPath.toStdString();
    const CRecipeResult read = ReadRecipeFileAside(strFile);
    if (!read.recipe) {
        Refuse(frame, "Nothing was opened from " + strFile + ".\n" + read.strError);
        return false;
    }
    Apply(frame, *read.recipe, "Open " + QFileInfo(strPath).fileName().toStdString(), strFile);
    return true;
}

void OnPasteRecipe(CMainFrame& frame) {
    const QClipboard* pClipboard = QGuiApplication::clipboard();
    const std::string strText = pClipboard != nullptr ? pClipboard->text().toStdString() : "";
    if (!HoldsRecipe(strText)) {
        Tell(frame, "Nothing to paste: the clipboard holds no Nimbrel recipe.");
        return;
    }
    const CRecipeResult read = ParseRecipe(strText);
    if (!read.recipe) {
        Refuse(frame, "Nothing was pasted from the clipboard.\n" + read.strError);
        return;
    }
    Apply(frame, *read.recipe, "Paste", "the clipboard");
}
