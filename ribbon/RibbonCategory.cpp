// SPDX-License-Identifier: MIT
#include "ribbon/RibbonCategory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QWidget>

#include "qtplatform/Text.h"
#include "ribbon/RibbonPanelSlot.h"

// The page widget: it reports every new width to the category, and asks no more width of
// the window than all panels collapsed take.
class CRibbonCategory::CPage : public QWidget {
public:
    // Keeps a reference to its category, so the category must outlive the page it builds in its
    // constructor.
    CPage(CRibbonCategory& category, QWidget* pParent)
        : QWidget(pParent)
        , m_category(category) {}

    // Lets the window shrink until every panel is collapsed; the height still comes from the base
    // class's hint for the layout.
    QSize minimumSizeHint() const override {
        return {m_category.MinimumWidth(), QWidget::minimumSizeHint().height()};
    }

protected:
    // The base handler runs first, and then the panels are refitted to the new width, so each
    // resize of the page can collapse or expand panels.
    void resizeEvent(QResizeEvent* pEvent) override {
        QWidget::resizeEvent(pEvent);
        m_category.FitPanels(width());
    }

private:
    CRibbonCategory& m_category;
};

CRibbonCategory::CRibbonCategory(const CRibbonCategoryData& data,
                                 const CRibbonElement::CCommandSink& sink, QWidget* pParent)
    : m_data(data)
    , m_pWidget(new CPage(*this, pParent)) {
    m_pWidget->setObjectName(FromAnsi(data.pszName));
    auto* pLayout = new QHBoxLayout(m_pWidget);
    pLayout->setContentsMargins(2, 2, 2, 2);
    pLayout->setSpacing(2);
    // The page decides which panels fit; the layout must not hold the window wide.
    pLayout->setSizeConstraint(QLayout::SetNoConstraint);
    // A line goes only before the second panel and each one after it, so three panels get two
    // separators.
    for (const CRibbonPanelData& panel : data.panels) {
        if (!m_panels.empty()) {
            auto* pLine = new QFrame(m_pWidget);
            pLine->setFrameShape(QFrame::VLine);
            pLine->setFrameShadow(QFrame::Sunken);
            pLayout->addWidget(pLine);
            m_separators.push_back(pLine);
        }
        // Each panel sits inside a slot, and the slot, not the panel, is what goes into the
        // layout, so the slot can swap in its collapsed form.
        m_panels.push_back(std::make_unique<CRibbonPanel>(panel, sink, m_pWidget));
        m_slots.push_back(new CRibbonPanelSlot(*m_panels.back(), m_pWidget));
        pLayout->addWidget(m_slots.back());
    }
    // The trailing stretch keeps the panels at the left and takes up the width they leave over.
    pLayout->addStretch(1);
}

// Margins, separator widths and the spacing between slots and separators. For three panels there
// are five items, so four gaps; with spacing 2 and margins 2+2, that is 8 + 4 plus the two
// separators' widths.
int CRibbonCategory::FixedWidth() const {
    const QLayout* pLayout = m_pWidget->layout();
    const QMargins margins = pLayout->contentsMargins();
    int nWidth = margins.left() + margins.right();
    for (const QWidget* pLine : m_separators) {
        nWidth += pLine->sizeHint().width();
    }
    const int nItems = int(m_slots.size() + m_separators.size());
    return nWidth + pLayout->spacing() * qMax(nItems - 1, 0);
}

int CRibbonCategory::MinimumWidth() const {
    int nWidth = FixedWidth();
    for (const CRibbonPanelSlot* pSlot : m_slots) {
        nWidth += pSlot->CollapsedWidth();
    }
    return nWidth;
}

void CRibbonCategory::FitPanels(int nWidth) {
    int nNeeded = FixedWidth();
    for (const CRibbonPanelSlot* pSlot : m_slots) {
        nNeeded += pSlot->FullWidth();
    }
    std::vector<bool> collapse(m_slots.size(), false);
    // Walks from the last slot leftwards, stopping once the page fits; the i-- > 0 form reaches
    // index 0 without wrapping the unsigned counter. If the page needs 400 and is 300 wide, and
    // the last panel's full and collapsed widths are 150 and 40, it needs 290 and only that panel
    // collapses. If nothing fits, every panel ends up collapsed.
    for (std::size_t i = m_slots.size(); i-- > 0 && nNeeded > nWidth;) {
        nNeeded -= m_slots[i]->FullWidth() - m_slots[i]->CollapsedWidth();
        collapse[i] = true;
    }
    // A second pass sets every slot, so panels collapsed by an earlier, narrower width expand
    // again.
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i]->SetCollapsed(collapse[i]);
    }
}

CRibbonElement* CRibbonCategory::FindByID(UINT nID) const {
    for (const auto& panel : m_panels) {
        for (const auto& element : panel->GetElements()) {
            // An identifier of 0 never matches, so elements without one are never found; the first
            // match in panel order wins.
            if (nID != 0 && (element->GetID() == nID || element->HasItem(nID))) {
                return element.get();
            }
        }
    }
    return nullptr;
}

void CRibbonCategory::ForEachElement(const std::function<void(CRibbonElement&)>& fn) const {
    for (const auto& panel : m_panels) {
        for (const auto& element : panel->GetElements()) {
            fn(*element);
        }
    }
}
