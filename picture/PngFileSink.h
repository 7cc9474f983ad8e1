// SPDX-License-Identifier: MIT
// A picture's rows into a PNG file written whole or not at all: abandoned, it leaves the
// previous file of the name and nothing beside it.
#pragma once

#include "picture/RowSink.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/PngStream.h"

// The compression pictures are written with: zlib level 1 and the Up filter alone (see
// bench/ExportBench.cpp for the figures that chose it).
inline constexpr CPngCompression kPictureCompression{1, 0x20};

class CPngFileSink : public CRowSink {
public:
    // Opens the file and writes the PNG header; empty on success.
    std::string Open(const COutputTarget& target, int nWidth, int nHeight,
                     CPngCompression compression = kPictureCompression);

    std::string WriteRows(const std::uint32_t* pBits, int nRows, int nStridePixels) override;
    std::string Finish() override;
    void Abandon() override;

private:
    CAtomicFile m_file;
    CPngStream m_png;
};
