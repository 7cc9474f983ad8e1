// SPDX-License-Identifier: MIT
#include "ribbon/RibbonAccessibility.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

namespace {

// A ribbon's split button as a screen reader reaches it: "Press" runs the button's command,
// "ShowMenu" opens the menu behind its arrow. (Qt's own interface lists only the menu.)
class CSplitButtonAccessible : public QAccessibleWidget {
public:
    // Reports the ButtonMenu role, so a screen reader announces a button that also carries a menu.
    explicit CSplitButtonAccessible(QToolButton* pButton)
        : QAccessibleWidget(pButton, QAccessible::ButtonMenu) {}

    // The two own actions come first, ahead of whatever the base class offers, so "Press" is
    // action 0 and "ShowMenu" is action 1.
    QStringList actionNames() const override {
        return QStringList{pressAction(), showMenuAction()} + QAccessibleWidget::actionNames();
    }

    // Any action name other than the two added here goes to the base class unchanged.
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            Button()->click();
        } else if (actionName == showMenuAction()) {
            Button()->showMenu();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

    // Only the Name falls back to the button's text, and only when Qt supplies none. Every other
    // text kind is passed through as given.
    QString text(QAccessible::Text t) const override {
        const QString text = QAccessibleWidget::text(t);
        return t == QAccessible::Name && text.isEmpty() ? Button()->text() : text;
    }

private:
    // widget() is the QToolButton the constructor was given; the factory only builds this class
    // for such buttons.
    QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
};

// All four conditions must hold: a QToolButton, with a menu, in MenuButtonPopup mode, with an
// ancestor named "RibbonBar". CRibbonBar sets that object name in its constructor. A plain tool
// button with a drop-down menu elsewhere in the window is not matched.
bool IsRibbonSplitButton(QObject* pObject) {
    auto* pButton = qobject_cast<QToolButton*>(pObject);
    if (pButton == nullptr || pButton->menu() == nullptr ||
        pButton->popupMode() != QToolButton::MenuButtonPopup) {
        return false;
    }
    for (QWidget* p = pButton->parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("RibbonBar")) {
            return true;
        }
    }
    return false;
}

// Returning nullptr leaves the object to the interfaces Qt would otherwise create.
QAccessibleInterface* RibbonAccessibleFactory(const QString& /*className*/, QObject* pObject) {
    return IsRibbonSplitButton(pObject)
               ? new CSplitButtonAccessible(static_cast<QToolButton*>(pObject))
               : nullptr;
}

// findChildren searches all descendants; the first label named "RibbonPanelCaption" gives the
// caption. A panel without one yields an empty string, and the caller then skips it.
QString PanelCaption(const QWidget* pPanel) {
    for (const QLabel* pLabel : pPanel->findChildren<QLabel*>()) {
        if (pLabel->objectName() == QLatin1String("RibbonPanelCaption")) {
            return pLabel->text();
        }
    }
    return {};
}

// Example: "Print\n&Preview" becomes "Print Preview". The line break turns into a space, the
// ampersand goes, and simplified() trims and collapses the whitespace.
QString SpokenText(QString text) {
    text.replace(u'\n', u' ');
    text.remove(u'&');
    return text.simplified();
}

} // namespace

void NameRibbonControls(QWidget* pRibbon) {
    if (pRibbon == nullptr) {
        return;
    }
    // A function-local static runs the lambda once, so repeated calls never install the factory
    // twice.
    static const bool bInstalled = [] {
        QAccessible::installFactory(RibbonAccessibleFactory);
        return true;
    }();
    Q_UNUSED(bInstalled);
    // A split button may have been asked for while it was being made, before it had its
    // menu: what was handed out then is dropped, and the next question finds it whole.
    for (QToolButton* pButton : pRibbon->findChildren<QToolButton*>()) {
        if (IsRibbonSplitButton(pButton)) {
            // Drops the interface Qt cached for this button, so the next query goes through the
            // factory again and gets a CSplitButtonAccessible.
            QAccessible::deleteAccessibleInterface(
                QAccessible::uniqueId(QAccessible::queryAccessibleInterface(pButton)));
        }
    }
    // Every widget named "RibbonPanel" at any depth is visited. Each slider and line edit inside
    // it is named after the panel's caption.
    for (QWidget* pPanel : pRibbon->findChildren<QWidget*>()) {
        if (pPanel->objectName() != QLatin1String("RibbonPanel")) {
            continue;
        }
        const QString caption = PanelCaption(pPanel);
        if (caption.isEmpty()) {
            continue;
        }
        for (QAbstractSlider* pSlider : pPanel->findChildren<QAbstractSlider*>()) {
            pSlider->setAccessibleName(caption);
        }
        for (QLineEdit* pEdit : pPanel->findChildren<QLineEdit*>()) {
            pEdit->setAccessibleName(caption);
        }
    }
    // Runs after the panel loop. Icon-only buttons fall back to their tooltip, and a button with
    // neither text nor tooltip keeps whatever name it had.
    for (QAbstractButton* pButton : pRibbon->findChildren<QAbstractButton*>()) {
        QString name = SpokenText(pButton->text());
        if (name.isEmpty()) {
            name = SpokenText(pButton->toolTip());
        }
        if (!name.isEmpty()) {
            pButton->setAccessibleName(name);
        }
    }
}
