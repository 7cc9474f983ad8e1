// SPDX-License-Identifier: MIT
// A picture's rows into a PNG file written whole or not at all, compressed on the threads
// that drew them: abandoned, it leaves the previous file of the name and nothing beside it.
#pragma once

#include <span>
#include <vector>

#include "picture/RowSink.h"
#include "platform/fs/AtomicFile.h"
#include "platform/fs/OutputTarget.h"
#include "platform/gdi/PngPieces.h"

// The zlib level pictures are written at (see bench/ExportBench.cpp for the figures that
// chose it).
inline constexpr int kPictureCompression = 4;

class CPngFileSink : public CRowSink {
public:
    // Opens the file and writes the PNG header, with the texts; empty on success.
    std::string Open(const COutputTarget& target, int nWidth, int nHeight,
                     int nLevel = kPictureCompression, std::span<const CPngText> texts = {});

    void SetSlots(int nSlots) override;
    std::string PrepareRows(int nSlot, const std::uint32_t* pAbove, const std::uint32_t* pBits,
                            int nRows, int nStridePixels) override;
    std::string WriteStrip(int nSlot) override;
    std::string Finish() override;
    void Abandon() override;

private:
    struct CSlot {
        std::unique_ptr<CPngPieceEncoder> pEncoder;
        CPngPiece piece;
    };

    int m_nWidth = 0;
    int m_nLevel = kPictureCompression;
    CAtomicFile m_file;
    CPngPieceWriter m_writer;
    std::vector<CSlot> m_slots;
};

// Writes a whole picture already in memory through a sink, in the strips a drawing of it
// would have: the same file as the drawing's.
std::string WriteRowsInStrips(CRowSink& sink, const std::uint32_t* pBits, int nWidth, int nHeight,
                              int nStridePixels);
