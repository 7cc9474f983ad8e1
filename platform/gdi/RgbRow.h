// SPDX-License-Identifier: MIT
// One row of 0x00RRGGBB pixels as the bytes of an 8-bit RGB PNG row, for the PNG writer.
#pragma once

#include <cstdint>

inline void ToRgbRow(const std::uint32_t* __restrict pPixels, int nWidth,
                     unsigned char* __restrict pOut) {
    for (int x = 0; x < nWidth; ++x) {
        const std::uint32_t p = pPixels[x];
        *pOut++ = static_cast<unsigned char>(p >> 16);
        *pOut++ = static_cast<unsigned char>(p >> 8);
        *pOut++ = static_cast<unsigned char>(p);
    }
}
