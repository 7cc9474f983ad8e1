// SPDX-License-Identifier: MIT
// An animation as an animated PNG (APNG): the PNG of the first frame, which every PNG reader
// shows, and the other frames in fdAT chunks after it, each frame whole (no part of one is
// taken from another), played at the animation's rate, looped forever unless it does not
// loop. Written by the program over zlib, as libpng has no APNG writer: each frame filtered and
// deflated on the thread that drew it, the chunks written in order. The text chunk "Nimbrel
// recipe" carries the animation's text, whose first keyframe the recipe reader takes.
#pragma once

#include <memory>
#include <vector>

#include "encoders/FrameJob.h"
#include "platform/fs/AtomicFile.h"
#include "platform/gdi/PngPieces.h"

class CApngSink : public CFrameSink {
public:
    explicit CApngSink(std::shared_ptr<const CFrameSequence> pFrames);

    // Opens the file and writes everything before the first frame; empty on success.
    std::string Open(const COutputTarget& target);

    void SetSlots(int nSlots) override;
    std::string WriteStrip(int nSlot) override;
    std::string Finish() override;
    void Abandon() override;

protected:
    std::string PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                             int nStridePixels) override;

private:
    struct CSlot {
        std::unique_ptr<CPngPieceEncoder> pEncoder;
        CPngPiece piece;
        std::size_t nIndex = 0;
    };

    bool Chunk(const char* pszType, const unsigned char* pData, std::size_t nBytes);
    // The frame's zlib stream in IDAT chunks (the first frame) or fdAT chunks (the others).
    bool FrameData(const CPngPiece& piece, bool bFirst);

    CAtomicFile m_file;
    std::vector<CSlot> m_slots;
    std::uint32_t m_nSequence = 0; // the next fcTL or fdAT chunk's number
    std::size_t m_nWritten = 0;
    bool m_bOk = false;
};
