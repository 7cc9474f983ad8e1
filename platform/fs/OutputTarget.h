// SPDX-License-Identifier: MIT
// Where an output of the renderer really goes: a symbolic link is followed to the file it
// names, an existing regular file keeps its permissions, and anything that is not a regular
// file or a new name (a device, a FIFO, a socket, a directory) is refused before any work, as
// is a new name in a folder that is missing or cannot be written. "-", and a name that leads
// to the program's own standard output when that is no regular file (/dev/stdout into a
// pipe), mean standard output.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

struct COutputTarget {
    std::string strPath;          // the file to replace or create, links followed
    mode_t nMode = 0644;          // the permissions the written file gets
    std::string strError;         // one line when the name is refused; strPath is then empty
    bool bStandardOutput = false; // written to standard output as it comes, not to strPath
};

COutputTarget ResolveOutputTarget(const std::string& strPath);

// Where two of the targets are one file (the same name, or names that lead to it through
// links, a folder's link included), which written both would leave only the last of: why, in
// one line; empty when each has a file of its own. Standard output and unset targets are
// left out; names that are hard links of one file are two files, as each is replaced alone.
std::string FindSharedOutputFile(const std::vector<COutputTarget>& targets);
