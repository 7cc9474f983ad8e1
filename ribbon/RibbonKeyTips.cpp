// SPDX-License-Identifier: MIT
#include "ribbon/RibbonKeyTips.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

#include "qtplatform/Text.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonPanelSlot.h"

namespace {

// Letters a control's tip may take when its own words are all taken, then digits.
const QString kSpareKeys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");

// The initials of the words of a text, then its other letters and digits, upper case.
QString KeyCandidates(const QString& text) {
    QString initials;
    QString others;
    bool bWordStart = true;
    // A word starts after any character that is not a letter or digit. "Page Setup" gives initials
    // "PS" and others "AGEETUP", so "PSAGEETUP"; repeats stay in, and FreeKey skips the used ones.
    for (const QChar c : text) {
        if (!c.isLetterOrNumber()) {
            bWordStart = true;
            continue;
        }
        (bWordStart ? initials : others) += c.toUpper();
        bWordStart = false;
    }
    return initials + others;
}

// What a key does to a control: a button is clicked (a menu button opens its menu), a
// slider or an edit box takes the keyboard.
std::function<void()> ControlAction(QWidget* pWidget) {
    // Tested before QAbstractButton because a QToolButton is one too. Only an instant-popup menu
    // is opened directly; any other tool button is clicked.
    if (auto* pToolButton = qobject_cast<QToolButton*>(pWidget)) {
        return [pToolButton] {
            if (pToolButton->menu() != nullptr &&
                pToolButton->popupMode() == QToolButton::InstantPopup) {
                pToolButton->showMenu();
            } else {
                pToolButton->click();
            }
        };
    }
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        return [pButton] { pButton->click(); };
    }
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
        // The text is selected so that typing replaces it.
        return [pEdit] {
            pEdit->setFocus(Qt::ShortcutFocusReason);
            pEdit->selectAll();
        };
    }
    // Anything else, a slider for instance, only takes the keyboard focus.
    return [pWidget] { pWidget->setFocus(Qt::ShortcutFocusReason); };
}

// The widget of a ribbon element that a key acts on: the element's own, or the edit box
// beside its label.
QWidget* ActingWidget(QWidget* pElement) {
    if (qobject_cast<QAbstractButton*>(pElement) != nullptr ||
        qobject_cast<QAbstractSlider*>(pElement) != nullptr) {
        return pElement;
    }
    // Null when the element has no line edit among its children; ShowTabTips gives such an element
    // no tip.
    return pElement->findChild<QLineEdit*>();
}

} // namespace

CRibbonKeyTips::CRibbonKeyTips(CRibbonBar* pRibbon, const CRibbonLayoutData& layout)
    : QObject(pRibbon)
    , m_pRibbon(pRibbon)
    , m_layout(layout) {
    // Installed on the whole application, so the filter sees the key and mouse events of every
    // widget; eventFilter drops those of other windows.
    qApp->installEventFilter(this);
}

CRibbonKeyTips::~CRibbonKeyTips() {
    // Hide also deletes any labels still shown.
    qApp->removeEventFilter(this);
    Hide();
}

QString CRibbonKeyTips::TabKey(int nIndex) const {
    // nIndex must be below categories.size(); Show's loop keeps it there. With tabs "Home" then
    // "Help", Home takes "H", and Help's candidates "HELP" skip the used "H" and give "E". When
    // every candidate is taken, the name's first letter is used even if another tip already has
    // it.
    const CRibbonCategoryData& category = m_layout.categories[std::size_t(nIndex)];
    if (category.pszKeyTip != nullptr && *category.pszKeyTip != '\0') {
        return FromAnsi(category.pszKeyTip).toUpper();
    }
    const QString key = FreeKey(KeyCandidates(FromAnsi(category.pszName)));
    return key.isEmpty() ? FromAnsi(category.pszName).left(1).toUpper() : key;
}

QString CRibbonKeyTips::FreeKey(const QString& candidates) const {
    for (const QChar c : candidates) {
        bool bUsed = false;
        for (const CTip& tip : m_tips) {
            // A tip whose key has more than one character never equals a single candidate, so it
            // never blocks one.
            bUsed |= tip.key == c;
        }
        if (!bUsed) {
            return c;
        }
    }
    return {};
}

void CRibbonKeyTips::AddTip(const QString& key, QWidget* pTarget, std::function<void()> run,
                            EPlace place, const QRect& rcTarget) {
    QWidget* pWindow = m_pRibbon->window();
    // The label is a child of the top-level window rather than the target, so it can stand over
    // the target's edges; its position is mapped into window coordinates below.
    auto* pLabel = new QLabel(key, pWindow);
    pLabel->setObjectName(QStringLiteral("RibbonKeyTip"));
    pLabel->setAlignment(Qt::AlignCenter);
    pLabel->setFrameShape(QFrame::Box);
    pLabel->setAutoFillBackground(true);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    pLabel->setPalette(palette);
    pLabel->adjustSize();
    // A default QRect is null, so the whole target is used.
    const QRect rc = rcTarget.isNull() ? pTarget->rect() : rcTarget;
    const QSize tip = pLabel->size();
    QPoint ptTip;
    switch (place) {
    case EPlace::BelowMiddle:
        // For a tab rectangle of 80×24 at (0,0) and a 16×18 label: the centre (39,11) plus (-8,6)
        // puts the label's corner at (31,17), hanging below the tab.
        ptTip = rc.center() + QPoint(-tip.width() / 2, rc.height() / 4);
        break;
    case EPlace::LeftEdge:
        // The label's middle sits on the target's left edge, half of it outside.
        ptTip = QPoint(rc.left() - tip.width() / 2, rc.center().y() - tip.height() / 2);
        break;
    case EPlace::BottomEdge:
        // The label's middle sits on the target's bottom edge.
        ptTip = QPoint(rc.center().x() - tip.width() / 2, rc.bottom() - tip.height() / 2);
        break;
    }
    pLabel->move(pTarget->mapTo(pWindow, ptTip));
    pLabel->show();
    pLabel->raise();
    // Through the QPointer, Hide finds null for a label already destroyed with its window, and
    // deleting null does nothing.
    m_tips.push_back({key, pTarget, std::move(run), pLabel});
}

void CRibbonKeyTips::Show() {
    // Clearing first also resets m_bTabLevel, so Escape after this leaves the tips altogether.
    Hide();
    if (m_pRibbon == nullptr || !m_pRibbon->isVisible()) {
        return;
    }
    QToolButton* pAppButton = m_pRibbon->GetApplicationButton();
    // Added first, so the tabs' FreeKey skips its letter; its key comes from the layout unchecked.
    AddTip(FromAnsi(m_layout.applicationButton.pszKeyTip), pAppButton, ControlAction(pAppButton));
    QTabBar* pTabs = m_pRibbon->GetTabBar();
    // Bounded by both the bar's tabs and the layout's categories; a hidden tab gets no tip and
    // claims no letter.
    for (int i = 0; i < pTabs->count() && std::size_t(i) < m_layout.categories.size(); ++i) {
        if (pTabs->isTabVisible(i)) {
            AddTip(
                TabKey(i), pTabs, [this, i] { ShowTabTips(i); }, EPlace::BelowMiddle,
                pTabs->tabRect(i));
        }
    }
    // The tab row's buttons stand after the application button, in layout order.
    std::size_t nElement = 0;
    // Direct tool-button children of the application button's parent are paired with tabRow
    // entries by order; buttons beyond the entries get nothing, and an entry without a key still
    // uses up its button.
    for (QToolButton* pButton :
         pAppButton->parentWidget()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        if (pButton == pAppButton || nElement >= m_layout.tabRow.size()) {
            continue;
        }
        const char* pszKey = m_layout.tabRow[nElement++].pszKeyTip;
        if (pszKey != nullptr && *pszKey != '\0') {
            AddTip(FromAnsi(pszKey), pButton, ControlAction(pButton));
        }
    }
}

void CRibbonKeyTips::ShowTabTips(int nTab) {
    Hide();
    const CRibbonCategory* pCategory =
        m_pRibbon != nullptr ? m_pRibbon->GetCategory(nTab) : nullptr;
    // When the category cannot be made active, nothing is shown and the level stays the first.
    if (pCategory == nullptr || !m_pRibbon->SetActiveCategory(nTab)) {
        return;
    }
    m_bTabLevel = true;
    // The controls that show a text of their own choose first, in ribbon order; sliders,
    // edit boxes and collapsed panels then take what their panel's caption leaves.
    for (const bool bOwnText : {true, false}) {
        for (std::size_t i = 0; i < pCategory->GetPanels().size(); ++i) {
            const CRibbonPanel& panel = *pCategory->GetPanels()[i];
            const QString caption = FromAnsi(panel.GetName());
            CRibbonPanelSlot* pSlot = pCategory->GetSlots()[i];
            // A collapsed panel's controls get no tips, only its drop-down button, and that in the
            // second pass.
            if (pSlot->IsCollapsed()) {
                if (!bOwnText) {
                    AddCollapsedPanelTip(pSlot->GetCollapsedButton(), caption);
                }
                continue;
            }
            for (const auto& element : panel.GetElements()) {
                QWidget* pWidget = ActingWidget(element->GetWidget());
                const QString name = FromAnsi(element->GetText());
                // An element counts as having its own text when that text has at least one letter
                // or digit.
                if (pWidget != nullptr && !KeyCandidates(name).isEmpty() == bOwnText) {
                    AddControlTip(pWidget, name, caption);
                }
            }
        }
    }
}

void CRibbonKeyTips::AddControlTip(QWidget* pWidget, const QString& name, const QString& caption) {
    // Own letters first, then the caption's, then the spares. A nameless slider in panel "Zoom"
    // tries Z, O, O, M, then A to 9. It gets no tip only when all of them are taken.
    const QString key = FreeKey(KeyCandidates(name) + KeyCandidates(caption) + kSpareKeys);
    if (key.isEmpty()) {
        return;
    }
    // A large button (its text under its picture) takes the panel's height; the smaller
    // controls stand three high.
    const auto* pToolButton = qobject_cast<QToolButton*>(pWidget);
    const bool bLarge =
        pToolButton != nullptr && pToolButton->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    AddTip(key, pWidget, ControlAction(pWidget), bLarge ? EPlace::BottomEdge : EPlace::LeftEdge);
}

void CRibbonKeyTips::AddCollapsedPanelTip(QWidget* pButton, const QString& caption) {
    const QString key = FreeKey(KeyCandidates(caption) + kSpareKeys);
    // The collapsed button is a child of its slot; without one there is no tip.
    auto* pSlot = qobject_cast<CRibbonPanelSlot*>(pButton->parentWidget());
    if (key.isEmpty() || pSlot == nullptr) {
        return;
    }
    // The panel drops down with the keyboard in its first control.
    AddTip(key, pButton, [pSlot] {
        pSlot->ShowPopup();
        // The first visible child, in findChildren order, that accepts Tab focus takes the
        // keyboard.
        for (QWidget* pChild : pSlot->GetPopup()->findChildren<QWidget*>()) {
            if (pChild->isVisible() && (pChild->focusPolicy() & Qt::TabFocus) != 0) {
                pChild->setFocus(Qt::ShortcutFocusReason);
                break;
            }
        }
    });
}

void CRibbonKeyTips::Hide() {
    for (CTip& tip : m_tips) {
        delete tip.pLabel;
    }
    m_tips.clear();
    // Back to the first level, so the next Show or Escape starts there.
    m_bTabLevel = false;
}

QString CRibbonKeyTips::ShownKeys() const {
    QString keys;
    for (const CTip& tip : m_tips) {
        keys += tip.key;
    }
    return keys;
}

std::vector<QWidget*> CRibbonKeyTips::ShownTargets() const {
    std::vector<QWidget*> targets;
    for (const CTip& tip : m_tips) {
        targets.push_back(tip.pTarget);
    }
    return targets;
}

bool CRibbonKeyTips::Run(const QString& key) {
    for (const CTip& tip : m_tips) {
        // Matched case-insensitively on the whole key, so a typed "e" runs a tip shown as "E".
        if (tip.key.compare(key, Qt::CaseInsensitive) == 0) {
            // The tips go first: running one may show the next level's.
            const std::function<void()> run = tip.run;
            Hide();
            run();
            return true;
        }
    }
    return false;
}

bool CRibbonKeyTips::eventFilter(QObject* pWatched, QEvent* pEvent) {
    // The ribbon is a QPointer and may be gone; non-widgets and other windows pass untouched.
    if (m_pRibbon == nullptr || !pWatched->isWidgetType()) {
        return false;
    }
    const QWidget* pWidget = static_cast<QWidget*>(pWatched);
    if (pWidget->window() != m_pRibbon->window()) {
        return false;
    }
    switch (pEvent->type()) {
    case QEvent::ShortcutOverride:
        // A chord with Alt that an accelerator takes never arrives as a key press.
        if (static_cast<QKeyEvent*>(pEvent)->key() != Qt::Key_Alt) {
            m_bAltAlone = false;
        }
        // While the tips are shown, their letters are theirs, not the accelerators'.
        if (IsShown()) {
            // An accepted ShortcutOverride makes Qt deliver the key as a KeyPress instead of
            // firing a shortcut, and the KeyPress branch then handles it.
            pEvent->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Alt) {
            // The first press arms the flag; a repeat only keeps it as it is, so a repeat cannot
            // re-arm Alt after another key has cleared it.
            m_bAltAlone = !pKey->isAutoRepeat() || m_bAltAlone;
            return false;
        }
        m_bAltAlone = false;
        if (!IsShown()) {
            return false;
        }
        if (pKey->key() == Qt::Key_Escape) {
            // From a tab's controls back to the tabs; from the tabs, away.
            if (m_bTabLevel) {
                Show();
            } else {
                Hide();
            }
            return true;
        }
        if (!pKey->text().isEmpty() && Run(pKey->text())) {
            return true;
        }
        // A key that matches no tip puts the tips away and is swallowed, so it never reaches the
        // focused widget.
        Hide();
        return true;
    }
    case QEvent::KeyRelease: {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        // Only a release of an Alt pressed with no other key toggles the tips; the release is
        // consumed.
        if (pKey->key() == Qt::Key_Alt && m_bAltAlone && !pKey->isAutoRepeat()) {
            m_bAltAlone = false;
            if (IsShown()) {
                Hide();
            } else {
                Show();
            }
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::WindowDeactivate:
        m_bAltAlone = false;
        Hide();
        // The click or deactivation still reaches its widget.
        return false;
    default:
        return false;
    }
}
