// SPDX-License-Identifier: MIT
#include "ribbon/RibbonBar.h"

#include <QBoxLayout>
#include <QFrame>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

#include "qtplatform/Text.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEdit.h"

namespace {

// The page's height holds three rows of small elements, or a large button, over a caption.
constexpr int kPageHeight = 96;

} // namespace

// Stacks the quick-access row, the tab row and the page area, in that order. All elements share
// one command sink.
CRibbonBar::CRibbonBar(const CRibbonLayoutData& layout, QWidget* pParent)
    : QWidget(pParent) {
    // RibbonAccessibility looks for an ancestor with this exact name to recognise ribbon split
    // buttons.
    setObjectName(QStringLiteral("RibbonBar"));
    // Typing that has not ended yet (the box still has the focus when a button is clicked)
    // is applied before any other command, which would otherwise work on the old value.
    const CRibbonElement::CCommandSink sink = [this](UINT nID) {
        // Every pending edit is committed before the command is emitted, so the handler sees the
        // typed value.
        CommitPendingEdits();
        emit Command(nID);
    };
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(CreateTopRow(layout, sink));
    pLayout->addWidget(CreateTabRow(layout, sink));
    pLayout->addWidget(CreatePages(layout, sink));
    // m_pTabs only exists after CreateTabRow, so the connection has to come here.
    connect(m_pTabs, &QTabBar::currentChanged, this, &CRibbonBar::OnTabChanged);
    // Adding the first tab already set the current index before the connection existed. This call
    // shows that page and emits ActiveCategoryChanged, which the signal missed.
    OnTabChanged(m_pTabs->currentIndex());
}

// The body runs before the member containers of elements are destroyed, so each child widget is
// deleted while its element still exists.
CRibbonBar::~CRibbonBar() {
    // The elements' signal handlers point at the elements: the widgets go first.
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete pChild;
    }
}

// Every quickAccess entry must produce a CRibbonButton: the element is cast without a check to
// reach its QToolButton.
QWidget* CRibbonBar::CreateTopRow(const CRibbonLayoutData& layout,
                                  const CRibbonElement::CCommandSink& sink) {
    auto* pRow = new QWidget(this);
    auto* pRowLayout = new QHBoxLayout(pRow);
    pRowLayout->setContentsMargins(4, 2, 4, 0);
    pRowLayout->setSpacing(0);
    for (const CRibbonElementData& element : layout.quickAccess) {
        m_quickAccess.push_back(CreateRibbonElement(element, sink, pRow));
        auto* pButton = static_cast<CRibbonButton*>(m_quickAccess.back().get())->GetButton();
        pButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        pRowLayout->addWidget(pButton);
    }
    // The stretch after the last button keeps the quick-access buttons packed at the left.
    pRowLayout->addStretch(1);
    return pRow;
}

QWidget* CRibbonBar::CreateTabRow(const CRibbonLayoutData& layout,
                                  const CRibbonElement::CCommandSink& sink) {
    auto* pRow = new QWidget(this);
    auto* pRowLayout = new QHBoxLayout(pRow);
    pRowLayout->setContentsMargins(4, 0, 4, 0);
    pRowLayout->setSpacing(2);
    // The application button must also be a CRibbonButton, since GetApplicationButton casts it
    // without a check.
    m_pApplicationButton = CreateRibbonElement(layout.applicationButton, sink, pRow);
    QToolButton* pAppButton = GetApplicationButton();
    pAppButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    pAppButton->setIconSize(QSize(24, 24));
    pAppButton->setAutoRaise(true);
    // Hides the drop-down arrow, leaving only the icon.
    pAppButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    pRowLayout->addWidget(pAppButton);

    m_pTabs = new QTabBar(pRow);
    m_pTabs->setDrawBase(false);
    m_pTabs->setExpanding(false);
    m_pTabs->setUsesScrollButtons(true);
    // Tabs are added in the same order CreatePages adds pages, so tab i and page i belong to
    // category i. Every index-based method relies on this.
    for (const CRibbonCategoryData& category : layout.categories) {
        m_pTabs->addTab(FromAnsi(category.pszName));
    }
    // Stretch 1 gives the tab bar the spare width. Bottom alignment lets the tabs sit on the page
    // frame below.
    pRowLayout->addWidget(m_pTabs, 1, Qt::AlignBottom);

    // Tab-row elements sit to the right of the tabs, at their natural width.
    for (const CRibbonElementData& element : layout.tabRow) {
        m_tabRow.push_back(CreateRibbonElement(element, sink, pRow));
        pRowLayout->addWidget(m_tabRow.back()->GetWidget(), 0, Qt::AlignVCenter);
    }
    return pRow;
}

QWidget* CRibbonBar::CreatePages(const CRibbonLayoutData& layout,
                                 const CRibbonElement::CCommandSink& sink) {
    auto* pFrame = new QFrame(this);
    pFrame->setObjectName(QStringLiteral("RibbonPages"));
    pFrame->setFrameShape(QFrame::StyledPanel);
    // Fixed at kPageHeight, so switching tabs never changes the ribbon's height.
    pFrame->setFixedHeight(kPageHeight);
    pFrame->setAutoFillBackground(true);
    QPalette palette = pFrame->palette();
    // The frame is filled with the palette's Base colour instead of its Window colour.
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    pFrame->setPalette(palette);
    auto* pFrameLayout = new QVBoxLayout(pFrame);
    pFrameLayout->setContentsMargins(1, 1, 1, 1);
    m_pPages = new QStackedWidget(pFrame);
    pFrameLayout->addWidget(m_pPages);
    for (const CRibbonCategoryData& category : layout.categories) {
        // m_categories owns each category; its widget becomes the page at the same index as its
        // tab.
        m_categories.push_back(std::make_unique<CRibbonCategory>(category, sink, m_pPages));
        m_pPages->addWidget(m_categories.back()->GetWidget());
    }
    return pFrame;
}

// Returns nullptr for any index outside 0 to count minus 1.
const CRibbonCategory* CRibbonBar::GetCategory(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCategoryCount() ? m_categories[std::size_t(nIndex)].get()
                                                      : nullptr;
}

// An out-of-range index gives an empty name rather than an error.
std::string CRibbonBar::GetCategoryName(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCategoryCount()) {
        return {};
    }
    return m_categories[std::size_t(nIndex)]->GetName();
}

// Exact, case-sensitive match. The first category with that name wins, and -1 means none.
int CRibbonBar::FindCategory(const std::string& strName) const {
    for (int i = 0; i < GetCategoryCount(); ++i) {
        if (m_categories[std::size_t(i)]->GetName() == strName) {
            return i;
        }
    }
    return -1;
}

// False both for an index out of range and for a tab that exists but is hidden.
bool CRibbonBar::IsCategoryVisible(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCategoryCount() && m_pTabs->isTabVisible(nIndex);
}

void CRibbonBar::ShowCategory(int nIndex, bool bShow) {
    // Only a real change: QTabBar forgets that its layout is out of date when it is told
    // again what a tab already is, and would keep the gap of a tab hidden just before.
    if (nIndex >= 0 && nIndex < GetCategoryCount() && m_pTabs->isTabVisible(nIndex) != bShow) {
        m_pTabs->setTabVisible(nIndex, bShow);
    }
}

// A hidden or out-of-range category is refused and the current tab stays as it was. Otherwise a
// changed index reaches OnTabChanged through the connected signal.
bool CRibbonBar::SetActiveCategory(int nIndex) {
    if (!IsCategoryVisible(nIndex)) {
        return false;
    }
    m_pTabs->setCurrentIndex(nIndex);
    return true;
}

// QTabBar gives -1 when it has no current tab.
int CRibbonBar::GetActiveCategory() const {
    return m_pTabs->currentIndex();
}

// Re-shows the page for the current tab, then asks the tabs, the bar and its layout to recompute
// their sizes before repainting.
void CRibbonBar::RecalcLayout() {
    ShowPage(m_pTabs->currentIndex());
    m_pTabs->updateGeometry();
    updateGeometry();
    if (layout() != nullptr) {
        layout()->activate();
    }
    update();
}

// Searches the categories first, optionally skipping hidden ones, then the quick-access row, then
// the tab row. So when a command is both on a page and in the quick-access row, the page's element
// is returned. Identifier 0 never matches.
CRibbonElement* CRibbonBar::FindByID(UINT nID, bool bVisibleOnly) const {
    if (nID == 0) {
        return nullptr;
    }
    for (int i = 0; i < GetCategoryCount(); ++i) {
        if (bVisibleOnly && !IsCategoryVisible(i)) {
            continue;
        }
        if (CRibbonElement* pElement = m_categories[std::size_t(i)]->FindByID(nID)) {
            return pElement;
        }
    }
    for (const auto* pElements : {&m_quickAccess, &m_tabRow}) {
        for (const auto& element : *pElements) {
            // HasItem also matches commands held inside an element, not only the element's own
            // identifier.
            if (element->GetID() == nID || element->HasItem(nID)) {
                return element.get();
            }
        }
    }
    return nullptr;
}

// Returns nullptr both when no element has the identifier and when the element found is not a
// slider.
CRibbonSliderLink* CRibbonBar::FindSlider(UINT nID) {
    CRibbonElement* pElement = FindByID(nID);
    return pElement != nullptr ? pElement->AsSlider() : nullptr;
}

// Returns nullptr both when no element has the identifier and when the element found is not an
// edit.
CRibbonEditLink* CRibbonBar::FindEdit(UINT nID) {
    CRibbonElement* pElement = FindByID(nID);
    return pElement != nullptr ? pElement->AsEdit() : nullptr;
}

void CRibbonBar::RedrawWindow(UINT nFlags) {
    // RDW_UPDATENOW takes precedence: with both flags set the bar repaints at once, and with
    // neither set nothing happens.
    if (nFlags & RDW_UPDATENOW) {
        repaint();
    } else if (nFlags & RDW_INVALIDATE) {
        update();
    }
}

void CRibbonBar::UpdateCommandUI(const CRibbonElement::CCmdUIQuery& query) {
    ForEachElement([&query](CRibbonElement& element) { element.UpdateCmdUI(query); });
}

void CRibbonBar::ShowCommandHelp(const CRibbonElement::CHelpLookup& lookup) {
    ForEachElement([&lookup](CRibbonElement& element) { element.ShowCommandHelp(lookup); });
}

// dynamic_cast picks the edit elements out of all the others.
void CRibbonBar::CommitPendingEdits() {
    ForEachElement([](CRibbonElement& element) {
        if (auto* pEdit = dynamic_cast<CRibbonEdit*>(&element)) {
            pEdit->CommitPendingEdit();
        }
    });
}

QToolButton* CRibbonBar::GetApplicationButton() const {
    return static_cast<CRibbonButton*>(m_pApplicationButton.get())->GetButton();
}

// Visits the categories' elements first, then the application button, the quick-access row and the
// tab row.
void CRibbonBar::ForEachElement(const std::function<void(CRibbonElement&)>& fn) const {
    for (const auto& category : m_categories) {
        category->ForEachElement(fn);
    }
    fn(*m_pApplicationButton);
    for (const auto* pElements : {&m_quickAccess, &m_tabRow}) {
        for (const auto& element : *pElements) {
            fn(*element);
        }
    }
}

void CRibbonBar::ShowPage(int nIndex) {
    // An index outside the pages, such as -1 when no tab is current, hides the whole stack instead
    // of showing a stale page.
    if (nIndex >= 0 && nIndex < m_pPages->count()) {
        m_pPages->setCurrentIndex(nIndex);
        m_pPages->setVisible(true);
    } else {
        m_pPages->setVisible(false);
    }
}

void CRibbonBar::OnTabChanged(int nIndex) {
    // The page is switched before the signal goes out, so listeners already see the new page.
    ShowPage(nIndex);
    emit ActiveCategoryChanged(nIndex);
}
