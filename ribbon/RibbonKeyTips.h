// SPDX-License-Identifier: MIT
// The ribbon's key tips: pressing and releasing Alt alone shows a small letter over the
// application button, each visible tab and the tab row's buttons; pressing a letter then
// runs its target (clicks the button, opens the tab), Escape or a click puts them away.
// Opening a tab this way shows the second level: a letter over each of its controls, which
// clicks a button or a check box, opens a menu, puts the keyboard into a slider or an edit
// box, or drops a collapsed panel down; Escape goes back to the first level.
#pragma once

#include <functional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QRect>

#include "platform/ui/RibbonData.h"

class QLabel;
class QWidget;
class CRibbonBar;

class CRibbonKeyTips : public QObject {
    Q_OBJECT

public:
    CRibbonKeyTips(CRibbonBar* pRibbon, const CRibbonLayoutData& layout);
    ~CRibbonKeyTips() override;

    bool IsShown() const { return !m_tips.empty(); }
    // The first level: the application button, the tabs, the tab row's buttons.
    void Show();
    // The second level: the controls of the category nTab, which it makes the active one.
    void ShowTabTips(int nTab);
    void Hide();
    // The letters shown now, in the order of their targets.
    QString ShownKeys() const;
    // The widget each shown letter stands over, in the same order.
    std::vector<QWidget*> ShownTargets() const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct CTip {
        QString key;
        QWidget* pTarget; // the widget the letter stands over
        std::function<void()> run;
        QPointer<QLabel> pLabel;
    };

    // The key of a tab: its own, or the first letter of its name no other tip uses.
    QString TabKey(int nIndex) const;
    // The first character of the candidates that no shown tip uses; empty when all are.
    QString FreeKey(const QString& candidates) const;
    bool Run(const QString& key);
    // Where a letter stands on its target: below the middle (tabs and the tab row), on the
    // left edge's middle (a control in a row of a panel's column), over the bottom edge's
    // middle (a large button).
    enum class EPlace { BelowMiddle, LeftEdge, BottomEdge };
    // A letter on pTarget; rcTarget, in pTarget's coordinates, when it is a part of it.
    void AddTip(const QString& key, QWidget* pTarget, std::function<void()> run,
                EPlace place = EPlace::BelowMiddle, const QRect& rcTarget = {});
    // The second level's tips of one control, and of a collapsed panel.
    void AddControlTip(QWidget* pWidget, const QString& name, const QString& caption);
    void AddCollapsedPanelTip(QWidget* pSlot, const QString& caption);

    QPointer<CRibbonBar> m_pRibbon;
    const CRibbonLayoutData& m_layout;
    std::vector<CTip> m_tips;
    // Whether the tips shown are the second level's.
    bool m_bTabLevel = false;
    bool m_bAltAlone = false;
};
