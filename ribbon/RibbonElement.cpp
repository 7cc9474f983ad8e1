// SPDX-License-Identifier: MIT
#include "ribbon/RibbonElement.h"

#include <utility>

#include <QWidget>

CRibbonElement::CRibbonElement(const CRibbonElementData& data, CCommandSink sink)
    : m_data(data)
    , m_sink(std::move(sink)) {}

// The enabled state changes only when the element has an identifier and a handler answered;
// otherwise the widget keeps its current state.
void CRibbonElement::UpdateCmdUI(const CCmdUIQuery& query) {
    CCmdUI cmdUI(GetID());
    if (GetID() != 0 && Query(query, GetID(), cmdUI)) {
        GetWidget()->setEnabled(cmdUI.m_bEnabled);
    }
}

void CRibbonElement::ShowCommandHelp(const CHelpLookup& lookup) {
    if (GetID() == 0 || !lookup) {
        return;
    }
    QWidget* pWidget = GetWidget();
    // The name is read once from the first tooltip, so later calls don't wrap help already added
    // into the name again.
    if (m_name.isNull()) {
        m_name = pWidget->toolTip();
    }
    const CCommandHelp help = lookup(GetID());
    pWidget->setToolTip(TooltipText(m_name, help));
    pWidget->setAccessibleDescription(QString::fromStdString(help.strDescription));
}

QString CRibbonElement::TooltipText(const QString& name, const CCommandHelp& help) {
    // For a name "Save", shortcut "Ctrl+S" and a description, this gives "<b>Save</b>
    // (Ctrl+S)<br>" followed by the description; each part is HTML-escaped.
    QString text = QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped());
    if (!help.strShortcut.empty()) {
        text +=
            QStringLiteral(" (%1)").arg(QString::fromStdString(help.strShortcut).toHtmlEscaped());
    }
    if (!help.strDescription.empty()) {
        text +=
            QStringLiteral("<br>") + QString::fromStdString(help.strDescription).toHtmlEscaped();
    }
    return text;
}

void CRibbonElement::SendCommand(UINT nID) const {
    // An identifier of 0 or an empty sink sends nothing.
    if (nID != 0 && m_sink) {
        m_sink(nID);
    }
}

bool CRibbonElement::Query(const CCmdUIQuery& query, UINT nID, CCmdUI& cmdUI) {
    // Reset before each query, so a state set for an earlier identifier never carries over; an
    // empty query answers false.
    cmdUI = CCmdUI(nID);
    return query && query(&cmdUI);
}
