// SPDX-License-Identifier: MIT
#include "encoders/PngSequenceSink.h"

#include <cstdio>

#include "animation/Frames.h"
#include "explore/Recipe.h"
#include "picture/PngFileSink.h"

// Numbered from 1 and padded to five digits: frame 0 gives frame-00001.png, and frame 99999 gives
// frame-100000.png.
std::string FrameFileName(std::int64_t nFrame) {
    char szName[32];
    std::snprintf(szName, sizeof szName, "frame-%05lld.png", static_cast<long long>(nFrame + 1));
    return szName;
}

CPngSequenceSink::CPngSequenceSink(std::shared_ptr<const CFrameSequence> pFrames,
                                   std::string strFolder)
    : CFrameSink(std::move(pFrames))
    , m_strFolder(std::move(strFolder)) {}

// The slot is not used: each frame's file is opened, written and closed here, which leaves
// WriteStrip nothing to do.
std::string CPngSequenceSink::PrepareFrame(int, std::size_t nIndex, const std::uint32_t* pBits,
                                           int nStridePixels) {
    const CFrameSequence& frames = Frames();
    // nIndex is the frame's place in this run, and nFrame is the animation's frame number, which
    // names the file and describes the picture.
    const std::int64_t nFrame = frames.frames[nIndex];
    // Written as the renderer writes the still of the frame's recipe: the same strips, the
    // same compression, the same text.
    const CPictureDescription frame = DescribeFrame(frames.animation, nFrame);
    const CPngText recipe{kRecipeKeyword, PictureRecipeText(frame)};
    // Each frame's path is resolved on its own, so an error names just that frame's file.
    const COutputTarget target = ResolveOutputTarget(m_strFolder + "/" + FrameFileName(nFrame));
    if (!target.strError.empty()) {
        return target.strError;
    }
    CPngFileSink sink;
    if (std::string strError =
            sink.Open(target, frame.nWidth, frame.nHeight, kPictureCompression, {&recipe, 1});
        !strError.empty()) {
        return strError;
    }
    // Returns the writer's error, or empty when the whole frame was written.
    return WriteRowsInStrips(sink, pBits, frame.nWidth, frame.nHeight, nStridePixels);
}
