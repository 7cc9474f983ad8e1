// SPDX-License-Identifier: MIT
// The general polygon fill on single polygons of many random points: a 96 x 96 surface, the
// points anywhere in the int range (so nearly every edge crosses every row) or on the
// surface. The cost should grow as n log n per polygon plus its spans.
//
// Measured on: AMD EPYC (Zen 4, KVM guest, 2 cores), Debian 12, GCC 12.2, Google Benchmark
// 1.7.1, CMake Release build (-O3 -DNDEBUG). On the surface, 10,000 / 100,000 points: 71 ms /
// 4.9 s with insertion sorts (N^2), 10.9 ms / 121 ms with the bounded ones (N log N).
// Anywhere: 11.4 ms / - before, 4.4 ms / 59 ms after.
#include <climits>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "raster/RasterDC.h"

namespace {

std::vector<CPoint> RandomPolygon(int nPoints, int nLow, int nHigh) {
    std::mt19937 random(9);
    std::uniform_int_distribution<int> coordinate(nLow, nHigh);
    std::vector<CPoint> points(std::size_t(nPoints), CPoint{});
    for (CPoint& p : points) {
        p = {coordinate(random), coordinate(random)};
    }
    return points;
}

void Fill(benchmark::State& state, int nLow, int nHigh) {
    const std::vector<CPoint> points = RandomPolygon(int(state.range(0)), nLow, nHigh);
    CRasterDC dc(96, 96);
    dc.SelectObject(CBrush{RGB(0, 0, 255)});
    for (auto _ : state) {
        dc.Polygon(points.data(), int(points.size()));
        benchmark::DoNotOptimize(dc.GetPixel(48, 48));
    }
    state.SetComplexityN(state.range(0));
}

void BM_RandomPolygonAnywhere(benchmark::State& state) {
    Fill(state, INT_MIN, INT_MAX);
}
void BM_RandomPolygonOnSurface(benchmark::State& state) {
    Fill(state, 0, 95);
}

} // namespace

BENCHMARK(BM_RandomPolygonAnywhere)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_RandomPolygonOnSurface)
    ->RangeMultiplier(10)
    ->Range(100, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_MAIN();
