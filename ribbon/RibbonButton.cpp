// SPDX-License-Identifier: MIT
#include "ribbon/RibbonButton.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

#include "qtplatform/Text.h"
#include "ribbon/RibbonImages.h"

namespace {

constexpr int kLargeIconSize = 32;
constexpr int kSmallIconSize = 16;
// Large buttons break a longer text over two lines, as a ribbon's large buttons do.
constexpr qsizetype kOneLineLength = 12;

QString LargeButtonText(const QString& text) {
    if (text.size() <= kOneLineLength) {
        return text;
    }
    qsizetype nBest = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u' ' &&
            (nBest < 0 || qAbs(i - text.size() / 2) < qAbs(nBest - text.size() / 2))) {
            nBest = i;
        }
    }
    if (nBest < 0) {
        return text;
    }
    return text.left(nBest) + u'\n' + text.mid(nBest + 1);
}

// The tooltip's name and the command's description, as plain text.
QString SpokenHelp(const QString& name, const CRibbonElement::CCommandHelp& help) {
    return help.strDescription.empty()
               ? name
               : name + QStringLiteral(". ") + QString::fromStdString(help.strDescription);
}

// A menu item text keeps its '&' mnemonic marker; the tooltip shows the text without it.
QString WithoutMnemonic(QString text) {
    return text.remove(u'&');
}

} // namespace

CRibbonButton::CRibbonButton(const CRibbonElementData& data, CCommandSink sink, QWidget* pParent)
    : CRibbonElement(data, std::move(sink))
    , m_pButton(new QToolButton(pParent)) {
    const QString text = FromAnsi(data.pszText);
    const QIcon icon = RibbonIcon(data.image);
    m_pButton->setAutoRaise(true);
    m_pButton->setToolTip(WithoutMnemonic(text));
    m_pButton->setIcon(icon);
    if (data.kind == ERibbonElementKind::LargeButton ||
        data.kind == ERibbonElementKind::SplitButton) {
        m_pButton->setText(LargeButtonText(text));
        m_pButton->setIconSize(QSize(kLargeIconSize, kLargeIconSize));
        m_pButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        m_pButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        m_pButton->setText(text);
        m_pButton->setIconSize(QSize(kSmallIconSize, kSmallIconSize));
        m_pButton->setToolButtonStyle(icon.isNull() ? Qt::ToolButtonTextOnly
                                                    : Qt::ToolButtonTextBesideIcon);
    }
    if (!data.items.empty() || data.kind == ERibbonElementKind::MenuButton) {
        m_pMenu = new QMenu(m_pButton);
        for (const CRibbonItemData& item : data.items) {
            if (item.nID == 0) {
                m_pMenu->addSeparator();
                continue;
            }
            const QString itemText = FromAnsi(item.pszText);
            QAction* pAction = m_pMenu->addAction(RibbonIcon(item.image), itemText);
            QObject::connect(pAction, &QAction::triggered, m_pButton,
                             [this, nID = item.nID] { SendCommand(nID); });
            m_items.push_back({item.nID, pAction, itemText});
        }
        m_pButton->setMenu(m_pMenu);
        m_pButton->setPopupMode(data.kind == ERibbonElementKind::SplitButton
                                    ? QToolButton::MenuButtonPopup
                                    : QToolButton::InstantPopup);
    }
    if (data.nID != 0) {
        QObject::connect(m_pButton, &QToolButton::clicked, m_pButton,
                         [this] { SendCommand(GetID()); });
    }
}

QWidget* CRibbonButton::GetWidget() const {
    return m_pButton;
}

bool CRibbonButton::HasItem(UINT nID) const {
    for (const CItem& item : m_items) {
        if (item.nID == nID) {
            return true;
        }
    }
    return false;
}

void CRibbonButton::UpdateCmdUI(const CCmdUIQuery& query) {
    CCmdUI cmdUI(GetID());
    if (GetID() != 0 && Query(query, GetID(), cmdUI)) {
        m_pButton->setEnabled(cmdUI.m_bEnabled);
        ShowChecked(cmdUI.m_nCheck != 0);
        if (cmdUI.m_strToolTip) {
            const QString name = QString::fromStdString(*cmdUI.m_strToolTip);
            m_pButton->setToolTip(TooltipText(name, m_help));
            // A screen reader hears what the tooltip names ("Undo Recursion Level 7").
            m_pButton->setAccessibleDescription(SpokenHelp(name, m_help));
        }
    } else if (GetID() != 0) {
        // No update handler: enabled while something runs the command.
        m_pButton->setEnabled(cmdUI.m_bHasHandler);
    }
    for (const CItem& item : m_items) {
        const bool bAnswered = Query(query, item.nID, cmdUI);
        item.pAction->setEnabled(bAnswered ? cmdUI.m_bEnabled : cmdUI.m_bHasHandler);
        if (bAnswered && cmdUI.m_bRadio && item.pAction->actionGroup() == nullptr) {
            // Items with a radio mark form one group, so the menu draws them as radio items;
            // none need be marked.
            if (m_pRadioGroup == nullptr) {
                m_pRadioGroup = new QActionGroup(m_pMenu);
                m_pRadioGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
            }
            m_pRadioGroup->addAction(item.pAction);
        }
        item.pAction->setCheckable(bAnswered && (cmdUI.m_nCheck != 0 || cmdUI.m_bRadio));
        item.pAction->setChecked(bAnswered && cmdUI.m_nCheck != 0);
    }
}

void CRibbonButton::ShowChecked(bool bChecked) {
    // Released while still checkable: a button made uncheckable first drops its check without
    // a repaint, and goes on looking pressed beside the one pressed now.
    if (bChecked) {
        m_pButton->setCheckable(true);
        m_pButton->setChecked(true);
    } else {
        m_pButton->setChecked(false);
        m_pButton->setCheckable(false);
    }
}

void CRibbonButton::ShowCommandHelp(const CHelpLookup& lookup) {
    if (!lookup) {
        return;
    }
    if (GetID() != 0) {
        m_help = lookup(GetID());
        m_pButton->setToolTip(TooltipText(WithoutMnemonic(FromAnsi(GetData().pszText)), m_help));
        m_pButton->setAccessibleDescription(QString::fromStdString(m_help.strDescription));
    }
    for (const CItem& item : m_items) {
        const CCommandHelp help = lookup(item.nID);
        // A menu shows what follows the tab in its column of shortcuts.
        item.pAction->setText(help.strShortcut.empty()
                                  ? item.text
                                  : item.text + u'\t' + QString::fromStdString(help.strShortcut));
        item.pAction->setStatusTip(QString::fromStdString(help.strDescription));
        item.pAction->setToolTip(QString::fromStdString(help.strDescription));
    }
}
