// SPDX-License-Identifier: MIT
#include "app/OutputList.h"

#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>

#include "qtplatform/Clipboard.h"
#include "qtplatform/Text.h"
#include "resources/Menus.h"
#include "resources/Resource.h"

namespace {

// The search starts at the widget's parent, not the widget itself, and gives the nearest ancestor
// of that type; a null widget or no match gives null.
template <class Widget> Widget* FindAncestor(QWidget* pWidget) {
    for (QWidget* p = pWidget != nullptr ? pWidget->parentWidget() : nullptr; p != nullptr;
         p = p->parentWidget()) {
        if (auto* pFound = qobject_cast<Widget*>(p)) {
            return pFound;
        }
    }
    return nullptr;
}

} // namespace

// Sorting stays off so lines keep their arrival order; the three commands are routed to this
// list's own handlers.
COutputList::COutputList(QWidget* pParent)
    : QListWidget(pParent) {
    setObjectName(QStringLiteral("OutputList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSortingEnabled(false);
    OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommand(ID_EDIT_CLEAR, [this] { OnEditClear(); });
    OnCommand(ID_OUTPUT_PANE, [this] { OnViewOutput(); });
}

// An item with ID 0 becomes a separator; every other item sends its ID through OnCmdMsg, so the
// menu reaches the same handlers the constructor mapped.
std::unique_ptr<QMenu> COutputList::CreateContextMenu() {
    auto pMenu = std::make_unique<QMenu>(this);
    for (const CMenuItemData& item : OutputPopupMenu()) {
        if (item.nID == 0) {
            pMenu->addSeparator();
            continue;
        }
        QAction* pAction = pMenu->addAction(FromAnsi(item.pszText));
        connect(pAction, &QAction::triggered, this, [this, nID = item.nID] { OnCmdMsg(nID); });
    }
    return pMenu;
}

// Lines are copied in list order, whatever order they were selected in, each followed by a
// newline; an empty log copies nothing.
void COutputList::OnEditCopy() {
    QStringList lines;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected()) {
            lines << item(i)->text();
        }
    }
    if (lines.isEmpty()) {
        for (int i = 0; i < count(); ++i) {
            lines << item(i)->text();
        }
    }
    if (!lines.isEmpty()) {
        CopyTextToClipboard(lines.join(u'\n') + u'\n');
    }
}

void COutputList::OnEditClear() {
    clear();
}

// Nothing happens unless the list sits in a dock pane inside a main window; focus moves to the
// frame before the pane hides, so it is not left in a hidden list.
void COutputList::OnViewOutput() {
    auto* pPane = FindAncestor<QDockWidget>(this);
    auto* pFrame = FindAncestor<QMainWindow>(pPane);
    if (pPane != nullptr && pFrame != nullptr) {
        pFrame->setFocus();
        pPane->hide();
    }
}

// exec blocks until the menu closes; the menu is destroyed at the end of the call, and focus comes
// back to the list.
void COutputList::contextMenuEvent(QContextMenuEvent* pEvent) {
    const std::unique_ptr<QMenu> pMenu = CreateContextMenu();
    pMenu->exec(pEvent->globalPos());
    setFocus();
}
