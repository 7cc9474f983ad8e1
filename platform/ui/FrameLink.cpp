// SPDX-License-Identifier: MIT
#include "platform/ui/FrameLink.h"

namespace {

// Not owned; it stays null until a frame is set.
CMainFrameLink* g_pMainFrame = nullptr;

} // namespace

CMainFrameLink* AfxGetMainFrame() {
    return g_pMainFrame;
}

void AfxSetMainFrame(CMainFrameLink* pFrame) {
    g_pMainFrame = pFrame;
}
