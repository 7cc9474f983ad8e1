// SPDX-License-Identifier: MIT
// Where a picture drawn in strips goes: its rows, top to bottom, a strip at a time.
#pragma once

#include <cstdint>
#include <string>

class CRowSink {
public:
    virtual ~CRowSink() = default;
    // The picture's next nRows rows of 0x00RRGGBB pixels, nStridePixels apart; empty on
    // success, else what went wrong, in one line.
    virtual std::string WriteRows(const std::uint32_t* pBits, int nRows, int nStridePixels) = 0;
    // After the last row: the picture is complete.
    virtual std::string Finish() = 0;
    // Stopped before the end: nothing of the picture may remain.
    virtual void Abandon() = 0;
};
