// SPDX-License-Identifier: MIT
// Reading a trace as it is parsed: each call goes to a sink the moment its line is read, so
// a replay draws without holding the whole trace, and a line costs no allocation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/gdi/Recording.h"

// The largest surface side a trace may ask for: a 16384 x 16384 surface is already 1 GiB.
constexpr int MaxTraceSide = 16384;
// The longest line and the largest trace read: a polygon of a million points fits in a line,
// and no picture of the program comes near the total.
constexpr std::size_t MaxTraceLine = std::size_t(64) << 20;
constexpr std::size_t MaxTraceBytes = std::size_t(1) << 30;

// Takes a trace as it is read: the size line once, before anything else, then every call in
// order. The call belongs to the reader and changes with the next line; a sink that keeps it
// copies it.
class CTraceSink {
public:
    virtual ~CTraceSink() = default;
    virtual void OnSize(int nWidth, int nHeight, COLORREF crBackground) = 0;
    virtual void OnCall(const CDrawCall& call) = 0;
};

// Parses trace text into the sink. Blank lines are skipped, a line may end in CR LF, and
// numbers are separated by spaces or tabs; anything else that does not fit the format is an
// error, and so is a surface side of 0. Returns "line N: what is wrong", or nothing when the
// whole trace fits; the sink has had every call before the bad line.
std::string StreamTrace(std::string_view text, CTraceSink* pSink);
// Reads a regular file as it parses, within the bounds above; anything else (a FIFO, a
// device, a directory) is refused without being opened for reading. Errors name the file.
std::string StreamTraceFile(const std::string& strPath, CTraceSink* pSink);
