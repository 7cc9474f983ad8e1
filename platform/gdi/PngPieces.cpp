// SPDX-License-Identifier: MIT
#include "platform/gdi/PngPieces.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include <zlib.h>

#include "platform/fs/AtomicFile.h"
#include "platform/gdi/RgbRow.h"

namespace {

// IDAT chunks of up to 1 MiB: few chunks, little memory.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;

enum EFilter : unsigned char { None, Sub, Up, Average, Paeth };

// The byte of a, b and c nearest to a + b - c, preferring a, then b (the PNG's rule), in
// 16-bit arithmetic without a branch, so that a loop of it runs on vectors.
inline std::int16_t PaethPredictor(std::int16_t a, std::int16_t b, std::int16_t c) {
    const std::int16_t pa = std::int16_t(b > c ? b - c : c - b);
    const std::int16_t pb = std::int16_t(a > c ? a - c : c - a);
    const std::int16_t pab = std::int16_t(a + b - c - c);
    const std::int16_t pc = std::int16_t(pab < 0 ? -pab : pab);
    const std::int16_t bc = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : bc;
}

} // namespace

void PutBigEndian(unsigned char* p, std::uint32_t n) {
    p[0] = static_cast<unsigned char>(n >> 24);
    p[1] = static_cast<unsigned char>(n >> 16);
    p[2] = static_cast<unsigned char>(n >> 8);
    p[3] = static_cast<unsigned char>(n);
}

bool WritePngChunk(CAtomicFile& file, const char* pszType, const unsigned char* pData,
                   std::size_t nBytes) {
    unsigned char head[8];
    PutBigEndian(head, std::uint32_t(nBytes));
    std::memcpy(head + 4, pszType, 4);
    uLong nCrc = crc32(0, head + 4, 4);
    // No call without data: zlib answers a null buffer with the initial value.
    if (nBytes > 0) {
        nCrc = crc32(nCrc, pData, uInt(nBytes));
    }
    unsigned char tail[4];
    PutBigEndian(tail, std::uint32_t(nCrc));
    return file.Write(head, 8) && (nBytes == 0 || file.Write(pData, nBytes)) && file.Write(tail, 4);
}

struct CPngPieceEncoder::CState {
    z_stream z{};
    bool bReady = false;
    std::size_t nRowBytes = 0;
    int nWidth = 0;
    std::vector<unsigned char> above, current;
    // The row filtered each way, behind its filter byte.
    std::array<std::vector<unsigned char>, 5> filtered;

    ~CState() {
        if (bReady) {
            deflateEnd(&z);
        }
    }

    // Filters `current` against `above` (zeros for the first row) and returns the chosen
    // filter's row, filter byte first.
    const std::vector<unsigned char>& FilterRow() {
        const std::uint64_t sums[5] = {
            Filter(filtered[None], [](int x, int, int, int) { return x; }),
            Filter(filtered[Sub], [](int x, int a, int, int) { return x - a; }),
            Filter(filtered[Up], [](int x, int, int b, int) { return x - b; }),
            Filter(filtered[Average], [](int x, int a, int b, int) { return x - ((a + b) >> 1); }),
            Filter(filtered[Paeth], [](int x, int a, int b, int c) {
                return x - PaethPredictor(std::int16_t(a), std::int16_t(b), std::int16_t(c));
            })};
        std::size_t nBest = 0;
        for (std::size_t f = 1; f < 5; ++f) {
            if (sums[f] < sums[nBest]) {
                nBest = f;
            }
        }
        return filtered[nBest];
    }

    // One filter over the row into out (behind its filter byte), one simple loop a filter so
    // that the compiler runs it on vectors (a, b and c are the bytes left, above and above
    // left); the sum of the bytes read as signed, the measure libpng chooses by.
    template <class Predict>
    std::uint64_t Filter(std::vector<unsigned char>& out, Predict predict) const {
        const unsigned char* __restrict pRow = current.data();
        const unsigned char* __restrict pUp = above.data();
        unsigned char* __restrict pOut = out.data() + 1;
        // A local bound: a store through a char pointer could change a member, which would
        // keep the loops from running on vectors.
        const std::size_t n = nRowBytes;
        for (std::size_t i = 0; i < 3; ++i) {
            pOut[i] = static_cast<unsigned char>(predict(pRow[i], 0, pUp[i], 0));
        }
        for (std::size_t i = 3; i < n; ++i) {
            pOut[i] = static_cast<unsigned char>(predict(pRow[i], pRow[i - 3], pUp[i], pUp[i - 3]));
        }
        std::uint32_t nSum = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t v = static_cast<signed char>(pOut[i]);
            nSum += std::uint32_t(v < 0 ? -v : v);
        }
        return nSum;
    }
};

CPngPieceEncoder::CPngPieceEncoder(int nWidth, int nLevel)
    : m_pState(std::make_unique<CState>()) {
    CState& state = *m_pState;
    state.nWidth = nWidth;
    state.nRowBytes = std::size_t(nWidth) * 3;
    state.above.assign(state.nRowBytes, 0);
    state.current.assign(state.nRowBytes, 0);
    for (std::size_t f = 0; f < 5; ++f) {
        state.filtered[f].assign(state.nRowBytes + 1, 0);
        state.filtered[f][0] = static_cast<unsigned char>(f);
    }
    // Raw deflate (no zlib header: the writer puts one in front of all the pieces), with the
    // strategy libpng uses for filtered rows.
    state.bReady = deflateInit2(&state.z, nLevel, Z_DEFLATED, -15, 8, Z_FILTERED) == Z_OK;
}

CPngPieceEncoder::~CPngPieceEncoder() = default;

std::string CPngPieceEncoder::Encode(const std::uint32_t* pAbove, const std::uint32_t* pRows,
                                     int nRows, int nStridePixels, CPngPiece& piece) {
    CState& state = *m_pState;
    if (!state.bReady || deflateReset(&state.z) != Z_OK) {
        return "cannot compress the PNG: zlib could not start";
    }
    piece.nAdler = adler32(0, nullptr, 0);
    piece.nFilteredBytes = 0;
    if (pAbove != nullptr) {
        ToRgbRow(pAbove, state.nWidth, state.above.data());
    } else {
        std::fill(state.above.begin(), state.above.end(), 0);
    }
    // The piece grows by doubling and is cut to its length at the end: no bytes are cleared
    // only to be overwritten.
    std::size_t nUsed = 0;
    const auto deflateAll = [&state, &piece, &nUsed](const unsigned char* pData, std::size_t nBytes,
                                                     int nFlush) {
        state.z.next_in = const_cast<unsigned char*>(pData);
        state.z.avail_in = uInt(nBytes);
        do {
            if (piece.bytes.size() - nUsed < 4096) {
                piece.bytes.resize(std::max<std::size_t>(2 * piece.bytes.size(), 65536));
            }
            state.z.next_out = piece.bytes.data() + nUsed;
            state.z.avail_out = uInt(piece.bytes.size() - nUsed);
            if (deflate(&state.z, nFlush) == Z_STREAM_ERROR) {
                return false;
            }
            nUsed = piece.bytes.size() - state.z.avail_out;
        } while (state.z.avail_out == 0 || state.z.avail_in != 0);
        return true;
    };
    for (int y = 0; y < nRows; ++y) {
        ToRgbRow(pRows + std::size_t(y) * std::size_t(nStridePixels), state.nWidth,
                 state.current.data());
        const std::vector<unsigned char>& row = state.FilterRow();
        piece.nAdler = std::uint32_t(adler32(piece.nAdler, row.data(), uInt(row.size())));
        piece.nFilteredBytes += row.size();
        if (!deflateAll(row.data(), row.size(), Z_NO_FLUSH)) {
            return "cannot compress the PNG";
        }
        std::swap(state.above, state.current);
    }
    // A sync flush ends the piece on a byte boundary, so that the next piece can follow it.
    if (!deflateAll(nullptr, 0, Z_SYNC_FLUSH)) {
        return "cannot compress the PNG";
    }
    piece.bytes.resize(nUsed);
    return {};
}

bool CPngPieceWriter::Chunk(const char* pszType, const unsigned char* pData, std::size_t nBytes) {
    m_bOk = m_bOk && WritePngChunk(*m_pFile, pszType, pData, nBytes);
    return m_bOk;
}

bool CPngPieceWriter::FlushData(std::size_t nKeep) {
    std::size_t nDone = 0;
    while (m_pending.size() - nDone > nKeep) {
        const std::size_t n = std::min(kChunkBytes, m_pending.size() - nDone);
        if (!Chunk("IDAT", m_pending.data() + nDone, n)) {
            return false;
        }
        nDone += n;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + std::ptrdiff_t(nDone));
    return true;
}

std::string CPngPieceWriter::Begin(CAtomicFile& file, int nWidth, int nHeight,
                                   std::span<const CPngText> texts) {
    if (nWidth <= 0 || nHeight <= 0 || nWidth > kMaxStreamSide || nHeight > kMaxStreamSide) {
        return "cannot write the PNG: unsupported picture size " + std::to_string(nWidth) + " x " +
               std::to_string(nHeight);
    }
    m_pFile = &file;
    m_bOk = true;
    m_nAdler = std::uint32_t(adler32(0, nullptr, 0));
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    m_bOk = file.Write(kSignature, 8);
    unsigned char header[13] = {};
    PutBigEndian(header, std::uint32_t(nWidth));
    PutBigEndian(header + 4, std::uint32_t(nHeight));
    header[8] = 8;                     // bits per channel
    header[9] = 2;                     // RGB; compression, filter method and interlace 0
    const unsigned char srgb[1] = {0}; // perceptual
    Chunk("IHDR", header, 13);
    Chunk("sRGB", srgb, 1);
    for (const CPngText& text : texts) {
        const std::string data = PngTextChunkData(text);
        Chunk("iTXt", reinterpret_cast<const unsigned char*>(data.data()), data.size());
    }
    // The zlib header: deflate with a 32 KiB window, default level.
    m_pending = {0x78, 0x9C};
    return m_bOk ? std::string() : file.WriteError();
}

std::string CPngPieceWriter::Write(const CPngPiece& piece) {
    m_pending.insert(m_pending.end(), piece.bytes.begin(), piece.bytes.end());
    m_nAdler =
        std::uint32_t(adler32_combine(m_nAdler, piece.nAdler, z_off_t(piece.nFilteredBytes)));
    return FlushData(kChunkBytes) ? std::string() : m_pFile->WriteError();
}

std::string CPngPieceWriter::End() {
    // An empty final block (fixed codes, just its end), then the checksum of all the rows.
    unsigned char end[6] = {0x03, 0x00};
    PutBigEndian(end + 2, m_nAdler);
    m_pending.insert(m_pending.end(), end, end + 6);
    if (!FlushData(0) || !Chunk("IEND", nullptr, 0)) {
        return m_pFile->WriteError();
    }
    return {};
}
