// SPDX-License-Identifier: MIT
#include "app/StartupProbe.h"

#include <cstdio>

#include <QTimer>

#include "app/MainFrame.h"
#include "hosting/ViewWindow.h"

namespace {

bool HasStarted(CMainFrame& frame) {
    const CViewWindow* pWindow = frame.GetActiveViewWindow();
    return pWindow != nullptr && pWindow->ShownPictures() > 0 &&
           !frame.GetSelectionPane().DrawsThumbnails();
}

} // namespace

bool StartupProbeRequested() {
    return !qEnvironmentVariableIsEmpty("NIMBREL_STARTUP_PROBE");
}

void CloseOnceStarted(CMainFrame& frame) {
    // A millisecond's look: finer than anything a user tells apart, and no hook in the windows.
    auto* pTimer = new QTimer(&frame);
    QObject::connect(pTimer, &QTimer::timeout, &frame, [&frame, pTimer] {
        if (!HasStarted(frame)) {
            return;
        }
        pTimer->stop();
        std::fputs("started\n", stdout);
        std::fflush(stdout);
        frame.close();
    });
    pTimer->start(1);
}
