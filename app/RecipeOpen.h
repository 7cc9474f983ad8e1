// SPDX-License-Identifier: MIT
// Open, drop and paste: the recipe a PNG or SVG picture, a text file or the clipboard's text
// carries is applied to its curve, switching to it, as one step of the history; an L-system
// file (.l) opens in the Grammar pane. A recipe
// that cannot be used changes nothing and says where it came from and why. What each says
// shows in the status bar too, where it is seen while the output pane is hidden.
#pragma once

#include <functional>

#include <QString>

class CMainFrame;
class QWidget;

// The open dialog: the chosen file, empty when cancelled.
using COpenFileChooser =
    std::function<QString(QWidget* pParent, const QString& strFolder, const QString& strFilters)>;
// Installs the dialog Open asks (tests answer it without a window) and returns the one
// installed before; an empty one brings back the file dialog.
COpenFileChooser SetOpenFileChooser(COpenFileChooser chooser);

// The file chosen to open (the installed chooser, or the file dialog) in the folder pictures
// were last saved in; empty when cancelled.
QString ChooseFileToOpen(QWidget* pParent, const QString& strFilters);
// Open: asks for a file in the folder pictures were last saved in, and opens it.
void OnOpenRecipe(CMainFrame& frame);
// Applies the file's recipe, or shows why it cannot be; true when it was applied.
bool OpenRecipeFile(CMainFrame& frame, const QString& strPath);
// Paste: the clipboard's text, when it holds a recipe. Text that holds none is only logged,
// as the command meant nothing for it.
void OnPasteRecipe(CMainFrame& frame);
