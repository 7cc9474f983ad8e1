// SPDX-License-Identifier: MIT
// The hidden temporary names a program has made and not yet renamed or removed, kept where a
// signal handler can reach them: a program that ends on SIGINT, SIGTERM or SIGHUP removes
// them first, so that no half-written file stays beside its target.
#pragma once

#include <string>

// Makes a new empty file from strTemplate (ending in "XXXXXX", as for mkostemp) and keeps its
// name; the open descriptor, or -1 with errno set. The name is written back to strTemplate.
int CreatePendingTemporary(std::string& strTemplate, int nFlags);
// The file has been renamed or removed: forget its name.
void ForgetPendingTemporary(const std::string& strName);
// Removes every pending name; async-signal-safe.
void RemovePendingTemporaries();
// On SIGINT, SIGTERM and SIGHUP: removes the pending names and ends the program at once with
// status 128 + the signal's number (130, 143, 129), saying so on standard error after
// strProgram. A signal the program was started with ignored stays ignored.
void EndOnTerminationSignals(const char* pszProgram);
