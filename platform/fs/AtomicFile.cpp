// SPDX-License-Identifier: MIT
#include "platform/fs/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/PendingTemporaries.h"

namespace {

// Large enough that a picture's rows reach the disk in few calls, small beside a strip.
constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

// Examples: "a/b.png" gives "a", "/b.png" gives "/", and "b.png" gives ".".
std::string FolderOf(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos) {
        return ".";
    }
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Loops over partial writes and retries calls interrupted by a signal; any other failure stores
// errno in *pError and stops.
bool WriteAll(int nFd, const char* pData, std::size_t nBytes, int* pError) {
    while (nBytes > 0) {
        const ssize_t n = ::write(nFd, pData, nBytes);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            *pError = errno;
            return false;
        }
        pData += n;
        nBytes -= std::size_t(n);
    }
    return true;
}

// The folder's entry of the new name must be on disk too, or a crash could lose the file
// the rename promised. A file system that cannot sync a folder says EINVAL: nothing to do.
int SyncFolder(const std::string& strFolder) {
    const int nFd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd < 0) {
        return errno;
    }
    // A successful fsync and a failure with EINVAL both give 0; any other errno is returned after
    // the descriptor is closed.
    const int nResult = ::fsync(nFd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(nFd);
    return nResult;
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Discard();
}

std::string CAtomicFile::Open(const std::string& strPath, mode_t nMode) {
    // Opening again first drops any file still open, together with its temporary name and its
    // buffer.
    Discard();
    m_strPath = strPath;
    m_nError = 0;
    const std::string strFolder = FolderOf(strPath);
    // Whatever a killed writer left in the folder goes first.
    RemoveAbandonedTemporaries(strFolder);
    // An unnamed file needs /proc to be linked in without privileges.
    if (::access("/proc/self/fd", X_OK) == 0) {
        // O_TMPFILE makes a file with no name in the target's folder, so a crash leaves nothing
        // behind. It stays 0600 until the fchmod below.
        m_nFd = ::open(strFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        // These errors mean the folder or the kernel cannot make an unnamed file, so the code
        // falls back to a named temporary; any other error fails.
        if (m_nFd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return Failure("cannot write", errno);
        }
        m_bUnnamed = m_nFd >= 0;
        if (m_bUnnamed) {
            // Held like a hidden name's lock, for the moment the file may bear one (below).
            ::flock(m_nFd, LOCK_EX | LOCK_NB);
        }
    }
    if (m_nFd < 0) {
        // The root folder is written as the empty string so the temporary's path does not begin
        // with "//".
        std::string strTemp = (strFolder == "/" ? std::string() : strFolder) + "/" + kTemporaryStem;
        m_nFd = CreatePendingTemporary(strTemp, O_CLOEXEC);
        if (m_nFd < 0) {
            return Failure("cannot write", errno);
        }
        // The temporary's name is remembered so that Discard can unlink it if the file is never
        // committed.
        m_strTemp = strTemp;
    }
    // A picture is as readable as any other file, or keeps the permissions of the file it
    // replaces.
    if (::fchmod(m_nFd, nMode) != 0) {
        // errno is saved before Discard, whose close and unlink may change it.
        const int nError = errno;
        Discard();
        return Failure("cannot write", nError);
    }
    m_buffer.reserve(kBufferBytes);
    return {};
}

// Standard output takes no temporary, fsync or rename: Commit only flushes it, and the descriptor
// is never closed.
void CAtomicFile::OpenStandardOutput() {
    Discard();
    m_strPath = "standard output";
    m_nError = 0;
    m_nFd = STDOUT_FILENO;
    m_bStandardOutput = true;
    m_buffer.reserve(kBufferBytes);
}

std::string CAtomicFile::Open(const COutputTarget& target) {
    if (target.bStandardOutput) {
        OpenStandardOutput();
        return {};
    }
    return Open(target.strPath, target.nMode);
}

// After the first error every write is refused. Example: with 900 KiB buffered and a limit of 1
// MiB, a 200 KiB write first flushes the buffer and is then buffered; a write of 1 MiB or more
// goes straight to the descriptor.
bool CAtomicFile::Write(const void* pData, std::size_t nBytes) {
    if (m_nFd < 0 || m_nError != 0) {
        return false;
    }
    if (m_buffer.size() + nBytes > kBufferBytes && !Flush()) {
        return false;
    }
    if (nBytes >= kBufferBytes) {
        return WriteAll(m_nFd, static_cast<const char*>(pData), nBytes, &m_nError);
    }
    const char* pBytes = static_cast<const char*>(pData);
    m_buffer.insert(m_buffer.end(), pBytes, pBytes + nBytes);
    return true;
}

// Buffered bytes are flushed first, so the offsets being patched are already in the file; pwrite
// leaves the file position where it was for later Writes. A write that returns 0 is recorded as
// EIO.
bool CAtomicFile::Overwrite(std::size_t nOffset, const void* pData, std::size_t nBytes) {
    if (m_nFd < 0 || m_bStandardOutput || !Flush()) {
        return false;
    }
    const char* pBytes = static_cast<const char*>(pData);
    while (nBytes > 0) {
        const ssize_t nDone = ::pwrite(m_nFd, pBytes, nBytes, off_t(nOffset));
        if (nDone < 0 && errno == EINTR) {
            continue;
        }
        if (nDone <= 0) {
            m_nError = nDone < 0 ? errno : EIO;
            return false;
        }
        pBytes += nDone;
        nOffset += std::size_t(nDone);
        nBytes -= std::size_t(nDone);
    }
    return true;
}

std::string CAtomicFile::WriteError() const {
    return m_nError != 0 ? Failure("cannot write", m_nError) : std::string();
}

// Once an error is recorded nothing more is written; the buffer is emptied and the call reports
// failure.
bool CAtomicFile::Flush() {
    if (m_nError == 0 && !WriteAll(m_nFd, m_buffer.data(), m_buffer.size(), &m_nError)) {
        return false;
    }
    m_buffer.clear();
    return m_nError == 0;
}

// Order: flush, fsync the data, give the file its final name, fsync the folder, then release
// everything. Any failure before the rename leaves the target untouched.
std::string CAtomicFile::Commit() {
    if (m_nFd < 0) {
        return "cannot write " + m_strPath + ": nothing was opened";
    }
    if (!Flush()) {
        const std::string strError = Failure("cannot write", m_nError);
        Discard();
        return strError;
    }
    if (m_bStandardOutput) {
        // For standard output the descriptor is forgotten rather than closed.
        m_nFd = -1;
        m_bStandardOutput = false;
        return {};
    }
    // The data must be on disk before the name makes it the target.
    if (::fsync(m_nFd) != 0) {
        const std::string strError = Failure("cannot write", errno);
        Discard();
        return strError;
    }
    std::string strError = LinkIntoPlace();
    if (strError.empty()) {
        // If the folder sync fails, an error is returned even though the new file is already in
        // place under its name.
        if (const int nError = SyncFolder(FolderOf(m_strPath)); nError != 0) {
            strError = Failure("cannot sync the folder of", nError);
        }
    }
    // After a successful rename m_strTemp is empty, so this only closes the descriptor; after a
    // failure it also unlinks the temporary.
    Discard();
    return strError;
}

std::string CAtomicFile::LinkIntoPlace() {
    if (m_bUnnamed) {
        char szProc[64];
        std::snprintf(szProc, sizeof szProc, "/proc/self/fd/%d", m_nFd);
        // Linking the descriptor's /proc entry with AT_SYMLINK_FOLLOW names the unnamed file; this
        // works only when the target does not yet exist.
        if (::linkat(AT_FDCWD, szProc, AT_FDCWD, m_strPath.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return {};
        }
        if (errno != EEXIST) {
            return Failure("cannot write", errno);
        }
        // A link cannot replace a name: link under a hidden name, then rename that over the
        // target, which replaces it in one step.
        std::string strTemp = FolderOf(m_strPath) + "/" + kTemporaryStem;
        // Creating a pending temporary claims a unique name. That name is then unlinked and the
        // unnamed file is linked under it, ready to be renamed over the target.
        const int nFd = CreatePendingTemporary(strTemp, O_CLOEXEC);
        if (nFd < 0) {
            return Failure("cannot write", errno);
        }
        ::close(nFd);
        // Set before the unlink and link, so that on failure Discard still removes whatever is
        // left under that name.
        m_strTemp = strTemp;
        if (::unlink(strTemp.c_str()) != 0 ||
            ::linkat(AT_FDCWD, szProc, AT_FDCWD, strTemp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            return Failure("cannot write", errno);
        }
    }
    // rename replaces an existing target in one step, so a reader sees either the old file or the
    // new one.
    if (std::rename(m_strTemp.c_str(), m_strPath.c_str()) != 0) {
        return Failure("cannot replace", errno);
    }
    ForgetPendingTemporary(m_strTemp);
    m_strTemp.clear();
    return {};
}

// Closes, unlinks and clears all state; calling it again, or on a file never opened, does nothing
// more.
void CAtomicFile::Discard() {
    if (m_nFd >= 0 && !m_bStandardOutput) {
        ::close(m_nFd);
    }
    m_nFd = -1;
    m_bStandardOutput = false;
    m_bUnnamed = false;
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        ForgetPendingTemporary(m_strTemp);
        m_strTemp.clear();
    }
    m_buffer.clear();
}

std::string CAtomicFile::Failure(const std::string& strWhat, int nError) const {
    return strWhat + " " + m_strPath + ": " + std::strerror(nError);
}

std::string WriteFileAtomically(const std::string& strPath, const std::string& strText,
                                mode_t nMode) {
    COutputTarget target;
    target.strPath = strPath;
    target.nMode = nMode;
    return WriteFileAtomically(target, strText);
}

std::string WriteFileAtomically(const COutputTarget& target, const std::string& strText) {
    return WriteFileAtomically(target, [&strText](const CFileSink& sink) {
        sink(strText);
        return std::string();
    });
}

// Open, produce, then commit only when both the writes and the producer succeeded; on any early
// return the file's destructor discards the temporary.
std::string WriteFileAtomically(const COutputTarget& target, const CFileProducer& fnProduce) {
    CAtomicFile file;
    if (std::string strError = file.Open(target); !strError.empty()) {
        return strError;
    }
    std::string strProduceError;
    try {
        strProduceError = fnProduce(
            [&file](std::string_view text) { return file.Write(text.data(), text.size()); });
    } catch (const std::bad_alloc&) {
        // Running out of memory while producing becomes an ordinary error, and the partial file is
        // dropped.
        strProduceError =
            "cannot write " +
            (target.bStandardOutput ? std::string("standard output") : target.strPath) +
            ": not enough memory";
    }
    // The file's destructor drops what was written when either failed.
    if (std::string strError = file.WriteError(); !strError.empty()) {
        return strError;
    }
    if (!strProduceError.empty()) {
        return strProduceError;
    }
    return file.Commit();
}

std::string WriteFileAtomically(const std::string& strPath, const CFileProducer& fnProduce,
                                mode_t nMode) {
    COutputTarget target;
    target.strPath = strPath;
    target.nMode = nMode;
    return WriteFileAtomically(target, fnProduce);
}
