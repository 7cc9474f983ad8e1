// SPDX-License-Identifier: MIT
// An animation as a GIF through giflib: every frame whole with a palette of its own (exact
// when the frame has at most 256 colours, else the ordered reduction of GifPalette.h), indexed
// on the thread that drew it and compressed in order, its time in hundredths of a second,
// looped forever unless it does not loop; the animation's text in a comment.
#pragma once

#include <vector>

#include "encoders/FrameJob.h"
#include "encoders/GifPalette.h"
#include "platform/fs/AtomicFile.h"

struct GifFileType;

class CGifSink : public CFrameSink {
public:
    explicit CGifSink(std::shared_ptr<const CFrameSequence> pFrames);
    ~CGifSink() override;

    std::string Open(const COutputTarget& target);

    void SetSlots(int nSlots) override;
    std::string WriteStrip(int nSlot) override;
    std::string Finish() override;
    void Abandon() override;

    // How many frames were reduced to the colour cube (more than 256 colours).
    int ReducedFrames() const { return m_nReduced; }

protected:
    std::string PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                             int nStridePixels) override;

private:
    struct CSlot {
        CIndexedFrame frame;
        std::size_t nIndex = 0;
    };

    static int WriteBytes(GifFileType* pGif, const unsigned char* pData, int nBytes);
    std::string GifError(int nError) const;
    // Ends giflib's file; false when its last bytes could not be written.
    bool Close();

    CAtomicFile m_file;
    GifFileType* m_pGif = nullptr;
    std::vector<CSlot> m_slots;
    int m_nReduced = 0;
};
