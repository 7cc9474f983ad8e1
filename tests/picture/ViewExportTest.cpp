// SPDX-License-Identifier: MIT
// The Export dialog's file size estimate: within half as much again either way of the file, for
// three curves at poster sizes, in the window's pens and in a poster's wider ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "explore/PictureEdits.h"
#include "explore/Recipe.h"
#include "picture/ViewExport.h"

namespace {

namespace fs = std::filesystem;

// The most the estimate may be off, as a factor either way.
constexpr double kFactor = 1.5;

// The picture of a curve at its defaults, w x h as the whole drawing, in pens nPenScale wide.
CPictureDescription Poster(const char* pszCurve, int nWidth, int nHeight, int nPenScale) {
    std::optional<CPictureDescription> picture = DescribePicture(
        std::string(pszCurve) + " pen=" + std::to_string(nPenScale), nWidth, nHeight, 1);
    EXPECT_TRUE(picture) << pszCurve;
    return picture.value_or(CPictureDescription{});
}

void ExpectNear(std::uint64_t nEstimate, std::uint64_t nFile, const std::string& strCase) {
    EXPECT_LE(double(nEstimate), double(nFile) * kFactor)
        << strCase << ": estimate " << nEstimate << ", file " << nFile;
    EXPECT_GE(double(nEstimate) * kFactor, double(nFile))
        << strCase << ": estimate " << nEstimate << ", file " << nFile;
}

struct CPosterCase {
    const char* pszCurve;
    int nWidth;
    int nPenScale;
    std::uint64_t nFileBytes;
};

// The files as nimbrel-render wrote them with Debian 12's zlib: --curve C --size Wx(3W/4)
// --seed 1 [--pen N], the pens as the Export dialog proposes for a window of 800 x 600 (the
// poster's width over the window's). Each takes seconds to write, too long to write again here.
constexpr CPosterCase kPosters[] = {
    {"koch", 4096, 1, 67027},      {"koch", 4096, 5, 82061},      {"koch", 8192, 1, 209975},
    {"koch", 8192, 10, 244519},    {"koch", 16384, 1, 724433},    {"koch", 16384, 20, 792202},
    {"hilbert", 4096, 1, 51445},   {"hilbert", 4096, 5, 52114},   {"hilbert", 8192, 1, 170175},
    {"hilbert", 8192, 10, 172204}, {"hilbert", 16384, 1, 624920}, {"hilbert", 16384, 20, 629916},
    {"cesaro", 4096, 1, 212658},   {"cesaro", 4096, 5, 327563},   {"cesaro", 8192, 1, 473909},
    {"cesaro", 8192, 10, 739135},  {"cesaro", 16384, 1, 1523738}, {"cesaro", 16384, 20, 1843074},
};

} // namespace

TEST(ViewExportTest, EstimateIsNearTheFileAtPosterSizes) {
    for (const CPosterCase& c : kPosters) {
        ExpectNear(EstimatePngBytes(Poster(c.pszCurve, c.nWidth, c.nWidth * 3 / 4, c.nPenScale)),
                   c.nFileBytes,
                   std::string(c.pszCurve) + " at " + std::to_string(c.nWidth) + " in pens " +
                       std::to_string(c.nPenScale));
    }
}

// The same held against files written here, at a size written in a moment: the table above is
// still what the encoder makes.
TEST(ViewExportTest, EstimateIsNearTheFileWrittenNow) {
    std::string strTemplate = (fs::temp_directory_path() / "nimbrel-estimate-XXXXXX").string();
    ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
    const fs::path folder = strTemplate;
    for (const char* pszCurve : {"koch", "hilbert", "cesaro"}) {
        for (const int nPenScale : {1, 3}) {
            const CPictureDescription picture = Poster(pszCurve, 2560, 1920, nPenScale);
            const fs::path path = folder / (std::string(pszCurve) + ".png");
            std::string strError;
            const std::unique_ptr<CStripExportJob> pJob =
                MakePngExport(picture, {{kRecipeKeyword, PictureRecipeText(picture)}},
                              ResolveOutputTarget(path.string()),
                              int(std::max(1u, std::thread::hardware_concurrency())), &strError);
            ASSERT_NE(pJob, nullptr) << strError;
            pJob->Run();
            ASSERT_EQ(pJob->Result(), "");
            ExpectNear(EstimatePngBytes(picture), fs::file_size(path),
                       std::string(pszCurve) + " in pens " + std::to_string(nPenScale));
        }
    }
    fs::remove_all(folder);
}
