// SPDX-License-Identifier: MIT
#include "platform/shell/ShellOpen.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Declared here so that execve hands the opener this process's own environment.
extern char** environ;

namespace {

// One row of the message table: a shell error code and the text ShellErrorMessage appends for it.
struct CShellErrorText {
    int nCode;
    const char* pszText;
};

// Searched by code in ShellErrorMessage; a code missing from it, such as kShellOpenUnknownFailure,
// gets no text of its own.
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

// Returns nothing for an empty name, or when no PATH entry holds a regular executable file; a name
// containing '/' is returned without checking it, so its failure shows up later as execve's errno.
std::optional<std::string> FindOnPath(const std::string& strName) {
    if (strName.empty()) {
        return std::nullopt;
    }
    if (strName.find('/') != std::string::npos) {
        return strName;
    }
    const char* pszPath = std::getenv("PATH");
    // Without PATH, a fixed default list is searched.
    const std::string strPath = pszPath != nullptr ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    std::size_t nStart = 0;
    // Uses <= so the piece after the last colon is still visited: "a::b" gives "a", "", "b". An
    // empty PATH gives one empty piece.
    while (nStart <= strPath.size()) {
        std::size_t nEnd = strPath.find(':', nStart);
        if (nEnd == std::string::npos) {
            nEnd = strPath.size();
        }
        const std::string strDir = strPath.substr(nStart, nEnd - nStart);
        // An empty entry (leading, trailing or doubled colon) stands for the current directory, so
        // ":/bin" tries "./xdg-open" first.
        const std::string strCandidate = (strDir.empty() ? "." : strDir) + "/" + strName;
        struct stat info {};
        // stat rules out directories, which can pass the X_OK test; access checks execute
        // permission.
        if (stat(strCandidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(strCandidate.c_str(), X_OK) == 0) {
            return strCandidate;
        }
        // After the last piece nEnd is size(), so nStart becomes size() + 1 and the loop ends.
        nStart = nEnd + 1;
    }
    return std::nullopt;
}

// Writes the errno of a failed start to the parent; only async-signal-safe calls, since
// the caller may have other threads.
[[noreturn]] void FailInChild(int nFd) {
    // Saved first, before the write call can change errno.
    const int nError = errno;
    // Sends exactly sizeof(int) bytes; the parent counts only a full int as an error.
    [[maybe_unused]] const ssize_t n = write(nFd, &nError, sizeof nError);
    // _exit runs no atexit handlers and flushes none of the stdio buffers copied from the parent;
    // the error itself travels only through the pipe.
    _exit(127);
}

int WaitForExit(pid_t pid) {
    int nStatus = 0;
    // Retries a wait that a signal interrupted; any other failure returns -1 instead of a status.
    while (waitpid(pid, &nStatus, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return nStatus;
}

// The child's errno when it could not start the opener; nothing when it started.
std::optional<int> ReadStartError(int nFd) {
    int nError = 0;
    ssize_t n;
    do {
        n = read(nFd, &nError, sizeof nError);
    } while (n < 0 && errno == EINTR);
    // A full int is the errno from one of the children. End of file (0 bytes), a partial read or a
    // read error all count as started.
    if (n == ssize_t(sizeof nError)) {
        return nError;
    }
    return std::nullopt;
}

} // namespace

int ShellErrorFromErrno(int nErrno) {
    switch (nErrno) {
    case ENOENT:
        return SE_ERR_FNF;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
        return SE_ERR_PNF;
    case EACCES:
    case EPERM:
        return SE_ERR_ACCESSDENIED;
    case ENOMEM:
    case E2BIG:
        return SE_ERR_OOM;
    case EAGAIN:
        return SE_ERR_OUT_OF_RESOURCES;
    case ENOEXEC:
    case ELIBBAD:
        return SE_ERR_BAD_FORMAT;
    case ETXTBSY:
        return SE_ERR_SHARE;
    // An errno outside these cases, such as EIO, gives 1, which has no row in the message table.
    default:
        return kShellOpenUnknownFailure;
    }
}

int ShellOpen(const std::string& strAddress) {
    return ShellOpenWith(kDesktopOpener, strAddress);
}

int ShellOpenWith(const std::string& strOpener, const std::string& strAddress) {
    // Looked up before forking, so a missing opener starts no process at all.
    const std::optional<std::string> strProgram = FindOnPath(strOpener);
    if (!strProgram) {
        return SE_ERR_NOASSOC;
    }
    // Everything the children need is made before forking: they may not allocate.
    std::string strArg0 = strOpener;
    std::string strArg1 = strAddress;
    // execve takes non-const char*, and data() of these local copies provides that; argv[0] is the
    // opener as given, not the resolved path.
    char* argv[] = {strArg0.data(), strArg1.data(), nullptr};

    int fds[2];
    // O_CLOEXEC closes the write end in the opener when execve succeeds, so the parent sees end of
    // file; a failed execve leaves it open for FailInChild.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        return ShellErrorFromErrno(errno);
    }
    // Two forks: the opener is adopted by init as soon as the middle child ends, so it
    // leaves no zombie and is never waited for. The pipe closes when the opener's exec
    // succeeds, or carries its errno when it fails.
    const pid_t child = fork();
    // No child exists here, so both ends are closed in this branch.
    if (child < 0) {
        const int nError = errno;
        close(fds[0]);
        close(fds[1]);
        return ShellErrorFromErrno(nError);
    }
    if (child == 0) {
        close(fds[0]);
        const pid_t opener = fork();
        // A failed second fork is reported like a failed exec, for example EAGAIN becomes
        // SE_ERR_OUT_OF_RESOURCES.
        if (opener < 0) {
            FailInChild(fds[1]);
        }
        if (opener == 0) {
            // A new session takes the opener out of the caller's process group and away from its
            // controlling terminal.
            setsid();
            execve(strProgram->c_str(), argv, environ);
            // Reached only when execve failed.
            FailInChild(fds[1]);
        }
        // The middle child ends at once, so the wait below never waits on the opener itself.
        _exit(0);
    }
    // The parent's own write end must close, or the read below would never see end of file.
    close(fds[1]);
    // Reaps the middle child; its status is not used.
    WaitForExit(child);
    // Blocks until the opener's copy of the write end closes, either by a successful exec or by
    // _exit after the errno is written.
    const std::optional<int> nStartError = ReadStartError(fds[0]);
    close(fds[0]);
    return nStartError ? ShellErrorFromErrno(*nStartError) : kShellOpenSucceeded;
}

// For example, 31 gives the first line followed by the no-association text, and 1 gives the first
// line alone.
std::string ShellErrorMessage(int nCode) {
    std::string strMessage = "An Error Occured Starting your Web Browser \n";
    for (const CShellErrorText& entry : kShellErrors) {
        if (entry.nCode == nCode) {
            strMessage += entry.pszText;
        }
    }
    return strMessage;
}
