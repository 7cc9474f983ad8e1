// SPDX-License-Identifier: MIT
// How a picture is cut into horizontal strips: as many threads as asked for and as many rows a
// strip as keep every thread's surface together within a memory budget, so that a picture of
// any size up to kMaxStreamSide a side is drawn in bounded memory.
#pragma once

#include <cstddef>
#include <cstdint>

struct CStripPlan {
    int nStripRows = 0; // every strip's, the last one's at most
    int nStrips = 0;
    int nThreads = 0;

    // The surfaces of all threads together stay within this, whatever the width: 128 MiB, so
    // that the process stays far below 256 MB at 131072 pixels a side.
    static constexpr std::size_t kSurfaceBudget = std::size_t(128) << 20;
    // A strip is drawn by walking the curve once over the strip's box: taller strips walk
    // less often, thinner ones stay in the cache while they are compressed. At 16384 x 16384
    // on two threads, 128 rows beat 64 and 256 (Cesaro level 10: 2.26, 2.17, 2.55 s).
    static constexpr int kMaxStripRows = 128;

    // The plan for an nWidth x nHeight picture on up to nThreads threads (at least one).
    // nStripRows > 0 asks for strips of that height (tests cut lines where they choose).
    static CStripPlan For(int nWidth, int nHeight, int nThreads, int nStripRows = 0);
    // The bytes of the surfaces of all threads: each is a strip and the row above it, which
    // the PNG's filters look at.
    std::size_t SurfaceBytes(int nWidth) const;
};
