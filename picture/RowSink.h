// SPDX-License-Identifier: MIT
// Where a picture drawn in strips goes: each strip's rows are first prepared into a slot on
// the thread that drew them, several threads at once (a PNG's compression, a copy), then the
// slots are written in the picture's order, top to bottom.
#pragma once

#include <cstdint>
#include <string>

class CRowSink {
public:
    virtual ~CRowSink() = default;
    // The number of slots, numbered from 0; before any strip.
    virtual void SetSlots(int nSlots) = 0;
    // A strip just drawn, into slot nSlot, on any thread and in any order (one thread a slot
    // at a time): nRows rows of 0x00RRGGBB pixels, nStridePixels apart, and pAbove the
    // picture's row just above them (null for the first strip). The pixels are not kept.
    // Empty on success, else what went wrong, in one line.
    virtual std::string PrepareRows(int nSlot, const std::uint32_t* pAbove,
                                    const std::uint32_t* pBits, int nRows, int nStridePixels) = 0;
    // The same, told which strip of the picture it is (from 0), for a sink that writes each
    // strip apart (an animation's frames, a strip each); by default PrepareRows.
    virtual std::string PrepareStrip(int nSlot, int nStrip, const std::uint32_t* pAbove,
                                     const std::uint32_t* pBits, int nRows, int nStridePixels) {
        (void)nStrip;
        return PrepareRows(nSlot, pAbove, pBits, nRows, nStridePixels);
    }
    // Then, strip after strip in the picture's order, the strip prepared in slot nSlot.
    virtual std::string WriteStrip(int nSlot) = 0;
    // After the last row: the picture is complete.
    virtual std::string Finish() = 0;
    // Stopped before the end: nothing of the picture may remain.
    virtual void Abandon() = 0;
};
