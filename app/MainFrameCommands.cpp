// SPDX-License-Identifier: MIT
// The main window's commands that belong to no fractal view: the application looks, the
// status bar and output pane toggles, the icon sizes, saving and printing the picture, its
// context menu, the maker's web pages, the update check, the About box, Exit, and the
// keyboard accelerators.
#include <tuple>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QKeySequence>

#include "app/AppLooks.h"
#include "app/ApplicationLink.h"
#include "app/AnimateCommand.h"
#include "app/ExportRun.h"
#include "app/HelpPage.h"
#include "app/MainFrame.h"
#include "app/PictureExport.h"
#include "app/PicturePrinter.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/UpdateCommand.h"
#include "hosting/ViewWindow.h"
#include "platform/ui/BusyWait.h"
#include "platform/ui/MessageBox.h"
#include "resources/CommandPrompts.h"
#include "resources/Menus.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ribbon/RibbonImages.h"
#include "settings/ProgramSettings.h"

namespace {

constexpr const char* kWindowIDProperty = "windowID";

// The first key of accelerator table 128, or of the program's own keys after it, that sends
// nID, as the user reads it; empty when none does.
std::string ShortcutOf(UINT nID) {
    for (const auto& table : {FrameAccelerators(), OwnAccelerators()}) {
        for (const CAcceleratorData& accelerator : table) {
            if (accelerator.nID == nID) {
                return QKeySequence(QString::fromLatin1(accelerator.pszKey))
                    .toString(QKeySequence::NativeText)
                    .toStdString();
            }
        }
    }
    return {};
}

} // namespace

void CMainFrame::MapGlobalCommands() {
    // The chosen look is kept; the stored one, put on at start-up, is only read.
    OnCommandRange(kFirstAppLook, kLastAppLook, [this](UINT nLook) {
        ApplyApplicationLook(nLook);
        WriteApplicationLook(int(nLook));
    });
    for (UINT nLook = kFirstAppLook; nLook <= kLastAppLook; ++nLook) {
        OnUpdateCommandUI(nLook, [this](CCmdUI* pCmdUI) {
            pCmdUI->SetRadio(m_pApp != nullptr && m_nAppLook == pCmdUI->m_nID);
        });
    }

    OnCommand(ID_TOGGLE_STATUS_BAR, [this] { OnStatusBarCommand(-1); });
    OnCommand(ID_VIEW_STATUS_BAR, [this] { OnStatusBarCommand(1); });
    OnCommand(ID_HIDE_STATUS_BAR, [this] { OnStatusBarCommand(0); });
    OnUpdateCommandUI(ID_VIEW_STATUS_BAR,
                      [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(!m_wndStatusBar.isHidden()); });
    OnUpdateCommandUI(ID_HIDE_STATUS_BAR,
                      [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndStatusBar.isHidden()); });

    OnCommand(ID_TOOGLE_OUTPUT_PANE, [this] { OnOutputPaneCommand(-1); });
    OnCommand(ID_VIEW_OUTPUT_PANE, [this] { OnOutputPaneCommand(1); });
    OnCommand(ID_HIDE_OUTPUT_PANE, [this] { OnOutputPaneCommand(0); });
    OnUpdateCommandUI(ID_VIEW_OUTPUT_PANE,
                      [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(!m_wndOutput.isHidden()); });
    OnUpdateCommandUI(ID_HIDE_OUTPUT_PANE,
                      [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndOutput.isHidden()); });

    OnCommand(ID_RESET_WINDOW_LAYOUT, [this] { ResetWindowLayout(); });
    // The visible picture whole again, as its Home key shows it.
    OnCommand(ID_VIEW_FIT, [this] {
        if (m_pActiveViewWindow != nullptr) {
            m_pActiveViewWindow->Fit();
        }
    });
    // A step in or out around the picture's middle, as + and - on the picture.
    for (const auto& [nID, dFactor] :
         {std::pair{UINT(ID_VIEW_ZOOM_IN), CViewWindow::kZoomStep},
          std::pair{UINT(ID_VIEW_ZOOM_OUT), 1.0 / CViewWindow::kZoomStep}}) {
        OnCommand(nID, [this, dFactor] {
            if (CViewWindow* pWindow = m_pActiveViewWindow) {
                pWindow->ZoomBy(dFactor, QRectF(pWindow->viewport()->rect()).center());
            }
        });
    }
    // Kept at once, and given to every window.
    OnCommand(ID_VIEW_DETAIL_FOLLOWS_ZOOM, [this] {
        const bool bFollows = m_pActiveViewWindow != nullptr
                                  ? !m_pActiveViewWindow->DetailFollowsZoom()
                                  : !ReadDetailFollowsZoom();
        WriteDetailFollowsZoom(bFollows);
        for (CViewWindow* pWindow : m_apViewWindows) {
            if (pWindow != nullptr) {
                pWindow->SetDetailFollowsZoom(bFollows);
            }
        }
    });
    OnUpdateCommandUI(ID_VIEW_DETAIL_FOLLOWS_ZOOM, [this](CCmdUI* pCmdUI) {
        pCmdUI->SetCheck(m_pActiveViewWindow != nullptr ? m_pActiveViewWindow->DetailFollowsZoom()
                                                        : ReadDetailFollowsZoom());
    });
    OnCommand(ID_IMG_SMALL, [this] { OnImageListStyle(true); });
    OnCommand(ID_IMG_LARGE, [this] { OnImageListStyle(false); });
    OnCommand(ID_FEEDBACK, [this] { OnWebPage(kFeedbackPage); });
    OnCommand(ID_KORVAT, [this] { OnWebPage(kKorvatPage); });
    OnCommand(ID_KORVAT_SUPPORT, [this] { OnWebPage(kKorvatSupportPage); });
    OnCommand(ID_CHECK, [this] { OnCheckForUpdate(this); });
    OnCommand(ID_ABOUT, [this] { CAboutDlg(this).exec(); });
    // The visible picture: saved as PNG or SVG, printed as vectors.
    OnCommand(ID_FILE_SAVE, [this] { OnSavePicture(*this, GetActiveViewWindow()); });
    // Any size, off the user-interface thread, one export at a time.
    OnCommand(ID_FILE_EXPORT, [this] { OnExportPicture(*this, GetActiveViewWindow()); });
    // An animation of it, made and played beside the window, exported as Export runs.
    OnCommand(ID_FILE_ANIMATE, [this] { OnAnimatePicture(*this, GetActiveViewWindow()); });
    const auto print = [this](EPrintCommand command) {
        return [this, command] { OnPrintPicture(*this, GetActiveViewWindow(), command); };
    };
    OnCommand(ID_FILE_PRINT, print(EPrintCommand::Print));
    OnCommand(ID_FILE_PRINT_DIRECT, print(EPrintCommand::QuickPrint));
    OnCommand(ID_FILE_PRINT_PREVIEW, print(EPrintCommand::Preview));
    OnUpdateCommandUI(ID_FILE_PRINT_PREVIEW,
                      [](CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsInPrintPreview()); });
    // The picture is kept between paints; this draws it anew (a random one differs).
    OnCommand(ID_VIEW_REDRAW, [this] {
        if (m_pActiveViewWindow != nullptr) {
            m_pActiveViewWindow->Redraw();
        }
    });
    // The system close: the window's placement is kept and every view keeps its settings.
    OnCommand(ID_EXIT_APP, [this] { close(); });
    // The program's own help, from the Help button, F1, Shift+F1 and the help index.
    for (const UINT nHelp : {ID_HELP_FINDER, ID_HELP, ID_HELP_INDEX, ID_CONTEXT_HELP}) {
        OnCommand(nHelp, [this] { OnHelp(); });
    }
    OnCommand(ID_EDIT_COPY, [this] { OnEditCopy(); });
}

void CMainFrame::ApplyApplicationLook(UINT nLook) {
    const CWaitCursor wait;
    m_nAppLook = nLook;
    InstallAppLook(nLook);
    // The three oldest looks do not set the smart docking, but they leave it on: the frame
    // docks the smart way from its creation on, whatever the look.
    if (UsesSmartDocking(nLook)) {
        EnableSmartDocking();
    }
    // The ribbon paints the look's background behind its rows.
    m_wndRibbonBar.setAttribute(Qt::WA_StyledBackground, true);
    SetRibbonWindows7Look(&m_wndRibbonBar, nLook == ID_VIEW_APPLOOK_WINDOWS_7);
    m_wndRibbonBar.RecalcLayout();
    // The whole frame with every child, at once.
    for (QWidget* pChild : findChildren<QWidget*>()) {
        pChild->update();
    }
    update();
    repaint();
}

void CMainFrame::EnableSmartDocking() {
    m_bSmartDocking = true;
    setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks | GroupedDragging);
}

void CMainFrame::OnStatusBarCommand(int nShow) {
    const bool bOutputVisible = !m_wndOutput.isHidden();
    const bool bShow = nShow < 0 ? m_wndStatusBar.isHidden() : nShow != 0;
    m_wndStatusBar.setVisible(bShow);
    RedockOutputPane(bOutputVisible);
}

void CMainFrame::OnOutputPaneCommand(int nShow) {
    const bool bShow = nShow < 0 ? m_wndOutput.isHidden() : nShow != 0;
    RedockOutputPane(bShow);
    WriteOutputPaneVisible(bShow);
}

void CMainFrame::RedockOutputPane(bool bVisible) {
    m_wndOutput.setAllowedAreas(Qt::AllDockWidgetAreas);
    Qt::DockWidgetArea area = dockWidgetArea(&m_wndOutput);
    // A pane the stored layout left floating, or outside every side, goes back to the
    // bottom where it was created; one docked on a side stays there.
    if (m_wndOutput.isFloating() || area == Qt::NoDockWidgetArea) {
        m_wndOutput.setFloating(false);
        addDockWidget(area == Qt::NoDockWidgetArea ? Qt::BottomDockWidgetArea : area, &m_wndOutput);
    }
    m_wndOutput.setVisible(bVisible);
    if (bVisible) {
        m_wndOutput.raise();
    }
}

void CMainFrame::OnHelp() {
    const std::optional<std::string> strPage = FindHelpPage();
    if (!strPage) {
        AfxMessageBox("The help page (share/nimbrel/help.html) is not installed with this "
                      "program.\nInstall Nimbrel again, or read README.md in its sources.",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_pApp != nullptr) {
        m_pApp->OpenWebPage(*strPage);
    }
}

void CMainFrame::OnEditCopy() {
    const QWidget* pFocus = QApplication::focusWidget();
    if (pFocus == nullptr) {
        return;
    }
    if (m_pActiveViewWindow != nullptr && m_pActiveViewWindow->isAncestorOf(pFocus)) {
        if (CNimbrelBaseView* pView = GetActiveView()) {
            pView->CopyToClipboard();
        }
    } else if (pFocus == &m_wndOutput.GetList()) {
        m_wndOutput.GetList().OnEditCopy();
    }
}

void CMainFrame::OnWebPage(const char* pszAddress) {
    if (m_pApp != nullptr) {
        m_pApp->OpenWebPage(pszAddress);
    }
}

void CMainFrame::BindAccelerators() {
    for (const auto& table : {FrameAccelerators(), OwnAccelerators()}) {
        for (const CAcceleratorData& accelerator : table) {
            auto* pAction = new QAction(this);
            pAction->setObjectName(QStringLiteral("Accelerator%1").arg(accelerator.nID));
            pAction->setShortcut(QKeySequence(QString::fromLatin1(accelerator.pszKey)));
            pAction->setShortcutContext(Qt::WindowShortcut);
            connect(pAction, &QAction::triggered, this,
                    [this, nID = accelerator.nID] { RouteCommand(nID); });
            addAction(pAction);
        }
    }
    m_wndRibbonBar.ShowCommandHelp([](UINT nID) {
        return CRibbonElement::CCommandHelp{ShortcutOf(nID), CommandDescription(nID)};
    });
}

void CMainFrame::AddPictureMenu(int nPosition) {
    CViewWindow* pWindow = GetViewWindow(nPosition);
    QWidget* pCanvas = pWindow != nullptr ? pWindow->GetCanvas() : nullptr;
    if (pCanvas == nullptr) {
        return;
    }
    auto* pFit = pCanvas->findChild<QAction*>(QStringLiteral("FitAction"));
    const auto add = [pCanvas, pFit](const char* pszText, ERibbonImage image, UINT nCommand) {
        const std::string strKey = ShortcutOf(nCommand);
        auto* pAction =
            new QAction(RibbonIcon(image),
                        QString::fromLatin1(pszText) +
                            (strKey.empty() ? QString() : u'\t' + QString::fromStdString(strKey)),
                        pCanvas);
        pCanvas->insertAction(pFit, pAction);
        return pAction;
    };
    // Copy is the picture's own, as "To Clipboard" is, whatever has the keyboard.
    connect(add("&Copy", ERibbonImage::Clipboard, ID_EDIT_COPY), &QAction::triggered, this,
            [this, nPosition] {
                if (CNimbrelBaseView* pView = GetView(nPosition)) {
                    pView->CopyToClipboard();
                }
            });
    for (const auto& [pszText, image, nID] :
         {std::tuple{"&Save...", ERibbonImage::Save, UINT(ID_FILE_SAVE)},
          std::tuple{"&Export...", ERibbonImage::Export, UINT(ID_FILE_EXPORT)}}) {
        QAction* pAction = add(pszText, image, nID);
        pAction->setData(nID);
        connect(pAction, &QAction::triggered, this, [this, nID] { RouteCommand(nID); });
    }
    auto* pSeparator = new QAction(pCanvas);
    pSeparator->setSeparator(true);
    pCanvas->insertAction(pFit, pSeparator);
    if (pFit != nullptr) {
        pFit->setIcon(RibbonIcon(ERibbonImage::Fit));
    }
}

UINT CMainFrame::GetWindowID(const QWidget* pWindow) const {
    return pWindow != nullptr ? pWindow->property(kWindowIDProperty).toUInt() : 0;
}
