// SPDX-License-Identifier: MIT
// One paint of each curve per iteration, at 1024 x 1024 and 1920 x 1080, through the two
// paths the program has: "bare", the raster surface over a buffer of its own in a process
// where nothing else has drawn yet, and "window", the view window's path (the raster surface
// into an RGB32 QImage's bits, erased and painted as the window does) in a thread where
// QPainter has drawn, as it has in the running program. The bare cases run first. Then
// "bands", the window's picture as the window now draws it: from copies of the view, in bands
// on the drawing threads (one per core), beside "window", the same picture on one thread, at
// 1920 x 1080 and 3840 x 2160 as well; every time is the time the picture takes to be ready
// (wall time). Then "zoom64": the window's path with the picture zoomed 64 times around its
// middle (the view draws for a window 64 times larger, the surface shows the part in the
// window), which must cost no more than the unzoomed paint. Then "deepzoom": each curve at its
// ribbon's maximum in a window of 1920 x 1080 and of 3840 x 2160 zoomed 1, 10, 100 and 1,000
// times and as far as the window's size allows, around the point of the curve nearest the
// window's middle (as the window keeps it under the pointer), with the detail following
// the zoom: one exact picture as the window draws it (bands on the drawing pool), and what the
// surface was asked to draw of it; and "fitted": the paint that answers a wheel notch at once,
// the kept picture fitted to the new framing. Last, "expose": the kept picture
// copied to the window's backing store (RGB32 as the offscreen and 24-bit X11 ones are) the
// way an expose paints it, for the whole window and for the part a closing menu uncovers
// (the paint is clipped to the exposed region).
//
// Measured on: 2-core x86-64 KVM guests (AMD EPYC Zen 4, Intel Xeon), Debian 12, GCC 12.2,
// Qt 6.4.2, Google Benchmark 1.7.1, CMake Release build (-O3 -DNDEBUG), no -march flags.
// Run: scripts/run-bench.sh BUILD_DIR (prints one line per case at the end).
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "bench/PaintCases.h"
#include "fractals/FractalCatalog.h"
#include "hosting/BandDrawing.h"
#include "hosting/BandSplit.h"
#include "hosting/HostedViewImage.h"
#include "hosting/KeptPicture.h"
#include "hosting/ZoomFraming.h"
#include "platform/threads/DrawingPool.h"
#include "raster/RasterDC.h"

namespace {

// Each curve at its ribbon maximum with its default record, and at the costliest record the
// ribbon reaches.
constexpr CPaintCase kCases[] = {
    {"koch/level10", "koch level=10"},
    {"koch/hexagon-level10-ratio1000-triangle",
     "koch level=10 frame=6 grain=1 param1=1 param2=1000"},
    {"koch/hexagon-level10-ratio1000-square", "koch level=10 frame=6 grain=2 param1=1 param2=1000"},
    {"mandelbrot/level10", "mandelbrot level=10"},
    {"mandelbrot/square-level10-clipped", "mandelbrot level=10 frame=4 grain=1"},
    {"hilbert/level10", "hilbert level=10"},
    {"hilbert/level10-ratio12", "hilbert level=10 param1=12"},
    {"cesaro/level10", "cesaro level=10"},
    {"minkowski/level10", "minkowski level=10"},
    {"minkowski/square-level10", "minkowski level=10 frame=4"},
    {"sierpinski/level8", "sierpinski level=8"},
    {"sierpinski/filled-level8", "sierpinski level=8 grain=1"},
    {"sierpinski-objects/level8", "sierpinski-objects level=8"},
    {"sierpinski-objects/triangle-level8-filled", "sierpinski-objects level=8 frame=3 grain=1"},
    {"sierpinski-objects/carpet-level8-filled", "sierpinski-objects level=8 frame=4 grain=1"},
    {"sierpinski-objects/pentagon-level8-filled", "sierpinski-objects level=8 frame=5 grain=1"},
    {"sierpinski-objects/hexagon-level8-filled", "sierpinski-objects level=8 frame=6 grain=1"},
    {"peano/level5", "peano level=5"},
    {"peano/filled-level5", "peano level=5 grain=1"},
    {"square/level10", "square level=10"},
    {"square/filled-level10", "square level=10 grain=1"},
    {"heighway/folds16", "heighway code=1101100111001001"},
    // The background alone (a start figure that draws no curve): upright bands and rings.
    {"background/upright-bands", "mandelbrot level=10 frame=1 fading=3"},
    {"background/rings", "mandelbrot level=10 frame=1 fading=6"},
};

struct CSize {
    int nWidth;
    int nHeight;
};
constexpr CSize kSizes[] = {{1024, 1024}, {1920, 1080}};
// A maximised window on a high-density screen.
constexpr CSize kLargeSize = {3840, 2160};

std::unique_ptr<CNimbrelBaseView> MakeView(const CPaintCase& c, CSize size, int nZoom = 1) {
    return MakeCaseView(c, size.nWidth * nZoom, size.nHeight * nZoom);
}

// Counts what a paint draws: every line segment, polygon, rectangle, pixel and fill, of the
// part of the drawing rcClip shows (a zoomed window's).
class CCountingDC : public CDC {
public:
    explicit CCountingDC(const CRect& rcClip = CRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX})
        : m_rcClip(rcClip) {}
    CRect GetClipBox() const override { return m_rcClip; }
    CPen SelectObject(const CPen& pen) override { return std::exchange(m_pen, pen); }
    CBrush SelectObject(const CBrush& brush) override { return std::exchange(m_brush, brush); }
    int SetPolyFillMode(int nMode) override { return std::exchange(m_nMode, nMode); }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++m_nPrimitives; }
    void Polyline(const CPoint*, int nCount) override {
        m_nPrimitives += nCount > 1 ? nCount - 1 : 0;
    }
    void Polygon(const CPoint*, int) override { ++m_nPrimitives; }
    void Rectangle(int, int, int, int) override { ++m_nPrimitives; }
    void SetPixel(int, int, COLORREF) override { ++m_nPrimitives; }
    void FillRect(const CRect&, const CBrush&) override { ++m_nPrimitives; }
    void Erase(COLORREF) override {}
    using CDC::LineTo;
    using CDC::MoveTo;

    std::int64_t m_nPrimitives = 0;

private:
    CRect m_rcClip;
    CPen m_pen = DefaultPen;
    CBrush m_brush = DefaultBrush;
    int m_nMode = ALTERNATE;
};

std::int64_t CountPrimitives(CNimbrelBaseView& view) {
    CCountingDC dc;
    view.OnDraw(&dc);
    return dc.m_nPrimitives;
}

void Report(benchmark::State& state, std::int64_t nPrimitives) {
    state.counters["primitives"] = double(nPrimitives);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * nPrimitives);
}

void PaintBare(benchmark::State& state, const CPaintCase& c, CSize size) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeView(c, size);
    const std::int64_t nPrimitives = CountPrimitives(*pView);
    CRasterDC dc(size.nWidth, size.nHeight);
    for (auto _ : state) {
        PaintHostedView(*pView, dc);
        benchmark::DoNotOptimize(dc.Bits());
    }
    Report(state, nPrimitives);
}

// What the window's own painting does around each paint: QPainter draws the image (and a
// little antialiased decoration, as the frame's widgets do) on the same thread.
void DrawWithQPainter(const QImage& image, QImage& screen) {
    QPainter painter(&screen);
    painter.drawImage(0, 0, image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 80, 160), 1.5));
    QPainterPath path;
    path.addEllipse(QRectF(10.5, 10.5, 200.0, 120.0));
    painter.drawPath(path);
}

void PaintWindow(benchmark::State& state, const CPaintCase& c, CSize size, int nZoom) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeView(c, size, nZoom);
    const std::int64_t nPrimitives = CountPrimitives(*pView);
    QImage image = MakeViewImage(QSize(size.nWidth, size.nHeight));
    QImage screen(size.nWidth, size.nHeight, QImage::Format_ARGB32_Premultiplied);
    DrawWithQPainter(image, screen);
    // The window's part of the zoomed picture: its middle.
    const QPoint ptOrigin(size.nWidth * (nZoom - 1) / 2, size.nHeight * (nZoom - 1) / 2);
    for (auto _ : state) {
        PaintHostedViewImage(*pView, image, ptOrigin);
        benchmark::DoNotOptimize(image.constBits());
        state.PauseTiming();
        DrawWithQPainter(image, screen);
        state.ResumeTiming();
    }
    Report(state, nPrimitives);
}

// The view's picture of size, its point ptOrigin on the top left pixel, drawn once each
// iteration as the window draws it: in bands on the drawing pool, copies of the view made for
// each, the bands cut as the window cuts them (by what the last picture's bands took).
void DrawBandsEachIteration(benchmark::State& state, const CNimbrelBaseView& view, CSize size,
                            QPoint ptOrigin) {
    CDrawingPool& threads = CDrawingPool::Shared();
    QImage image = MakeViewImage(QSize(size.nWidth, size.nHeight));
    const int nBands = CBandDrawing::BandCount(size.nHeight, threads.ThreadCount());
    CBandSplit split;
    for (auto _ : state) {
        const std::shared_ptr<CBandDrawing> pDrawing =
            CBandDrawing::Start(threads, CBandDrawing::CopiesOf(view, nBands), std::move(image),
                                ptOrigin, {}, CDrawingPool::EPriority::Window,
                                split.Edges(size.nHeight, nBands, CDrawingPool::kMinBandRows));
        pDrawing->Wait();
        image = pDrawing->TakeImage();
        split.Measured(pDrawing->Edges(), pDrawing->BandSeconds());
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The window's picture in bands on the drawing pool.
void PaintBands(benchmark::State& state, const CPaintCase& c, CSize size) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeView(c, size);
    const std::int64_t nPrimitives = CountPrimitives(*pView);
    DrawBandsEachIteration(state, *pView, size, QPoint());
    Report(state, nPrimitives);
    state.counters["threads"] = double(CDrawingPool::Shared().ThreadCount());
}

// The factors of the deep zoom; 0 is the limit of the window's size.
constexpr double kDeepZooms[] = {1, 10, 100, 1000, 0};

// Where the window shows the picture zoomed to rcZoomed around the point of the curve nearest
// its middle: that point stays where it is in the view's drawing frame, as the window keeps it.
QPoint ZoomedOrigin(const CPaintCase& c, CSize size, const CNimbrelBaseView& zoomed) {
    std::unique_ptr<CNimbrelBaseView> pWhole = MakeView(c, size);
    QImage whole = MakeViewImage(QSize(size.nWidth, size.nHeight));
    PaintHostedViewImage(*pWhole, whole);
    const QPointF ptAnchor = PointOnTheCurve(whole, pWhole->m_crCurve);
    const CRect rcWindow{0, 0, size.nWidth, size.nHeight};
    const QPointF ptPart = PartOfFrame(pWhole->GetDrawingFrame(), rcWindow, ptAnchor);
    const CRect& rcZoomed = zoomed.m_rcWindow;
    const QPointF ptPan = PointOfFrame(zoomed.GetDrawingFrame(), rcZoomed, ptPart) - ptAnchor;
    return QPoint(
        int(std::clamp(std::lround(ptPan.x()), 0L, long(rcZoomed.Width() - size.nWidth))),
        int(std::clamp(std::lround(ptPan.y()), 0L, long(rcZoomed.Height() - size.nHeight))));
}

// The window's picture zoomed dZoom times (0: as far as it goes) around the point of the curve
// nearest its middle, with the detail following the zoom, drawn as the window draws it: in
// bands on the drawing pool.
void PaintDeepZoom(benchmark::State& state, const CPaintCase& c, CSize size, double dZoom) {
    const CRect rcWindow{0, 0, size.nWidth, size.nHeight};
    const CRect rcZoomed = ZoomedRect(rcWindow, dZoom > 0 ? dZoom : MaxZoomOf(rcWindow));
    std::unique_ptr<CNimbrelBaseView> pView = MakeCaseView(c, rcZoomed.Width(), rcZoomed.Height());
    pView->SetDetailFollowsSize(dZoom != 1);
    const QPoint ptOrigin = ZoomedOrigin(c, size, *pView);
    CCountingDC counter(
        CRect{ptOrigin.x(), ptOrigin.y(), ptOrigin.x() + size.nWidth, ptOrigin.y() + size.nHeight});
    pView->OnDraw(&counter);
    DrawBandsEachIteration(state, *pView, size, ptOrigin);
    Report(state, counter.m_nPrimitives);
    state.counters["zoom"] = double(rcZoomed.Width()) / size.nWidth;
    state.counters["level"] = double(pView->DrawnLevel());
}

std::string DeepZoomName(const CPaintCase& c, CSize size, double dZoom) {
    return "deepzoom/" + std::to_string(size.nWidth) + "x" + std::to_string(size.nHeight) + "/" +
           (dZoom > 0 ? std::to_string(int(dZoom)) + "x" : std::string("limit")) + "/" + c.pszName;
}

// An expose of the window at size with the kept picture ready: only the copy, clipped to the
// region the paint is for, as the window's painter is.
void CopyKeptPicture(benchmark::State& state, CSize size, QRect rcExposed) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeView(kCases[0], size);
    QImage picture = MakeViewImage(QSize(size.nWidth, size.nHeight));
    PaintHostedViewImage(*pView, picture);
    QImage screen(size.nWidth, size.nHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setClipRect(rcExposed);
        painter.drawImage(QPoint(0, 0), picture);
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * rcExposed.width() *
                            rcExposed.height() * 4);
}

// The paint that answers a wheel notch at once: the kept picture fitted to the new framing (a
// notch in, 1.25 times larger around a point off the middle) on the window's backing store.
void PaintFittedPicture(benchmark::State& state, CSize size) {
    std::unique_ptr<CNimbrelBaseView> pView = MakeView(kCases[0], size);
    QImage picture = MakeViewImage(QSize(size.nWidth, size.nHeight));
    PaintHostedViewImage(*pView, picture);
    QImage screen(size.nWidth, size.nHeight, QImage::Format_RGB32);
    const QTransform transform(1.25, 0, 0, 1.25, -0.25 * size.nWidth * 0.4,
                               -0.25 * size.nHeight * 0.6);
    for (auto _ : state) {
        QPainter painter(&screen);
        DrawFittedPicture(painter, picture, transform, screen.rect());
        painter.end();
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * size.nWidth * size.nHeight * 4);
}

// The floor of a whole expose: the picture's bytes copied row by row, as fast as memory goes.
void CopyRows(benchmark::State& state, CSize size) {
    const QImage picture = MakeViewImage(QSize(size.nWidth, size.nHeight));
    QImage screen(size.nWidth, size.nHeight, QImage::Format_RGB32);
    const std::size_t nRowBytes = std::size_t(size.nWidth) * 4;
    for (auto _ : state) {
        for (int y = 0; y < size.nHeight; ++y) {
            std::memcpy(screen.scanLine(y), picture.constScanLine(y), nRowBytes);
        }
        benchmark::DoNotOptimize(screen.constBits());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * size.nWidth * size.nHeight * 4);
}

std::string CaseName(const char* pszPath, const CPaintCase& c, CSize size) {
    return std::string(pszPath) + "/" + std::to_string(size.nWidth) + "x" +
           std::to_string(size.nHeight) + "/" + c.pszName;
}

const bool kRegistered = [] {
    for (const CSize size : kSizes) {
        for (const CPaintCase& c : kCases) {
            benchmark::RegisterBenchmark(CaseName("bare", c, size).c_str(), PaintBare, c, size)
                ->Unit(benchmark::kMillisecond);
        }
    }
    // Each case on one thread, then in bands on every core, next to each other.
    for (const CSize size : {kSizes[0], kSizes[1], kLargeSize}) {
        for (const CPaintCase& c : kCases) {
            benchmark::RegisterBenchmark(CaseName("window", c, size).c_str(), PaintWindow, c, size,
                                         1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
            benchmark::RegisterBenchmark(CaseName("bands", c, size).c_str(), PaintBands, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
    for (const CPaintCase& c : kCases) {
        const CSize size = kSizes[1];
        benchmark::RegisterBenchmark(CaseName("zoom64", c, size).c_str(), PaintWindow, c, size, 64)
            ->Unit(benchmark::kMillisecond);
    }
    for (const CSize size : {kSizes[1], kLargeSize}) {
        for (const double dZoom : kDeepZooms) {
            for (const CPaintCase& c : kRibbonMaximumCases) {
                benchmark::RegisterBenchmark(DeepZoomName(c, size, dZoom).c_str(), PaintDeepZoom, c,
                                             size, dZoom)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
        }
    }
    const QRect rcWhole(0, 0, kLargeSize.nWidth, kLargeSize.nHeight);
    benchmark::RegisterBenchmark("expose/3840x2160/whole", CopyKeptPicture, kLargeSize, rcWhole)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("expose/3840x2160/menu", CopyKeptPicture, kLargeSize,
                                 QRect(100, 40, 500, 700))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("expose/3840x2160/memcpy-floor", CopyRows, kLargeSize)
        ->Unit(benchmark::kMillisecond);
    for (const CSize size : {kSizes[1], kLargeSize}) {
        benchmark::RegisterBenchmark(("fitted/" + std::to_string(size.nWidth) + "x" +
                                      std::to_string(size.nHeight) + "/notch-in")
                                         .c_str(),
                                     PaintFittedPicture, size)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
