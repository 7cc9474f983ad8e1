// SPDX-License-Identifier: MIT
#include "platform/ui/MessageBox.h"

#include <cstdio>
#include <utility>

namespace {

CMessageBoxHandler& CurrentHandler() {
    static CMessageBoxHandler handler;
    return handler;
}

} // namespace

int AfxMessageBox(const std::string& text, UINT nType) {
    return MessageBoxWithCaption(text, kApplicationTitle, nType);
}

int MessageBoxWithCaption(const std::string& text, const std::string& caption, UINT nType) {
    // An empty std::function tests false, so the stderr fallback runs until a handler is
    // installed.
    if (const CMessageBoxHandler& handler = CurrentHandler()) {
        return handler(text, caption, nType);
    }
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    // Only the low four bits count here: MB_YESNO | MB_ICONQUESTION (0x24) gives 4, which answers
    // IDNO.
    const UINT nButtons = nType & MB_TYPEMASK;
    if (nButtons == MB_YESNO) {
        return IDNO;
    }
    return nButtons == MB_RETRYCANCEL || nButtons == MB_OKCANCEL || nButtons == MB_DELETECANCEL
               ? IDCANCEL
               : IDOK;
}

CMessageBoxHandler SetMessageBoxHandler(CMessageBoxHandler handler) {
    // The old handler is returned so the caller can put it back; installing an empty function
    // brings back the fallback.
    return std::exchange(CurrentHandler(), std::move(handler));
}

namespace {

// Starts true until SetUserAttending(false) is called.
bool g_bUserAttending = true;

} // namespace

void SetUserAttending(bool bAttending) {
    g_bUserAttending = bAttending;
}

bool IsUserAttending() {
    return g_bUserAttending;
}
