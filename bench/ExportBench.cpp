// SPDX-License-Identifier: MIT
// The PNG compression a picture is written with: zlib levels and libpng filters on the rows
// of three costly pictures, each drawn once at 4096 x 4096. The writer is the one part of an
// export that cannot use more than one core, so its speed bounds the whole export; the file
// size is counted beside it. libpng's default (level 6, every filter) is the yardstick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fractals/FractalCatalog.h"
#include "picture/PngFileSink.h"
#include "platform/gdi/PngFile.h"
#include "platform/gdi/RasterDC.h"
#include "platform/ui/core/PictureHost.h"

namespace {

constexpr int kSide = 4096;

struct CPictureCase {
    const char* pszName;
    const char* pszCurve;
    int nLevel, nFrame, nGrain, nParam1, nParam2;
};

const CPictureCase kPictures[] = {
    {"cesaro-level10", "cesaro", 10, -1, -1, -1, -1},
    {"carpet-level8-filled", "sierpinski-objects", 8, 4, 1, -1, -1},
    {"koch-hexagon-ratio1000-square", "koch", 10, 6, 2, 1, 1000},
};

const std::unique_ptr<CRasterDC>& Picture(int nCase) {
    static std::unique_ptr<CRasterDC> pictures[std::size(kPictures)];
    std::unique_ptr<CRasterDC>& pDC = pictures[nCase];
    if (!pDC) {
        const CPictureCase& c = kPictures[nCase];
        std::unique_ptr<CNimbrelBaseView> pView = FindFractal(c.pszCurve)->pfnCreate();
        CPictureHost host(*pView, CRect{0, 0, kSide, kSide}, kPictureHosting);
        pView->OnInitialUpdate();
        for (auto [pMember, nValue] :
             {std::pair(&pView->m_nLevel, c.nLevel), std::pair(&pView->m_nFrame, c.nFrame),
              std::pair(&pView->m_nGrain, c.nGrain), std::pair(&pView->m_nParam1, c.nParam1),
              std::pair(&pView->m_nParam2, c.nParam2)}) {
            if (nValue >= 0) {
                *pMember = nValue;
            }
        }
        pView->OnSize(SIZE_RESTORED, kSide, kSide);
        pDC = std::make_unique<CRasterDC>(kSide, kSide);
        PaintHostedView(*pView, *pDC);
    }
    return pDC;
}

// Writes one picture at one zlib level, on one thread; nLevel 0 is libpng's own writer with its
// defaults (level 6, every filter). Bytes per second of raw RGB, and the file's size.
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
            strError = WritePngFile(target, dc.Bits(), dc.Width(), dc.Height(), dc.StridePixels())
                           .strError;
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
