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

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Whether the descriptor's file is the one the name leads to now.
bool IsNamed(int nFd, const char* pszName) {
    struct stat opened {
    }, named{};
    return ::fstat(nFd, &opened) == 0 && ::lstat(pszName, &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Makes the file and locks it. Between the two another program's sweep may find the file
// unlocked and remove it: the name is then looked at again, and a lost file made anew.
int MakeLocked(char* pszName, int nFlags) {
    const std::string strTemplate = pszName;
    for (int nAttempt = 0;; ++nAttempt) {
        const int nFd = mkostemp(pszName, nFlags);
        if (nFd < 0) {
            return -1;
        }
        if (::flock(nFd, LOCK_EX | LOCK_NB) == 0 && IsNamed(nFd, pszName)) {
            return nFd;
        }
        ::close(nFd);
        if (nAttempt == 8) {
            errno = EBUSY;
            return -1;
        }
        std::memcpy(pszName, strTemplate.c_str(), strTemplate.size() + 1);
    }
}

// Whether a folder entry is a hidden name of ours: the stem with its six random characters.
bool IsTemporaryName(const char* pszName) {
    const std::size_t nStem = std::strlen(kTemporaryStem) - 6;
    return std::strlen(pszName) == nStem + 6 && std::strncmp(pszName, kTemporaryStem, nStem) == 0;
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
        const int nFd = MakeLocked(slot.szName, nFlags);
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
    return MakeLocked(strTemplate.data(), nFlags);
}

void RemoveAbandonedTemporaries(const std::string& strFolder) {
    DIR* pDir = ::opendir(strFolder.c_str());
    if (pDir == nullptr) {
        return;
    }
    const int nFolder = ::dirfd(pDir);
    while (const dirent* pEntry = ::readdir(pDir)) {
        if (!IsTemporaryName(pEntry->d_name)) {
            continue;
        }
        const int nFd = ::openat(nFolder, pEntry->d_name,
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (nFd < 0) {
            continue;
        }
        struct stat opened {
        }, named{};
        // A lock taken means no program holds the file: its writer is gone. The name must
        // still lead to the locked file when it goes.
        if (::fstat(nFd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
            ::flock(nFd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(nFolder, pEntry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino) {
            ::unlinkat(nFolder, pEntry->d_name, 0);
        }
        ::close(nFd);
    }
    ::closedir(pDir);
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
