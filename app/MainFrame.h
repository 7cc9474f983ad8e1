// SPDX-License-Identifier: MIT
// The program's only top-level window: the ribbon, the status bar, the selection and
// output panes, and the ten fractal views, of which exactly one is visible. It switches
// between the views, shows the matching ribbon tab, logs each switch, and routes every
// command to the visible view, then to itself, then to the application.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

#include "app/GrammarPane.h"
#include "app/OutputWnd.h"
#include "app/SelectionView.h"
#include "explore/RecordHistory.h"
#include "fractals/FractalCatalog.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameLink.h"
#include "ribbon/RibbonBar.h"
#include "ribbon/RibbonStatusBar.h"
#include "widgets/DockablePane.h"

class QGridLayout;
class CApplicationLink;
class CGalleryWnd;
class CRibbonKeyTips;
class CFrameStateKeeper;
class CViewWindow;

class CMainFrame : public QMainWindow,
                   public CMainFrameLink,
                   public CCmdTarget,
                   public CSelectionTarget {
    Q_OBJECT

public:
    // Makes the view of a position; null when it cannot be made.
    using CViewFactory = std::function<std::unique_ptr<CNimbrelBaseView>(int nPosition)>;

    // pApp is the last command target of the route and opens the web pages; it may be null.
    explicit CMainFrame(CApplicationLink* pApp = nullptr);
    ~CMainFrame() override;

    // The window's creation: ribbon, status bar, panes, saved placement and docking layout.
    // False when a pane could not be made; the program then ends.
    bool Create();
    // The ten views, hidden, in position order, each with its initial update; then the
    // start-up line. A view the factory cannot make is reported and left out.
    void CreateViews(const CViewFactory& factory = CreateFractalView);
    // Hides the active view and shows pNewView in its place; FALSE when either is missing.
    BOOL SwitchView(CViewWindow* pNewView);
    // Switches to the view of a position (0 to 9) and logs its switch line.
    BOOL SwitchToFractal(int nPosition) override;
    // Shows only the fractal tab of this name, and makes it active; other names hide all ten.
    void ActivateCategory(const std::string& strName) override;
    // The one entry point of the output log.
    void AddMessage(const std::string& strMessage) override;
    // A message shown in the status bar for a while, where it is seen while the output pane
    // is hidden; text of several lines on one line.
    void ShowStatusMessage(const std::string& strMessage);

    CRibbonBarLink* GetRibbonBar() override { return &m_wndRibbonBar; }
    CRibbonBar& GetRibbon() { return m_wndRibbonBar; }
    CRibbonStatusBar& GetStatusBar() { return m_wndStatusBar; }
    // The status bar's text of the visible view's zoom factor.
    QString GetZoomText() const;
    COutputWnd& GetOutputWnd() { return m_wndOutput; }
    CSelectionView& GetSelectionPane() { return m_wndSelectionView; }
    CGrammarPane& GetGrammarPane() { return m_wndGrammar; }
    // Opens a ".l" file in the Grammar pane, shown, its entries to choose from; the first
    // without an error becomes the own curve's grammar, one step of the history. False, with
    // the message, when it cannot be read.
    bool OpenGrammarFile(const QString& strPath);
    // Null outside 0 to 9 or when that view could not be made.
    CViewWindow* GetViewWindow(int nPosition) const;
    CNimbrelBaseView* GetView(int nPosition) const;
    // The visible fractal view; null until the first switch.
    CViewWindow* GetActiveViewWindow() const { return m_pActiveViewWindow; }
    CNimbrelBaseView* GetActiveView() const;
    // The position of the visible fractal view; -1 until the first switch.
    int GetActivePosition() const;

    // A command from the ribbon, the status bar or the keyboard: the visible view, then the
    // frame, then the application; then the ribbon's command state is asked anew. A change
    // it makes to the visible view's record becomes a step of the history.
    void RouteCommand(UINT nID);
    // The update handlers along the same route; they learn whether any target runs the
    // command.
    bool RouteCmdUI(CCmdUI* pCmdUI);
    // Whether the visible view, the frame or the application runs nID.
    bool RouteHasHandler(UINT nID) const;
    void UpdateRibbonCmdUI();
    // "Reset Window Layout": both panes docked and shown where a fresh run puts them.
    void ResetWindowLayout();
    // FALSE refuses the close: the selection pane never closes.
    BOOL OnCloseDockingPane(CDockablePane* pPane);
    // The framework profile's copy of the window placement and the docking layout.
    void SaveFrameState();

    // Installs a look (205 to 219) on the whole window; the look command also stores it.
    void ApplyApplicationLook(UINT nLook);
    // The current application look (a command identifier 205 to 219): the stored one from
    // the frame's construction, then the last one applied, which is stored in turn.
    UINT GetApplicationLook() const { return m_nAppLook; }
    // Whether the panes dock the smart way: from the window's creation on, in every look.
    bool IsSmartDocking() const { return m_bSmartDocking; }
    // The window identifier a view window carries now: the visible one carries the main
    // pane's (AFX_IDW_PANE_FIRST), a hidden one what it was last given; 0 for no window.
    UINT GetWindowID(const QWidget* pWindow) const;
    // The ribbon's key tips, shown by Alt.
    CRibbonKeyTips* GetKeyTips() const { return m_pKeyTips; }

    // The changes made to the curves' records during the run, for Undo and Redo.
    const CRecordHistory& GetHistory() const { return m_history; }
    // Puts the picture's record into its curve as one step of the history named strName,
    // switching to that curve first; nothing when the record is the one it has. The values its
    // curve's sliders show are held to their ranges first, each change said in the output pane.
    // A gesture (CRecordHistory::Add) lets the changes of one burst of typing grow one step.
    void ApplyPicture(const CPictureDescription& picture, const std::string& strName,
                      std::uint64_t nGesture = CRecordHistory::kNoGesture);

    // The gallery of presets; null until it was first opened.
    CGalleryWnd* GetGallery() const;

signals:
    // A command entered the route (ribbon, status bar, keyboard), handled or not.
    void CommandRouted(UINT nID);
    // Another fractal view is the visible one.
    void ActiveViewChanged(int nPosition);

protected:
    bool event(QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    // Floating panes come up over the window, never behind it.
    void showEvent(QShowEvent* pEvent) override;
    // The main window's first exposure shows the floating panes that waited for it.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // The panes have no caption menu.
    QMenu* createPopupMenu() override { return nullptr; }
    // A file dropped on the window is opened for its recipe.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void CreateClientArea();
    bool CreateStatusBarPanes();
    bool CreatePanes();
    bool CreateSelectionPane();
    void SetPaneIcons();
    void LoadFrameState();
    // Each pane, the side a fresh run docks it on, and whether a fresh run shows it.
    struct CPaneHome {
        CDockablePane* pPane;
        Qt::DockWidgetArea area;
        bool bShown = true;
    };
    std::array<CPaneHome, 3> PaneHomes();
    // The panes' widths and heights of a fresh run.
    void SizePanesAsAtFirstStart();
    // A floating pane outside every screen goes back to where a fresh run docks it.
    void DockPanesOffTheScreens();
    // A floating pane shown before the main window has a window of its own would come up
    // without an owner, and a window manager would then stack the main window over it: the
    // stored layout's floating panes wait, hidden, and come up as the main window's
    // transients once it is shown.
    void HoldFloatingPanes();
    void ShowHeldPanes();
    void DestroyViews();
    void OnStatusLink();
    // The visible picture's zoom and the level it draws in the status bar, shown and spoken.
    void ShowZoom();
    // "Small Icons" and "Large Icons": store the choice, refill the selection pane.
    void OnImageListStyle(bool bSmall);
    // The commands that belong to no fractal view: looks, bars and panes, web pages.
    void MapGlobalCommands();
    void EnableSmartDocking();
    // nShow: 1 shows, 0 hides, -1 toggles.
    void OnStatusBarCommand(int nShow);
    void OnOutputPaneCommand(int nShow);
    // Docks the output pane anew, on its side or at the bottom, and gives it this visibility.
    void RedockOutputPane(bool bVisible);
    void OnWebPage(const char* pszAddress);
    // The help page in the desktop's browser, or a word that it is not installed.
    void OnHelp();
    // Ctrl+C: the picture when it has the keyboard, as "To Clipboard" copies it; the output
    // pane's selected lines when the log has it.
    void OnEditCopy();
    // The accelerators of table 128, sending their identifiers through the command route;
    // the ribbon's tooltips show them with what each command does.
    void BindAccelerators();
    // Each window carries the recipe of the picture it draws.
    void NotePictureRecipe(int nPosition);
    // The picture's context menu: Copy, Save and Export before the window's own Fit, each
    // with its key beside it.
    void AddPictureMenu(int nPosition);
    // New, Open and Paste: the visible curve back to its defaults, a recipe from a file or
    // the clipboard; each one step of the history.
    void MapRecipeCommands();
    void OnNewRecord();
    // Opens the gallery on the visible curve's presets.
    void ShowGallery();
    // Undo and Redo, and the change a routed command made as a step of the history.
    void MapHistoryCommands();
    void CountSliderDrags();
    void AddStepOfCommand(UINT nID, const CPictureDescription& before);
    // The drag a command of a slider held down belongs to, else no gesture.
    std::uint64_t GestureOf(UINT nID) const;
    void OnUndo();
    void OnRedo();
    // The Grammar pane and the own curve (MainFrameGrammar.cpp): its toggle command, the
    // pane's edits as steps of the history, and the pane and the status bar following the
    // own curve's record.
    void MapGrammarCommands();
    void ConnectGrammarPane();
    void OnGrammarEdited(const QString& strGrammar);
    void SyncGrammarPane();
    // The own curve's view; null when it could not be made.
    CNimbrelBaseView* OwnCurveView() const;
    // Shows the curve, puts the record in and shows it on the ribbon.
    void PutRecord(const CPictureDescription& picture);
    void ShowCurve(int nPosition);

    CApplicationLink* m_pApp;
    UINT m_nAppLook;
    CRibbonBar m_wndRibbonBar;
    CRibbonStatusBar m_wndStatusBar;
    CSelectionView m_wndSelectionView;
    COutputWnd m_wndOutput;
    CGrammarPane m_wndGrammar;

    // The windows of the ten views by position, and the views they own; null where a view
    // could not be made.
    std::array<CViewWindow*, kFractalCount> m_apViewWindows{};
    std::array<CNimbrelBaseView*, kFractalCount> m_apViews{};
    QGridLayout* m_pClientLayout = nullptr;
    // The blank view the client area shows until the first switch.
    QWidget* m_pDefaultView = nullptr;
    QWidget* m_pActiveView = nullptr;
    CViewWindow* m_pActiveViewWindow = nullptr;
    bool m_bSmartDocking = false;
    CRibbonKeyTips* m_pKeyTips = nullptr;
    QLabel* m_pZoomPane = nullptr;
    // Says "Approximate" while the own curve shows a grammar of free angles or scaling.
    QLabel* m_pApproximatePane = nullptr;
    // The Grammar pane's edits: the burst of typing they belong to, and when the last came.
    std::uint64_t m_nGrammarBursts = 0;
    QElapsedTimer m_sinceGrammarEdit;
    std::vector<CDockablePane*> m_heldPanes;
    CRecordHistory m_history;
    QPointer<CGalleryWnd> m_pGallery;
    // Counts the presses of the ribbon's sliders: each drag is a gesture of its own.
    std::uint64_t m_nSliderPresses = 0;
    // Set while a command is routed when its handler made its own step of the history.
    bool m_bStepMade = false;
    int m_nRouteDepth = 0;
    CFrameStateKeeper* m_pFrameState = nullptr;
};
