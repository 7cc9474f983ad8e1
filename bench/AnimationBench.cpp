// SPDX-License-Identifier: MIT
// Frames a second of animations at 1920 x 1080 in one process on every core, drawing and
// encoding side by side as nimbrel-render --animate does: a growth, a draw-on and a zoom (the
// templates) of three costly records, every frame of each animation at 30 frames a second (a
// draw-on plots its strokes once, as a run does), into a folder of
// PNG files, an APNG, and a sink that keeps nothing (the drawing alone); encoder_share is the
// part of a file's time the drawing alone does not take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

#include "animation/AnimationText.h"
#include "animation/Templates.h"
#include "animation/Timeline.h"
#include "bench/PaintCases.h"
#include "encoders/ApngSink.h"
#include "encoders/PngSequenceSink.h"
#include "platform/fs/OutputTarget.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1920, kHeight = 1080, kFps = 30;

const CPaintCase kRecords[] = {
    {"cesaro-level10", "cesaro level=10"},
    {"carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"koch-hexagon-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
};
const char* const kTemplates[] = {"growth", "draw-on", "zoom"};
enum EOutputKind { kDrawingAlone, kPngFolder, kApng };
const char* const kOutputNames[] = {"drawing", "png-folder", "apng"};

// Keeps nothing: the frames drawn, handed over in order, dropped.
class CNullFrameSink : public CFrameSink {
public:
    using CFrameSink::CFrameSink;
    void SetSlots(int) override {}
    std::string WriteStrip(int) override { return {}; }
    std::string Finish() override { return {}; }
    void Abandon() override {}

protected:
    std::string PrepareFrame(int, std::size_t, const std::uint32_t*, int) override { return {}; }
};

std::shared_ptr<const CFrameSequence> Sequence(const char* pszTemplate, const CPaintCase& record) {
    auto pFrames = std::make_shared<CFrameSequence>();
    pFrames->animation =
        *AnimationTemplate(pszTemplate, CasePicture(record, kWidth, kHeight), kFps);
    pFrames->strText = FormatAnimation(pFrames->animation);
    const std::int64_t nCount = FrameCount(pFrames->animation);
    for (std::int64_t i = 0; i < nCount; ++i) {
        pFrames->frames.push_back(i);
    }
    return pFrames;
}

std::unique_ptr<CRowSink> OpenSink(EOutputKind kind,
                                   const std::shared_ptr<const CFrameSequence>& pFrames,
                                   const fs::path& folder) {
    switch (kind) {
    case kDrawingAlone:
        return std::make_unique<CNullFrameSink>(pFrames);
    case kPngFolder:
        return std::make_unique<CPngSequenceSink>(pFrames, folder.string());
    case kApng: {
        auto pSink = std::make_unique<CApngSink>(pFrames);
        if (!pSink->Open(ResolveOutputTarget((folder / "a.apng").string())).empty()) {
            return nullptr;
        }
        return pSink;
    }
    }
    return nullptr;
}

// Draws the sequence into the sink; what went wrong, if anything.
std::string RunJob(const std::shared_ptr<const CFrameSequence>& pFrames,
                   std::unique_ptr<CRowSink> pSink) {
    if (!pSink) {
        return "cannot open the output";
    }
    const int nThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    const std::unique_ptr<CStripExportJob> pJob = MakeFrameJob(pFrames, std::move(pSink), nThreads);
    pJob->Run();
    return pJob->Result();
}

void BM_Animation(benchmark::State& state) {
    const char* pszTemplate = kTemplates[state.range(0)];
    const CPaintCase& record = kRecords[state.range(1)];
    const auto kind = EOutputKind(state.range(2));
    const std::shared_ptr<const CFrameSequence> pFrames = Sequence(pszTemplate, record);
    const fs::path folder =
        fs::temp_directory_path() / ("nimbrel-animation-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The drawing alone, once, for the encoder's share of the time.
    const auto start = std::chrono::steady_clock::now();
    const std::string strDrawn = RunJob(pFrames, OpenSink(kDrawingAlone, pFrames, folder));
    const double fDrawingSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fSeconds = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        if (const std::string strError = RunJob(pFrames, OpenSink(kind, pFrames, folder));
            !strError.empty() || !strDrawn.empty()) {
            state.SkipWithError((strError.empty() ? strDrawn : strError).c_str());
            break;
        }
        fSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    if (kind != kDrawingAlone && state.iterations() > 0) {
        state.counters["encoder_share"] =
            std::max(0.0, 1 - fDrawingSeconds * double(state.iterations()) / fSeconds);
    }
    fs::remove_all(folder);
    state.SetLabel(std::string(pszTemplate) + " " + record.pszName + " " + kOutputNames[kind]);
    state.counters["frames_per_second"] = benchmark::Counter(
        double(pFrames->frames.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Animation)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}, {kDrawingAlone, kPngFolder, kApng}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
