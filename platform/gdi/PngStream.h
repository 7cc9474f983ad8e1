// SPDX-License-Identifier: MIT
// A PNG written a few rows at a time into a file written whole or not at all, so that a
// picture of any height passes through the memory of one strip: 8-bit RGB marked sRGB.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class CAtomicFile;

// The largest side of a picture written in strips: 2^17, far inside the PNG limit of
// 2^31 - 1 and the drawing's exact range of 2^24.
constexpr int kMaxStreamSide = 131072;

// How the rows are compressed: zlib's level (0 to 9) and libpng's filter mask. The default is
// libpng's own choice, byte for byte what its simplified writer makes.
struct CPngCompression {
    int nLevel = -1;   // -1: zlib's default (6)
    int nFilters = -1; // -1: libpng's default (every filter, chosen per row)
};

class CPngStream {
public:
    CPngStream();
    ~CPngStream();
    CPngStream(const CPngStream&) = delete;
    CPngStream& operator=(const CPngStream&) = delete;

    // Writes the header of an nWidth x nHeight picture to the open file; empty on success,
    // else what went wrong, in one line. The file must outlive the stream.
    std::string Begin(CAtomicFile& file, int nWidth, int nHeight, CPngCompression compression = {});
    // The next nRows rows of 0x00RRGGBB pixels, nStridePixels apart.
    std::string WriteRows(const std::uint32_t* pBits, int nRows, int nStridePixels);
    // Ends the picture after its last row; the file still has to be committed.
    std::string End();

    // libpng's structures and the row being converted; known only to the .cpp file, whose
    // callbacks reach it.
    struct CState;

private:
    std::unique_ptr<CState> m_pState;
};
