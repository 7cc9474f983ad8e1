// SPDX-License-Identifier: MIT
// A PNG compressed on several threads at once: each thread filters and deflates the rows of
// its strips into a piece of its own, and the pieces are written in order into one zlib
// stream (each piece ends on a byte boundary with a sync flush, their checksums combined).
// Compression is the costliest part of writing a large picture; this way it takes every
// core instead of one. The file is 8-bit RGB marked sRGB, a PNG like any other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/gdi/PngText.h"

class CAtomicFile;

// The largest side of a picture written in strips: 2^17, far inside the PNG limit of
// 2^31 - 1 and the drawing's exact range of 2^24.
constexpr int kMaxStreamSide = 131072;

// The compressed rows of one strip.
struct CPngPiece {
    std::vector<unsigned char> bytes; // raw deflate data, ending on a byte boundary
    std::uint32_t nAdler = 1;         // adler32 of the filtered rows
    std::size_t nFilteredBytes = 0;   // their length
};

// One thread's encoder, kept from strip to strip.
class CPngPieceEncoder {
public:
    // nLevel is zlib's (1 to 9, or its default). Each row takes the filter libpng's own heuristic
    // would: the one whose bytes, read as signed, add up to the least.
    CPngPieceEncoder(int nWidth, int nLevel);
    ~CPngPieceEncoder();
    CPngPieceEncoder(const CPngPieceEncoder&) = delete;
    CPngPieceEncoder& operator=(const CPngPieceEncoder&) = delete;

    // Filters and compresses nRows rows of 0x00RRGGBB pixels, nStridePixels apart, into
    // piece; pAbove is the picture's row just above them (null for its first row). Empty on
    // success.
    std::string Encode(const std::uint32_t* pAbove, const std::uint32_t* pRows, int nRows,
                       int nStridePixels, CPngPiece& piece);

    struct CState;

private:
    std::unique_ptr<CState> m_pState;
};

// A 32-bit number as PNG stores it, most significant byte first.
void PutBigEndian(unsigned char* p, std::uint32_t n);
// One chunk into the file: its length, type, data and CRC; false when the file failed.
bool WritePngChunk(CAtomicFile& file, const char* pszType, const unsigned char* pData,
                   std::size_t nBytes);

// The file around the pieces: header, the pieces in the order of their rows, the end.
class CPngPieceWriter {
public:
    // The texts go in iTXt chunks before the image data.
    std::string Begin(CAtomicFile& file, int nWidth, int nHeight,
                      std::span<const CPngText> texts = {});
    std::string Write(const CPngPiece& piece);
    std::string End();

private:
    bool Chunk(const char* pszType, const unsigned char* pData, std::size_t nBytes);
    bool FlushData(std::size_t nKeep);

    CAtomicFile* m_pFile = nullptr;
    std::vector<unsigned char> m_pending; // zlib stream bytes not yet in an IDAT chunk
    std::uint32_t m_nAdler = 1;
    bool m_bOk = false;
};
