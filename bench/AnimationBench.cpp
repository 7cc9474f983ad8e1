// SPDX-License-Identifier: MIT
// Frames a second of animations at 1920 x 1080 in one process on every core, drawing and
// encoding side by side as nimbrel-render --animate does: a growth and a zoom (the templates)
// of three costly records, 24 frames spread over each animation, into a folder of PNG files,
// an APNG, and a sink that keeps nothing (the drawing alone, whose time against the others'
// gives the encoder's share).
#include <benchmark/benchmark.h>

#include <algorithm>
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

constexpr int kWidth = 1920, kHeight = 1080, kFps = 30, kFrames = 24;

const CPaintCase kRecords[] = {
    {"cesaro-level10", "cesaro level=10"},
    {"carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"koch-hexagon-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
};
const char* const kTemplates[] = {"growth", "zoom"};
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
    for (std::int64_t i = 0; i < kFrames; ++i) {
        pFrames->frames.push_back(i * nCount / kFrames);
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

void BM_Animation(benchmark::State& state) {
    const char* pszTemplate = kTemplates[state.range(0)];
    const CPaintCase& record = kRecords[state.range(1)];
    const auto kind = EOutputKind(state.range(2));
    const std::shared_ptr<const CFrameSequence> pFrames = Sequence(pszTemplate, record);
    const fs::path folder =
        fs::temp_directory_path() / ("nimbrel-animation-bench-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const int nThreads = int(std::max(1u, std::thread::hardware_concurrency()));
    for (auto _ : state) {
        std::unique_ptr<CRowSink> pSink = OpenSink(kind, pFrames, folder);
        if (!pSink) {
            state.SkipWithError("cannot open the output");
            break;
        }
        const std::unique_ptr<CStripExportJob> pJob =
            MakeFrameJob(pFrames, std::move(pSink), nThreads);
        pJob->Run();
        if (const std::string strError = pJob->Result(); !strError.empty()) {
            state.SkipWithError(strError.c_str());
            break;
        }
    }
    fs::remove_all(folder);
    state.SetLabel(std::string(pszTemplate) + " " + record.pszName + " " + kOutputNames[kind]);
    state.counters["frames_per_second"] = benchmark::Counter(
        double(kFrames) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Animation)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {kDrawingAlone, kPngFolder, kApng}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
