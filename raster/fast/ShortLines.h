// SPDX-License-Identifier: MIT
// Draws exactly the pixels of the line rule (raster/rules/LineRule.h) for one-pixel lines of
// up to three pixels each way, from a table of their pixels made once for the rows' stride:
// three stores, no loop to mispredict. Most lines of a deep curve are that short.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "raster/rules/LineRule.h"

class CShortLines {
public:
    static constexpr int Reach = 3;
    static constexpr int Side = 2 * Reach + 1;

    explicit CShortLines(int nStride) {
        for (int dy = -Reach; dy <= Reach; ++dy) {
            for (int dx = -Reach; dx <= Reach; ++dx) {
                CLine& line = m_lines[std::size_t((dy + Reach) * Side + dx + Reach)];
                line = CLine{{0, 0, 0}, dx == 0 && dy == 0};
                std::size_t i = 0;
                ForEachLinePixel(dx, dy, [&](std::int64_t x, std::int64_t y) {
                    line.offsets[i++] = std::ptrdiff_t(y) * nStride + x;
                });
            }
        }
    }

    // The line from the pixel p by (ix - Reach, iy - Reach), for ix and iy below Side.
    void Draw(std::uint32_t* p, unsigned ix, unsigned iy, std::uint32_t pixel) const {
        const CLine& line = m_lines[iy * Side + ix];
        if (!line.bEmpty) {
            p[line.offsets[0]] = pixel;
            p[line.offsets[1]] = pixel;
            p[line.offsets[2]] = pixel;
        }
    }

private:
    struct CLine {
        // Lines of fewer pixels repeat the start pixel's offset 0: writing the same pixel
        // twice costs less than a branch on the count.
        std::ptrdiff_t offsets[Reach];
        bool bEmpty; // zero length: nothing drawn
    };
    std::array<CLine, Side * Side> m_lines;
};
