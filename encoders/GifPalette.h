// SPDX-License-Identifier: MIT
// A frame of a GIF: its pixels as indices into a palette of at most 256 colours. A frame of at
// most 256 colours gets exactly its colours; one of more is reduced to the 6 x 7 x 6 colour
// cube (252 colours: six levels of red and blue, seven of green, to which the eye is most
// sensitive) by an 8 x 8 ordered dither, which gives each pixel the same index whatever the
// frames around it, so that still parts of an animation do not shimmer.
#pragma once

#include <cstdint>
#include <vector>

struct CIndexedFrame {
    std::vector<std::uint8_t> indices;  // a row after another, nWidth each
    std::vector<std::uint32_t> palette; // 0x00RRGGBB, at most 256
    bool bExact = false;                // the palette holds every colour of the frame
};

CIndexedFrame IndexFrame(const std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels);
