// SPDX-License-Identifier: MIT
#include "widgets/DockablePane.h"

#include <QCloseEvent>

CDockablePane::CDockablePane(UINT nID, const QString& caption, const QString& objectName,
                             QWidget* pParent)
    : QDockWidget(caption, pParent)
    , m_nID(nID) {
    // QMainWindow's saveState and restoreState find the pane by this name.
    setObjectName(objectName);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                QDockWidget::DockWidgetFloatable);
}

void CDockablePane::closeEvent(QCloseEvent* pEvent) {
    // Without a query the pane closes as usual; an ignored event keeps it open.
    if (m_closeQuery && !m_closeQuery(this)) {
        pEvent->ignore();
        return;
    }
    QDockWidget::closeEvent(pEvent);
}
