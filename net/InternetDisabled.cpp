// SPDX-License-Identifier: MIT
// The internet calls in a build made without the update check: no connection is reported
// and no address opens, as on a machine without a network, so the check's logic, still
// linked with the application object, ends with no result and reaches no server. No HTTP
// library is linked.
#include "net/Internet.h"

// A root handle holds nothing: there is never anything to cut short or to close with it.
struct CInternetHandle {};

namespace {

CInternetHandle g_root;

} // namespace

BOOL InternetGetConnectedState(DWORD* pdwFlags, DWORD) {
    if (pdwFlags != nullptr) {
        *pdwFlags = 0;
    }
    return 0;
}

HINTERNET InternetOpenA(const char*, DWORD, const char*, const char*, DWORD) {
    return &g_root;
}

HINTERNET InternetOpenUrlA(HINTERNET, const char*, const char*, DWORD, DWORD, DWORD_PTR) {
    return nullptr;
}

BOOL InternetReadFile(HINTERNET, void*, DWORD, DWORD* pdwRead) {
    if (pdwRead != nullptr) {
        *pdwRead = 0;
    }
    return 0;
}

BOOL InternetCloseHandle(HINTERNET hInternet) {
    return hInternet == &g_root ? 1 : 0;
}
