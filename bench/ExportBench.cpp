// SPDX-License-Identifier: MIT
// The zlib level pictures are written at: the export's own writer (each row filtered by
// libpng's heuristic, strips deflated apart) at levels 1 to 6 on the rows of three costly
// pictures, each drawn once at 4096 x 4096, one core; the file size counted beside. libpng's
// own writer at its default (level 6, every filter) is the yardstick: level 4 keeps every
// file within 15 % of it, level 3 does not (the carpet: +30 %).
#include <benchmark/benchmark.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/PaintCases.h"
#include "picture/PngFileSink.h"
#include "platform/gdi/RgbRow.h"
#include "raster/RasterDC.h"

namespace {

constexpr int kSide = 4096;

const CPaintCase kPictures[] = {
    {"cesaro-level10", "cesaro level=10"},
    {"carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"koch-hexagon-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
};

const std::unique_ptr<CRasterDC>& Picture(int nCase) {
    static std::unique_ptr<CRasterDC> pictures[std::size(kPictures)];
    std::unique_ptr<CRasterDC>& pDC = pictures[nCase];
    if (!pDC) {
        const std::unique_ptr<CNimbrelBaseView> pView =
            MakeCaseView(kPictures[nCase], kSide, kSide);
        pDC = std::make_unique<CRasterDC>(kSide, kSide);
        PaintHostedView(*pView, *pDC);
    }
    return pDC;
}

// libpng's own writer with its defaults (level 6, every filter), the yardstick; the rows are
// made RGB bytes first, as libpng takes them.
std::string WriteWithLibpng(const std::string& strPath, const CRasterDC& dc) {
    std::vector<unsigned char> rgb(std::size_t(dc.Width()) * dc.Height() * 3);
    for (int y = 0; y < dc.Height(); ++y) {
        ToRgbRow(dc.Bits() + std::size_t(y) * dc.StridePixels(), dc.Width(),
                 rgb.data() + std::size_t(y) * dc.Width() * 3);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(dc.Width());
    image.height = png_uint_32(dc.Height());
    image.format = PNG_FORMAT_RGB;
    const bool bOk =
        png_image_write_to_file(&image, strPath.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    const std::string strError = bOk ? std::string() : image.message;
    png_image_free(&image);
    return strError;
}

// Writes one picture at one zlib level, on one thread, in strips as an export does; nLevel 0
// is libpng's writer. Bytes per second of raw RGB, and the file's size.
void BM_Compression(benchmark::State& state, int nCase, int nLevel) {
    const CRasterDC& dc = *Picture(nCase);
    const std::string strPath = (std::filesystem::temp_directory_path() /
                                 ("nimbrel-export-bench-" + std::to_string(getpid()) + ".png"))
                                    .string();
    COutputTarget target;
    target.strPath = strPath;
    for (auto _ : state) {
        std::string strError;
        if (nLevel == 0) {
            strError = WriteWithLibpng(strPath, dc);
        } else {
            CPngFileSink sink;
            strError = sink.Open(target, dc.Width(), dc.Height(), nLevel);
            if (strError.empty()) {
                strError =
                    WriteRowsInStrips(sink, dc.Bits(), dc.Width(), dc.Height(), dc.StridePixels());
            }
        }
        if (!strError.empty()) {
            state.SkipWithError(strError.c_str());
            break;
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kSide * kSide * 3);
    state.counters["file_MB"] = double(std::filesystem::file_size(strPath)) / 1e6;
    std::filesystem::remove(strPath);
}

void RegisterAll() {
    const struct {
        const char* pszName;
        int nLevel;
    } choices[] = {
        {"libpng-default", 0}, {"level6", 6}, {"level5", 5}, {"level4", 4},
        {"level3", 3},         {"level2", 2}, {"level1", 1},
    };
    for (int nCase = 0; nCase < int(std::size(kPictures)); ++nCase) {
        for (const auto& choice : choices) {
            benchmark::RegisterBenchmark(
                (std::string("Compression/") + kPictures[nCase].pszName + "/" + choice.pszName)
                    .c_str(),
                BM_Compression, nCase, choice.nLevel)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(2);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
