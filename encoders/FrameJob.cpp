// SPDX-License-Identifier: MIT
#include "encoders/FrameJob.h"

#include <chrono>
#include <climits>

#include "animation/Frames.h"
#include "picture/DrawnPart.h"
#include "raster/RasterDC.h"

namespace {

// What a job's draw-on frames share: their strokes, plotted once, and the clock read once for
// the frames whose recipe names none, so that they are parts of one picture.
struct CDrawOnShared {
    std::int64_t nSeed = 0;
    CPlottedStrokesCache strokes;
};

// Draws the frame whose strip the surface is: the job puts the surface's first row on the row
// above the strip, the frame's own drawing is put there instead.
class CFramePainter : public CStripPainter {
public:
    CFramePainter(std::shared_ptr<const CFrameSequence> pFrames,
                  std::shared_ptr<CDrawOnShared> pDrawOn)
        : m_pFrames(std::move(pFrames))
        , m_pDrawOn(std::move(pDrawOn)) {}

    void Paint(CRasterDC& dc) override {
        const CPoint ptStrip = dc.GetDeviceOrigin();
        const std::size_t nIndex = std::size_t((ptStrip.y + 1) / m_pFrames->animation.nHeight);
        CPictureDescription frame = DescribeFrame(m_pFrames->animation, m_pFrames->frames[nIndex]);
        dc.SetDeviceOrigin(CPoint{frame.ptOrigin.x, frame.ptOrigin.y - 1});
        std::shared_ptr<const CPlottedStrokes> pStrokes;
        if (frame.nDrawn < kDrawnWhole) {
            frame.nSeed = frame.nSeed.value_or(m_pDrawOn->nSeed);
            pStrokes = m_pDrawOn->strokes.Of(frame);
        }
        PaintPicture(frame, dc, pStrokes.get());
        dc.SetDeviceOrigin(ptStrip);
    }

private:
    std::shared_ptr<const CFrameSequence> m_pFrames;
    std::shared_ptr<CDrawOnShared> m_pDrawOn;
};

} // namespace

std::int64_t MaxFramesOfJob(int nFrameHeight) {
    return INT_MAX / std::max(1, nFrameHeight);
}

std::unique_ptr<CStripExportJob> MakeFrameJob(std::shared_ptr<const CFrameSequence> pFrames,
                                              std::unique_ptr<CRowSink> pSink, int nThreads,
                                              CDrawingPool* pPool) {
    const int nWidth = pFrames->animation.nWidth, nHeight = pFrames->animation.nHeight;
    const int nTotal = int(pFrames->frames.size()) * nHeight;
    const CStripPlan plan = CStripPlan::For(nWidth, nTotal, nThreads, nHeight);
    std::vector<std::unique_ptr<CStripPainter>> painters;
    const auto pDrawOn = std::make_shared<CDrawOnShared>();
    pDrawOn->nSeed = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    for (int i = 0; i < plan.nThreads; ++i) {
        painters.push_back(std::make_unique<CFramePainter>(pFrames, pDrawOn));
    }
    return std::make_unique<CStripExportJob>(CStripPicture{nWidth, nTotal, CPoint{}}, plan,
                                             std::move(painters), std::move(pSink), pPool);
}

std::string CFrameSink::PrepareRows(int, const std::uint32_t*, const std::uint32_t*, int, int) {
    return "a frame was handed over without its number";
}

std::string CFrameSink::PrepareStrip(int nSlot, int nStrip, const std::uint32_t*,
                                     const std::uint32_t* pBits, int, int nStridePixels) {
    return PrepareFrame(nSlot, std::size_t(nStrip), pBits, nStridePixels);
}

std::int64_t FrameStart(std::int64_t nFrame, int nFps, int nUnitsPerSecond) {
    return (nFrame * nUnitsPerSecond * 2 + nFps) / (2 * std::int64_t(nFps));
}
