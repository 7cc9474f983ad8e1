// SPDX-License-Identifier: MIT
// nimbrel-render run as a program: its outputs and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "explore/RecipeFile.h"
#include "platform/gdi/PngFile.h"

namespace fs = std::filesystem;

namespace {

struct CRunResult {
    int nStatus;
    std::string strOut;
    std::string strErr;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("nimbrel-render-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // nBoundSeconds > 0 ends a run that would never end by itself.
    CRunResult Run(const std::string& strArgs, int nBoundSeconds = 0) {
        const fs::path out = m_dir / "stdout", err = m_dir / "stderr";
        const std::string bound =
            nBoundSeconds > 0 ? "timeout " + std::to_string(nBoundSeconds) + " " : "";
        const std::string command = bound + std::string(NIMBREL_RENDER_EXE) + " " + strArgs + " >" +
                                    out.string() + " 2>" + err.string();
        const int nRaw = std::system(command.c_str());
        return {WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1, ReadFile(out), ReadFile(err)};
    }

    fs::path m_dir;
};

} // namespace

TEST_F(RenderTest, ListsTheCurves) {
    const CRunResult result = Run("--list");
    EXPECT_EQ(result.nStatus, 0);
    EXPECT_EQ(result.strOut.substr(0, 5), "koch\n");
    EXPECT_NE(result.strOut.find("heighway\n"), std::string::npos);
    EXPECT_NE(result.strOut.find("heighway\nown\n"), std::string::npos);
}

namespace {

// A file of three entries of the user's own: one on its lattice, one of free angles, one with
// an error on line 11, and a space in its name's line.
const char* const kThreeEntries = "; three entries\n"
                                  "Dragon {\n"
                                  "  Angle 4\n"
                                  "  Axiom FX\n"
                                  "  X=X+YF+\n"
                                  "  Y=-FX-Y\n"
                                  "}\n"
                                  "Tree { ; shrinking\n"
                                  "  Angle 4\n"
                                  "  Axiom F\n"
                                  "  F=D[\\25@.7F]/20@.7F\n"
                                  "}\n"
                                  "Broken {\n"
                                  "  Angle 4\n"
                                  "  Axiom F]\n"
                                  "}\n";

} // namespace

TEST_F(RenderTest, ListsTheEntriesOfAnLSystemFile) {
    const fs::path file = m_dir / "three.l";
    std::ofstream(file) << kThreeEntries;
    const CRunResult result = Run("--list-entries " + file.string());
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, "Dragon\tAngle 4\texact\n"
                             "Tree\tAngle 4\tapproximate\n"
                             "Broken\terror at line 15, column 10: This ] closes no [ of its "
                             "string.\n");
    EXPECT_EQ(Run("--list-entries " + (m_dir / "missing.l").string()).nStatus, 2);
    EXPECT_EQ(Run("--list-entries " + m_dir.string()).nStatus, 2);
}

// An entry drawn as the own curve carries its grammar in the picture's recipe, which draws it
// again byte for byte; the level and the colours are the own curve's options.
TEST_F(RenderTest, DrawsAnEntryOfAnLSystemFile) {
    const fs::path file = m_dir / "three.l", png = m_dir / "dragon.png",
                   again = m_dir / "again.png", tree = m_dir / "tree.svg";
    std::ofstream(file) << kThreeEntries;
    CRunResult result = Run("--lsystem " + file.string() + " --level 9 --size 90x70 -o " +
                            png.string() + " --curve-colour '#ff0000'");
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    const CRecipeResult recipe = ReadRecipeFile(png.string());
    ASSERT_TRUE(recipe.recipe) << recipe.strError;
    EXPECT_EQ(recipe.recipe->picture.nCurve, 10);
    EXPECT_EQ(recipe.recipe->picture.record.nLevel, 9);
    EXPECT_EQ(recipe.recipe->picture.record.crCurve, RGB(255, 0, 0));
    EXPECT_EQ(recipe.recipe->picture.record.strGrammar,
              "Dragon {\n  Angle 4\n  Axiom FX\n  X=X+YF+\n  Y=-FX-Y\n}");
    result = Run("--recipe " + png.string() + " -o " + again.string());
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(ReadFile(again), ReadFile(png));
    // By name, in any case, as a vector picture whose recipe holds the grammar's backslash
    // and the markup's own characters.
    result = Run("--lsystem " + file.string() + " --entry tree --vector " + tree.string());
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    const CRecipeResult treeRecipe = ReadRecipeFile(tree.string());
    ASSERT_TRUE(treeRecipe.recipe) << treeRecipe.strError;
    EXPECT_NE(treeRecipe.recipe->picture.record.strGrammar.find("F=D[\\25@.7F]/20@.7F"),
              std::string::npos);
}

TEST_F(RenderTest, LSystemRefusals) {
    const fs::path file = m_dir / "three.l", png = m_dir / "out.png";
    std::ofstream(file) << kThreeEntries;
    const struct {
        std::string strArgs;
        std::string strError;
    } cases[] = {
        {"--entry Dragon", "nimbrel-render: --entry names an entry of --lsystem FILE.l\n"},
        {"--lsystem " + file.string() + " --curve koch",
         "nimbrel-render: --lsystem gives the curve: --curve cannot go with it\n"},
        {"--lsystem " + file.string() + " --entry Snowflake",
         "nimbrel-render: no picture from '" + file.string() +
             "': It holds no entry named 'Snowflake'. See --list-entries.\n"},
        {"--lsystem " + file.string() + " --entry Broken",
         "nimbrel-render: no picture from '" + file.string() +
             "': The entry Broken has an error at line 15, column 10: This ] closes no [ of its "
             "string. See --list-entries.\n"},
        {"--lsystem " + (m_dir / "missing.l").string(),
         "nimbrel-render: no picture from '" + (m_dir / "missing.l").string() + "': '" +
             (m_dir / "missing.l").string() + "' cannot be read.\n"},
    };
    for (const auto& c : cases) {
        const CRunResult result = Run(c.strArgs + " -o " + png.string());
        EXPECT_EQ(result.nStatus, 2) << c.strArgs;
        EXPECT_EQ(result.strErr, c.strError);
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(RenderTest, TraceOfTheWorkedExample) {
    const fs::path trace = m_dir / "koch.trace";
    const CRunResult result =
        Run("--draw 0,0,100,100 --size 120x110 --level 1 --fading 0 --trace " + trace.string());
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(ReadFile(trace), "size 120 110 16777215\n"
                               "fillrect 0 0 100 100 14803425\n"
                               "pen 1 65535\n"
                               "moveto 0 68\nlineto 33 68\nmoveto 33 68\nlineto 50 33\n"
                               "moveto 50 33\nlineto 67 68\nmoveto 67 68\nlineto 100 68\n"
                               "pen 1 0\n");
}

TEST_F(RenderTest, PrintsTheSettingsStringAfterTheOptions) {
    const CRunResult result =
        Run("--level 7 --curve-colour '#ff0000' --second-colour 255 --settings");
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, "7,1,1,348,0,2,255,14803425,255,2\n");
}

TEST_F(RenderTest, WritesAPictureAndAnSvg) {
    const CRunResult result = Run("--curve koch --size 64x48 -o " + (m_dir / "k.png").string() +
                                  " --svg " + (m_dir / "k.svg").string());
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(ReadFile(m_dir / "k.png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadFile(m_dir / "k.svg").substr(0, 4), "<svg");
}

// Every refusal is one line on standard error, status 2, and no file left behind.
TEST_F(RenderTest, RefusesBadUsage) {
    const fs::path png = m_dir / "out.png";
    std::ofstream(m_dir / "bad.trace") << "size 10 10 0\nlineto 1\n";
    const std::string cases[] = {
        "--curve nosuch -o " + png.string(),
        "--level 12x -o " + png.string(),
        "--level 99999999999 -o " + png.string(),
        "--size 0x10 -o " + png.string(),
        "--size 131073x10 -o " + png.string(),
        "--size 131072x131072 -o " + (m_dir / "no-such-dir" / "x.png").string(),
        "--tile 3,0/3,1 -o " + png.string(),
        "--tile 0,0/0,1 -o " + png.string(),
        "--tile 0,0/2,2 --svg " + png.string(),
        "--threads 0 -o " + png.string(),
        "--draw 1,2,3 -o " + png.string(),
        "--curve-colour '#12345' -o " + png.string(),
        "--code 10201 -o " + png.string(),
        "--frobnicate -o " + png.string(),
        "--level",
        "--level 3",
        "--replay " + (m_dir / "bad.trace").string() + " -o " + png.string(),
        "--replay " + (m_dir / "missing.trace").string() + " -o " + png.string(),
        "-o " + (m_dir / "no-such-dir" / "x.png").string(),
        "--trace " + (m_dir / "no-such-dir" / "x.trace").string(),
    };
    for (const std::string& args : cases) {
        const CRunResult result = Run(args);
        EXPECT_EQ(result.nStatus, 2) << args;
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << args;
        EXPECT_FALSE(fs::exists(png)) << args;
    }
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "bad.trace" || name == "stdout" || name == "stderr") << name;
    }
}

namespace {

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info;
}

} // namespace

// Outputs go only over regular files or to new names; nothing else named is touched.
TEST_F(RenderTest, OutputsReplaceOnlyRegularFilesKeepingTheirPermissions) {
    const fs::path fifo = m_dir / "fifo", folder = m_dir / "folder", device = m_dir / "null";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directories(folder);
    // A device node of our own; without the right to make one, the other kinds stand in.
    const bool bDevice = mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    std::vector<fs::path> refused = {fifo, folder};
    if (bDevice) {
        refused.push_back(device);
    }
    for (const char* pszOption : {"-o", "--trace", "--svg"}) {
        for (const fs::path& target : refused) {
            const mode_t nBefore = StatOf(target).st_mode;
            const CRunResult result =
                Run(std::string("--size 16x16 --level 1 ") + pszOption + " " + target.string());
            EXPECT_EQ(result.nStatus, 2) << pszOption << " " << target;
            EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1)
                << result.strErr;
            EXPECT_EQ(StatOf(target).st_mode, nBefore) << pszOption << " " << target;
        }
        // An existing file keeps its permissions; a link is followed and stays a link.
        const fs::path kept = m_dir / "kept", real = m_dir / "real", link = m_dir / "link";
        std::ofstream(kept) << "old";
        chmod(kept.c_str(), 0600);
        fs::remove(real);
        fs::remove(link);
        fs::create_symlink("real", link);
        for (const fs::path& target : {kept, link}) {
            const CRunResult result =
                Run(std::string("--size 16x16 --level 1 ") + pszOption + " " + target.string());
            EXPECT_EQ(result.nStatus, 0) << pszOption << " " << target << result.strErr;
        }
        EXPECT_EQ(StatOf(kept).st_mode & 07777, 0600u) << pszOption;
        EXPECT_NE(ReadFile(kept), "old") << pszOption;
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode)) << pszOption;
        EXPECT_TRUE(S_ISREG(StatOf(real).st_mode)) << pszOption;
        EXPECT_EQ(ReadFile(real), ReadFile(kept)) << pszOption;
    }
}

// A trace that is no regular file is refused at once: a FIFO without a writer and an endless
// device never block the renderer nor fill its memory.
TEST_F(RenderTest, ReplayReadsOnlyRegularFiles) {
    const fs::path fifo = m_dir / "fifo", png = m_dir / "out.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::ofstream(m_dir / "empty.trace") << "size 0 0 0\n";
    const struct {
        std::string strTrace;
        const char* pszSays;
    } cases[] = {{fifo.string(), "FIFO"},
                 {"/dev/zero", "device"},
                 {m_dir.string(), "directory"},
                 {(m_dir / "empty.trace").string(), "at least 1 x 1"}};
    for (const auto& c : cases) {
        // The bound only keeps a faulty renderer from stopping the test run.
        const CRunResult result = Run("--replay " + c.strTrace + " -o " + png.string(), 60);
        EXPECT_EQ(result.nStatus, 2) << c.strTrace;
        EXPECT_NE(result.strErr.find(c.pszSays), std::string::npos) << result.strErr;
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << result.strErr;
        EXPECT_FALSE(fs::exists(png));
    }
}

// A replay draws the trace's picture as it reads it; a bad line anywhere, the last as well,
// leaves the output as it was and nothing beside it.
TEST_F(RenderTest, ReplayDrawsTheTraceOrLeavesTheOutputAlone) {
    const fs::path trace = m_dir / "hilbert.trace", drawn = m_dir / "drawn.png",
                   replayed = m_dir / "replayed.png";
    const std::string strDraw = "--curve hilbert --level 4 --size 90x70 -o " + drawn.string() +
                                " --trace " + trace.string();
    ASSERT_EQ(Run(strDraw).nStatus, 0);
    ASSERT_EQ(Run("--replay " + trace.string() + " -o " + replayed.string()).nStatus, 0);
    // The same pixels; the drawing's PNG carries its recipe beside them, the replay's none.
    const CPngReadResult drawnPng = ReadPngFile(drawn.string());
    const CPngReadResult replayedPng = ReadPngFile(replayed.string());
    ASSERT_TRUE(drawnPng.image && replayedPng.image);
    EXPECT_EQ(replayedPng.image->nWidth, drawnPng.image->nWidth);
    EXPECT_EQ(replayedPng.image->bits, drawnPng.image->bits);

    std::ofstream(trace, std::ios::app) << "lineto 1\n";
    std::ofstream(replayed) << "old";
    const CRunResult result = Run("--replay " + trace.string() + " -o " + replayed.string());
    EXPECT_EQ(result.nStatus, 2);
    EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << result.strErr;
    EXPECT_NE(result.strErr.find("'lineto' takes 2 numbers, found 1"), std::string::npos)
        << result.strErr;
    EXPECT_EQ(ReadFile(replayed), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 5)
        << "hilbert.trace, drawn.png, replayed.png, stdout and stderr only";
}

// Values are read exactly: no leading spaces or signs slip through, and a drawing square
// whose edges lie where widths no longer fit in the curves' arithmetic is refused before
// anything is drawn.
TEST_F(RenderTest, OptionValuesAreReadExactly) {
    const fs::path svg = m_dir / "out.svg";
    const std::string cases[] = {
        "--size ' 10x10'",
        "--size '10x 10'",
        "--size '+10x10'",
        "--size '10x10 '",
        "--curve-colour '# 1 2 3'",
        "--curve-colour '#+1+2+3'",
        "--curve-colour ' 255'",
        "--level ' 3'",
        "--level '+3'",
        "--draw '0, 0,10,10'",
        "--draw -2147483648,0,2147483647,100",
        "--draw 2147483000,0,2147483647,600",
        "--draw 0,0,16777217,10",
    };
    for (const std::string& args : cases) {
        const CRunResult result = Run(args + " --size 10x10 --svg " + svg.string());
        EXPECT_EQ(result.nStatus, 2) << args;
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << args;
        EXPECT_FALSE(fs::exists(svg)) << args;
    }
    const CRunResult result = Run("--draw -16777216,0,16777216,5 --size 10x10 --fading 0 "
                                  "--curve-colour '#0a0B0c' --svg " +
                                  svg.string());
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
}

// Every picture carries its recipe, and --recipe draws it again byte for byte from the PNG,
// the SVG or the recipe's text alone: every curve, random pictures with their seed, a
// drawing square of its own, wider pens.
TEST_F(RenderTest, RecipeDrawsThePictureAgainByteForByte) {
    const std::string rows[] = {
        "--curve koch --param1 2 --level 4",
        "--curve koch --frame 5 --grain 2 --draw 10,5,60,55",
        "--curve mandelbrot --grain 1",
        "--curve hilbert --param1 3",
        "--curve cesaro --level 3",
        "--curve minkowski --frame 3",
        "--curve sierpinski --level 4",
        "--curve sierpinski-objects --param1 1 --param2 500",
        "--curve peano --grain 1",
        "--curve square --grain 1",
        "--curve heighway --code 1111111111111111",
        "--curve own --level 3",
        // A poster's wider pens.
        "--curve hilbert --level 4 --pen 3",
        "--curve cesaro --level 4 --pen 2",
        "--curve own --level 4 --pen 2",
    };
    for (const std::string& row : rows) {
        const fs::path png = m_dir / "a.png", svg = m_dir / "a.svg", text = m_dir / "a.txt",
                       again = m_dir / "b.png", againSvg = m_dir / "b.svg",
                       fromText = m_dir / "c.png";
        CRunResult result =
            Run(row + " --size 71x53 -o " + png.string() + " --svg " + svg.string());
        ASSERT_EQ(result.nStatus, 0) << row << ": " << result.strErr;
        const std::string strPng = ReadFile(png);
        const std::size_t nAt = strPng.find("Nimbrel recipe");
        ASSERT_NE(nAt, std::string::npos) << row;
        EXPECT_EQ(strPng.substr(nAt - 4, 4), "iTXt");
        const std::string strSvg = ReadFile(svg);
        EXPECT_NE(strSvg.find("<metadata>\nNimbrel recipe\n"), std::string::npos) << row;
        // The recipe's text as the SVG holds it.
        const std::size_t nStart = strSvg.find("Nimbrel recipe");
        std::ofstream(text) << "Found in a.svg:\n"
                            << strSvg.substr(nStart, strSvg.find("</metadata>") - nStart);

        result = Run("--recipe " + png.string() + " -o " + again.string() + " --svg " +
                     againSvg.string());
        ASSERT_EQ(result.nStatus, 0) << row << ": " << result.strErr;
        EXPECT_EQ(ReadFile(again), strPng) << row;
        EXPECT_EQ(ReadFile(againSvg), strSvg) << row;
        result = Run("--recipe " + svg.string() + " -o " + again.string());
        EXPECT_EQ(ReadFile(again), strPng) << row;
        result = Run("--recipe " + text.string() + " -o " + fromText.string());
        ASSERT_EQ(result.nStatus, 0) << row << ": " << result.strErr;
        EXPECT_EQ(ReadFile(fromText), strPng) << row;
    }
}

// A picture drawn in part carries its drawn share in its recipe, which draws it again byte for
// byte, on one thread or many; drawn to 100 % it is the whole picture, and a share between
// shows more of the curve than none and less than all.
TEST_F(RenderTest, APartlyDrawnPictureDrawsAgainFromItsRecipe) {
    const std::string rows[] = {
        "--curve koch --level 4",
        "--curve hilbert --level 4 --pen 2",
        "--curve sierpinski --level 4",
        "--curve own --level 3",
    };
    const auto differing = [](const CPixelImage& a, const CPixelImage& b) {
        std::size_t nDiffering = 0;
        for (std::size_t i = 0; i < a.bits.size() && i < b.bits.size(); ++i) {
            nDiffering += a.bits[i] != b.bits[i] ? 1 : 0;
        }
        return nDiffering;
    };
    for (const std::string& row : rows) {
        const std::string strPicture = row + " --size 64x48 --seed 7";
        const fs::path part = m_dir / "part.png", again = m_dir / "again.png",
                       none = m_dir / "none.png", whole = m_dir / "whole.png",
                       full = m_dir / "full.png";
        ASSERT_EQ(Run(strPicture + " --drawn 37.5 --threads 3 -o " + part.string()).nStatus, 0)
            << row;
        EXPECT_NE(ReadFile(part).find("\ndrawn: 37.5%\n"), std::string::npos) << row;
        CRunResult result = Run("--recipe " + part.string() + " --threads 1 -o " + again.string());
        ASSERT_EQ(result.nStatus, 0) << row << ": " << result.strErr;
        EXPECT_EQ(ReadFile(again), ReadFile(part)) << row;

        ASSERT_EQ(Run(strPicture + " --drawn 0% -o " + none.string()).nStatus, 0) << row;
        ASSERT_EQ(Run(strPicture + " --drawn 100 -o " + whole.string()).nStatus, 0) << row;
        ASSERT_EQ(Run(strPicture + " -o " + full.string()).nStatus, 0) << row;
        EXPECT_EQ(ReadFile(whole), ReadFile(full)) << row;
        const CPixelImage background = *ReadPngFile(none.string()).image;
        const std::size_t nPart = differing(*ReadPngFile(part.string()).image, background);
        const std::size_t nWhole = differing(*ReadPngFile(full.string()).image, background);
        EXPECT_GT(nPart, 0u) << row;
        EXPECT_LT(nPart, nWhole) << row;
    }
    for (const char* pszBad : {"100.01", "-1", "37.", "37.125", "1e2", "half"}) {
        const CRunResult result = Run("--curve koch --drawn " + std::string(pszBad) + " -o " +
                                      (m_dir / "bad.png").string());
        EXPECT_EQ(result.nStatus, 2) << pszBad;
    }
}

// A tile's recipe draws that tile again: its drawing is the whole picture's, cropped.
TEST_F(RenderTest, ATilesRecipeDrawsTheTileAgain) {
    const fs::path tile = m_dir / "tile.png", again = m_dir / "again.png";
    ASSERT_EQ(
        Run("--curve koch --param1 2 --size 90x70 --tile 1,1/2,3 -o " + tile.string()).nStatus, 0);
    const CRunResult result = Run("--recipe " + tile.string() + " -o " + again.string());
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(ReadFile(again), ReadFile(tile));
    EXPECT_NE(ReadFile(tile).find("origin: 45,23\n"), std::string::npos);
}

// Record options and the seed apply over the recipe; the curve and the size come from it.
TEST_F(RenderTest, RecipeTakesOptionsOverItsRecord) {
    const fs::path text = m_dir / "r.txt";
    std::ofstream(text) << "Nimbrel recipe\ncurve: hilbert\nsettings: 4,0,2,0,0,0,255,0,0,0\n"
                           "size: 30x20\n";
    const CRunResult result = Run("--recipe " + text.string() + " --level 6 --settings");
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(result.strOut, "6,0,2,0,0,0,255,0,0,0\n");
    const fs::path png = m_dir / "r.png";
    ASSERT_EQ(Run("--recipe " + text.string() + " -o " + png.string()).nStatus, 0);
    const CPngReadResult read = ReadPngFile(png.string());
    ASSERT_TRUE(read.image);
    EXPECT_EQ(read.image->nWidth, 30);
    EXPECT_EQ(read.image->nHeight, 20);
}

// A recipe that cannot be used, or a recipe with what it gives itself: one line, status 2,
// nothing written.
TEST_F(RenderTest, RecipeRefusals) {
    const fs::path png = m_dir / "out.png", text = m_dir / "r.txt", plain = m_dir / "plain.txt";
    std::ofstream(text) << "Nimbrel recipe\ncurve: koch\nsettings: 5,1,1,289,0,3,255,0,0,0\n";
    std::ofstream(plain) << "no recipe here\n";
    const struct {
        std::string strArgs;
        std::string strError;
    } cases[] = {
        {"--recipe " + plain.string(), "The file holds no Nimbrel recipe."},
        {"--recipe " + (m_dir / "missing").string(), "No such file or directory"},
        {"--recipe " + text.string() + " --size 10x10",
         "--recipe gives the curve and the picture's size: --size cannot go with it"},
        {"--recipe " + text.string() + " --curve koch",
         "--recipe gives the curve and the picture's size: --curve cannot go with it"},
    };
    for (const auto& c : cases) {
        const CRunResult result = Run(c.strArgs + " -o " + png.string());
        EXPECT_EQ(result.nStatus, 2) << c.strArgs;
        EXPECT_NE(result.strErr.find(c.strError), std::string::npos) << result.strErr;
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << c.strArgs;
        EXPECT_FALSE(fs::exists(png)) << c.strArgs;
    }
}

// "-" is standard output for any one of the three outputs, and a name that leads to a pipe
// on standard output (/dev/stdout) is the same; two outputs there are refused.
TEST_F(RenderTest, WritesToStandardOutput) {
    const std::string strPicture = "--curve hilbert --level 3 --size 40x30 ";
    for (const char* pszOption : {"-o", "--svg", "--trace"}) {
        const fs::path file = m_dir / "file";
        ASSERT_EQ(Run(strPicture + pszOption + " " + file.string()).nStatus, 0) << pszOption;
        const CRunResult dash = Run(strPicture + pszOption + " -");
        EXPECT_EQ(dash.nStatus, 0) << dash.strErr;
        EXPECT_EQ(dash.strOut, ReadFile(file)) << pszOption;
        const fs::path piped = m_dir / "piped";
        const std::string command = std::string(NIMBREL_RENDER_EXE) + " " + strPicture + pszOption +
                                    " /dev/stdout | cat >" + piped.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << pszOption;
        EXPECT_EQ(ReadFile(piped), ReadFile(file)) << pszOption;
    }
    const CRunResult both = Run(strPicture + "-o - --svg -");
    EXPECT_EQ(both.nStatus, 2);
    EXPECT_TRUE(both.strOut.empty());
}

// Two outputs that lead to one file (the same name, a link to it, or the same name through a
// linked folder) are refused before anything is drawn: written both, only the last would be
// left. Hard links are two names, each replaced on its own, so both are written.
TEST_F(RenderTest, TwoOutputsToOneFileAreRefused) {
    const std::string strPicture = "--curve hilbert --level 3 --size 40x30 ";
    const fs::path file = m_dir / "picture.svg", link = m_dir / "link.svg";
    const fs::path folder = m_dir / "folder";
    fs::create_symlink(file, link);
    fs::create_directory_symlink(m_dir, folder);
    const std::string cases[] = {
        "-o " + file.string() + " --svg " + file.string(),
        "--trace " + file.string() + " --svg " + link.string(),
        "--svg " + file.string() + " --vector " + (folder / "picture.svg").string(),
        "-o " + link.string() + " --vector " + (m_dir / "." / "picture.svg").string(),
    };
    for (const std::string& args : cases) {
        const CRunResult result = Run(strPicture + args);
        EXPECT_EQ(result.nStatus, 2) << args;
        EXPECT_NE(result.strErr.find("two outputs name the same file"), std::string::npos)
            << result.strErr;
        EXPECT_FALSE(fs::exists(file)) << args;
    }
    std::ofstream(file) << "before";
    const fs::path hard = m_dir / "hard.svg";
    fs::create_hard_link(file, hard);
    const CRunResult result =
        Run(strPicture + "--trace " + file.string() + " --svg " + hard.string());
    EXPECT_EQ(result.nStatus, 0) << result.strErr;
    EXPECT_EQ(ReadFile(file).substr(0, 5), "size ");
    EXPECT_EQ(ReadFile(hard).substr(0, 4), "<svg");
}

// The trace and the SVG of the calls are written from a whole recording: one that would take
// more than the window's bound (256 MB) is refused with its own message before anything is
// written, and when memory runs out below that bound the renderer says so too, status 2,
// instead of aborting.
TEST_F(RenderTest, DrawingCallsBeyondMemoryAreRefusedWithAMessage) {
    const std::string strDeep = "--curve cesaro --size 4000x4000 ";
    for (const char* pszOutput : {"--svg", "--trace"}) {
        const fs::path out = m_dir / "calls";
        const CRunResult result = Run(strDeep + "--level 10 " + pszOutput + " " + out.string());
        EXPECT_EQ(result.nStatus, 2) << pszOutput;
        EXPECT_NE(result.strErr.find("would take more than 256 MB"), std::string::npos)
            << result.strErr;
        EXPECT_FALSE(fs::exists(out)) << pszOutput;
    }
#ifndef __SANITIZE_ADDRESS__
    // The sanitizer reserves more address space than the bound below leaves.
    const fs::path svg = m_dir / "level8.svg", err = m_dir / "stderr";
    const std::string command = "bash -c 'ulimit -v 150000; exec " +
                                std::string(NIMBREL_RENDER_EXE) + " " + strDeep +
                                "--level 8 --svg " + svg.string() + " 2>" + err.string() + "'";
    const int nRaw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1, 2) << ReadFile(err);
    EXPECT_EQ(ReadFile(err), "nimbrel-render: not enough memory to draw this picture\n");
    EXPECT_FALSE(fs::exists(svg));
#endif
}

// Any name the file system takes: 255 bytes, new or replacing a file.
TEST_F(RenderTest, WritesTheLongestNames) {
    const fs::path png = m_dir / (std::string(251, 'k') + ".png");
    for (int nTimes = 0; nTimes < 2; ++nTimes) {
        const CRunResult result = Run("--size 16x16 --level 1 -o " + png.string());
        EXPECT_EQ(result.nStatus, 0) << result.strErr;
    }
    EXPECT_EQ(ReadFile(png).substr(1, 3), "PNG");
}

// Tiles of a picture, drawn one by one, join into the whole picture pixel for pixel, on any
// number of threads; so do the tools a poster is made with.
TEST_F(RenderTest, TilesJoinIntoTheWholePicture) {
    const std::string strPicture = "--curve cesaro --level 6 --size 301x207 --fading 1 --seed 5 ";
    const fs::path whole = m_dir / "whole.png";
    ASSERT_EQ(Run(strPicture + "--threads 3 -o " + whole.string()).nStatus, 0);
    const CPngReadResult expected = ReadPngFile(whole.string());
    ASSERT_TRUE(expected.image) << expected.strError;
    constexpr int kColumns = 3, kRows = 2;
    int nTop = 0;
    for (int nRow = 0; nRow < kRows; ++nRow) {
        int nLeft = 0, nHeight = 0;
        for (int nColumn = 0; nColumn < kColumns; ++nColumn) {
            const fs::path tile =
                m_dir / ("tile" + std::to_string(nColumn) + std::to_string(nRow) + ".png");
            const CRunResult result = Run(strPicture + "--threads " + std::to_string(1 + nColumn) +
                                          " --tile " + std::to_string(nColumn) + "," +
                                          std::to_string(nRow) + "/" + std::to_string(kColumns) +
                                          "," + std::to_string(kRows) + " -o " + tile.string());
            ASSERT_EQ(result.nStatus, 0) << result.strErr;
            const CPngReadResult read = ReadPngFile(tile.string());
            ASSERT_TRUE(read.image) << read.strError;
            for (int y = 0; y < read.image->nHeight; ++y) {
                for (int x = 0; x < read.image->nWidth; ++x) {
                    ASSERT_EQ(read.image->At(x, y), expected.image->At(nLeft + x, nTop + y))
                        << "tile " << nColumn << "," << nRow << " pixel " << x << "," << y;
                }
            }
            nLeft += read.image->nWidth;
            nHeight = read.image->nHeight;
        }
        EXPECT_EQ(nLeft, 301);
        nTop += nHeight;
    }
    EXPECT_EQ(nTop, 207);
}

// The PNG is one any reader takes: pngcheck and libvips (installed by the set-up).
TEST_F(RenderTest, ThePictureReadsInOtherTools) {
    const fs::path png = m_dir / "k.png", copy = m_dir / "copy.png";
    ASSERT_EQ(Run("--curve koch --level 5 --size 700x1300 --fading 5 -o " + png.string()).nStatus,
              0);
    const std::string tools[] = {
        "pngcheck -q " + png.string(),
        "vipsheader " + png.string() + " | grep -q '700x1300 uchar, 3 bands, srgb'",
        "vips copy " + png.string() + " " + copy.string(),
    };
    for (const std::string& tool : tools) {
        EXPECT_EQ(std::system((tool + " >/dev/null 2>&1").c_str()), 0)
            << tool << " (scripts/install-deps.sh installs pngcheck and libvips-tools)";
    }
    const CPngReadResult original = ReadPngFile(png.string()), copied = ReadPngFile(copy.string());
    ASSERT_TRUE(original.image && copied.image);
    EXPECT_EQ(copied.image->bits, original.image->bits);
}

// A signal stops the renderer at once: status 128 + the signal, the previous file untouched and
// nothing beside it; SIGKILL leaves nothing either.
TEST_F(RenderTest, SignalsLeaveNothingBehind) {
    const fs::path png = m_dir / "big.png";
    for (const auto& [pszSignal, nStatus] : {std::pair("INT", 130), std::pair("TERM", 143),
                                             std::pair("HUP", 129), std::pair("KILL", 137)}) {
        std::ofstream(png) << "previous";
        // Job control, so that the renderer in the background does not start with SIGINT
        // ignored; a picture that takes seconds to write, stopped after a fraction of one.
        const std::string command = "bash -c 'set -m; " + std::string(NIMBREL_RENDER_EXE) +
                                    " --curve hilbert --level 2 --size 40000x40000 -o " +
                                    png.string() + " 2>/dev/null & pid=$!; sleep 0.5; kill -" +
                                    pszSignal + " $pid; wait $pid'";
        const int nRaw = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(nRaw) ? WEXITSTATUS(nRaw) : -1, nStatus) << pszSignal;
        EXPECT_EQ(ReadFile(png), "previous") << pszSignal;
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1)
            << pszSignal;
    }
}

namespace {

// Whether a pixel is within nTolerance of the colour in every channel.
bool Near(std::uint32_t nPixel, std::uint32_t nColour, int nTolerance) {
    for (int nShift : {0, 8, 16}) {
        if (std::abs(int((nPixel >> nShift) & 0xFF) - int((nColour >> nShift) & 0xFF)) >
            nTolerance) {
            return false;
        }
    }
    return true;
}

// The pixels of a that have the colour and no pixel of b within one pixel that is near it.
int Unmatched(const CPixelImage& a, int nTolerance, const CPixelImage& b, int nNear,
              std::uint32_t nColour) {
    int nUnmatched = 0;
    for (int y = 0; y < a.nHeight; ++y) {
        for (int x = 0; x < a.nWidth; ++x) {
            if (!Near(a.At(x, y), nColour, nTolerance)) {
                continue;
            }
            bool bFound = false;
            for (int dy = -1; dy <= 1 && !bFound; ++dy) {
                for (int dx = -1; dx <= 1 && !bFound; ++dx) {
                    const int u = x + dx, v = y + dy;
                    bFound = u >= 0 && v >= 0 && u < b.nWidth && v < b.nHeight &&
                             Near(b.At(u, v), nColour, nNear);
                }
            }
            nUnmatched += bFound ? 0 : 1;
        }
    }
    return nUnmatched;
}

} // namespace

// The vector picture at the window's size, drawn by another program (rsvg-convert, installed by
// the set-up), shows the curve where the window's picture has it: every curve pixel of either
// has one of the other within a pixel, anti-aliasing aside. The curve is navy on white here, so
// that a background cannot pass for it.
TEST_F(RenderTest, TheVectorPictureDrawsLikeTheWindow) {
    const std::string records[] = {
        "--curve koch",
        "--curve mandelbrot",
        "--curve hilbert",
        "--curve cesaro --level 6",
        "--curve minkowski --frame 4",
        "--curve sierpinski",
        "--curve sierpinski --grain 0",
        "--curve sierpinski-objects",
        "--curve sierpinski-objects --frame 4 --grain 1 --level 4",
        "--curve sierpinski-objects --frame 6 --param1 1 --param3 0",
        "--curve peano --grain 1",
        "--curve square",
        "--curve square --grain 1",
        "--curve heighway",
        "--curve koch --level 7 --size 1600x1200",
    };
    const std::uint32_t nNavy = 0x000080;
    for (const std::string& record : records) {
        const fs::path png = m_dir / "w.png", svg = m_dir / "v.svg", drawn = m_dir / "v.png";
        const std::string strOptions =
            record + (record.find("--size") == std::string::npos ? " --size 400x300" : "") +
            " --seed 3 --fading 0 --first-colour '#ffffff' "
            "--curve-colour '#000080'";
        ASSERT_EQ(Run(strOptions + " -o " + png.string() + " --vector " + svg.string()).nStatus, 0)
            << record;
        ASSERT_EQ(std::system(("rsvg-convert " + svg.string() + " -o " + drawn.string()).c_str()),
                  0)
            << "rsvg-convert (scripts/install-deps.sh installs librsvg2-bin)";
        const CPngReadResult window = ReadPngFile(png.string()),
                             vector = ReadPngFile(drawn.string());
        ASSERT_TRUE(window.image && vector.image) << window.strError << vector.strError;
        ASSERT_EQ(vector.image->nWidth, window.image->nWidth);
        ASSERT_EQ(vector.image->nHeight, window.image->nHeight);
        EXPECT_EQ(Unmatched(*window.image, 0, *vector.image, 96, nNavy), 0) << record;
        EXPECT_EQ(Unmatched(*vector.image, 32, *window.image, 0, nNavy), 0) << record;
    }
}

// The vector picture's background, drawn by another program, is the window's for every fading:
// its bands, the rectangular rings too, within two units a channel (anti-aliasing aside, a pixel
// around the curve). The curve is navy and the bands far from it.
TEST_F(RenderTest, TheVectorBackgroundLooksLikeTheWindow) {
    const std::uint32_t nNavy = 0x000080;
    for (int nFading = 0; nFading <= 6; ++nFading) {
        const fs::path png = m_dir / "w.png", svg = m_dir / "v.svg", drawn = m_dir / "v.png";
        ASSERT_EQ(Run("--curve hilbert --level 3 --size 400x300 --curve-colour '#000080' "
                      "--first-colour '#ff2000' --second-colour '#20e0a0' --fading " +
                      std::to_string(nFading) + " -o " + png.string() + " --vector " + svg.string())
                      .nStatus,
                  0);
        ASSERT_EQ(std::system(("rsvg-convert " + svg.string() + " -o " + drawn.string()).c_str()),
                  0)
            << "rsvg-convert (scripts/install-deps.sh installs librsvg2-bin)";
        const CPngReadResult window = ReadPngFile(png.string()),
                             vector = ReadPngFile(drawn.string());
        ASSERT_TRUE(window.image && vector.image) << window.strError << vector.strError;
        ASSERT_EQ(vector.image->nWidth, 400);
        ASSERT_EQ(vector.image->nHeight, 300);
        const auto nearCurve = [&window, nNavy](int x, int y) {
            for (int v = std::max(y - 1, 0); v <= std::min(y + 1, 299); ++v) {
                for (int u = std::max(x - 1, 0); u <= std::min(x + 1, 399); ++u) {
                    if ((window.image->At(u, v) & 0xFFFFFF) == nNavy) {
                        return true;
                    }
                }
            }
            return false;
        };
        int nCompared = 0, nDiffering = 0;
        for (int y = 0; y < 300; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (nearCurve(x, y)) {
                    continue;
                }
                ++nCompared;
                nDiffering += Near(vector.image->At(x, y), window.image->At(x, y), 2) ? 0 : 1;
            }
        }
        EXPECT_GT(nCompared, 400 * 300 * 3 / 4) << "fading " << nFading;
        EXPECT_EQ(nDiffering, 0) << "fading " << nFading;
    }
}

// Strokes only, for a plotter: in black unless another colour is asked for, never the curve's
// yellow, which white paper would hardly show.
TEST_F(RenderTest, StrokesOnlyAreBlackUnlessAsked) {
    const fs::path svg = m_dir / "s.svg";
    for (const auto& [strOption, strStroke] :
         {std::pair(std::string(), std::string("stroke=\"#000000\"")),
          std::pair(std::string(" --stroke-colour '#0000a0'"),
                    std::string("stroke=\"#0000a0\""))}) {
        ASSERT_EQ(
            Run("--curve koch --paper A4 --no-background" + strOption + " --vector " + svg.string())
                .nStatus,
            0);
        const std::string strSvg = ReadFile(svg);
        EXPECT_NE(strSvg.find(strStroke), std::string::npos) << strOption;
        EXPECT_EQ(strSvg.find("#ffff00"), std::string::npos) << strOption;
    }
}

// The SVG is well-formed XML; the PDF is one page of the sheet, all vectors, no image.
TEST_F(RenderTest, TheVectorFilesReadInOtherTools) {
    const fs::path svg = m_dir / "c.svg", pdf = m_dir / "c.pdf";
    ASSERT_EQ(
        Run("--curve sierpinski-objects --frame 5 --paper A4 --vector " + svg.string()).nStatus, 0);
    ASSERT_EQ(
        Run("--curve cesaro --level 7 --paper A3 --landscape --vector " + pdf.string()).nStatus, 0);
    const std::string tools[] = {
        "xmllint --noout " + svg.string(),
        "pdfinfo " + pdf.string() + " | grep -q '^Pages: *1$'",
        "pdfinfo " + pdf.string() + " | grep -q '^Page size: *1191 x 842 pts (A3)$'",
        "test $(pdfimages -list " + pdf.string() + " | wc -l) -eq 2",
        "pdftoppm -r 20 -png " + pdf.string() + " " + (m_dir / "page").string() + " && test -s " +
            (m_dir / "page-1.png").string(),
    };
    for (const std::string& tool : tools) {
        EXPECT_EQ(std::system((tool + " >/dev/null 2>&1").c_str()), 0)
            << tool << " (scripts/install-deps.sh installs libxml2-utils and poppler-utils)";
    }
    const std::string strSvg = ReadFile(svg);
    EXPECT_NE(strSvg.find("width=\"210mm\" height=\"297mm\" viewBox=\"-0.5 -0.5 10500 14850\""),
              std::string::npos);
    const CRecipeResult read = ReadRecipeFile(svg.string());
    ASSERT_TRUE(read.recipe) << read.strError;
    EXPECT_EQ(read.recipe->picture.nWidth, 10500 - 2 * 500);
}

TEST_F(RenderTest, ThePlotReportGivesBothOrders) {
    const CRunResult result = Run("--curve sierpinski-objects --frame 4 --paper A4 --plot-report");
    ASSERT_EQ(result.nStatus, 0) << result.strErr;
    const std::string strFirst =
        "plot report: A4 portrait, 210.0 x 297.0 mm, picture 190.0 x 277.0 mm";
    EXPECT_EQ(result.strOut.substr(0, strFirst.size()), strFirst);
    for (const char* pszLine : {"\n  in drawing order:  ", "\n  in plotting order: "}) {
        EXPECT_NE(result.strOut.find(pszLine), std::string::npos) << result.strOut;
    }
    EXPECT_NE(result.strOut.find(" strokes, "), std::string::npos);
    EXPECT_NE(result.strOut.find(" pen lifts, drawing "), std::string::npos);
    EXPECT_NE(result.strOut.find(" mm, travel "), std::string::npos);
}

// Every refusal of the vector options is one line, status 2, and no file.
TEST_F(RenderTest, RefusesBadVectorOptions) {
    const fs::path svg = m_dir / "v.svg";
    const std::string cases[] = {
        "--vector " + (m_dir / "v.png").string(),
        "--paper B9 --vector " + svg.string(),
        "--paper 0x100 --vector " + svg.string(),
        "--paper A4 --margin 2000 --vector " + svg.string(),
        "--paper A4 --margin 120 --vector " + svg.string(),
        "--paper A4 --stroke-width 0 --vector " + svg.string(),
        "--paper A4 --stroke-width -1 --vector " + svg.string(),
        "--paper A4 -o " + (m_dir / "v.png").string(),
        "--no-background -o " + (m_dir / "v.png").string(),
        "--stroke-colour #ff0000 --vector " + svg.string(),
        "--no-background --stroke-colour red --vector " + svg.string(),
        "--draw 0,0,10,10 --vector " + svg.string(),
        "--vector " + (m_dir / "no-such-dir" / "v.svg").string(),
    };
    for (const std::string& args : cases) {
        const CRunResult result = Run(args);
        EXPECT_EQ(result.nStatus, 2) << args;
        EXPECT_EQ(std::count(result.strErr.begin(), result.strErr.end(), '\n'), 1) << args;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2)
        << "stdout and stderr only";
}

#ifndef __SANITIZE_ADDRESS__
// The sanitizer's shadow memory would measure itself, not the picture.
namespace {

// The peak resident memory of a command, in KiB: measured in a process of its own, whose only
// children are the command's.
long PeakKiB(const std::string& strCommand) {
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        const int nStatus = std::system(strCommand.c_str());
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const long nPeak = nStatus == 0 ? usage.ru_maxrss : -1;
        _exit(write(fds[1], &nPeak, sizeof nPeak) == sizeof nPeak ? 0 : 1);
    }
    close(fds[1]);
    long nPeak = -1;
    if (read(fds[0], &nPeak, sizeof nPeak) != sizeof nPeak) {
        nPeak = -1;
    }
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return nPeak;
}

} // namespace

// Regression, memory follows the picture: the deepest snowflake held about 178 MB whatever
// the picture's size, as the recipe's look at whether the picture depends on the clock kept
// every drawing call of two small pictures to compare them.
TEST_F(RenderTest, MemoryFollowsThePicture) {
    const std::string strRecord = " --curve koch --level 10 --frame 6 --grain 2 --param2 1000 ";
    const long nSmall = PeakKiB(std::string(NIMBREL_RENDER_EXE) + strRecord +
                                "--size 256x256 --threads 1 -o " + (m_dir / "s.png").string());
    const long nLarge = PeakKiB(std::string(NIMBREL_RENDER_EXE) + strRecord +
                                "--size 2048x2048 --threads 1 -o " + (m_dir / "l.png").string());
    ASSERT_GT(nSmall, 0);
    ASSERT_GT(nLarge, 0);
    EXPECT_LT(nSmall, 48 * 1024);
    // The larger picture's surface is 8 MiB more per strip's rows; nothing grows with the curve.
    EXPECT_LT(nLarge, 64 * 1024);
}

// An own curve's expansion is walked, never held: a dragon of 134 million segments (level 27)
// drawn into a poster and as a vector picture stays far within 256 MB.
TEST_F(RenderTest, AnOwnCurveOfAHundredMillionSegmentsDrawsInBoundedMemory) {
    const fs::path file = m_dir / "dragon.l";
    std::ofstream(file) << kThreeEntries;
    const std::string strDragon =
        std::string(NIMBREL_RENDER_EXE) + " --lsystem " + file.string() + " --level 27 ";
    const long nPng = PeakKiB(strDragon + "--size 4096x4096 -o " + (m_dir / "d.png").string());
    const long nSvg = PeakKiB(strDragon + "--size 1024x1024 --no-background --vector " +
                              (m_dir / "d.svg").string());
    ASSERT_GT(nPng, 0);
    ASSERT_GT(nSvg, 0);
    EXPECT_LT(nPng, 256 * 1024);
    EXPECT_LT(nSvg, 256 * 1024);
}
#endif
