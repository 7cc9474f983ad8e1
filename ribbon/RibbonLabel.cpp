// SPDX-License-Identifier: MIT
#include "ribbon/RibbonLabel.h"

#include <QLabel>

#include "qtplatform/Text.h"

// Built with an empty command sink, since a label sends nothing; the QLabel is a child of pParent,
// which deletes it.
CRibbonLabel::CRibbonLabel(const CRibbonElementData& data, QWidget* pParent)
    : CRibbonElement(data, {})
    , m_pLabel(new QLabel(FromAnsi(data.pszText), pParent)) {
    m_pLabel->setToolTip(FromAnsi(data.pszText));
}

QWidget* CRibbonLabel::GetWidget() const {
    return m_pLabel;
}
