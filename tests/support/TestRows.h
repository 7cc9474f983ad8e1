// SPDX-License-Identifier: MIT
// Rows of pixels of their own for the drawing engine's tests: a buffer erased to a
// background, seen as the pixel target every rule and speed-up draws through.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/PixelRows.h"

class CTestRows {
public:
    CTestRows(int nWidth, int nHeight, CPoint ptOrigin = {}, std::uint32_t background = 0)
        : m_bits(std::size_t(nWidth) * std::size_t(nHeight), background)
        , m_rows{m_bits.data(), nWidth, nHeight, nWidth, ptOrigin} {}
    CTestRows(const CTestRows&) = delete;
    CTestRows& operator=(const CTestRows&) = delete;

    const CPixelRows& Rows() const { return m_rows; }
    const std::vector<std::uint32_t>& Bits() const { return m_bits; }

private:
    std::vector<std::uint32_t> m_bits;
    CPixelRows m_rows;
};
