// SPDX-License-Identifier: MIT
// nimbrel-render --join, run as a program: tiles made apart, given in any order, join into the
// picture drawn whole, byte for byte, recipe included; tiles that are not one picture's whole
// grid, or a tile that cannot be read, leave no poster.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/RenderProgram.h"

namespace fs = std::filesystem;

namespace {

struct CJoinCase {
    const char* pszPicture; // the renderer's options for the whole picture
    int nColumns, nRows;
};

class JoinTest : public CRenderProgramTest, public ::testing::WithParamInterface<CJoinCase> {
protected:
    // The tiles of the picture, each drawn by a run of its own; their paths, shuffled.
    std::vector<std::string> Tiles(const std::string& strPicture, int nColumns, int nRows) {
        std::vector<std::string> tiles;
        for (int nRow = 0; nRow < nRows; ++nRow) {
            for (int nColumn = 0; nColumn < nColumns; ++nColumn) {
                const std::string strPlace = std::to_string(nColumn) + "," + std::to_string(nRow);
                const fs::path tile = m_dir / ("tile-" + std::to_string(nColumn) + "-" +
                                               std::to_string(nRow) + ".png");
                const CRenderRun run =
                    Run(strPicture + " --tile " + strPlace + "/" + std::to_string(nColumns) + "," +
                        std::to_string(nRows) + " -o " + tile.string());
                EXPECT_EQ(run.nStatus, 0) << run.strErr;
                tiles.push_back(tile.string());
            }
        }
        std::shuffle(tiles.begin(), tiles.end(), std::mt19937(7));
        return tiles;
    }
    CRenderRun Join(const fs::path& poster, const std::vector<std::string>& tiles) {
        std::string strArgs = "--join -o " + poster.string();
        for (const std::string& strTile : tiles) {
            strArgs += " " + strTile;
        }
        return Run(strArgs);
    }
};

} // namespace

// The poster is the picture drawn whole, byte for byte: the same pixels, the same strips, the
// whole picture's recipe; drawn again from that recipe, the same file.
TEST_P(JoinTest, TilesJoinIntoThePictureDrawnWhole) {
    const CJoinCase& join = GetParam();
    const fs::path whole = m_dir / "whole.png", poster = m_dir / "poster.png";
    const CRenderRun drawn = Run(std::string(join.pszPicture) + " -o " + whole.string());
    ASSERT_EQ(drawn.nStatus, 0) << drawn.strErr;
    const CRenderRun joined = Join(poster, Tiles(join.pszPicture, join.nColumns, join.nRows));
    ASSERT_EQ(joined.nStatus, 0) << joined.strErr;
    EXPECT_EQ(joined.strErr, "");
    EXPECT_TRUE(ReadWholeFile(poster) == ReadWholeFile(whole)) << join.pszPicture;
    const fs::path again = m_dir / "again.png";
    ASSERT_EQ(Run("--recipe " + poster.string() + " -o " + again.string()).nStatus, 0);
    EXPECT_TRUE(ReadWholeFile(again) == ReadWholeFile(whole)) << join.pszPicture;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, JoinTest,
    ::testing::Values(
        CJoinCase{"--curve koch --level 4 --size 203x151", 3, 2},
        // Random parts seeded alike; a single column; more strips than tiles.
        CJoinCase{"--curve sierpinski-objects --level 4 --fading 3 --seed 9 --size 120x700", 1, 4},
        // Wider pens, detail beyond the record, and tiles two pixels wide.
        CJoinCase{"--curve hilbert --level 3 --detail 5 --pen 3 --size 24x80", 12, 2},
        CJoinCase{"--curve own --level 3 --size 160x90", 2, 2},
        // Drawing rectangles of its own, larger than the picture.
        CJoinCase{"--curve cesaro --level 5 --draw -100,-80,300,320 --size 150x100", 2, 3}));

class JoinRefusalTest : public CRenderProgramTest {};

// Tiles that are not the whole grid of one picture, or that cannot be read, are refused in one
// line, and no poster is left: neither a new file nor a changed one.
TEST_F(JoinRefusalTest, LeavesNoPosterFromTilesThatAreNotOnePicturesGrid) {
    const std::string strPicture = "--curve koch --level 3 --size 90x60";
    std::vector<std::string> tiles;
    for (int i = 0; i < 4; ++i) {
        const fs::path tile = m_dir / ("t" + std::to_string(i) + ".png");
        ASSERT_EQ(Run(strPicture + " --tile " + std::to_string(i % 2) + "," +
                      std::to_string(i / 2) + "/2,2 -o " + tile.string())
                      .nStatus,
                  0);
        tiles.push_back(tile.string());
    }
    const fs::path other = m_dir / "other.png", truncated = m_dir / "truncated.png",
                   text = m_dir / "text.png", still = m_dir / "still.png";
    ASSERT_EQ(
        Run("--curve koch --level 2 --size 90x60 --tile 1,1/2,2 -o " + other.string()).nStatus, 0);
    const std::string strTile = ReadWholeFile(tiles[3]);
    std::ofstream(truncated, std::ios::binary) << strTile.substr(0, strTile.size() * 2 / 3);
    std::ofstream(text) << "Nimbrel recipe\ncurve: koch\n";
    ASSERT_EQ(Run(strPicture + " -o " + still.string()).nStatus, 0);
    const struct {
        std::vector<std::string> tiles;
        const char* pszSays;
    } cases[] = {
        {{tiles[0], tiles[1], tiles[2]}, "a tile of it is missing"},
        {{tiles[0], tiles[1], tiles[2], other.string()}, "is of another picture"},
        {{tiles[0], tiles[1], tiles[2], tiles[3], tiles[3]}, "overlap"},
        {{tiles[0], tiles[1], tiles[2], truncated.string()}, "cannot read the PNG"},
        {{tiles[0], tiles[1], tiles[2], text.string()}, "carries no picture's recipe"},
        {{tiles[0], still.string()}, "overlap"},
        {{(m_dir / "missing.png").string()}, "carries no picture's recipe"},
    };
    const fs::path poster = m_dir / "poster.png";
    std::ofstream(poster) << "before";
    for (const auto& refused : cases) {
        std::string strArgs = "--join -o " + poster.string();
        for (const std::string& strTile : refused.tiles) {
            strArgs += " " + strTile;
        }
        const CRenderRun run = Run(strArgs);
        EXPECT_EQ(run.nStatus, 2) << refused.pszSays;
        EXPECT_NE(run.strErr.find(refused.pszSays), std::string::npos) << run.strErr;
        EXPECT_EQ(std::count(run.strErr.begin(), run.strErr.end(), '\n'), 1) << run.strErr;
        EXPECT_EQ(ReadWholeFile(poster), "before") << refused.pszSays;
    }
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".nimbrel-"), std::string::npos);
    }
    for (const char* pszArgs : {"--join t0.png", "--join -o poster.png",
                                "--join --level 3 -o "
                                "poster.png t0.png"}) {
        const CRenderRun run = Run(pszArgs);
        EXPECT_EQ(run.nStatus, 2) << pszArgs;
    }
}
