// SPDX-License-Identifier: MIT
#include "encoders/GifSink.h"

#include <gif_lib.h>

CGifSink::CGifSink(std::shared_ptr<const CFrameSequence> pFrames)
    : CFrameSink(std::move(pFrames)) {}

// Ends giflib's file if neither Finish nor Abandon already did.
CGifSink::~CGifSink() {
    Close();
}

// giflib's output callback: UserData is the sink passed to EGifOpen. Returning 0 instead of nBytes
// lets giflib see that the write failed.
int CGifSink::WriteBytes(GifFileType* pGif, const unsigned char* pData, int nBytes) {
    auto* pSink = static_cast<CGifSink*>(pGif->UserData);
    return pSink->m_file.Write(pData, std::size_t(nBytes)) ? nBytes : 0;
}

// The file's own write error is preferred, since giflib reports a failed write only by its code.
std::string CGifSink::GifError(int nError) const {
    const std::string strWrite = m_file.WriteError();
    if (!strWrite.empty()) {
        return strWrite;
    }
    const char* pszError = GifErrorString(nError);
    return std::string("cannot write the GIF: ") +
           (pszError != nullptr ? pszError : "giflib failed");
}

// m_pGif is cleared whatever the result, so a later call (the destructor after Finish) returns
// true and closes nothing twice.
bool CGifSink::Close() {
    if (m_pGif == nullptr) {
        return true;
    }
    int nError = 0;
    const bool bClosed = EGifCloseFile(m_pGif, &nError) == GIF_OK;
    m_pGif = nullptr;
    return bClosed;
}

std::string CGifSink::Open(const COutputTarget& target) {
    if (std::string strError = m_file.Open(target); !strError.empty()) {
        return strError;
    }
    int nError = 0;
    m_pGif = EGifOpen(this, &CGifSink::WriteBytes, &nError);
    if (m_pGif == nullptr) {
        m_file.Discard();
        return GifError(nError);
    }
    // GIF89 is needed for the loop, graphics control and comment extensions.
    EGifSetGifVersion(m_pGif, true);
    const CFrameSequence& frames = Frames();
    // No palette for the whole file: every frame has its own.
    bool bOk = EGifPutScreenDesc(m_pGif, frames.animation.nWidth, frames.animation.nHeight, 8, 0,
                                 nullptr) == GIF_OK;
    // With no loop, the NETSCAPE block is left out and readers play the frames once.
    if (bOk && frames.animation.loop != ELoop::None) {
        // Played forever: the NETSCAPE2.0 block with a loop count of 0.
        static const unsigned char kLoop[3] = {1, 0, 0};
        bOk = EGifPutExtensionLeader(m_pGif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
              EGifPutExtensionBlock(m_pGif, 11, "NETSCAPE2.0") == GIF_OK &&
              EGifPutExtensionBlock(m_pGif, 3, kLoop) == GIF_OK &&
              EGifPutExtensionTrailer(m_pGif) == GIF_OK;
    }
    bOk = bOk && EGifPutComment(m_pGif, frames.strText.c_str()) == GIF_OK;
    if (!bOk) {
        // The error is read before Close clears m_pGif.
        const std::string strError = GifError(m_pGif->Error);
        Close();
        m_file.Discard();
        return strError;
    }
    return {};
}

// One slot for each worker; PrepareFrame fills a slot on its worker's thread and WriteStrip
// empties it in frame order.
void CGifSink::SetSlots(int nSlots) {
    m_slots.resize(std::size_t(nSlots));
}

std::string CGifSink::PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                                   int nStridePixels) {
    CSlot& slot = m_slots[std::size_t(nSlot)];
    // The frame's place in the sequence, kept for WriteStrip to look up its number.
    slot.nIndex = nIndex;
    slot.frame =
        IndexFrame(pBits, Frames().animation.nWidth, Frames().animation.nHeight, nStridePixels);
    return {};
}

std::string CGifSink::WriteStrip(int nSlot) {
    CSlot& slot = m_slots[std::size_t(nSlot)];
    const CFrameSequence& frames = Frames();
    const CAnimation& animation = frames.animation;
    const std::int64_t nFrame = frames.frames[slot.nIndex];
    m_nReduced += slot.frame.bExact ? 0 : 1;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The delay is the difference of two rounded starts, so rounding does not accumulate: at 30
    // fps the starts are 0, 3, 7, 10, giving delays of 3, 4 and 3 hundredths.
    control.DelayTime =
        int(FrameStart(nFrame + 1, animation.nFps, 100) - FrameStart(nFrame, animation.nFps, 100));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    unsigned char extension[4];
    EGifGCBToExtension(&control, extension);
    // A palette's size is a power of two: the rest stays black.
    int nColours = 2;
    while (nColours < int(slot.frame.palette.size())) {
        nColours *= 2;
    }
    std::vector<GifColorType> colours(std::size_t(nColours), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < slot.frame.palette.size(); ++i) {
        const std::uint32_t cr = slot.frame.palette[i];
        colours[i] = GifColorType{GifByteType(cr >> 16), GifByteType(cr >> 8), GifByteType(cr)};
    }
    ColorMapObject* pMap = GifMakeMapObject(nColours, colours.data());
    bool bOk =
        pMap != nullptr &&
        EGifPutExtension(m_pGif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
        EGifPutImageDesc(m_pGif, 0, 0, animation.nWidth, animation.nHeight, false, pMap) == GIF_OK;
    GifFreeMapObject(pMap);
    // Rows go out one at a time, stopping at the first failure.
    for (int y = 0; bOk && y < animation.nHeight; ++y) {
        bOk =
            EGifPutLine(m_pGif,
                        slot.frame.indices.data() + std::size_t(y) * std::size_t(animation.nWidth),
                        animation.nWidth) == GIF_OK;
    }
    // Emptying the slot frees its indices, so memory is held only while a frame waits.
    slot.frame = {};
    return bOk ? std::string() : GifError(m_pGif->Error);
}

std::string CGifSink::Finish() {
    // A failed close or any earlier write error discards the file instead of committing it.
    if (!Close() || !m_file.WriteError().empty()) {
        const std::string strError = GifError(E_GIF_ERR_WRITE_FAILED);
        m_file.Discard();
        return strError;
    }
    return m_file.Commit();
}

// Ends giflib's file and throws away what was written.
void CGifSink::Abandon() {
    Close();
    m_file.Discard();
}
