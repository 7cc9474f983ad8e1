// SPDX-License-Identifier: MIT
// The application object: start-up (settings key, main frame, the ten views, the first
// picture) and shut-down (the frame and its views destroyed, each view keeping its
// settings), the last command target of the route, and the one way web pages are opened.
#pragma once

#include <functional>
#include <string>

#include <QPointer>

#include "app/ApplicationLink.h"
#include "app/MainFrame.h"
#include "dialogcore/UpdateCheck.h"
#include "platform/ui/CmdTarget.h"
#include "resources/Resource.h"

class CNimbrelApp : public CApplicationLink {
public:
    CNimbrelApp();
    ~CNimbrelApp() override;
    CNimbrelApp(const CNimbrelApp&) = delete;
    CNimbrelApp& operator=(const CNimbrelApp&) = delete;

    // TRUE when the program is to run its event loop, FALSE to end at once.
    BOOL InitInstance();
    // Destroys the main frame if it is still there (its views keep their settings) and
    // answers the exit code to end with.
    int ExitInstance(int nExitCode = 0);

    // The message for a web page the shell could not open, by the shell's result code.
    void ReportShellError(int nCode);
    // Opens the address with the desktop's opener; a result of 32 or less is reported.
    void OpenWebPage(const std::string& strAddress) override;
    // Replaces the desktop's opener (tests record the addresses); it answers the shell's
    // result code. An empty one restores the desktop's opener.
    using CWebPageOpener = std::function<int(const std::string& strAddress)>;
    void SetWebPageOpener(CWebPageOpener opener) { m_opener = std::move(opener); }

    // Null before InitInstance and once the frame is destroyed.
    CMainFrame* GetMainFrame() const { return m_pMainWnd; }

    // The application's own update check. Nothing runs it at start-up: the program contacts
    // the maker's server only when the user asks ("Check for Update"), so the start-up
    // dialog that would show its newer-version result never appears.
    CUpdateCheck m_UpdateCheck;

private:
    void ReportDamagedStore();

    QPointer<CMainFrame> m_pMainWnd;
    CWebPageOpener m_opener;
};
