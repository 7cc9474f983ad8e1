// SPDX-License-Identifier: MIT
// The gallery: named presets of every curve, a tab a curve, each shown by a picture its
// curve's own view draws when the tab is first seen. A click selects a preset; a double
// click, Enter or "Apply" applies it to its curve as one step of the history. Presets of the
// user's own are added from the visible curve, renamed and deleted; they live in the
// settings store. The window opens beside the main window, clear of its picture.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>

#include "explore/Recipe.h"
#include "explore/UserPresets.h"
#include "hosting/ThumbnailDrawings.h"

class CMainFrame;
class QInputDialog;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

// Asks for a preset's name: what the user typed, nothing when cancelled.
using CPresetNameAsker = std::function<std::optional<QString>(
    QWidget* pParent, const QString& strTitle, const QString& strProposed)>;
// Installs the question (tests answer it without a window) and returns the one installed
// before; an empty one brings back the input dialog.
CPresetNameAsker SetPresetNameAsker(CPresetNameAsker asker);
// The input dialog that asks for a name, not yet shown: wide enough for its title beside the
// title bar's buttons and for a long name.
std::unique_ptr<QInputDialog> MakePresetNameDialog(QWidget* pParent, const QString& strTitle,
                                                   const QString& strProposed);

class CGalleryWnd : public QDialog {
    Q_OBJECT

public:
    // A preset's picture in the list, in logical pixels; drawn kDrawScale times as large and
    // shrunk, so that the finest curves show as they do in a window.
    static constexpr int kThumbnailWidth = 160;
    static constexpr int kThumbnailHeight = 120;
    static constexpr int kDrawScale = 4;

    explicit CGalleryWnd(CMainFrame* pFrame);

    // Shows the tab of the curve at nPosition.
    void ShowCurve(int nPosition);
    // Sized and placed beside the main window, on its screen (WindowBeside): as many columns
    // of pictures as the room beside it holds, from two to four, and as tall as it.
    void PlaceBesideFrame();
    QTabWidget* GetTabs() const { return m_pTabs; }
    QListWidget* GetList(int nPosition) const;
    // The preset an item of a list stands for; null for none.
    const CRecipe* PresetOf(const QListWidgetItem* pItem) const;
    // Whether the item is a preset of the user's own.
    static bool IsUserPreset(const QListWidgetItem* pItem);

    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnRename = nullptr;
    QPushButton* m_btnDelete = nullptr;

private:
    // The buttons below the tabs: the presets' own, then Apply (the default) and Close.
    void AddButtons(QVBoxLayout* pLayout);
    void Fill(int nPosition);
    // Fills the visible list again, and the others when next shown.
    void FillAnew();
    // A list item of the preset: kind 0 shipped, 1 the user's; its index in that list.
    QListWidgetItem* AddItem(QListWidget* pList, const CRecipe& preset, int nKind, int nIndex);
    // The item's picture, drawn on the drawing threads and shown once it is ready.
    void DrawPicture(QListWidget* pList, QListWidgetItem* pItem, const CRecipe& preset);
    void OnApply(QListWidgetItem* pItem);
    // The item selected in the tab shown; null for none.
    QListWidgetItem* SelectedItem() const;
    void OnAdd();
    void OnRename();
    void OnDelete();
    void UpdateButtons();
    QListWidgetItem* SelectedUserItem() const;
    // Shows what went wrong with the user's presets; true when nothing did.
    bool Report(const std::string& strError);

    CMainFrame* m_pFrame;
    QTabWidget* m_pTabs = nullptr;
    std::vector<QListWidget*> m_lists;
    std::vector<bool> m_filled;
    std::vector<CRecipe> m_shipped;
    CUserPresets m_userPresets;
    // Last, so that the pictures still drawing end before anything they are shown in goes.
    CThumbnailDrawings m_pictures;
    int m_nPictures = 0;
};
