// SPDX-License-Identifier: MIT
// What a user can do about a file that could not be written, in plain words: the folder
// holding the name is asked why (missing, not a folder, read-only, full), by trying to
// create a file of its own there and removing it again.
#pragma once

#include <string>

// One sentence or two, ending in what to do ("The folder is read-only. Choose another
// folder."); empty when the folder takes a new file and has room, so that nothing about it
// can be named.
std::string WriteFailureAdvice(const std::string& strPath);
// strError, followed on its own line by the advice for strPath when there is some (none for
// an empty path).
std::string WithWriteAdvice(const std::string& strError, const std::string& strPath);
