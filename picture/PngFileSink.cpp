// SPDX-License-Identifier: MIT
#include "picture/PngFileSink.h"

#include "picture/StripPlan.h"

std::string CPngFileSink::Open(const COutputTarget& target, int nWidth, int nHeight, int nLevel,
                               std::span<const CPngText> texts) {
    // Width and level are kept before any slot exists, because SetSlots builds each slot's encoder
    // from them.
    m_nWidth = nWidth;
    m_nLevel = nLevel;
    std::string strError = m_file.Open(target);
    if (strError.empty()) {
        strError = m_writer.Begin(m_file, nWidth, nHeight, texts);
    }
    if (!strError.empty()) {
        Abandon();
    }
    // Runs even after a failed open, so the sink always has at least slot 0.
    SetSlots(1);
    return strError;
}

void CPngFileSink::SetSlots(int nSlots) {
    // Resizing keeps the encoders of slots that remain; only new slots get one, and shrinking
    // drops the last ones.
    m_slots.resize(std::size_t(nSlots));
    for (CSlot& slot : m_slots) {
        if (!slot.pEncoder) {
            slot.pEncoder = std::make_unique<CPngPieceEncoder>(m_nWidth, m_nLevel);
        }
    }
}

std::string CPngFileSink::PrepareRows(int nSlot, const std::uint32_t* pAbove,
                                      const std::uint32_t* pBits, int nRows, int nStridePixels) {
    CSlot& slot = m_slots[std::size_t(nSlot)];
    return slot.pEncoder->Encode(pAbove, pBits, nRows, nStridePixels, slot.piece);
}

std::string CPngFileSink::WriteStrip(int nSlot) {
    return m_writer.Write(m_slots[std::size_t(nSlot)].piece);
}

std::string CPngFileSink::Finish() {
    // The writer's end comes first; if it fails, the file is discarded, else the error from
    // committing the file is the result.
    std::string strError = m_writer.End();
    if (!strError.empty()) {
        m_file.Discard();
        return strError;
    }
    return m_file.Commit();
}

void CPngFileSink::Abandon() {
    m_file.Discard();
}

std::string WriteRowsInStrips(CRowSink& sink, const std::uint32_t* pBits, int nWidth, int nHeight,
                              int nStridePixels) {
    // The strip height comes from the picture's size alone, so these strips match a drawing's.
    // With 128-row strips and 300 rows, strips start at 0, 128 and 256, the last 44 rows tall.
    const CStripPlan plan = CStripPlan::For(nWidth, nHeight, 1);
    sink.SetSlots(1);
    for (int y = 0; y < nHeight; y += plan.nStripRows) {
        const int nRows = std::min(plan.nStripRows, nHeight - y);
        const std::uint32_t* pRows = pBits + std::size_t(y) * std::size_t(nStridePixels);
        const std::uint32_t* pAbove = y > 0 ? pRows - nStridePixels : nullptr;
        std::string strError = sink.PrepareRows(0, pAbove, pRows, nRows, nStridePixels);
        if (strError.empty()) {
            strError = sink.WriteStrip(0);
        }
        // Any failure abandons the file and skips Finish.
        if (!strError.empty()) {
            sink.Abandon();
            return strError;
        }
    }
    return sink.Finish();
}
