// SPDX-License-Identifier: MIT
// The hidden temporary names a program has made and not yet renamed or removed, kept where a
// signal handler can reach them: a program that ends on SIGINT, SIGTERM or SIGHUP removes
// them first, so that no half-written file stays beside its target. Each is locked while it
// is written, so that what a killed program left is removed by the next write to its folder.
#pragma once

#include <string>

// The hidden name's stem in the target's folder: short, so that any name the file system takes
// for the target can be written, whatever its length.
inline constexpr const char* kTemporaryStem = ".nimbrel-XXXXXX";

// Makes a new empty file from strTemplate (ending in "XXXXXX", as for mkostemp) and keeps its
// name; the open descriptor, or -1 with errno set. The name is written back to strTemplate.
// The file is locked (flock) for as long as the descriptor is open, which tells a file being
// written from one left by a program that died.
int CreatePendingTemporary(std::string& strTemplate, int nFlags);
// Removes the hidden names (kTemporaryStem) in strFolder that no running program holds: what
// a program killed by a signal no handler sees (SIGKILL, a crash, a power cut) left behind.
// Only the user's own regular files are touched.
void RemoveAbandonedTemporaries(const std::string& strFolder);
// The file has been renamed or removed: forget its name.
void ForgetPendingTemporary(const std::string& strName);
// Removes every pending name; async-signal-safe.
void RemovePendingTemporaries();
// On SIGINT, SIGTERM and SIGHUP: removes the pending names and ends the program at once with
// status 128 + the signal's number (130, 143, 129), saying so on standard error after
// strProgram. A signal the program was started with ignored stays ignored.
void EndOnTerminationSignals(const char* pszProgram);
