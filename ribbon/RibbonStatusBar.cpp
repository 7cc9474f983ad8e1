// SPDX-License-Identifier: MIT
#include "ribbon/RibbonStatusBar.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

#include "qtplatform/Text.h"

CRibbonStatusBar::CRibbonStatusBar(QWidget* pParent)
    : QStatusBar(pParent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
}

void CRibbonStatusBar::AddLink(UINT nID, const std::string& strText, const std::string& strAddress,
                               const std::string& strLabel) {
    // The label is a child of the bar, so Qt destroys it with the bar; the raw pointer kept in
    // m_elements stays valid for as long as the bar lives.
    auto* pLabel = new QLabel(this);
    pLabel->setTextFormat(Qt::RichText);
    pLabel->setToolTip(FromAnsi(strLabel));
    pLabel->setAccessibleName(FromAnsi(strLabel));
    // The link opens through the frame's command, not by the label itself.
    pLabel->setOpenExternalLinks(false);
    // The clicked href is dropped and only nID goes out; a receiver that needs the address asks
    // FindLinkAddress(nID).
    connect(pLabel, &QLabel::linkActivated, this, [this, nID] { emit Command(nID); });
    addWidget(pLabel);
    // The raw texts are kept beside the label so that ShowLink can rebuild the markup after a
    // palette change; back() is read right after the push, so a reallocation cannot leave it
    // dangling.
    m_elements.push_back({nID, pLabel, strText, strAddress, strLabel});
    ShowLink(m_elements.back());
}

void CRibbonStatusBar::ShowLink(const CElement& element) {
    // The text is parsed again, with the palette's link colour of now.
    element.pLabel->clear();
    // FromAnsi turns the Windows-1252 text into a QString, and escaping keeps markup characters
    // from breaking the anchor: text "A&B" with address "x" becomes <a href="x">A&amp;B</a>.
    element.pLabel->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                .arg(FromAnsi(element.strAddress).toHtmlEscaped(),
                                     FromAnsi(element.strText).toHtmlEscaped()));
}

void CRibbonStatusBar::changeEvent(QEvent* pEvent) {
    QStatusBar::changeEvent(pEvent);
    // The base handler runs first, so the label's palette is already the new one when the links
    // are rebuilt.
    if (pEvent->type() == QEvent::PaletteChange) {
        for (const CElement& element : m_elements) {
            // Extended panes have an empty address and plain text, so only link elements are set
            // again.
            if (!element.strAddress.empty()) {
                ShowLink(element);
            }
        }
    }
}

// A separator is not added to m_elements, so it has no identifier and no lookup can find it.
void CRibbonStatusBar::AddSeparator() {
    auto* pLine = new QFrame(this);
    pLine->setFrameShape(QFrame::VLine);
    pLine->setFrameShadow(QFrame::Sunken);
    addWidget(pLine);
}

void CRibbonStatusBar::AddExtendedPane(UINT nID, const std::string& strText,
                                       const std::string& strSample, const std::string& strLabel) {
    auto* pLabel = new QLabel(FromAnsi(strText), this);
    pLabel->setAlignment(Qt::AlignCenter);
    // The minimum width is measured in the label's own font from the sample text, so a sample of
    // five digits reserves room for five digits and the pane does not shrink to a shorter current
    // text.
    pLabel->setMinimumWidth(pLabel->fontMetrics().horizontalAdvance(FromAnsi(strSample)));
    pLabel->setToolTip(FromAnsi(strLabel));
    pLabel->setAccessibleName(FromAnsi(strLabel));
    // A permanent widget sits at the right of the bar and is not covered by temporary messages.
    addPermanentWidget(pLabel);
    // The empty address marks this element as a plain pane: FindLinkAddress returns nothing for
    // it, and changeEvent leaves it alone.
    m_elements.push_back({nID, pLabel, strText, {}, strLabel});
}

QLabel* CRibbonStatusBar::FindElement(UINT nID) const {
    const CElement* pElement = Find(nID);
    return pElement != nullptr ? pElement->pLabel : nullptr;
}

std::optional<std::string> CRibbonStatusBar::FindLinkAddress(UINT nID) const {
    const CElement* pElement = Find(nID);
    if (pElement == nullptr || pElement->strAddress.empty()) {
        return std::nullopt;
    }
    return pElement->strAddress;
}

std::string CRibbonStatusBar::GetElementText(UINT nID) const {
    const CElement* pElement = Find(nID);
    // An unknown identifier gives an empty string, which looks the same as an element whose text
    // is empty.
    return pElement != nullptr ? pElement->strText : std::string();
}

std::string CRibbonStatusBar::GetElementLabel(UINT nID) const {
    const CElement* pElement = Find(nID);
    return pElement != nullptr ? pElement->strLabel : std::string();
}

// The scan is linear and returns the first match, so when identifiers repeat, the element added
// first wins.
const CRibbonStatusBar::CElement* CRibbonStatusBar::Find(UINT nID) const {
    for (const CElement& element : m_elements) {
        if (element.nID == nID) {
            return &element;
        }
    }
    return nullptr;
}
