// SPDX-License-Identifier: MIT
// What the frame encoders share: the frames' times, their file names, the check of a frame
// already on disk, the metadata's escaping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "encoders/FrameJob.h"
#include "encoders/FrameOnDisk.h"
#include "encoders/PngSequenceSink.h"
#include "encoders/WebpSink.h"
#include "explore/Recipe.h"
#include "picture/PngFileSink.h"

namespace fs = std::filesystem;

// Each frame lasts units/fps, rounded down or up by one, and 3*fps frames add up to exactly
// 3*units, so rounding never builds up. At 7 fps and 100 units, a frame lasts 14 or 15 units and
// 21 frames cover 300. At 240 fps and 100 units, each frame lasts 0 or 1 unit.
TEST(FrameFilesTest, FrameTimesAddUpWithoutDrift) {
    for (int nFps : {1, 24, 25, 30, 60, 7, 240}) {
        for (int nUnits : {100, 1000}) {
            std::int64_t nSum = 0;
            for (std::int64_t nFrame = 0; nFrame < 3 * nFps; ++nFrame) {
                const std::int64_t nLength =
                    FrameStart(nFrame + 1, nFps, nUnits) - FrameStart(nFrame, nFps, nUnits);
                EXPECT_GE(nLength, nUnits / nFps) << nFps;
                EXPECT_LE(nLength, nUnits / nFps + 1) << nFps;
                nSum += nLength;
            }
            EXPECT_EQ(nSum, 3 * nUnits) << nFps << " " << nUnits;
        }
    }
}

// Index 0 is frame 1. Numbers are padded to five digits and grow past that width, so index 99999
// gives frame-100000.
TEST(FrameFilesTest, NamesFramesFromOne) {
    EXPECT_EQ(FrameFileName(0), "frame-00001.png");
    EXPECT_EQ(FrameFileName(99998), "frame-99999.png");
    EXPECT_EQ(FrameFileName(99999), "frame-100000.png");
}

// A frame counts as on disk only when the file exists, reads whole and holds the same recipe text.
// One added line in the recipe is enough to refuse it.
TEST(FrameFilesTest, AFrameIsOnDiskWhenWholeAndOfItsRecipe) {
    const fs::path dir = fs::temp_directory_path() / ("nimbrel-frames-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path png = dir / "frame.png";
    const std::vector<std::uint32_t> pixels(40 * 30, 0x00336699);
    const std::string strRecipe = "Nimbrel recipe\ncurve: koch\n";
    const CPngText text{kRecipeKeyword, strRecipe};
    CPngFileSink sink;
    ASSERT_EQ(sink.Open(ResolveOutputTarget(png.string()), 40, 30, kPictureCompression, {&text, 1}),
              "");
    ASSERT_EQ(WriteRowsInStrips(sink, pixels.data(), 40, 30, 40), "");
    EXPECT_TRUE(IsFrameOnDisk(png.string(), strRecipe));
    EXPECT_FALSE(IsFrameOnDisk(png.string(), strRecipe + "seed: 1\n"));
    EXPECT_FALSE(IsFrameOnDisk((dir / "missing.png").string(), strRecipe));
    std::ostringstream whole;
    whole << std::ifstream(png, std::ios::binary).rdbuf();
    const std::string strBytes = whole.str();
    // Overwrites the frame with the given bytes and returns true when the check rejects them.
    const auto damaged = [&](std::string strChanged) {
        std::ofstream(png, std::ios::binary | std::ios::trunc) << strChanged;
        return !IsFrameOnDisk(png.string(), strRecipe);
    };
    EXPECT_TRUE(damaged(strBytes.substr(0, strBytes.size() - 1)));
    EXPECT_TRUE(damaged(strBytes.substr(0, strBytes.size() / 2)));
    EXPECT_TRUE(damaged(""));
    // Single-bit flips near the start, at the middle and near the end are each rejected.
    for (std::size_t nAt :
         {std::size_t(3), std::size_t(20), strBytes.size() / 2, strBytes.size() - 6}) {
        std::string strChanged = strBytes;
        strChanged[nAt] ^= 0x01;
        EXPECT_TRUE(damaged(strChanged)) << nAt;
    }
    // Writing the original bytes back is accepted again, so the rejections above come from the
    // damage and not from the rewrite itself.
    EXPECT_FALSE(damaged(strBytes));
    fs::remove_all(dir);
}

// The three markup characters become entities, and the raw text does not appear in the packet.
TEST(FrameFilesTest, XmpEscapesTheText) {
    const std::string strPacket = XmpPacket("a < b & c > d");
    EXPECT_NE(strPacket.find("a &lt; b &amp; c &gt; d"), std::string::npos);
    EXPECT_EQ(strPacket.find("a < b"), std::string::npos);
}
