// SPDX-License-Identifier: MIT
// The program started as a user starts it, for the tests of its main window: the
// application with a web-page opener that records what it would open instead of opening it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/NimbrelApp.h"

class CStartedProgram {
public:
    // The main window, or null when the application did not start.
    CMainFrame* Start() {
        m_pApp = std::make_unique<CNimbrelApp>();
        m_pApp->SetWebPageOpener([this](const std::string& strAddress) {
            m_opened.push_back(strAddress);
            return 42;
        });
        return m_pApp->InitInstance() ? Frame() : nullptr;
    }
    CMainFrame* Frame() const { return m_pApp->GetMainFrame(); }
    CNimbrelApp& App() const { return *m_pApp; }
    void Stop() { m_pApp.reset(); }

    std::vector<std::string> m_opened;

private:
    std::unique_ptr<CNimbrelApp> m_pApp;
};
