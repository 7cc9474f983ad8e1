// SPDX-License-Identifier: MIT
// An animation's frames as numbered PNG files in a folder, frame-00001.png for the first:
// each the picture the renderer draws from the recipe it carries, byte for byte, written
// whole on the thread that drew it (no frame waits for another), so that a run stopped half
// way leaves every frame it wrote complete, and only those.
#pragma once

#include <string>

#include "encoders/FrameJob.h"

// The animation's text beside the frames in their folder.
inline constexpr const char* kAnimationFileName = "animation.txt";

// The file name of frame nFrame (from 0): frame-00001.png for frame 0.
std::string FrameFileName(std::int64_t nFrame);

class CPngSequenceSink : public CFrameSink {
public:
    CPngSequenceSink(std::shared_ptr<const CFrameSequence> pFrames, std::string strFolder);

    void SetSlots(int) override {}
    std::string WriteStrip(int) override { return {}; }
    std::string Finish() override { return {}; }
    void Abandon() override {}

protected:
    std::string PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                             int nStridePixels) override;

private:
    std::string m_strFolder;
};
