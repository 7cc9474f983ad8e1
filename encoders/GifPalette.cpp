// SPDX-License-Identifier: MIT
#include "encoders/GifPalette.h"

#include <array>

namespace {

// 6 x 7 x 6 = 252 colours, so every cube index fits in a byte and the palette stays under 256.
constexpr int kRedLevels = 6, kGreenLevels = 7, kBlueLevels = 6;

// The 8 x 8 Bayer matrix: each threshold once, neighbours far apart.
constexpr std::uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// A channel's level of nLevels with the threshold nBayer (0 to 63): the level below the value,
// or the one above it as often as the value is nearer to it.
int Level(int nValue, int nLevels, int nBayer) {
    // The value in steps of the level scale plus a dither offset of (2 * nBayer + 1) / 128 of a
    // step, truncated. For 128 with 6 levels it is 2.51 steps: threshold 0 gives (81920 + 255) /
    // 32640 = 2, threshold 63 gives (81920 + 32385) / 32640 = 3.
    const int nLevel = (nValue * (nLevels - 1) * 128 + (2 * nBayer + 1) * 255) / (255 * 128);
    return nLevel < nLevels - 1 ? nLevel : nLevels - 1;
}

// Level nLevel on 0 to 255, rounded: level 3 of 7 is (1530 + 6) / 12 = 128, level 1 of 6 is 515 /
// 10 = 51.
int LevelValue(int nLevel, int nLevels) {
    return (nLevel * 255 * 2 + (nLevels - 1)) / (2 * (nLevels - 1));
}

// The frame's colours, if at most 256: an open hash of 1024 places.
bool ExactIndices(const std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels,
                  CIndexedFrame& frame) {
    // No colour can equal this marker, as every colour is masked to 24 bits before it is stored.
    constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::array<std::uint32_t, 1024> colours;
    std::array<std::uint8_t, 1024> indices{};
    colours.fill(kEmpty);
    frame.indices.resize(std::size_t(nWidth) * std::size_t(nHeight));
    // The previous pixel's colour and index, so a run of one colour skips the hash.
    std::uint32_t nLast = kEmpty;
    std::uint8_t nLastIndex = 0;
    for (int y = 0; y < nHeight; ++y) {
        const std::uint32_t* pRow = pBits + std::size_t(y) * std::size_t(nStridePixels);
        std::uint8_t* pOut = frame.indices.data() + std::size_t(y) * std::size_t(nWidth);
        for (int x = 0; x < nWidth; ++x) {
            const std::uint32_t cr = pRow[x] & 0x00FFFFFF;
            if (cr != nLast) {
                // The 32-bit product wraps, and its top 10 bits pick a place from 0 to 1023.
                std::size_t nPlace = (cr * 2654435761u) >> 22;
                while (colours[nPlace] != kEmpty && colours[nPlace] != cr) {
                    // Linear probing with wrap-around; at most 256 of the 1024 places are ever
                    // filled, so a free place is always found.
                    nPlace = (nPlace + 1) & 1023;
                }
                if (colours[nPlace] == kEmpty) {
                    // A 257th distinct colour ends the exact pass, and IndexFrame falls back to
                    // the cube.
                    if (frame.palette.size() == 256) {
                        return false;
                    }
                    colours[nPlace] = cr;
                    indices[nPlace] = std::uint8_t(frame.palette.size());
                    frame.palette.push_back(cr);
                }
                nLast = cr;
                nLastIndex = indices[nPlace];
            }
            pOut[x] = nLastIndex;
        }
    }
    return true;
}

} // namespace

CIndexedFrame IndexFrame(const std::uint32_t* pBits, int nWidth, int nHeight, int nStridePixels) {
    CIndexedFrame frame;
    if (ExactIndices(pBits, nWidth, nHeight, nStridePixels, frame)) {
        frame.bExact = true;
        return frame;
    }
    // The indices keep the size the exact pass gave them and are all overwritten below; only the
    // palette is rebuilt.
    frame.palette.clear();
    for (int r = 0; r < kRedLevels; ++r) {
        for (int g = 0; g < kGreenLevels; ++g) {
            for (int b = 0; b < kBlueLevels; ++b) {
                // Red outermost and blue innermost, matching the index formula used for each pixel
                // below.
                frame.palette.push_back(std::uint32_t(LevelValue(r, kRedLevels)) << 16 |
                                        std::uint32_t(LevelValue(g, kGreenLevels)) << 8 |
                                        std::uint32_t(LevelValue(b, kBlueLevels)));
            }
        }
    }
    for (int y = 0; y < nHeight; ++y) {
        const std::uint32_t* pRow = pBits + std::size_t(y) * std::size_t(nStridePixels);
        std::uint8_t* pOut = frame.indices.data() + std::size_t(y) * std::size_t(nWidth);
        for (int x = 0; x < nWidth; ++x) {
            // The threshold depends only on the pixel's place, so the same colour at the same
            // place gets the same index in every frame.
            const int nBayer = kBayer[y & 7][x & 7];
            const std::uint32_t cr = pRow[x];
            const int r = Level(int(cr >> 16 & 0xFF), kRedLevels, nBayer);
            const int g = Level(int(cr >> 8 & 0xFF), kGreenLevels, nBayer);
            const int b = Level(int(cr & 0xFF), kBlueLevels, nBayer);
            // For example, r 5, g 6, b 5 gives (35 + 6) * 6 + 5 = 251, the last cube entry.
            pOut[x] = std::uint8_t((r * kGreenLevels + g) * kBlueLevels + b);
        }
    }
    return frame;
}
