// SPDX-License-Identifier: MIT
// A GIF frame's palette: exact up to 256 colours, the ordered reduction beyond, each pixel's
// index a function of its colour and place alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "encoders/GifPalette.h"

TEST(GifPaletteTest, KeepsEveryColourOfAFrameOfAtMost256) {
    // 255 colours and a 256th after them.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t i = 0; i < 255; ++i) {
        pixels.push_back(i * 0x010203u);
    }
    pixels.resize(64 * 8, 0x00123456);
    // Rows 2 apart in memory: the stride is kept to.
    std::vector<std::uint32_t> rows(pixels.size() * 2, 0x00ABCDEF);
    for (int y = 0; y < 8; ++y) {
        std::copy_n(pixels.begin() + y * 64, 64, rows.begin() + y * 128);
    }
    const CIndexedFrame frame = IndexFrame(rows.data(), 64, 8, 128);
    ASSERT_TRUE(frame.bExact);
    EXPECT_EQ(frame.palette.size(), 256u);
    ASSERT_EQ(frame.indices.size(), pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(frame.palette[frame.indices[i]], pixels[i]) << i;
    }
}

TEST(GifPaletteTest, ReducesMoreColoursByAnOrderedDitherOfTheCube) {
    // 512 colours: a grey ramp of every red, green and blue step, twice.
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 512; ++i) {
        const std::uint32_t v = std::uint32_t(i / 2);
        pixels.push_back(v << 16 | (255 - v) << 8 | (i % 2 == 0 ? v : 255 - v));
    }
    const CIndexedFrame frame = IndexFrame(pixels.data(), 32, 16, 32);
    ASSERT_FALSE(frame.bExact);
    EXPECT_EQ(frame.palette.size(), 252u);
    EXPECT_EQ(std::set<std::uint32_t>(frame.palette.begin(), frame.palette.end()).size(), 252u);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t a = pixels[i], b = frame.palette[frame.indices[i]];
        for (int nShift : {0, 8, 16}) {
            // Each channel goes to one of the two levels around it.
            EXPECT_LE(std::abs(int(a >> nShift & 0xFF) - int(b >> nShift & 0xFF)), 51) << i;
        }
    }
    // The same colour at the same place gets the same index, whatever is around it.
    std::vector<std::uint32_t> other = pixels;
    other[100] = 0x00010203;
    const CIndexedFrame again = IndexFrame(other.data(), 32, 16, 32);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i != 100) {
            EXPECT_EQ(again.indices[i], frame.indices[i]) << i;
        }
    }
    // One colour more than 256 makes it a reduced frame.
    std::vector<std::uint32_t> many(257);
    for (std::uint32_t i = 0; i < 257; ++i) {
        many[i] = i;
    }
    EXPECT_FALSE(IndexFrame(many.data(), 257, 1, 257).bExact);
    EXPECT_TRUE(IndexFrame(many.data(), 256, 1, 257).bExact);
}
