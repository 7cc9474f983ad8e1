// SPDX-License-Identifier: MIT
#include "app/NimbrelApp.h"

#include <algorithm>

#include <QTimer>

#include "fractals/FractalCatalog.h"
#include "platform/registry/StoreRecovery.h"
#include "platform/shell/ShellOpen.h"
#include "platform/ui/MessageBox.h"
#include "settings/ProgramSettings.h"

namespace {

struct CShellErrorText {
    int nCode;
    const char* pszText;
};

constexpr CShellErrorText kShellErrors[] = {
    {SE_ERR_OUT_OF_RESOURCES, "The operating system is out of memory or resources"},
    {SE_ERR_FNF, "The specified file was not found"},
    {SE_ERR_PNF, "The specified path was not found"},
    {SE_ERR_ACCESSDENIED, "The operating system denied access to the specified file"},
    {SE_ERR_OOM, "There was not enough memory to complete the operation"},
    {SE_ERR_BAD_FORMAT, "The .exe file is invalid (non-Win32 .exe or error in .exe image)"},
    {SE_ERR_SHARE, "A sharing violation occurred"},
    {SE_ERR_ASSOCINCOMPLETE, "The file name association is incomplete or invalid"},
    {SE_ERR_DDETIMEOUT, "The DDE transaction could not be completed because the request timed out"},
    {SE_ERR_DDEFAIL, "The DDE transaction failed"},
    {SE_ERR_DDEBUSY, "The DDE transaction could not be completed because other DDE "
                     "transactions were being processed"},
    {SE_ERR_NOASSOC, "There is no application associated with the given file name extension "
                     "or File is not printable"},
    {SE_ERR_DLLNOTFOUND, "The specified DLL was not found"},
};

} // namespace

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

std::string CNimbrelApp::ShellErrorMessage(int nCode) {
    std::string strMessage = "An Error Occured Starting your Web Browser \n";
    for (const CShellErrorText& entry : kShellErrors) {
        if (entry.nCode == nCode) {
            strMessage += entry.pszText;
        }
    }
    return strMessage;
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
