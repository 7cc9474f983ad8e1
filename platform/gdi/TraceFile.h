// SPDX-License-Identifier: MIT
// Trace files: a recording as text, one drawing call a line after a size line. The reader
// turns hand-written or saved traces into recordings to replay; the writer makes the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/Recording.h"
#include "platform/gdi/TraceReader.h"

struct CTraceReadResult {
    std::optional<CRecording> recording;
    std::string strError; // "line N: what is wrong" when there is no recording
};

// The whole trace as a recording, for callers that keep it; StreamTrace and StreamTraceFile
// say what is read and what is refused.
CTraceReadResult ParseTrace(std::string_view text);
CTraceReadResult ReadTraceFile(const std::string& strPath);

// The recording as trace text: the size line, then TraceLine() of each call, each ending in
// a line break. Saving it to a file is the caller's (the renderer writes files atomically).
std::string WriteTrace(const CRecording& recording);
