// SPDX-License-Identifier: MIT
#include "app/NimbrelApp.h"

#include <algorithm>

#include <QTimer>

#include "fractals/FractalCatalog.h"
#include "platform/registry/StoreRecovery.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramSettings.h"

CNimbrelApp::CNimbrelApp() = default;

CNimbrelApp::~CNimbrelApp() {
    ExitInstance();
}

BOOL CNimbrelApp::InitInstance() {
    CreateParameterKey();
    ReportDamagedStore();
    auto* pFrame = new CMainFrame(this);
    m_pMainWnd = pFrame;
    // A store found damaged later is reported from the event loop, outside the registry call.
    SetRegistryStoreWarningHandler(
        [this] { QTimer::singleShot(0, m_pMainWnd, [this] { ReportDamagedStore(); }); });
    if (!pFrame->Create()) {
        delete pFrame;
        return 0;
    }
    pFrame->CreateViews();
    pFrame->show();
    pFrame->SwitchToFractal(0);
    pFrame->ActivateCategory(FractalCatalog().front().pszTabName);
    return 1;
}

int CNimbrelApp::ExitInstance(int nExitCode) {
    SetRegistryStoreWarningHandler(nullptr);
    if (m_pMainWnd != nullptr) {
        // Closing saves the window's placement; destroying it lets every view keep its
        // settings.
        if (m_pMainWnd->isVisible()) {
            m_pMainWnd->close();
        }
        delete m_pMainWnd.data();
        // What the views' last writes found is still told.
        ReportDamagedStore();
    }
    return nExitCode;
}

void CNimbrelApp::ReportShellError(int nCode) {
    AfxMessageBox(ShellErrorMessage(nCode), MB_OK);
}

void CNimbrelApp::OpenWebPage(const std::string& strAddress) {
    const int nResult = m_opener ? m_opener(strAddress) : ShellOpen(strAddress);
    if (nResult <= 32) {
        ReportShellError(nResult);
    }
}

void CNimbrelApp::ReportDamagedStore() {
    // A damaged store was set aside and a fresh one started when the key was opened; the
    // user hears of it once, in the output pane when there is one and in a message box.
    if (const std::optional<std::string> strWarning = TakeRegistryStoreWarning()) {
        if (m_pMainWnd != nullptr) {
            std::string strLine = *strWarning;
            std::replace(strLine.begin(), strLine.end(), '\n', ' ');
            m_pMainWnd->AddMessage(strLine);
        }
        AfxMessageBox(*strWarning, MB_OK | MB_ICONWARNING);
    }
}
