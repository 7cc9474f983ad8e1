// SPDX-License-Identifier: MIT
// nimbrel-screenshot: starts the program as usual and saves a picture of its main window,
// for the README and for looking at the window without a display
// (scripts/screenshot.sh runs it on the offscreen platform with settings of its own).
// "--look N" first stores the application look N (205 to 219), as a user's choice would;
// "--curve NAME" shows that curve (the renderer's names), "--zoom K" then zooms it K times
// (at most kMaxScreenshotZoom) around the middle of its window; "--level N", "--frame N" and
// "--grain N" set the shown curve's record as its ribbon buttons would. "--tab NAME" opens
// a ribbon tab, "--hover TEXT" puts the mouse over the ribbon button of that text, and
// "--show WHAT" poses the window: "app-menu" or "style-menu" opens that menu, "key-tips"
// shows the key tips Alt shows, "tab-key-tips" those of the open tab's controls.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QTabBar>
#include <QToolButton>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"
#include "fractals/FractalCatalog.h"
#include "hosting/ViewWindow.h"
#include "ribbon/RibbonKeyTips.h"
#include "settings/ProgramSettings.h"

namespace {

// Far enough for any picture of the README; the window itself goes to its size's limit.
constexpr int kMaxScreenshotZoom = 8192;

struct COptions {
    int nLook = 0;
    const CFractalInfo* pCurve = nullptr;
    int nZoom = 1;
    // The record's level, frame and grain; -1 leaves the curve's own.
    int nLevel = -1;
    int nFrame = -1;
    int nGrain = -1;
    std::string strTab;
    std::string strHover;
    std::string strShow;
};

constexpr const char* kUsage =
    "usage: nimbrel-screenshot [--look N] [--curve NAME [--zoom K] [--level N] [--frame N] "
    "[--grain N]] [--tab NAME] [--hover TEXT] [--show app-menu|style-menu|key-tips|"
    "tab-key-tips] FILE.png [WIDTH HEIGHT]\n";

bool IsNumberIn(const std::string& value, int nMin, int nMax) {
    char* pEnd = nullptr;
    const long n = std::strtol(value.c_str(), &pEnd, 10);
    return !value.empty() && *pEnd == '\0' && n >= nMin && n <= nMax;
}

// Takes one "--option value" pair; false for one it does not know or a bad value.
bool TakeOption(COptions& options, const std::string& option, const std::string& value) {
    if (option == "--look" && IsNumberIn(value, 205, 219)) {
        options.nLook = std::atoi(value.c_str());
    } else if (option == "--curve" && FindFractal(value) != nullptr) {
        options.pCurve = FindFractal(value);
    } else if (option == "--zoom" && IsNumberIn(value, 1, kMaxScreenshotZoom)) {
        options.nZoom = std::atoi(value.c_str());
    } else if (option == "--level" && IsNumberIn(value, 0, 16)) {
        options.nLevel = std::atoi(value.c_str());
    } else if (option == "--frame" && IsNumberIn(value, 2, 6)) {
        options.nFrame = std::atoi(value.c_str());
    } else if (option == "--grain" && IsNumberIn(value, 0, 2)) {
        options.nGrain = std::atoi(value.c_str());
    } else if (option == "--tab") {
        options.strTab = value;
    } else if (option == "--hover") {
        options.strHover = value;
    } else if (option == "--show" && (value == "app-menu" || value == "style-menu" ||
                                      value == "key-tips" || value == "tab-key-tips")) {
        options.strShow = value;
    } else {
        return false;
    }
    return true;
}

void Settle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
    }
}

QToolButton* RibbonButton(CMainFrame& frame, const QString& text) {
    for (QToolButton* pButton : frame.GetRibbon().findChildren<QToolButton*>()) {
        if (pButton->text() == text && pButton->isVisible()) {
            return pButton;
        }
    }
    return nullptr;
}

void ShowCurve(CMainFrame& frame, const COptions& options) {
    // As a click on the curve in the selection pane shows it.
    frame.ActivateCategory(options.pCurve->pszTabName);
    frame.SwitchToFractal(options.pCurve->nPosition);
    CNimbrelBaseView* pView = frame.GetView(options.pCurve->nPosition);
    for (auto [nValue, pMember] : {std::pair{options.nLevel, &CNimbrelBaseView::m_nLevel},
                                   std::pair{options.nFrame, &CNimbrelBaseView::m_nFrame},
                                   std::pair{options.nGrain, &CNimbrelBaseView::m_nGrain}}) {
        if (nValue >= 0) {
            pView->*pMember = nValue;
        }
    }
    pView->OnShowWindow(true);
    pView->Invalidate();
    frame.UpdateRibbonCmdUI();
    Settle();
    CViewWindow* pWindow = frame.GetViewWindow(options.pCurve->nPosition);
    pWindow->ZoomTo(options.nZoom, QRectF(pWindow->GetCanvas()->rect()).center());
    Settle();
}

// The window's picture with an open menu drawn over it where it stands.
QPixmap WithMenu(CMainFrame& frame, QToolButton* pButton) {
    QMenu* pMenu = pButton->menu();
    pMenu->popup(pButton->mapToGlobal(QPoint(0, pButton->height())));
    Settle();
    QPixmap picture = frame.grab();
    QPainter painter(&picture);
    painter.drawPixmap(frame.mapFromGlobal(pMenu->pos()), pMenu->grab());
    painter.end();
    pMenu->hide();
    return picture;
}

QPixmap Pose(CMainFrame& frame, const COptions& options) {
    if (!options.strTab.empty()) {
        frame.GetRibbon().SetActiveCategory(frame.GetRibbon().FindCategory(options.strTab));
        Settle();
    }
    if (!options.strHover.empty()) {
        if (QToolButton* pButton = RibbonButton(frame, QString::fromStdString(options.strHover))) {
            pButton->setAttribute(Qt::WA_UnderMouse, true);
            pButton->update();
            Settle();
        }
    }
    if (options.strShow == "app-menu") {
        return WithMenu(frame, frame.GetRibbon().GetApplicationButton());
    }
    if (options.strShow == "style-menu") {
        return WithMenu(frame, RibbonButton(frame, QStringLiteral("Style")));
    }
    if (options.strShow == "key-tips") {
        frame.GetKeyTips()->Show();
        Settle();
    } else if (options.strShow == "tab-key-tips") {
        frame.GetKeyTips()->ShowTabTips(frame.GetRibbon().GetActiveCategory());
        Settle();
    }
    return frame.grab();
}

} // namespace

int main(int argc, char* argv[]) {
    COptions options;
    while (argc >= 3 && std::string(argv[1]).starts_with("--")) {
        if (!TakeOption(options, argv[1], argv[2])) {
            std::fprintf(stderr, "nimbrel-screenshot: bad option %s %s\n", argv[1], argv[2]);
            return 2;
        }
        argv[2] = argv[0];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2 || argc > 4) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int nWidth = argc == 4 ? std::atoi(argv[2]) : 1280;
    const int nHeight = argc == 4 ? std::atoi(argv[3]) : 800;
    if (nWidth <= 0 || nHeight <= 0 || nWidth > 10000 || nHeight > 10000) {
        std::fprintf(stderr, "nimbrel-screenshot: a size is two numbers from 1 to 10000\n");
        return 2;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Nimbrel"));
    QApplication::setOrganizationName(QStringLiteral("Korvat"));
    if (options.nLook != 0) {
        WriteApplicationLook(options.nLook);
    }
    // Messages go to standard error (no handler is installed): nothing here waits on a box.
    CNimbrelApp app;
    if (!app.InitInstance()) {
        return app.ExitInstance(1);
    }
    CMainFrame* pFrame = app.GetMainFrame();
    pFrame->resize(nWidth, nHeight);
    // Lets the layouts settle and the views take their size before the picture.
    Settle();
    if (options.pCurve != nullptr) {
        ShowCurve(*pFrame, options);
    }
    const bool bSaved = Pose(*pFrame, options).save(QString::fromLocal8Bit(argv[1]));
    if (!bSaved) {
        std::fprintf(stderr, "nimbrel-screenshot: cannot write %s\n", argv[1]);
    }
    return app.ExitInstance(bSaved ? 0 : 1);
}
