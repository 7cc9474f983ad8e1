// SPDX-License-Identifier: MIT
// The application looks: the Style menu and its radio mark, each look stored, applied at
// start-up and drawn its own way, the Windows 7 ribbon with the Office 2007 styles, and a
// change of look leaving nothing of the one before.
#include <cmath>
#include <vector>

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "app/AppLooks.h"
#include "app/StartedProgram.h"
#include "resources/Menus.h"
#include "resources/Resource.h"
#include "settings/ProgramSettings.h"
#include "support/GuiTestSupport.h"

namespace {

// WCAG's relative luminance of a colour.
double Luminance(QColor colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// The strongest contrast between a button's text and what lies under it: the button drawn
// with its text and without, the pixels that differ compared.
double TextContrast(QToolButton* pButton) {
    const QImage withText = pButton->grab().toImage();
    const QString text = pButton->text();
    pButton->setFixedSize(pButton->size());
    pButton->setText(QString());
    const QImage without = pButton->grab().toImage();
    pButton->setText(text);
    double contrast = 1;
    for (int y = 0; y < withText.height(); ++y) {
        for (int x = 0; x < withText.width(); ++x) {
            if (withText.pixel(x, y) != without.pixel(x, y)) {
                const double l1 = Luminance(withText.pixelColor(x, y));
                const double l2 = Luminance(without.pixelColor(x, y));
                contrast =
                    std::max(contrast, (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05));
            }
        }
    }
    return contrast;
}

// How much of a button's icon stands out from what lies under it, as its window paints it:
// the pixels the icon changes whose contrast with the button drawn without it is 3:1 or more
// (what a graphic needs to be seen, by WCAG's rule for non-text content).
int IconPixelsStandingOut(QToolButton* pButton) {
    QWidget* pWindow = pButton->window();
    const QRect rcButton(pButton->mapTo(pWindow, QPoint()), pButton->size());
    const QImage withIcon = pWindow->grab(rcButton).toImage();
    const QIcon icon = pButton->icon();
    // An icon that draws nothing: a button without one would show its text instead.
    QPixmap nothing(pButton->iconSize() * pButton->devicePixelRatio());
    nothing.fill(Qt::transparent);
    pButton->setIcon(QIcon(nothing));
    const QImage without = pWindow->grab(rcButton).toImage();
    pButton->setIcon(icon);
    int nStandingOut = 0;
    for (int y = 0; y < withIcon.height(); ++y) {
        for (int x = 0; x < withIcon.width(); ++x) {
            const double l1 = Luminance(withIcon.pixelColor(x, y));
            const double l2 = Luminance(without.pixelColor(x, y));
            nStandingOut += (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05) >= 3 ? 1 : 0;
        }
    }
    return nStandingOut;
}

} // namespace

class CAppLooksTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutStoredLookTheDefaultLookCarriesTheStyleMark();
    void eachLookIsStoredMarkedAndLooksItsOwn();
    void storedLookIsAppliedAtStartUp_data();
    void storedLookIsAppliedAtStartUp();
    void windows7RibbonLookGoesWithAnOffice2007Style();
    void lookChangeLeavesNothingOfTheOldLook();
    void undoAndRedoArrowsStandOutInEveryLook_data();
    void undoAndRedoArrowsStandOutInEveryLook();

private:
    CMainFrame* Start() { return m_program.Start(); }
    CMainFrame* Frame() const { return m_program.Frame(); }
    QToolButton* StyleButton() const;
    QImage RibbonShot() const;

    std::unique_ptr<CGuiTestEnvironment> m_pEnvironment;
    CStartedProgram m_program;
};

void CAppLooksTest::init() {
    m_pEnvironment = std::make_unique<CGuiTestEnvironment>();
}

void CAppLooksTest::cleanup() {
    m_program.Stop();
    m_pEnvironment.reset();
}

QToolButton* CAppLooksTest::StyleButton() const {
    for (QToolButton* pButton : Frame()->GetRibbon().findChildren<QToolButton*>()) {
        if (pButton->text() == QStringLiteral("Style")) {
            return pButton;
        }
    }
    return nullptr;
}

QImage CAppLooksTest::RibbonShot() const {
    return Frame()->GetRibbon().grab().toImage();
}

void CAppLooksTest::withoutStoredLookTheDefaultLookCarriesTheStyleMark() {
    QVERIFY(Start() != nullptr);
    QCOMPARE(Frame()->GetApplicationLook(), UINT(ID_VIEW_APPLOOK_VS_2008));
    QCOMPARE(GetInstalledAppLook(), UINT(ID_VIEW_APPLOOK_VS_2008));
    QToolButton* pStyle = StyleButton();
    QVERIFY(pStyle != nullptr && pStyle->menu() != nullptr);
    // The look it starts in is offered too, first, so that a user can come back to it.
    QCOMPARE(pStyle->menu()->actions().size(), 6);
    for (const QAction* pAction : pStyle->menu()->actions()) {
        QVERIFY2(pAction->isChecked() == (pAction->text() == QStringLiteral("Visual Studio 200&8")),
                 qPrintable(pAction->text()));
        // Drawn as radio items.
        QVERIFY(pAction->actionGroup() != nullptr && pAction->actionGroup()->isExclusive());
    }
    QVERIFY(Frame()->IsSmartDocking());
}

void CAppLooksTest::eachLookIsStoredMarkedAndLooksItsOwn() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    std::vector<std::pair<UINT, QImage>> shots;
    for (UINT nLook = kFirstAppLook; nLook <= kLastAppLook; ++nLook) {
        Frame()->RouteCommand(nLook);
        QCOMPARE(ReadApplicationLook(), int(nLook));
        QCOMPARE(Frame()->GetApplicationLook(), nLook);
        // The oldest looks leave the smart docking on.
        QVERIFY(Frame()->IsSmartDocking());
        QString lookText =
            nLook == ID_VIEW_APPLOOK_WINDOWS_7 ? QStringLiteral("Win&dows 7") : QString();
        for (const CMenuItemData& item : ApplicationLookMenu()) {
            if (item.nID == nLook) {
                lookText = QString::fromLatin1(item.pszText);
            }
        }
        for (const QAction* pAction : StyleButton()->menu()->actions()) {
            QVERIFY2(pAction->isChecked() == (pAction->text() == lookText),
                     qPrintable(pAction->text()));
        }
        if (nLook >= 211 && nLook <= 214) {
            continue; // an Office 2007 colour style left as it is
        }
        const QImage shot = RibbonShot();
        for (const auto& [nOther, other] : shots) {
            QVERIFY2(shot != other,
                     qPrintable(QStringLiteral("%1 looks like %2").arg(nLook).arg(nOther)));
        }
        shots.emplace_back(nLook, shot);
    }
    // The palette changes with the look too.
    Frame()->RouteCommand(ID_VIEW_APPLOOK_WIN_2000);
    const QColor classic = QApplication::palette().color(QPalette::Window);
    Frame()->RouteCommand(ID_VIEW_APPLOOK_OFF_2007_BLUE);
    QVERIFY(QApplication::palette().color(QPalette::Window) != classic);
}

void CAppLooksTest::undoAndRedoArrowsStandOutInEveryLook_data() {
    QTest::addColumn<uint>("nLook");
    for (UINT nLook : {ID_VIEW_APPLOOK_VS_2008, ID_VIEW_APPLOOK_OFF_2007_BLUE,
                       ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_SILVER,
                       ID_VIEW_APPLOOK_OFF_2007_AQUA, ID_VIEW_APPLOOK_WINDOWS_7}) {
        QTest::addRow("%u", nLook) << uint(nLook);
    }
}

// Enabled, the quick-access bar's Undo and Redo arrows stand out from the bar in every look,
// the black one included: a tenth of the icon's square at least.
void CAppLooksTest::undoAndRedoArrowsStandOutInEveryLook() {
    QFETCH(uint, nLook);
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    Frame()->RouteCommand(nLook);
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_HEXAGON);
    Frame()->RouteCommand(ID_VON_KOCH_FRAME_SQUARE);
    Frame()->RouteCommand(ID_EDIT_UNDO);
    for (UINT nID : {ID_EDIT_UNDO, ID_EDIT_REDO}) {
        auto* pButton = qobject_cast<QToolButton*>(Frame()->GetRibbon().FindByID(nID)->GetWidget());
        QVERIFY(pButton != nullptr && pButton->isEnabled());
        const int nPixels = IconPixelsStandingOut(pButton);
        const QSize icon = pButton->iconSize();
        QVERIFY2(nPixels >= icon.width() * icon.height() / 10,
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(nID).arg(nPixels)));
    }
}

void CAppLooksTest::storedLookIsAppliedAtStartUp_data() {
    QTest::addColumn<int>("look");
    for (int nLook = 205; nLook <= 219; nLook += 7) {
        QTest::addRow("%d", nLook) << nLook;
    }
    QTest::addRow("out of range") << 4711;
}

void CAppLooksTest::storedLookIsAppliedAtStartUp() {
    QFETCH(int, look);
    WriteApplicationLook(look);
    QVERIFY(Start() != nullptr);
    const UINT nExpected = IsAppLook(UINT(look)) ? UINT(look) : UINT(ID_VIEW_APPLOOK_VS_2008);
    QCOMPARE(GetInstalledAppLook(), nExpected);
    QCOMPARE(HasRibbonWindows7Look(&Frame()->GetRibbon()), look == ID_VIEW_APPLOOK_WINDOWS_7);
}

void CAppLooksTest::windows7RibbonLookGoesWithAnOffice2007Style() {
    QVERIFY(Start() != nullptr);
    QVERIFY(!HasRibbonWindows7Look(&Frame()->GetRibbon()));
    Frame()->RouteCommand(ID_VIEW_APPLOOK_WINDOWS_7);
    QVERIFY(HasRibbonWindows7Look(&Frame()->GetRibbon()));
    for (const UINT nLook : {ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_AQUA}) {
        Frame()->RouteCommand(nLook);
        QVERIFY(!HasRibbonWindows7Look(&Frame()->GetRibbon()));
        Frame()->RouteCommand(ID_VIEW_APPLOOK_WINDOWS_7);
    }
}

// The status bar's link takes the new look's link colour at once, and the tab row's buttons
// stay readable under the mouse in every look.
void CAppLooksTest::lookChangeLeavesNothingOfTheOldLook() {
    QVERIFY(Start() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    QLabel* pLink = Frame()->GetStatusBar().FindElement(ID_STATUS_LINK);
    QVERIFY(pLink != nullptr);
    const auto linkColours = [pLink] {
        QSet<QRgb> colours;
        const QImage image = pLink->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return colours;
    };
    for (const UINT nLook : {ID_VIEW_APPLOOK_OFF_2007_BLACK, ID_VIEW_APPLOOK_OFF_2007_BLUE,
                             ID_VIEW_APPLOOK_WIN_2000, ID_VIEW_APPLOOK_VS_2008}) {
        const QRgb oldLink = QApplication::palette().color(QPalette::Link).rgb() & 0xFFFFFF;
        Frame()->RouteCommand(nLook);
        const QRgb newLink = QApplication::palette().color(QPalette::Link).rgb() & 0xFFFFFF;
        QVERIFY(newLink != oldLink);
        const QSet<QRgb> colours = linkColours();
        QVERIFY2(colours.contains(newLink), qPrintable(QString::number(nLook)));
        QVERIFY2(!colours.contains(oldLink), qPrintable(QString::number(nLook)));

        // The buttons of the tab row that show a text: "Style" and "Help".
        QWidget* pTabRow = Frame()->GetRibbon().GetApplicationButton()->parentWidget();
        for (QToolButton* pButton :
             pTabRow->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            if (pButton->toolButtonStyle() == Qt::ToolButtonIconOnly) {
                continue;
            }
            pButton->setAttribute(Qt::WA_UnderMouse, true);
            const double contrast = TextContrast(pButton);
            pButton->setAttribute(Qt::WA_UnderMouse, false);
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("%1: %2").arg(nLook).arg(contrast)));
        }
    }
}

QTEST_MAIN(CAppLooksTest)
#include "AppLooksTest.moc"
