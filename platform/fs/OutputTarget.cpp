// SPDX-License-Identifier: MIT
#include "platform/fs/OutputTarget.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

std::string KindOf(mode_t nMode) {
    if (S_ISDIR(nMode)) {
        return "a directory";
    }
    if (S_ISCHR(nMode) || S_ISBLK(nMode)) {
        return "a device";
    }
    if (S_ISFIFO(nMode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(nMode)) {
        return "a socket";
    }
    return "not a regular file";
}

// Keeps the trailing slash, so that Folder(x) + name joins straight away: "out/a.png" gives
// "out/", "/a.png" gives "/", and a bare "a.png" gives an empty string, which callers read as ".".
std::string Folder(const std::string& strPath) {
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? std::string() : strPath.substr(0, nSlash + 1);
}

// Whether the name leads to the very file standard output is, when that is no regular file
// (a pipe, a terminal): writing there as a file would mean making a new file beside it.
bool IsStandardOutput(const std::string& strPath) {
    struct stat named {
    }, output{};
    // stat follows links, so a name such as /dev/stdout is compared by the file it reaches.
    // Standard output that is a regular file answers false, and its name is then replaced like any
    // other file.
    return ::stat(strPath.c_str(), &named) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 &&
           !S_ISREG(output.st_mode) && named.st_dev == output.st_dev &&
           named.st_ino == output.st_ino;
}

// The new file is made in the target's folder: it must be there and take new names.
std::string CheckFolder(const std::string& strPath, const std::string& strTarget) {
    const std::string strFolder = Folder(strTarget).empty() ? "." : Folder(strTarget);
    struct stat info {};
    if (::stat(strFolder.c_str(), &info) != 0) {
        return "cannot write " + strPath + ": the folder " + strFolder +
               (errno == ENOENT ? " does not exist" : std::string(": ") + std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return "cannot write " + strPath + ": " + strFolder + " is not a folder";
    }
    // Making a name in a folder needs both write and search permission on it.
    if (::access(strFolder.c_str(), W_OK | X_OK) != 0) {
        return "cannot write " + strPath + ": the folder " + strFolder + " cannot be written (" +
               std::strerror(errno) + ")";
    }
    return {};
}

// A refused target loses its path, so strPath is empty whenever strError is set.
COutputTarget Checked(COutputTarget target, const std::string& strPath) {
    target.strError = CheckFolder(strPath, target.strPath);
    if (!target.strError.empty()) {
        target.strPath.clear();
    }
    return target;
}

// A target's file as the system knows it: its folder's device and inode, and its name there.
struct CFileIdentity {
    dev_t nDevice = 0;
    ino_t nInode = 0;
    std::string strName;

    bool operator==(const CFileIdentity&) const = default;
};

// A target is known by its folder's device and inode plus its last name. Links to the file itself
// were already followed into strPath, so "out/a.png", "./out/a.png" and a folder link leading to
// out all give one identity.
bool IdentityOf(const COutputTarget& target, CFileIdentity& identity) {
    if (target.bStandardOutput || target.strPath.empty()) {
        return false;
    }
    const std::string strFolder = Folder(target.strPath).empty() ? "." : Folder(target.strPath);
    struct stat info {};
    if (::stat(strFolder.c_str(), &info) != 0) {
        return false;
    }
    // The name after the last slash: "out/a.png" gives "a.png".
    identity = {info.st_dev, info.st_ino, target.strPath.substr(Folder(target.strPath).size())};
    return true;
}

} // namespace

// Compares each target with every earlier one and answers at the first repeat, naming the later
// target's path.
std::string FindSharedOutputFile(const std::vector<COutputTarget>& targets) {
    std::vector<CFileIdentity> seen;
    for (const COutputTarget& target : targets) {
        CFileIdentity identity;
        if (!IdentityOf(target, identity)) {
            continue;
        }
        for (const CFileIdentity& before : seen) {
            if (before == identity) {
                return "two outputs name the same file " + target.strPath;
            }
        }
        seen.push_back(std::move(identity));
    }
    return {};
}

COutputTarget ResolveOutputTarget(const std::string& strPath) {
    COutputTarget target;
    // "-" is taken before anything is looked up, so a file literally named "-" is never written.
    if (strPath == "-" || IsStandardOutput(strPath)) {
        target.bStandardOutput = true;
        return target;
    }
    std::string strCurrent = strPath;
    // Each pass looks at the current name without following it: a missing name or a regular file
    // ends the walk, and a link replaces the name with its target.
    for (int nLinks = 0;; ++nLinks) {
        struct stat info {};
        if (lstat(strCurrent.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                // A new name: the file is made there.
                target.strPath = strCurrent;
                // The message names the path as given, while the folder checked is the one the
                // last link led to.
                return Checked(target, strPath);
            }
            target.strError = "cannot write " + strPath + ": " + std::strerror(errno);
            return target;
        }
        if (S_ISREG(info.st_mode)) {
            target.strPath = strCurrent;
            // Keeps the permission bits along with setuid, setgid and sticky, and drops the
            // file-type bits.
            target.nMode = info.st_mode & 07777;
            return Checked(target, strPath);
        }
        if (!S_ISLNK(info.st_mode)) {
            target.strError = "refusing to write " + strPath + ": it is " + KindOf(info.st_mode);
            return target;
        }
        // nLinks counts the links already followed, so 40 are followed and a 41st is refused.
        if (nLinks == kMaxLinks) {
            target.strError = "cannot write " + strPath + ": too many levels of symbolic links";
            return target;
        }
        // A link's st_size is the length of its text, but it can read as 0, hence 255. readlink
        // adds no terminator, and it fills the whole buffer only when the text is longer than
        // expected; the extra byte lets that truncation be seen.
        std::vector<char> link(std::size_t(info.st_size > 0 ? info.st_size : 255) + 1);
        const ssize_t nLength = readlink(strCurrent.c_str(), link.data(), link.size());
        if (nLength <= 0 || std::size_t(nLength) >= link.size()) {
            target.strError = "cannot follow the link " + strPath;
            return target;
        }
        const std::string strLink(link.data(), std::size_t(nLength));
        // A relative link counts from the link's own folder: "out/latest" holding "run3.png" leads
        // to "out/run3.png".
        strCurrent = strLink[0] == '/' ? strLink : Folder(strCurrent) + strLink;
    }
}
