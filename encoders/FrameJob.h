// SPDX-License-Identifier: MIT
// An animation's frames drawn on the drawing pool and handed to an encoder in order, through
// the strip job: the frames stand one above the other as the strips of one tall picture, a
// frame a strip, so that every worker draws a whole frame on its own surface, the encoder
// compresses it on that worker's thread, and the frames are written in their order. Memory is
// the workers' surfaces and the encoder's slots, whatever the number of frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/Animation.h"
#include "picture/RowSink.h"
#include "picture/StripExportJob.h"

// The frames a run draws: which of the animation's (numbers from 0, in the order written)
// and the animation's text, which the files carry.
struct CFrameSequence {
    CAnimation animation;
    std::vector<std::int64_t> frames;
    std::string strText;
};

// The most frames one job draws: the frames one above the other stay within an int's rows.
std::int64_t MaxFramesOfJob(int nFrameHeight);

// The job that draws the sequence's frames into pSink, on up to nThreads workers of the pool
// (the program's pool when none is given). Not started.
std::unique_ptr<CStripExportJob> MakeFrameJob(std::shared_ptr<const CFrameSequence> pFrames,
                                              std::unique_ptr<CRowSink> pSink, int nThreads,
                                              CDrawingPool* pPool = nullptr);

// An encoder of frames: told each frame's place in the sequence (a strip of the job) as it
// prepares it. The rows it gets are the frame's nHeight rows.
class CFrameSink : public CRowSink {
public:
    explicit CFrameSink(std::shared_ptr<const CFrameSequence> pFrames)
        : m_pFrames(std::move(pFrames)) {}

    std::string PrepareRows(int nSlot, const std::uint32_t* pAbove, const std::uint32_t* pBits,
                            int nRows, int nStridePixels) override;
    std::string PrepareStrip(int nSlot, int nStrip, const std::uint32_t* pAbove,
                             const std::uint32_t* pBits, int nRows, int nStridePixels) override;

protected:
    // Frame nIndex of the sequence, its pixels nStridePixels apart, into slot nSlot; on any
    // thread, several at once.
    virtual std::string PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                                     int nStridePixels) = 0;
    const CFrameSequence& Frames() const { return *m_pFrames; }

private:
    std::shared_ptr<const CFrameSequence> m_pFrames;
};

// When frame nFrame begins, in units of 1 / nUnitsPerSecond of a second, rounded: a frame
// lasts from its beginning to the next one's, so that the rounding never adds up.
std::int64_t FrameStart(std::int64_t nFrame, int nFps, int nUnitsPerSecond);
