// SPDX-License-Identifier: MIT
#include "platform/fs/WriteAdvice.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// Unlike a trailing-slash split, this gives the folder without its slash: "a/b" gives "a", "/b"
// gives "/", and "b" gives ".".
std::string FolderOf(const std::string& strPath) {
    const std::string::size_type nSlash = strPath.find_last_of('/');
    if (nSlash == std::string::npos) {
        return ".";
    }
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// The errno of creating a file in the folder; 0 when it could be created (and is gone again).
int TrialFileError(const std::string& strFolder) {
    // The trial file is removed at once, so only the errno of creating it matters.
    std::string strTemplate = strFolder + "/.nimbrel-trial-XXXXXX";
    std::vector<char> name(strTemplate.begin(), strTemplate.end());
    name.push_back('\0');
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        return errno;
    }
    close(fd);
    unlink(name.data());
    return 0;
}

bool IsFull(const std::string& strFolder) {
    struct statvfs fs {};
    return statvfs(strFolder.c_str(), &fs) == 0 && fs.f_bavail == 0;
}

constexpr const char* kReadOnly = "The folder is read-only. Choose another folder.";
constexpr const char* kFull = "The disk is full. Free some space, or choose another folder.";

} // namespace

// The checks run from the most specific to the most general: the target's own kind, then whether
// the folder exists and is one, then a trial create, then free space.
std::string WriteFailureAdvice(const std::string& strPath) {
    struct stat target {};
    if (stat(strPath.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode)) {
            return "That name is a folder. Choose a file name in it, or another name.";
        }
        if (!S_ISREG(target.st_mode)) {
            return "That name is a device or a pipe, not a file. Choose another name.";
        }
    }
    const std::string strFolder = FolderOf(strPath);
    struct stat folder {};
    // ENOTDIR from stat means a component earlier in the path is a file.
    if (stat(strFolder.c_str(), &folder) != 0) {
        return errno == ENOTDIR ? "A part of the folder's path is a file, not a folder. Choose "
                                  "another folder."
                                : "The folder does not exist. Choose another folder.";
    }
    if (!S_ISDIR(folder.st_mode)) {
        return "A part of the folder's path is a file, not a folder. Choose another folder.";
    }
    switch (TrialFileError(strFolder)) {
    case 0:
        break;
    // Missing permission is worded as read-only, the same as a read-only file system.
    case EACCES:
    case EPERM:
    case EROFS:
        return kReadOnly;
    case ENOSPC:
    case EDQUOT:
        return kFull;
    default:
        return "The folder cannot take a new file. Choose another folder.";
    }
    // A trial can succeed on a full disk, because an empty file takes no blocks. f_bavail counts
    // the blocks left to unprivileged users.
    return IsFull(strFolder) ? kFull : std::string();
}

std::string WithWriteAdvice(const std::string& strError, const std::string& strPath) {
    // An empty path, as for standard output, gets no advice.
    const std::string strAdvice = strPath.empty() ? std::string() : WriteFailureAdvice(strPath);
    return strAdvice.empty() ? strError : strError + "\n" + strAdvice;
}
