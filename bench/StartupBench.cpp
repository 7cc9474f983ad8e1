// SPDX-License-Identifier: MIT
// Start-up as the user sees it: the nimbrel program started afresh, on Qt's offscreen
// platform, until its main window shows its first picture and every thumbnail (the program's
// own start-up probe tells when). The settings live in a folder of the benchmark's, made by
// a first start that is not timed, so that every timed start reads the store as a user's
// start does.
#include <benchmark/benchmark.h>

#include <chrono>

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

using CClock = std::chrono::steady_clock;

QProcessEnvironment ProbeEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("NIMBREL_STARTUP_PROBE"), QStringLiteral("1"));
    return environment;
}

// Seconds from the start of the program to its report; negative when it never reported.
double StartOnce(const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const CClock::time_point start = CClock::now();
    process.start(QStringLiteral(NIMBREL_PROGRAM), {});
    QByteArray output;
    while (!output.contains("started\n") && process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
    }
    const double dSeconds = std::chrono::duration<double>(CClock::now() - start).count();
    const bool bStarted = output.contains("started\n");
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return bStarted ? dSeconds : -1;
}

void BM_StartToFirstPicture(benchmark::State& state) {
    const QTemporaryDir home;
    const QProcessEnvironment environment = ProbeEnvironment(home);
    if (!home.isValid() || StartOnce(environment) < 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        const double dSeconds = StartOnce(environment);
        if (dSeconds < 0) {
            state.SkipWithError("the program did not report its start");
            return;
        }
        state.SetIterationTime(dSeconds);
    }
}
BENCHMARK(BM_StartToFirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
