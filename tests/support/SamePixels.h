// SPDX-License-Identifier: MIT
// Whether two raster surfaces of one size hold the same picture, row by row (their buffers
// may have rows of other strides).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/RasterDC.h"

inline bool SamePixels(const CRasterDC& a, const CRasterDC& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return false;
    }
    for (int y = 0; y < a.Height(); ++y) {
        const std::uint32_t* pRow = a.Bits() + std::ptrdiff_t(y) * a.StridePixels();
        if (!std::equal(pRow, pRow + a.Width(), b.Bits() + std::ptrdiff_t(y) * b.StridePixels())) {
            return false;
        }
    }
    return true;
}
