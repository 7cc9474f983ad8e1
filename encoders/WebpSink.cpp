// SPDX-License-Identifier: MIT
#include "encoders/WebpSink.h"

#include <cstring>

#include <webp/encode.h>

namespace {

// libwebp's effort for lossless frames, 0 (fastest) to 9 (smallest).
constexpr int kLosslessLevel = 1;

// Little-endian, low byte first: 0x123456 is written as 56 34 12.
void Put24(unsigned char* p, std::uint32_t n) {
    p[0] = static_cast<unsigned char>(n);
    p[1] = static_cast<unsigned char>(n >> 8);
    p[2] = static_cast<unsigned char>(n >> 16);
}

void Put32(unsigned char* p, std::uint32_t n) {
    Put24(p, n);
    p[3] = static_cast<unsigned char>(n >> 24);
}

// A chunk's header: its four letters and its size.
std::vector<unsigned char> ChunkHead(const char* pszType, std::size_t nBytes) {
    // The size counts the payload only, not these 8 bytes or any pad byte, truncated to 32 bits.
    std::vector<unsigned char> head(8);
    std::memcpy(head.data(), pszType, 4);
    Put32(head.data() + 4, std::uint32_t(nBytes));
    return head;
}

} // namespace

// Only &, < and > are escaped, because the text lands in element content. "a<b" becomes "a&lt;b".
std::string XmpPacket(const std::string& strText) {
    std::string strEscaped;
    for (char c : strText) {
        switch (c) {
        case '&':
            strEscaped += "&amp;";
            break;
        case '<':
            strEscaped += "&lt;";
            break;
        case '>':
            strEscaped += "&gt;";
            break;
        default:
            strEscaped += c;
        }
    }
    return "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
           "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">"
           "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
           "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
           "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" +
           strEscaped +
           "</rdf:li></rdf:Alt></dc:description></rdf:Description></rdf:RDF></x:xmpmeta>"
           "<?xpacket end=\"w\"?>";
}

CWebpSink::CWebpSink(std::shared_ptr<const CFrameSequence> pFrames)
    : CFrameSink(std::move(pFrames)) {}

// After the first failure nothing more is written, but m_nBytes keeps counting, so Finish's size
// check still sees the file's full length.
bool CWebpSink::Write(const void* pData, std::size_t nBytes) {
    m_bOk = m_bOk && m_file.Write(pData, nBytes);
    m_nBytes += nBytes;
    return m_bOk;
}

// Standard output is refused because Finish writes the RIFF size back at offset 4 with Overwrite.
std::string CWebpSink::Open(const COutputTarget& target) {
    if (target.bStandardOutput) {
        return "an animated WebP cannot go to standard output: its size comes first";
    }
    if (std::string strError = m_file.Open(target); !strError.empty()) {
        return strError;
    }
    m_bOk = true;
    const CAnimation& animation = Frames().animation;
    // RIFF and its size, filled in at the end.
    const unsigned char riff[12] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    Write(riff, 12);
    unsigned char canvas[10] = {};
    // Bytes 1 to 3 are reserved zeros. Width and height are stored minus one, so 640 is written as
    // 639.
    canvas[0] = 0x02 | 0x04; // animation, XMP metadata
    Put24(canvas + 4, std::uint32_t(animation.nWidth - 1));
    Put24(canvas + 7, std::uint32_t(animation.nHeight - 1));
    const std::vector<unsigned char> canvasHead = ChunkHead("VP8X", 10);
    Write(canvasHead.data(), 8);
    Write(canvas, 10);
    // White behind the frames (each covers it all), played forever unless it does not loop.
    unsigned char anim[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0};
    // The loop count is the 16-bit value in bytes 4 and 5. 0 plays forever, so ELoop::None writes
    // 1 to play once.
    anim[4] = animation.loop == ELoop::None ? 1 : 0;
    const std::vector<unsigned char> animHead = ChunkHead("ANIM", 6);
    Write(animHead.data(), 8);
    Write(anim, 6);
    // One check after all the writes is enough, because Write stops at the first failure.
    if (!m_bOk) {
        const std::string strError = m_file.WriteError();
        m_file.Discard();
        return strError;
    }
    return {};
}

void CWebpSink::SetSlots(int nSlots) {
    m_slots.resize(std::size_t(nSlots));
}

std::string CWebpSink::PrepareFrame(int nSlot, std::size_t nIndex, const std::uint32_t* pBits,
                                    int nStridePixels) {
    CSlot& slot = m_slots[std::size_t(nSlot)];
    slot.nIndex = nIndex;
    const CAnimation& animation = Frames().animation;
    WebPConfig config;
    WebPPicture picture;
    // These init calls fail when the libwebp headers do not match the library's version.
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel) ||
        !WebPPictureInit(&picture)) {
        return "cannot encode the WebP: libwebp is not the version the program was built with";
    }
    // Lossless encoding works on the ARGB form of the picture.
    picture.use_argb = 1;
    picture.width = animation.nWidth;
    picture.height = animation.nHeight;
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    // The pixels are 0x00RRGGBB, bytes B, G, R and an unused one.
    const bool bEncoded =
        WebPPictureImportBGRX(&picture, reinterpret_cast<const std::uint8_t*>(pBits),
                              nStridePixels * 4) &&
        WebPEncode(&config, &picture);
    // error_code is read before WebPPictureFree frees the picture.
    const int nError = picture.error_code;
    WebPPictureFree(&picture);
    if (!bEncoded) {
        WebPMemoryWriterClear(&writer);
        return "cannot encode a WebP frame (libwebp error " + std::to_string(nError) + ")";
    }
    // A whole WebP file: what follows its RIFF header is the frame's image, its chunks as the
    // animation's frame holds them.
    slot.image.assign(writer.mem + std::min<std::size_t>(12, writer.size),
                      writer.mem + writer.size);
    WebPMemoryWriterClear(&writer);
    return {};
}

std::string CWebpSink::WriteStrip(int nSlot) {
    const CSlot& slot = m_slots[std::size_t(nSlot)];
    const CFrameSequence& frames = Frames();
    const CAnimation& animation = frames.animation;
    // The slot's sequence index gives the frame's number in the animation, which sets its timing.
    const std::int64_t nFrame = frames.frames[slot.nIndex];
    unsigned char frame[16] = {};
    // At 0, 0, the canvas's size, its own time in milliseconds, drawn over the canvas without
    // blending.
    Put24(frame + 6, std::uint32_t(animation.nWidth - 1));
    Put24(frame + 9, std::uint32_t(animation.nHeight - 1));
    // Each duration is the difference of two frame starts in milliseconds, so the durations add up
    // exactly to the last frame's start, with no drift from rounding.
    Put24(frame + 12, std::uint32_t(FrameStart(nFrame + 1, animation.nFps, 1000) -
                                    FrameStart(nFrame, animation.nFps, 1000)));
    frame[15] = 0x02;
    // The chunk's size is the 16-byte frame header plus the image. The pad byte is left out of it.
    const std::vector<unsigned char> head = ChunkHead("ANMF", 16 + slot.image.size());
    Write(head.data(), 8);
    Write(frame, 16);
    Write(slot.image.data(), slot.image.size());
    // RIFF chunks start on even offsets, so an odd image gets one zero byte. That byte is counted
    // in m_nBytes and in the RIFF size.
    if (slot.image.size() % 2 != 0) {
        const unsigned char pad = 0;
        Write(&pad, 1);
    }
    return m_bOk ? std::string() : m_file.WriteError();
}

// The XMP chunk goes last, after every frame. The RIFF size then becomes the whole file minus the
// 8 bytes of "RIFF" and the size itself: a 1000-byte file stores 992.
std::string CWebpSink::Finish() {
    const std::string strXmp = XmpPacket(Frames().strText);
    const std::vector<unsigned char> head = ChunkHead("XMP ", strXmp.size());
    Write(head.data(), 8);
    Write(strXmp.data(), strXmp.size());
    if (strXmp.size() % 2 != 0) {
        const unsigned char pad = 0;
        Write(&pad, 1);
    }
    unsigned char size[4];
    Put32(size, std::uint32_t(m_nBytes - 8));
    // The RIFF size is 32 bits. When the file is too large and a write has also failed, the size
    // message wins.
    if (!m_bOk || m_nBytes - 8 > 0xFFFFFFFEu || !m_file.Overwrite(4, size, 4)) {
        const std::string strError = m_nBytes - 8 > 0xFFFFFFFEu
                                         ? "cannot write the WebP: it would be larger than 4 GiB"
                                         : m_file.WriteError();
        m_file.Discard();
        return strError;
    }
    return m_file.Commit();
}

void CWebpSink::Abandon() {
    m_file.Discard();
}
