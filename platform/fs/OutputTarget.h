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

struct COutputTarget {
    std::string strPath;          // the file to replace or create, links followed
    mode_t nMode = 0644;          // the permissions the written file gets
    std::string strError;         // one line when the name is refused; strPath is then empty
    bool bStandardOutput = false; // written to standard output as it comes, not to strPath
};

COutputTarget ResolveOutputTarget(const std::string& strPath);
