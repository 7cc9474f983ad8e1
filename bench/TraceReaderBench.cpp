// SPDX-License-Identifier: MIT
// Reading the trace of a deep curve, the Cesaro curve at level 8 in a 1920 x 1080 window:
// about 1.4 million lines, most of them moveto and lineto. From memory into a recording
// (ParseTrace), and from a file into a recording or streamed call by call to a sink that
// only looks at each call, as the renderer's replay reads it. The per_line counter is the
// time of one line.
//
// Measured on: the project's 2-core x86-64 build machine (KVM guest), Debian 12, GCC 12.2,
// Google Benchmark 1.7.1, CMake Release build; 1,367,636 lines, 20 MB, medians of 5, both
// builds in one run. With a vector of words, one of numbers and a call built per line: 181 ns
// a line from memory, 210 ns from a file. With the words, the call and its points in room that
// is kept, and short numbers read at once: 100 and 102 ns into a recording (more than half of
// it the recording's own memory: its 48-byte calls in a vector that grows), 45 ns streamed to
// a sink.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "fractals/FractalCatalog.h"
#include "platform/gdi/RecordingDC.h"
#include "platform/gdi/TraceFile.h"
#include "platform/ui/ViewHost.h"

namespace {

std::string CurveTrace() {
    std::unique_ptr<CNimbrelBaseView> pView = FindFractal("cesaro")->pfnCreate();
    pView->m_nLevel = 8;
    pView->ComputeDrawingRects(CRect{0, 0, 1920, 1080});
    CRecordingDC dc(1920, 1080);
    PaintHostedView(*pView, dc);
    return WriteTrace(dc.Recording());
}

// The trace, as text and as a file removed when the program ends.
struct CBenchTrace {
    std::string strText = CurveTrace();
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("nimbrel-trace-bench-" + std::to_string(getpid()) + ".trace");
    long long nLines = 0;

    CBenchTrace() {
        std::ofstream(path, std::ios::binary) << strText;
        for (const char c : strText) {
            nLines += c == '\n';
        }
    }
    ~CBenchTrace() { std::filesystem::remove(path); }
};

const CBenchTrace& BenchTrace() {
    static const CBenchTrace trace;
    return trace;
}

void CountLines(benchmark::State& state) {
    const long long nLines = BenchTrace().nLines;
    state.counters["lines"] = double(nLines);
    state.counters["per_line"] =
        benchmark::Counter(double(nLines), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

void BM_ParseTrace(benchmark::State& state) {
    const std::string& strText = BenchTrace().strText;
    for (auto _ : state) {
        const CTraceReadResult result = ParseTrace(strText);
        benchmark::DoNotOptimize(result.recording->calls.data());
    }
    CountLines(state);
}

void BM_ReadTraceFile(benchmark::State& state) {
    const std::string strPath = BenchTrace().path.string();
    for (auto _ : state) {
        const CTraceReadResult result = ReadTraceFile(strPath);
        benchmark::DoNotOptimize(result.recording->calls.data());
    }
    CountLines(state);
}

// Looks at every call, so that none of the parsing can be left out.
class CSumSink : public CTraceSink {
public:
    void OnSize(int nWidth, int nHeight, COLORREF) override { m_nSum += nWidth + nHeight; }
    void OnCall(const CDrawCall& call) override { m_nSum += call.a[0] + call.points.size(); }
    long long Sum() const { return m_nSum; }

private:
    long long m_nSum = 0;
};

void BM_StreamTraceFile(benchmark::State& state) {
    const std::string strPath = BenchTrace().path.string();
    for (auto _ : state) {
        CSumSink sink;
        benchmark::DoNotOptimize(StreamTraceFile(strPath, &sink));
        benchmark::DoNotOptimize(sink.Sum());
    }
    CountLines(state);
}

} // namespace

BENCHMARK(BM_ParseTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTraceFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamTraceFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
