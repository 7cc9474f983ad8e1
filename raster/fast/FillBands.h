// SPDX-License-Identifier: MIT
// Draws exactly the pixels of FillRect (raster/rules/Rectangles.h) for each of many
// rectangles in order, a later one covering an earlier one, row band by row band: thin
// upright strips painted one after another touch every row of a tall picture once per strip,
// and rows 4 KiB apart fall into the same cache sets.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/DC.h"
#include "raster/PixelRows.h"

class CFillBands {
public:
    void Fill(const CPixelRows& rows, const CDC::CFill* pFills, int nCount);

private:
    struct CClippedFill {
        std::int64_t left, top, right, bottom;
        std::uint32_t pixel;
    };
    // Kept between calls, so that a call allocates only when it has more rectangles than
    // any before it.
    std::vector<CClippedFill> m_fills;
};
