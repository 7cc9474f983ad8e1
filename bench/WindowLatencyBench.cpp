// SPDX-License-Identifier: MIT
// What the user feels of a picture at 3840 x 2160, through the view window itself, for the
// three costliest cases of the paint benchmark: "slider", the time from a change of the
// record (a slider step) to its picture painted on the screen; "input", while the costliest
// picture is drawn again and again, how long an event posted to the window every 2 ms from
// another thread waits before it is handled (its 50th and 99th percentiles and the longest,
// in ms, as counters). Each in the window as it is, the pictures drawn in the background
// ("background"), and as a window that waits for its picture ("waiting", the picture still
// in bands on every core). "export": the costliest case written as a 16384 x 16384 PNG, alone
// and beside a window held at 3840 x 2160; both share the drawing pool. "wheel": the window at
// 1920 x 1080 and 3840 x 2160 with every curve at its ribbon's maximum, the pictures drawn in
// the background and the detail following the zoom, turned a notch at a time around the point
// of the curve nearest its middle (twenty notches in, twenty out, again): how long from the
// wheel event to the end of the paint that first shows the new framing (the picture before,
// fitted to it) and to the end of the paint that shows its exact picture, their 50th and 99th
// percentiles.
// Machine: the project's 2-core x86-64 build machine; Release build; Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QWheelEvent>

#include "bench/PaintCases.h"
#include "hosting/KeptPicture.h"
#include "hosting/ViewWindow.h"
#include "picture/ViewExport.h"
#include "views/NimbrelBaseView.h"

namespace {

using CClock = std::chrono::steady_clock;

// The paint benchmark's costliest cases at this size.
constexpr CPaintCase kCases[] = {
    {"cesaro/level10", "cesaro level=10"},
    {"sierpinski-objects/carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"koch/hexagon-level10-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
};

// A window of the case at 3840 x 2160 whose record steps between two levels, and the time
// each new picture reached the screen.
class CSteppedWindow : public QObject {
public:
    CSteppedWindow(const CPaintCase& c, bool bInBackground)
        : m_bInBackground(bInBackground) {
        CKeptPicture::SetDrawsInBackground(bInBackground);
        std::unique_ptr<CNimbrelBaseView> pView = MakeCaseView(c);
        m_pView = pView.get();
        m_nLevel = m_pView->m_nLevel;
        m_pWindow = std::make_unique<CViewWindow>(std::move(pView), kPictureHosting);
        m_pWindow->setFrameShape(QFrame::NoFrame);
        m_pWindow->resize(3840, 2160);
        m_pWindow->show();
        m_pWindow->GetCanvas()->installEventFilter(this);
        WaitForPicture(m_pWindow->ShownPictures() + 1);
    }

    // One slider step, and the time until its picture was painted.
    CClock::duration Step() {
        const int nWanted = m_pWindow->ShownPictures() + 1;
        m_pView->m_nLevel = m_pView->m_nLevel == m_nLevel ? m_nLevel - 1 : m_nLevel;
        const CClock::time_point tStart = CClock::now();
        m_pWindow->Invalidate(true);
        return WaitForPicture(nWanted) - tStart;
    }

protected:
    bool eventFilter(QObject* /*pObject*/, QEvent* pEvent) override {
        if (m_bInBackground && pEvent->type() == QEvent::Paint &&
            m_pWindow->ShownPictures() >= m_nWanted) {
            m_tPainted = CClock::now();
            m_bPainted = true;
        }
        return false;
    }

private:
    // Until a paint shows the picture nWanted: when it was painted. A window that waits for
    // its picture draws it in the paint that shows it; one that does not shows it in the
    // paint after.
    CClock::time_point WaitForPicture(int nWanted) {
        m_nWanted = nWanted;
        m_bPainted = false;
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (m_bPainted) {
                return m_tPainted;
            }
            if (!m_bInBackground && m_pWindow->ShownPictures() >= nWanted) {
                return CClock::now();
            }
        }
    }

    int m_nLevel = 0;
    bool m_bInBackground;
    CNimbrelBaseView* m_pView = nullptr;
    std::unique_ptr<CViewWindow> m_pWindow;
    int m_nWanted = 0;
    bool m_bPainted = false;
    CClock::time_point m_tPainted;
};

void SliderStep(benchmark::State& state, const CPaintCase& c, bool bInBackground) {
    CSteppedWindow window(c, bInBackground);
    for (auto _ : state) {
        state.SetIterationTime(std::chrono::duration<double>(window.Step()).count());
    }
}

// An event stamped with the time it was posted; its receiver keeps how long it waited.
class CStampedEvent : public QEvent {
public:
    static const QEvent::Type kType;
    CStampedEvent()
        : QEvent(kType)
        , m_tPosted(CClock::now()) {}
    CClock::time_point m_tPosted;
};
const QEvent::Type CStampedEvent::kType = QEvent::Type(QEvent::registerEventType());

class CWaitRecorder : public QObject {
public:
    std::vector<double> m_waitsMs;

protected:
    void customEvent(QEvent* pEvent) override {
        if (pEvent->type() == CStampedEvent::kType) {
            const auto wait = CClock::now() - static_cast<CStampedEvent*>(pEvent)->m_tPosted;
            m_waitsMs.push_back(std::chrono::duration<double, std::milli>(wait).count());
        }
    }
};

double Percentile(std::vector<double> values, double dFraction) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(dFraction * double(values.size())))];
}

// Posts a stamped event to the recorder every 2 ms from a thread of its own, for as long as
// it lives.
class CInputPoster {
public:
    explicit CInputPoster(CWaitRecorder& recorder)
        : m_thread([this, &recorder] {
            while (m_bPosting) {
                QCoreApplication::postEvent(&recorder, new CStampedEvent);
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }) {}
    ~CInputPoster() {
        m_bPosting = false;
        m_thread.join();
        QCoreApplication::processEvents();
    }

private:
    std::atomic<bool> m_bPosting{true};
    std::thread m_thread;
};

void ReportWaits(benchmark::State& state, const CWaitRecorder& recorder) {
    state.counters["input_p50_ms"] = Percentile(recorder.m_waitsMs, 0.5);
    state.counters["input_p99_ms"] = Percentile(recorder.m_waitsMs, 0.99);
    state.counters["input_max_ms"] = Percentile(recorder.m_waitsMs, 1.0);
}

void InputDuringPaint(benchmark::State& state, const CPaintCase& c, bool bInBackground) {
    CSteppedWindow window(c, bInBackground);
    CWaitRecorder recorder;
    {
        CInputPoster poster(recorder);
        for (auto _ : state) {
            window.Step();
        }
    }
    ReportWaits(state, recorder);
}

// The costliest case written as a 16384 x 16384 PNG on every core, alone or while a window of
// 3840 x 2160 is held: it answers input (an event every 2 ms) and draws a new picture (a
// slider step) every second. The time is the export's; the counters are the window's input
// waits.
constexpr int kExportSide = 16384;

std::unique_ptr<CExportJob> MakeExport(const CPaintCase& c, const std::string& strPath) {
    std::string strError;
    std::unique_ptr<CExportJob> pJob =
        MakePngExport(CasePicture(c, kExportSide, kExportSide), {}, ResolveOutputTarget(strPath),
                      int(std::max(1u, std::thread::hardware_concurrency())), &strError);
    if (!pJob) {
        throw std::runtime_error(strError);
    }
    return pJob;
}

void ExportBesideWindow(benchmark::State& state, const CPaintCase& c, bool bWindow) {
    const std::string strPath =
        (std::filesystem::temp_directory_path() / "nimbrel-export-bench.png").string();
    std::unique_ptr<CSteppedWindow> pWindow;
    if (bWindow) {
        pWindow = std::make_unique<CSteppedWindow>(c, true);
    }
    CWaitRecorder recorder;
    for (auto _ : state) {
        std::unique_ptr<CExportJob> pJob = MakeExport(c, strPath);
        CInputPoster poster(recorder);
        const CClock::time_point tStart = CClock::now();
        CClock::time_point tStep = tStart;
        pJob->Start();
        while (!pJob->IsFinished()) {
            if (pWindow && CClock::now() - tStep > std::chrono::seconds(1)) {
                pWindow->Step();
                tStep = CClock::now();
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        state.SetIterationTime(std::chrono::duration<double>(CClock::now() - tStart).count());
        if (!pJob->Result().empty()) {
            state.SkipWithError(pJob->Result().c_str());
        }
    }
    std::filesystem::remove(strPath);
    ReportWaits(state, recorder);
}

constexpr int kNotchesEachWay = 20;

// A window turned by the wheel, and when its paints ended.
class CWheeledWindow : public QObject {
public:
    CWheeledWindow(const CPaintCase& c, QSize size) {
        CKeptPicture::SetDrawsInBackground(true);
        m_pWindow = std::make_unique<CViewWindow>(MakeCaseView(c), kPictureHosting);
        m_pWindow->setFrameShape(QFrame::NoFrame);
        m_pWindow->SetDetailFollowsZoom(true);
        m_pWindow->resize(size);
        m_pWindow->show();
        m_pWindow->GetCanvas()->installEventFilter(this);
        WaitForPaint([this] { return m_pWindow->ShownPictures() > 0; });
        const auto* pView = static_cast<const CNimbrelBaseView*>(m_pWindow->GetView());
        m_ptAnchor = PointOnTheCurve(m_pWindow->ShownImage(), pView->m_crCurve);
    }

    struct CTimes {
        double dFirstMs, dExactMs;
    };
    // One notch, in for nNotch 1, out for -1.
    CTimes Notch(int nNotch) {
        QWidget* pCanvas = m_pWindow->GetCanvas();
        const QPointF pt(m_ptAnchor);
        const int nShown = m_pWindow->ShownPictures();
        const CClock::time_point tStart = CClock::now();
        QWheelEvent event(pt, pCanvas->mapToGlobal(pt), QPoint(), QPoint(0, 120 * nNotch),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pCanvas, &event);
        const CClock::time_point tFirst = WaitForPaint([] { return true; });
        const CClock::time_point tExact =
            WaitForPaint([this, nShown] { return m_pWindow->ShownPictures() > nShown; });
        return {std::chrono::duration<double, std::milli>(tFirst - tStart).count(),
                std::chrono::duration<double, std::milli>(tExact - tStart).count()};
    }

protected:
    bool eventFilter(QObject* /*pObject*/, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Paint && m_bWanted()) {
            m_bPainted = true;
        }
        return false;
    }

private:
    // Until a paint happens when wanted() holds: when the events that held it were handled.
    template <class Wanted> CClock::time_point WaitForPaint(Wanted wanted) {
        m_bWanted = wanted;
        m_bPainted = false;
        while (!m_bPainted) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        return CClock::now();
    }

    std::unique_ptr<CViewWindow> m_pWindow;
    QPoint m_ptAnchor;
    std::function<bool()> m_bWanted;
    bool m_bPainted = false;
};

void WheelNotches(benchmark::State& state, const CPaintCase& c, QSize size) {
    CWheeledWindow window(c, size);
    std::vector<double> firstMs, exactMs;
    int nTurned = 0;
    for (auto _ : state) {
        const int nNotch = (nTurned++ / kNotchesEachWay) % 2 == 0 ? 1 : -1;
        const CWheeledWindow::CTimes times = window.Notch(nNotch);
        firstMs.push_back(times.dFirstMs);
        exactMs.push_back(times.dExactMs);
        state.SetIterationTime(times.dExactMs / 1000);
    }
    state.counters["first_p50_ms"] = Percentile(firstMs, 0.5);
    state.counters["first_p99_ms"] = Percentile(firstMs, 0.99);
    state.counters["exact_p50_ms"] = Percentile(exactMs, 0.5);
    state.counters["exact_p99_ms"] = Percentile(exactMs, 0.99);
    CKeptPicture::SetDrawsInBackground(false);
}

std::string Name(const char* pszWhat, bool bInBackground, const CPaintCase& c) {
    return std::string(pszWhat) + "/" + (bInBackground ? "background" : "waiting") + "/" +
           c.pszName;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    for (const bool bInBackground : {false, true}) {
        for (const CPaintCase& c : kCases) {
            benchmark::RegisterBenchmark(Name("slider", bInBackground, c).c_str(), SliderStep, c,
                                         bInBackground)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        }
        benchmark::RegisterBenchmark(Name("input", bInBackground, kCases[0]).c_str(),
                                     InputDuringPaint, kCases[0], bInBackground)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(30);
    }
    for (const bool bWindow : {false, true}) {
        benchmark::RegisterBenchmark(bWindow ? "export/beside-window/cesaro/level10"
                                             : "export/alone/cesaro/level10",
                                     ExportBesideWindow, kCases[0], bWindow)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(3);
    }
    for (const QSize size : {QSize(1920, 1080), QSize(3840, 2160)}) {
        for (const CPaintCase& c : kRibbonMaximumCases) {
            benchmark::RegisterBenchmark(
                (QStringLiteral("wheel/%1x%2/").arg(size.width()).arg(size.height()).toStdString() +
                 c.pszName)
                    .c_str(),
                WheelNotches, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(4 * kNotchesEachWay);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
