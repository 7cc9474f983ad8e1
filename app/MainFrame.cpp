// SPDX-License-Identifier: MIT
#include "app/MainFrame.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "app/ApplicationLink.h"
#include "app/FrameStateKeeper.h"
#include "app/RibbonLayout.h"
#include "app/ZoomStatus.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "platform/ui/MessageBox.h"
#include "qtplatform/Text.h"
#include "resources/Resource.h"
#include "resources/StringTable.h"
#include "ribbon/RibbonAccessibility.h"
#include "ribbon/RibbonKeyTips.h"
#include "settings/ProgramSettings.h"
#include "settings/SettingsSaveScope.h"

namespace {

// The first window size, when nothing is stored, within the screen's free area.
constexpr QSize kDefaultSize(1100, 760);
// The output pane's height of a fresh run where the window has room for it.
constexpr int kDefaultOutputHeight = 150;
constexpr int kDefaultSelectionWidth = 210;
// How long floating panes wait for the main window to be mapped, in milliseconds.
constexpr int kHeldPaneDelay = 2000;
// How long a message stays in the status bar, in milliseconds.
constexpr int kStatusMessageMs = 15000;

std::vector<std::uint8_t> ToBytes(const QByteArray& data) {
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

QByteArray FromBytes(const std::vector<std::uint8_t>& data) {
    return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

// Enough of a floating pane's caption to take hold of it with the mouse.
constexpr int kGrabbableWidth = 40;
constexpr int kGrabbableHeight = 8;

bool CanBeGrabbed(const QRect& rcPane) {
    const QRect rcCaption(rcPane.topLeft(), QSize(rcPane.width(), kGrabbableHeight * 3));
    for (const QScreen* pScreen : QGuiApplication::screens()) {
        const QRect rcShown = rcCaption.intersected(pScreen->availableGeometry());
        if (rcShown.width() >= kGrabbableWidth && rcShown.height() >= kGrabbableHeight) {
            return true;
        }
    }
    return false;
}

bool IsFractalTabName(const std::string& strName) {
    for (const CFractalInfo& info : FractalCatalog()) {
        if (strName == info.pszTabName) {
            return true;
        }
    }
    return false;
}

} // namespace

CMainFrame::CMainFrame(CApplicationLink* pApp)
    : m_pApp(pApp)
    , m_nAppLook(UINT(ReadApplicationLook()))
    , m_wndRibbonBar(RibbonLayout())
    , m_wndSelectionView(this) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MainFrame"));
    AfxSetMainFrame(this);
    OnCommand(ID_STATUS_LINK, [this] { OnStatusLink(); });
    MapGlobalCommands();
    MapHistoryCommands();
    MapRecipeCommands();
    MapGrammarCommands();
}

CMainFrame::~CMainFrame() {
    // The key tips watch every event of the application and point at the ribbon: they go
    // before the ribbon starts to come apart.
    delete m_pKeyTips;
    m_pKeyTips = nullptr;
    {
        // The ten settings strings go into the store together, with one bounded wait.
        const CSettingsSaveScope saving;
        DestroyViews();
    }
    if (AfxGetMainFrame() == this) {
        AfxSetMainFrame(nullptr);
    }
}

bool CMainFrame::Create() {
    // A frame of the application wears the stored look; one made alone (tests) leaves the
    // application's style as it is.
    if (m_pApp != nullptr) {
        ApplyApplicationLook(m_nAppLook);
    }
    setMenuWidget(&m_wndRibbonBar);
    connect(&m_wndRibbonBar, &CRibbonBar::Command, this, &CMainFrame::RouteCommand);
    connect(&m_wndRibbonBar, &CRibbonBar::ActiveCategoryChanged, this,
            [this] { UpdateRibbonCmdUI(); });
    CreateClientArea();
    CreateStatusBarPanes();
    EnableSmartDocking();
    setDockNestingEnabled(true);
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    if (!CreatePanes()) {
        return false;
    }
    addDockWidget(Qt::LeftDockWidgetArea, &m_wndSelectionView);
    addDockWidget(Qt::BottomDockWidgetArea, &m_wndOutput);
    addDockWidget(Qt::RightDockWidgetArea, &m_wndGrammar);
    m_wndGrammar.hide();
    ConnectGrammarPane();
    setWindowTitle(FromAnsi(kFrameTitle));
    setAcceptDrops(true);
    BindAccelerators();
    CountSliderDrags();
    NameRibbonControls(&m_wndRibbonBar);
    m_pKeyTips = new CRibbonKeyTips(&m_wndRibbonBar, RibbonLayout());
    // Never narrower than the ribbon with every panel collapsed: below that its texts would
    // be cut.
    setMinimumWidth(qMax(minimumSizeHint().width(), m_wndRibbonBar.minimumSizeHint().width()));
    LoadFrameState();
    UpdateRibbonCmdUI();
    return true;
}

void CMainFrame::CreateClientArea() {
    auto* pClientArea = new QWidget(this);
    pClientArea->setObjectName(QStringLiteral("ClientArea"));
    m_pClientLayout = new QGridLayout(pClientArea);
    m_pClientLayout->setContentsMargins(0, 0, 0, 0);
    m_pDefaultView = new QWidget(pClientArea);
    m_pDefaultView->setAutoFillBackground(true);
    QPalette palette = m_pDefaultView->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_pDefaultView->setPalette(palette);
    m_pDefaultView->setProperty("windowID", UINT(AFX_IDW_PANE_FIRST));
    m_pClientLayout->addWidget(m_pDefaultView, 0, 0);
    m_pActiveView = m_pDefaultView;
    setCentralWidget(pClientArea);
}

bool CMainFrame::CreateStatusBarPanes() {
    setStatusBar(&m_wndStatusBar);
    m_wndStatusBar.AddLink(ID_STATUS_LINK, kMakerHost, kMakerSite, "Link to Korvat Web Site");
    m_wndStatusBar.AddSeparator();
    m_wndStatusBar.AddExtendedPane(
        ID_STATUS_WELCOME, std::string("Welcome to ") + kProductVersionName,
        "0123456789012345678901234567890123456789", std::string(kProductVersionName) + " Messages");
    connect(&m_wndStatusBar, &CRibbonStatusBar::Command, this, &CMainFrame::RouteCommand);
    // The visible view's zoom, beside the panes; not a command element.
    m_pZoomPane = new QLabel(&m_wndStatusBar);
    m_pZoomPane->setObjectName(QStringLiteral("ZoomPane"));
    // A screen reader reads the status bar's panes by their accessible names.
    m_wndStatusBar.addPermanentWidget(m_pZoomPane);
    m_pApproximatePane = new QLabel(QStringLiteral("Approximate"), &m_wndStatusBar);
    m_pApproximatePane->setObjectName(QStringLiteral("ApproximatePane"));
    m_pApproximatePane->setToolTip(
        QStringLiteral("The grammar turns by free angles or scales its steps: it is drawn in "
                       "floating point, not on its exact lattice."));
    m_pApproximatePane->hide();
    m_wndStatusBar.addPermanentWidget(m_pApproximatePane);
    ShowZoom();
    return true;
}

void CMainFrame::ShowZoom() {
    const CViewWindow* pWindow = m_pActiveViewWindow;
    const auto* pView =
        pWindow != nullptr ? dynamic_cast<const CNimbrelBaseView*>(pWindow->GetView()) : nullptr;
    const CFractalInfo* pInfo = pView != nullptr ? FindFractal(*pView) : nullptr;
    const CZoomStatus status = DescribeZoom(
        pWindow != nullptr ? pWindow->GetZoom() : 1.0,
        pWindow != nullptr && pWindow->GetZoom() > 1.0 && pWindow->IsAtMaxZoom(),
        pView != nullptr ? pView->DrawnLevel() : -1, pInfo != nullptr && pInfo->bFolds);
    if (m_pZoomPane->text() != status.strShown) {
        m_pZoomPane->setText(status.strShown);
        m_pZoomPane->setAccessibleName(status.strSpoken);
        QAccessibleEvent event(m_pZoomPane, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString CMainFrame::GetZoomText() const {
    return m_pZoomPane->text();
}

bool CMainFrame::CreatePanes() {
    if (!CreateSelectionPane()) {
        AfxMessageBox("Internal Error !!! Unable to Create Nimbrel Selection View ...");
        return false;
    }
    m_wndOutput.SetCloseQuery([this](CDockablePane* pPane) { return OnCloseDockingPane(pPane); });
    SetPaneIcons();
    return true;
}

// The selection pane made its list and thumbnails when it was constructed; the frame only
// keeps it from closing.
bool CMainFrame::CreateSelectionPane() {
    m_wndSelectionView.SetCloseQuery(
        [this](CDockablePane* pPane) { return OnCloseDockingPane(pPane); });
    return true;
}

void CMainFrame::OnImageListStyle(bool bSmall) {
    WriteSmallThumbnails(bSmall);
    m_wndSelectionView.SetImageListStyle(bSmall);
    m_wndSelectionView.update();
}

void CMainFrame::SetPaneIcons() {
    m_wndSelectionView.setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    m_wndOutput.setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_wndGrammar.setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
}

void CMainFrame::LoadFrameState() {
    const std::optional<CLayoutBytes> geometry = ReadWindowPlacement();
    const std::optional<CLayoutBytes> state = ReadDockingState();
    if (geometry) {
        restoreGeometry(FromBytes(*geometry));
    } else {
        QSize size = kDefaultSize;
        if (const QScreen* pScreen = QApplication::primaryScreen()) {
            size = size.boundedTo(pScreen->availableGeometry().size() * 9 / 10);
        }
        resize(size);
    }
    if (state) {
        restoreState(FromBytes(*state));
    } else {
        SizePanesAsAtFirstStart();
    }
    DockPanesOffTheScreens();
    // The selection pane never stays hidden, whatever the stored layout says.
    m_wndSelectionView.setVisible(true);
    HoldFloatingPanes();
    // From here on a change of the layout is kept as it happens.
    m_pFrameState = new CFrameStateKeeper(this);
    m_pFrameState->Watch(&m_wndSelectionView);
    m_pFrameState->Watch(&m_wndOutput);
    m_pFrameState->Watch(&m_wndGrammar);
    const auto bytes = [](const std::optional<CLayoutBytes>& stored) {
        return stored ? std::optional<QByteArray>(FromBytes(*stored)) : std::nullopt;
    };
    m_pFrameState->Loaded(bytes(geometry), bytes(state));
}

std::array<CMainFrame::CPaneHome, 3> CMainFrame::PaneHomes() {
    return {{{&m_wndSelectionView, Qt::LeftDockWidgetArea},
             {&m_wndOutput, Qt::BottomDockWidgetArea},
             {&m_wndGrammar, Qt::RightDockWidgetArea, false}}};
}

void CMainFrame::SizePanesAsAtFirstStart() {
    // On a small screen (or a large scale factor) the pane takes no more than a third of what
    // the ribbon and the status bar leave, the picture the rest.
    const int nRoom =
        height() - m_wndRibbonBar.sizeHint().height() - m_wndStatusBar.sizeHint().height();
    resizeDocks({&m_wndOutput}, {std::min(kDefaultOutputHeight, nRoom / 3)}, Qt::Vertical);
    resizeDocks({&m_wndSelectionView}, {kDefaultSelectionWidth}, Qt::Horizontal);
}

void CMainFrame::DockPanesOffTheScreens() {
    for (const CPaneHome& home : PaneHomes()) {
        if (home.pPane->isFloating() && !CanBeGrabbed(home.pPane->geometry())) {
            home.pPane->setFloating(false);
            addDockWidget(home.area, home.pPane);
        }
    }
}

void CMainFrame::ResetWindowLayout() {
    for (const CPaneHome& home : PaneHomes()) {
        home.pPane->setFloating(false);
        addDockWidget(home.area, home.pPane);
        home.pPane->setVisible(home.bShown);
    }
    SizePanesAsAtFirstStart();
}

void CMainFrame::HoldFloatingPanes() {
    if (isVisible()) {
        return;
    }
    for (const CPaneHome& home : PaneHomes()) {
        if (home.pPane->isFloating() && !home.pPane->isHidden()) {
            home.pPane->hide();
            m_heldPanes.push_back(home.pPane);
        }
    }
}

void CMainFrame::ShowHeldPanes() {
    QWindow* pFrameWindow = windowHandle();
    if (pFrameWindow != nullptr) {
        pFrameWindow->removeEventFilter(this);
    }
    for (CDockablePane* pPane : std::exchange(m_heldPanes, {})) {
        // Its owner is set before the window manager sees it again.
        pPane->winId();
        pPane->windowHandle()->setTransientParent(pFrameWindow);
        pPane->show();
    }
}

void CMainFrame::showEvent(QShowEvent* pEvent) {
    QMainWindow::showEvent(pEvent);
    if (!m_heldPanes.empty()) {
        // Once the window manager has mapped the main window; should it never say so (a
        // window started minimised), a little later all the same.
        windowHandle()->installEventFilter(this);
        QTimer::singleShot(kHeldPaneDelay, this, &CMainFrame::ShowHeldPanes);
    }
}

bool CMainFrame::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == windowHandle() && pEvent->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        ShowHeldPanes();
    }
    return QMainWindow::eventFilter(pWatched, pEvent);
}

void CMainFrame::SaveFrameState() {
    WriteWindowPlacement(ToBytes(saveGeometry()));
    WriteDockingState(ToBytes(saveState()));
}

void CMainFrame::CreateViews(const CViewFactory& factory) {
    std::array<std::unique_ptr<CNimbrelBaseView>, kFractalCount> views;
    for (int nPosition = 0; nPosition < kFractalCount; ++nPosition) {
        if (m_apViewWindows[std::size_t(nPosition)] == nullptr && factory) {
            views[std::size_t(nPosition)] = factory(nPosition);
        }
    }
    QWidget* pClientArea = centralWidget();
    for (const CFractalInfo& info : FractalCatalog()) {
        std::unique_ptr<CNimbrelBaseView>& pView = views[std::size_t(info.nPosition)];
        if (pView == nullptr) {
            if (m_apViewWindows[std::size_t(info.nPosition)] == nullptr) {
                AfxMessageBox(std::string("Unable to Create ") + info.pszClassName +
                              " !!! Please Contact Korvat to Report Error ...");
            }
            continue;
        }
        m_apViews[std::size_t(info.nPosition)] = pView.get();
        auto* pWindow = new CViewWindow(std::move(pView), kMainWindowHosting, pClientArea);
        pWindow->setObjectName(FromAnsi(info.pszClassName));
        pWindow->setProperty("windowID", UINT(ID_FIRST_VIEW_WINDOW + info.nPosition));
        pWindow->hide();
        m_pClientLayout->addWidget(pWindow, 0, 0);
        m_apViewWindows[std::size_t(info.nPosition)] = pWindow;
        // The zoom and the level drawn, which follows the record and, with the detail, the
        // zoom.
        const auto showZoom = [this, pWindow] {
            if (pWindow == m_pActiveViewWindow) {
                ShowZoom();
            }
        };
        connect(pWindow, &CViewWindow::ZoomChanged, this, showZoom);
        connect(pWindow, &CViewWindow::PictureInvalidated, this, showZoom);
        pWindow->SetDetailFollowsZoom(ReadDetailFollowsZoom());
        NotePictureRecipe(info.nPosition);
        AddPictureMenu(info.nPosition);
        pWindow->OnInitialUpdate();
    }
    AddMessage(std::string(kProductVersionName) + " StartUp successful ..");
}

void CMainFrame::DestroyViews() {
    // Each view keeps its settings as it goes; the rest of the frame is still whole then.
    m_pActiveViewWindow = nullptr;
    m_pActiveView = m_pDefaultView;
    for (CViewWindow*& pWindow : m_apViewWindows) {
        delete pWindow;
        pWindow = nullptr;
    }
    m_apViews.fill(nullptr);
}

CViewWindow* CMainFrame::GetViewWindow(int nPosition) const {
    if (nPosition < 0 || nPosition >= kFractalCount) {
        return nullptr;
    }
    return m_apViewWindows[std::size_t(nPosition)];
}

CNimbrelBaseView* CMainFrame::GetView(int nPosition) const {
    if (nPosition < 0 || nPosition >= kFractalCount) {
        return nullptr;
    }
    return m_apViews[std::size_t(nPosition)];
}

CNimbrelBaseView* CMainFrame::GetActiveView() const {
    return GetView(GetActivePosition());
}

int CMainFrame::GetActivePosition() const {
    for (int nPosition = 0; nPosition < kFractalCount; ++nPosition) {
        if (m_pActiveViewWindow != nullptr &&
            m_apViewWindows[std::size_t(nPosition)] == m_pActiveViewWindow) {
            return nPosition;
        }
    }
    return -1;
}

BOOL CMainFrame::SwitchView(CViewWindow* pNewView) {
    if (pNewView == nullptr || m_pActiveView == nullptr) {
        return 0;
    }
    m_pActiveView->hide();
    // The visible view carries the main pane's identifier; the one it replaces takes the
    // identifier the new view had.
    const QVariant newID = pNewView->property("windowID");
    pNewView->setProperty("windowID", m_pActiveView->property("windowID"));
    m_pActiveView->setProperty("windowID", newID);
    pNewView->show();
    m_pActiveView = pNewView;
    m_pActiveViewWindow = pNewView;
    ShowZoom();
    m_pClientLayout->activate();
    pNewView->Invalidate(true);
    UpdateRibbonCmdUI();
    return 1;
}

BOOL CMainFrame::SwitchToFractal(int nPosition) {
    CViewWindow* pWindow = GetViewWindow(nPosition);
    const BOOL bSwitched = pWindow != nullptr ? SwitchView(pWindow) : 0;
    // The pane selects the curve shown, also when a click chose one that has no view.
    m_wndSelectionView.MarkShownCurve(GetActivePosition());
    if (bSwitched) {
        AddMessage(FractalCatalog()[std::size_t(nPosition)].pszSwitchMessage);
        emit ActiveViewChanged(nPosition);
    }
    return bSwitched;
}

void CMainFrame::ActivateCategory(const std::string& strName) {
    for (int i = 0; i < m_wndRibbonBar.GetCategoryCount(); ++i) {
        const std::string strCategory = m_wndRibbonBar.GetCategoryName(i);
        if (!IsFractalTabName(strCategory)) {
            continue;
        }
        if (strCategory == strName) {
            m_wndRibbonBar.ShowCategory(i, true);
            m_wndRibbonBar.SetActiveCategory(i);
        } else {
            m_wndRibbonBar.ShowCategory(i, false);
        }
    }
    m_wndRibbonBar.RecalcLayout();
    UpdateRibbonCmdUI();
}

void CMainFrame::AddMessage(const std::string& strMessage) {
    m_wndOutput.AddMessage(strMessage);
}

void CMainFrame::ShowStatusMessage(const std::string& strMessage) {
    m_wndStatusBar.showMessage(FromAnsi(strMessage).replace(u'\n', u' '), kStatusMessageMs);
}

void CMainFrame::RouteCommand(UINT nID) {
    emit CommandRouted(nID);
    CNimbrelBaseView* pView = GetActiveView();
    const std::optional<CPictureDescription> before =
        pView != nullptr ? std::optional(DescribeView(*pView).Unframed()) : std::nullopt;
    if (m_nRouteDepth++ == 0) {
        m_bStepMade = false;
    }
    bool bHandled = false;
    if (pView != nullptr) {
        bHandled = pView->OnCmdMsg(nID);
    }
    if (!bHandled) {
        bHandled = OnCmdMsg(nID);
    }
    if (!bHandled && m_pApp != nullptr) {
        m_pApp->OnCmdMsg(nID);
    }
    // A command routed inside another (a modal dialog's) is part of the outer one's change.
    if (--m_nRouteDepth == 0 && before && !m_bStepMade) {
        AddStepOfCommand(nID, *before);
    }
    SyncGrammarPane();
    UpdateRibbonCmdUI();
}

bool CMainFrame::RouteHasHandler(UINT nID) const {
    const CNimbrelBaseView* pView = GetActiveView();
    return (pView != nullptr && pView->HasCommandHandler(nID)) || HasCommandHandler(nID) ||
           (m_pApp != nullptr && m_pApp->HasCommandHandler(nID));
}

bool CMainFrame::RouteCmdUI(CCmdUI* pCmdUI) {
    pCmdUI->m_bHasHandler = RouteHasHandler(pCmdUI->m_nID);
    if (CNimbrelBaseView* pView = GetActiveView()) {
        if (pView->OnUpdateCmdUI(pCmdUI)) {
            return true;
        }
    }
    if (OnUpdateCmdUI(pCmdUI)) {
        return true;
    }
    return m_pApp != nullptr && m_pApp->OnUpdateCmdUI(pCmdUI);
}

void CMainFrame::UpdateRibbonCmdUI() {
    m_wndRibbonBar.UpdateCommandUI([this](CCmdUI* pCmdUI) { return RouteCmdUI(pCmdUI); });
}

BOOL CMainFrame::OnCloseDockingPane(CDockablePane* pPane) {
    if (pPane != nullptr && pPane->GetDlgCtrlID() == ID_SELECTION_PANE) {
        AfxMessageBox("Fractal Selection View Can NOT be closed !!!");
        return 0;
    }
    return 1;
}

void CMainFrame::OnStatusLink() {
    const std::optional<std::string> strAddress = m_wndStatusBar.FindLinkAddress(ID_STATUS_LINK);
    if (strAddress && m_pApp != nullptr) {
        m_pApp->OpenWebPage(*strAddress);
    }
}

bool CMainFrame::event(QEvent* pEvent) {
    const bool bResult = QMainWindow::event(pEvent);
    if (pEvent->type() == QEvent::ApplicationFontChange) {
        m_wndOutput.UpdateFonts();
    }
    return bResult;
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
    {
        const CSettingsSaveScope saving;
        // Only what changed since it was loaded or last written.
        if (m_pFrameState != nullptr) {
            m_pFrameState->KeepChanged();
        } else {
            SaveFrameState();
        }
    }
    QMainWindow::closeEvent(pEvent);
}
