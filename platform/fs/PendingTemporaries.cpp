// SPDX-License-Identifier: MIT
#include "platform/fs/PendingTemporaries.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// A handful of writes at once is all a program of ours makes; a write beyond them still
// works, its temporary only unknown to the handler.
constexpr int kSlots = 8;

enum ESlotState : int { Free, Filling, Pending };

struct CSlot {
    std::atomic<int> nState{Free};
    char szName[PATH_MAX];
};

std::array<CSlot, kSlots> g_slots;

// The handler writes this line; set once, before the handlers are installed.
char g_szStopLine[128];
std::size_t g_nStopLineLength = 0;

void OnTerminationSignal(int nSignal) {
    RemovePendingTemporaries();
    [[maybe_unused]] const ssize_t nWritten = ::write(2, g_szStopLine, g_nStopLineLength);
    ::_exit(128 + nSignal);
}

} // namespace

int CreatePendingTemporary(std::string& strTemplate, int nFlags) {
    for (CSlot& slot : g_slots) {
        int nFree = Free;
        if (strTemplate.size() >= sizeof slot.szName ||
            !slot.nState.compare_exchange_strong(nFree, Filling)) {
            continue;
        }
        std::memcpy(slot.szName, strTemplate.c_str(), strTemplate.size() + 1);
        // mkostemp writes the name in place, so the handler never sees a name half copied.
        const int nFd = mkostemp(slot.szName, nFlags);
        if (nFd < 0) {
            const int nError = errno;
            slot.nState = Free;
            errno = nError;
            return -1;
        }
        strTemplate = slot.szName;
        slot.nState = Pending;
        return nFd;
    }
    return mkostemp(strTemplate.data(), nFlags);
}

void ForgetPendingTemporary(const std::string& strName) {
    for (CSlot& slot : g_slots) {
        if (slot.nState == Pending && strName == slot.szName) {
            slot.nState = Free;
            return;
        }
    }
}

void RemovePendingTemporaries() {
    for (CSlot& slot : g_slots) {
        if (slot.nState.load() == Pending) {
            ::unlink(slot.szName);
        }
    }
}

void EndOnTerminationSignals(const char* pszProgram) {
    const std::size_t nRoom = sizeof g_szStopLine - 32;
    std::size_t nLength = std::min(std::strlen(pszProgram), nRoom);
    std::memcpy(g_szStopLine, pszProgram, nLength);
    const char szTail[] = ": stopped, nothing written\n";
    std::memcpy(g_szStopLine + nLength, szTail, sizeof szTail - 1);
    g_nStopLineLength = nLength + sizeof szTail - 1;

    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    for (int nSignal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous = {};
        if (sigaction(nSignal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) {
            continue;
        }
        sigaction(nSignal, &action, nullptr);
    }
}
