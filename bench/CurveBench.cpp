// SPDX-License-Identifier: MIT
// One paint of a 1920 x 1080 window per iteration, for each curve at its defaults and at
// the records that cost the most: the ribbon's extremes and hand-edited levels far outside.
// Machine: the project's 2-core x86-64 build machine; Release build (-O3 via CMake).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/PaintCases.h"
#include "raster/RasterDC.h"

namespace {

constexpr CPaintCase kCases[] = {
    {"koch/defaults", "koch level=5"},
    {"koch/hexagon-level10-ratio1000-triangle",
     "koch level=10 frame=6 grain=1 param1=1 param2=1000"},
    {"koch/hexagon-level10-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
    {"koch/hexagon-level10-random", "koch level=10 frame=6 grain=1 param1=2 param2=348"},
    {"koch/stored-level-minus1-square", "koch level=-1 frame=6 grain=2 param1=1 param2=1000"},
    {"mandelbrot/level10", "mandelbrot level=10"},
    {"mandelbrot/stored-level-0", "mandelbrot level=0"},
    {"hilbert/level10", "hilbert level=10"},
    {"hilbert/level10-ratio12", "hilbert level=10 param1=12"},
    {"cesaro/level10", "cesaro level=10"},
    {"minkowski/square-level10", "minkowski level=10 frame=4"},
    {"minkowski/stored-level-0", "minkowski level=0 frame=4"},
    {"sierpinski/filled-level8", "sierpinski level=8 grain=1"},
    {"sierpinski-objects/carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"sierpinski-objects/cloud-default", "sierpinski-objects level=4 param1=1"},
    {"peano/filled-level5", "peano level=5 grain=1"},
    {"square/level10", "square level=10"},
    {"heighway/defaults", "heighway"},
};

void PaintWindow(benchmark::State& state, const CPaintCase& c) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeCaseView(c, 1920, 1080);
    CRasterDC dc(1920, 1080);
    for (auto _ : state) {
        dc.Erase(0x00FFFFFF);
        pView->OnDraw(&dc);
        benchmark::DoNotOptimize(dc.Bits());
    }
}

const bool kRegistered = [] {
    for (const CPaintCase& c : kCases) {
        benchmark::RegisterBenchmark(c.pszName, PaintWindow, c)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(1);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
