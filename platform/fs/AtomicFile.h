// SPDX-License-Identifier: MIT
// Writes a whole text file or nothing: the text goes to a temporary file beside the target,
// which is renamed over it once complete. The target is a regular file or a new name (see
// OutputTarget.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

// Empty on success, else what went wrong. The file gets the permissions nMode.
std::string WriteFileAtomically(const std::string& strPath, const std::string& strText,
                                mode_t nMode = 0644);

// Takes the file's text piece by piece; false once a write failed, after which the
// producer may stop.
using CFileSink = std::function<bool(std::string_view)>;
// The same for a text made as it is written, so that it never stands whole in memory:
// fnProduce hands every piece to the sink and answers empty, or what kept it from making
// the text. Nothing replaces the target when a write failed or fnProduce failed; the
// answer is then the write's error, else fnProduce's.
std::string WriteFileAtomically(const std::string& strPath,
                                const std::function<std::string(const CFileSink&)>& fnProduce,
                                mode_t nMode = 0644);
