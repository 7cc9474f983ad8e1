// SPDX-License-Identifier: MIT
// An animation as a lossless animated WebP: every frame whole, encoded by libwebp on the thread
// that drew it, and written in order into the animation's container (the canvas, the loop, a
// frame chunk each, the animation's text as XMP metadata). libwebp's animation encoder would
// hold every encoded frame until the end and encode one frame at a time: the container is
// written here as the frames come instead, so that memory stays bounded at any length and
// every core encodes.
#pragma once

#include <vector>

#include "encoders/FrameJob.h"
#include "platform/fs/AtomicFile.h"

class CWebpSink : public CFrameSink {
public:
    explicit CWebpSink(std::shared_ptr<const CFrameSequence> pFrames);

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
        std::vector<unsigned char> image; // the frame's image chunks, as libwebp wrote them
        std::size_t nIndex = 0;
    };

    bool Write(const void* pData, std::size_t nBytes);

    CAtomicFile m_file;
    std::vector<CSlot> m_slots;
    std::size_t m_nBytes = 0; // written so far
    bool m_bOk = false;
};

// The XMP packet that carries a text as the picture's description.
std::string XmpPacket(const std::string& strText);
