// SPDX-License-Identifier: MIT
#include "encoders/ApngSink.h"

#include <cstring>

#include "explore/Recipe.h"
#include "picture/PngFileSink.h"
#include "platform/gdi/PngText.h"

namespace {

// Image data chunks of up to 1 MiB.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

// Writes the low 16 bits of n in big-endian order; higher bits are dropped.
void Put16(unsigned char* p, std::uint32_t n) {
    p[0] = static_cast<unsigned char>(n >> 8);
    p[1] = static_cast<unsigned char>(n);
}

} // namespace

CApngSink::CApngSink(std::shared_ptr<const CFrameSequence> pFrames)
    : CFrameSink(std::move(pFrames)) {}

bool CApngSink::Chunk(const char* pszType, const unsigned char* pData, std::size_t nBytes) {
    // m_bOk short-circuits: after the first failed write, later chunks are skipped and m_bOk stays
    // false, so callers need to check only once.
    m_bOk = m_bOk && WritePngChunk(m_file, pszType, pData, nBytes);
    return m_bOk;
}

std::string CApngSink::Open(const COutputTarget& target) {
    const CFrameSequence& frames = Frames();
    if (std::string strError = m_file.Open(target); !strError.empty()) {
        return strError;
    }
    m_bOk = true;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    m_bOk = m_file.Write(kSignature, 8);
    // The header's last three bytes, for compression, filter and interlace, stay 0.
    unsigned char header[13] = {};
    PutBigEndian(header, std::uint32_t(frames.animation.nWidth));
    PutBigEndian(header + 4, std::uint32_t(frames.animation.nHeight));
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    Chunk("IHDR", header, 13);
    unsigned char control[8];
    PutBigEndian(control, std::uint32_t(frames.frames.size()));
    // Played once, or forever.
    PutBigEndian(control + 4, frames.animation.loop == ELoop::None ? 1 : 0);
    Chunk("acTL", control, 8);
    const unsigned char srgb[1] = {0};
    Chunk("sRGB", srgb, 1);
    // The frames' recipe text is stored in the file as an iTXt chunk under the recipe keyword.
    const std::string strText = PngTextChunkData({kRecipeKeyword, frames.strText});
    Chunk("iTXt", reinterpret_cast<const unsigned char*>(strText.data()), strText.size());
    if (!m_bOk) {
        const std::string strError = m_file.WriteError();
        m_file.Discard();
        return strError;
    }
    return {};
}

void CApngSink::SetSlots(int nSlots) {
    // Resizing keeps the slots that already exist with their encoders, and only new slots get one;
    // shrinking destroys the surplus.
    m_slots.resize(std::size_t(nSlots));
    for (CSlot& slot : m_slots) {
        if (!slot.pEncoder) {
            slot.pEncoder =
                std::make_unique<CPngPieceEncoder>(Frames().animation.nWidth, kPictureCompression);
        }
    }
}

std::string CApngSink::PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                                    int nStridePixels) {
    CSlot& slot = m_slots[std::size_t(nSlot)];
    slot.nIndex = nIndex;
    // Each frame is an image of its own: its first row is filtered against nothing.
    return slot.pEncoder->Encode(nullptr, pBits, Frames().animation.nHeight, nStridePixels,
                                 slot.piece);
}

bool CApngSink::FrameData(const CPngPiece& piece, bool bFirst) {
    // The frame's own zlib stream: header, the piece, an empty final block, the checksum.
    std::vector<unsigned char> stream = {0x78, 0x9C};
    stream.insert(stream.end(), piece.bytes.begin(), piece.bytes.end());
    const unsigned char end[2] = {0x03, 0x00};
    stream.insert(stream.end(), end, end + 2);
    unsigned char adler[4];
    PutBigEndian(adler, piece.nAdler);
    stream.insert(stream.end(), adler, adler + 4);
    std::vector<unsigned char> chunk;
    // The stream is split into chunks of at most 1 MiB; for example, 2.5 MiB becomes chunks of 1,
    // 1 and 0.5 MiB, and the loop stops early once a write fails.
    for (std::size_t nDone = 0; nDone < stream.size() && m_bOk;) {
        const std::size_t n = std::min(kChunkBytes, stream.size() - nDone);
        // The first frame's data is the default image in IDAT chunks, which carry no sequence
        // number; later frames use fdAT, each with the next sequence number in front of its data.
        if (bFirst) {
            Chunk("IDAT", stream.data() + nDone, n);
        } else {
            chunk.resize(4 + n);
            PutBigEndian(chunk.data(), m_nSequence++);
            std::memcpy(chunk.data() + 4, stream.data() + nDone, n);
            Chunk("fdAT", chunk.data(), chunk.size());
        }
        nDone += n;
    }
    return m_bOk;
}

std::string CApngSink::WriteStrip(int nSlot) {
    const CSlot& slot = m_slots[std::size_t(nSlot)];
    const CFrameSequence& frames = Frames();
    // The 26 bytes hold the sequence number, width, height, the two offsets (left 0), the delay at
    // bytes 20 and 22, and the dispose and blend bytes (left 0).
    unsigned char control[26] = {};
    PutBigEndian(control, m_nSequence++);
    PutBigEndian(control + 4, std::uint32_t(frames.animation.nWidth));
    PutBigEndian(control + 8, std::uint32_t(frames.animation.nHeight));
    // Offsets 0, 0; shown for 1 / fps seconds; nothing disposed; the frame replaces the
    // canvas (APNG_BLEND_OP_SOURCE).
    Put16(control + 20, 1);
    // The delay is 1/fps seconds: at 25 fps the numerator is 1 and the denominator 25.
    Put16(control + 22, std::uint32_t(frames.animation.nFps));
    Chunk("fcTL", control, 26);
    // Frames must arrive in order. The first frame's control takes sequence number 0 and its data
    // IDAT; the second's control takes 1 and its fdAT chunks 2, 3 and so on.
    if (!FrameData(slot.piece, m_nWritten == 0)) {
        return m_file.WriteError();
    }
    ++m_nWritten;
    return {};
}

std::string CApngSink::Finish() {
    // IEND ends the file; when any write has failed, the partial file is discarded rather than
    // committed.
    if (!Chunk("IEND", nullptr, 0)) {
        const std::string strError = m_file.WriteError();
        m_file.Discard();
        return strError;
    }
    return m_file.Commit();
}

void CApngSink::Abandon() {
    m_file.Discard();
}
