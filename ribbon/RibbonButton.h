// SPDX-License-Identifier: MIT
// The ribbon's buttons: large (icon over text), small (text beside an optional icon), split
// (its own command, and a menu of items behind the arrow) and menu buttons (the menu only).
#pragma once

#include <vector>

#include <QString>

#include "ribbon/RibbonElement.h"

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;

class CRibbonButton : public CRibbonElement {
public:
    CRibbonButton(const CRibbonElementData& data, CCommandSink sink, QWidget* pParent);

    QWidget* GetWidget() const override;
    QToolButton* GetButton() const { return m_pButton; }
    // The menu of a split or menu button; null for the others.
    QMenu* GetMenu() const { return m_pMenu; }
    bool HasItem(UINT nID) const override;
    // Buttons and menu items show a check or radio mark when an update handler sets one; a
    // button's tooltip, and the description a screen reader hears, say what its handler
    // says, when it says something.
    void UpdateCmdUI(const CCmdUIQuery& query) override;
    // The tooltip names the button's shortcut and what it does; each menu item shows its own
    // shortcut beside its text.
    void ShowCommandHelp(const CHelpLookup& lookup) override;

private:
    // Checkable only while checked, so that a click never presses a button by itself: its
    // handler's state is what shows.
    void ShowChecked(bool bChecked);

    struct CItem {
        UINT nID;
        QAction* pAction;
        QString text; // without the shortcut
    };

    QToolButton* m_pButton;
    QMenu* m_pMenu = nullptr;
    QActionGroup* m_pRadioGroup = nullptr;
    std::vector<CItem> m_items;
    // The shortcut and description that every tooltip of the button shows.
    CCommandHelp m_help;
};
