// SPDX-License-Identifier: MIT
// Own curves: segments a second into the raster surface for grammars of 90 degrees (Hilbert,
// dragon) and of 60 and 120 (Gosper, terdragon), on one core and in bands on the drawing
// pool, each at a level whose steps are about 4 pixels long on a 4096-pixel surface (no part
// passed over); the time to count a grammar's 41 levels and to fit a deep level (its exact
// box from the plan's tables); and the peak memory of nimbrel-render drawing a dragon of 10^6,
// 10^8 and 10^9 segments into a 2048-pixel picture, measured in a process of its own.
// Machine: the project's 2-core x86-64 build machine; Release build (-O3 via CMake).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lsystem/LSystemDrawing.h"
#include "lsystem/ShippedGrammars.h"
#include "platform/threads/DrawingPool.h"
#include "raster/RasterDC.h"

namespace {

constexpr int kSide = 4096;

CLSystemEntry Entry(const char* pszName) {
    return ParseLSystem(ShippedGrammar(pszName)).entries.front();
}

struct CDrawCase {
    const char* pszName;
    const char* pszGrammar;
    int nLevel;
};

constexpr CDrawCase kDrawCases[] = {
    {"90deg/hilbert-level11", "Hilbert", 11},
    {"90deg/dragon-level22", "Dragon", 22},
    {"60deg/gosper-level8", "Gosper", 8},
    {"120deg/terdragon-level13", "Terdragon", 13},
};

void OneCore(benchmark::State& state, const CDrawCase& c) {
    const CLSystemEntry entry = Entry(c.pszGrammar);
    CLSystemPlan plan(entry);
    CRasterDC dc(kSide, kSide);
    for (auto _ : state) {
        DrawLSystem(&dc, plan, c.nLevel, CRect{0, 0, kSide, kSide}, CLSystemPen{});
        benchmark::DoNotOptimize(dc.Bits());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(plan.Counts(c.nLevel).nSegments));
}

// The picture in as many bands as the pool has threads, each band a plan and a surface of its
// own (as a window's copies draw), waited for.
void OnThePool(benchmark::State& state, const CDrawCase& c) {
    const CLSystemEntry entry = Entry(c.pszGrammar);
    CDrawingPool& pool = CDrawingPool::Shared();
    const int nBands = pool.ThreadCount();
    std::vector<std::unique_ptr<CRasterDC>> bands;
    for (int i = 0; i < nBands; ++i) {
        const int nTop = kSide * i / nBands, nBottom = kSide * (i + 1) / nBands;
        bands.push_back(std::make_unique<CRasterDC>(kSide, nBottom - nTop));
        bands.back()->SetDeviceOrigin(CPoint{0, nTop});
    }
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable done;
        int nRunning = nBands;
        for (int i = 0; i < nBands; ++i) {
            pool.Post([&, i] {
                CLSystemPlan plan(entry);
                DrawLSystem(bands[std::size_t(i)].get(), plan, c.nLevel, CRect{0, 0, kSide, kSide},
                            CLSystemPen{});
                std::lock_guard lock(mutex);
                if (--nRunning == 0) {
                    done.notify_one();
                }
            });
        }
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return nRunning == 0; });
    }
    state.SetItemsProcessed(state.iterations() *
                            std::int64_t(CLSystemPlan(entry).Counts(c.nLevel).nSegments));
    state.counters["threads"] = nBands;
}

// Reading a grammar and counting its 41 levels.
void Count(benchmark::State& state, const char* pszGrammar) {
    const std::string_view text = ShippedGrammar(pszGrammar);
    for (auto _ : state) {
        const CLSystemFile file = ParseLSystem(text);
        CLSystemPlan plan(file.entries.front());
        benchmark::DoNotOptimize(plan.Counts(kMaxLSystemLevel).nSegments);
    }
}

// The exact box of a deep level, from a fresh plan's tables.
void Fit(benchmark::State& state, const char* pszGrammar, int nLevel) {
    const CLSystemEntry entry = Entry(pszGrammar);
    for (auto _ : state) {
        CLSystemPlan plan(entry);
        if (!plan.PrepareLevel(nLevel)) {
            state.SkipWithError("the level cannot be prepared");
            return;
        }
        benchmark::DoNotOptimize(plan.PreparedBox(nLevel).maxX);
    }
    state.counters["segments"] = double(CLSystemPlan(entry).Counts(nLevel).nSegments);
}

// The peak resident memory of the renderer drawing the dragon at a level, in MiB; negative
// when it failed.
double RenderPeakMiB(int nLevel, const std::string& strFolder) {
    const std::string strGrammar = strFolder + "/dragon.l";
    if (std::FILE* pFile = std::fopen(strGrammar.c_str(), "wb")) {
        std::fputs(ShippedGrammar("Dragon").data(), pFile);
        std::fclose(pFile);
    }
    const std::string strLevel = std::to_string(nLevel);
    const std::string strOut = strFolder + "/dragon.png";
    const pid_t pid = fork();
    if (pid == 0) {
        execl(NIMBREL_RENDER, NIMBREL_RENDER, "--lsystem", strGrammar.c_str(), "--level",
              strLevel.c_str(), "--size", "2048x2048", "-o", strOut.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int nStatus = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &nStatus, 0, &usage) != pid || !WIFEXITED(nStatus) ||
        WEXITSTATUS(nStatus) != 0) {
        return -1;
    }
    return double(usage.ru_maxrss) / 1024;
}

void PeakMemory(benchmark::State& state, int nLevel) {
    char szFolder[] = "/tmp/nimbrel-lsystem-bench-XXXXXX";
    if (mkdtemp(szFolder) == nullptr) {
        state.SkipWithError("no folder for the picture");
        return;
    }
    double dPeak = 0;
    for (auto _ : state) {
        dPeak = RenderPeakMiB(nLevel, szFolder);
        if (dPeak < 0) {
            state.SkipWithError("the renderer failed");
            break;
        }
    }
    std::remove((std::string(szFolder) + "/dragon.png").c_str());
    std::remove((std::string(szFolder) + "/dragon.l").c_str());
    rmdir(szFolder);
    state.counters["peak_MiB"] = dPeak;
    state.counters["segments"] = double(CLSystemPlan(Entry("Dragon")).Counts(nLevel).nSegments);
}

const bool kRegistered = [] {
    for (const CDrawCase& c : kDrawCases) {
        benchmark::RegisterBenchmark((std::string("raster/one-core/") + c.pszName).c_str(), OneCore,
                                     c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("raster/pool/") + c.pszName).c_str(), OnThePool,
                                     c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const char* pszGrammar : {"Hilbert", "Penrose", "Plant"}) {
        benchmark::RegisterBenchmark((std::string("count/") + pszGrammar).c_str(), Count,
                                     pszGrammar)
            ->Unit(benchmark::kMicrosecond);
    }
    const struct {
        const char* pszGrammar;
        int nLevel;
    } fits[] = {{"Dragon", 30}, {"Gosper", 11}, {"Penrose", 12}, {"Plant", 13}};
    for (const auto& fit : fits) {
        benchmark::RegisterBenchmark(
            (std::string("fit/") + fit.pszGrammar + "-level" + std::to_string(fit.nLevel)).c_str(),
            Fit, fit.pszGrammar, fit.nLevel)
            ->Unit(benchmark::kMicrosecond);
    }
    // 10^6, 10^8 (1.3 x 10^8) and 10^9 segments.
    for (const int nLevel : {20, 27, 30}) {
        benchmark::RegisterBenchmark(("memory/dragon-level" + std::to_string(nLevel)).c_str(),
                                     PeakMemory, nLevel)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
