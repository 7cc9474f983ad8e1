// SPDX-License-Identifier: MIT
// What a colour or fading click in the colour dialog costs: the preview takes the new
// values and repaints at the size of its control (415 x 260 dialog units of an 8-point font,
// inside a one-pixel border), for each curve at the record that costs it the most; beside
// it the same picture in a 1920 x 1080 main view, which the preview must never be slower than.
// Machine: the project's 2-core x86-64 build machine; Release build (-O3 via CMake).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/PaintCases.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ViewHost.h"
#include "raster/RasterDC.h"
#include "resources/ColourDialogTemplate.h"

namespace {

// The ribbon's extremes that cost each curve the most.
constexpr CPaintCase kRecords[] = {
    {"koch", "koch level=10 frame=6 grain=2 param1=1 param2=1000"}, // hexagon, square bumps
    {"mandelbrot", "mandelbrot level=10"},
    {"hilbert", "hilbert level=10"},
    {"cesaro", "cesaro level=10"},
    {"minkowski", "minkowski level=10 frame=4"},
    {"sierpinski", "sierpinski level=8 grain=1"},                         // filled
    {"sierpinski-objects", "sierpinski-objects level=8 frame=4 grain=1"}, // carpet, filled
    {"peano", "peano level=5 grain=1"},                                   // filled
    {"square", "square level=10"},
    {"heighway", "heighway code=1111111111111111"}, // sixteen folds, the most the ribbon takes
};

// The preview's client size: control 1012 in pixels, less its border.
CRect PreviewRect() {
    for (const CDialogControlData& item : kColourDialogItems) {
        if (item.nID == IDC_PREVIEW) {
            return CRect{0, 0, MulDiv(item.cx, kNominalBaseUnitX, 4) - 2,
                         MulDiv(item.cy, kNominalBaseUnitY, 8) - 2};
        }
    }
    return {};
}

void Repaint(benchmark::State& state, const CPaintCase& c, CRect rc) {
    CPictureDescription picture = CasePicture(c);
    std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    pView->ComputeDrawingRects(rc);
    CRasterDC dc(rc.Width(), rc.Height());
    picture.record.nFading = 0;
    for (auto _ : state) {
        // One click: the dialog's values handed over, then the paint every host does.
        picture.record.nFading = (picture.record.nFading + 1) % 7;
        SetParameterRecord(*pView, picture.record);
        PaintHostedView(*pView, dc);
        benchmark::DoNotOptimize(dc.Bits());
    }
}

const bool kRegistered = [] {
    const CRect rcPreview = PreviewRect();
    const CRect rcMain{0, 0, 1920, 1080};
    for (const CPaintCase& c : kRecords) {
        const std::string strName = c.pszName;
        for (const auto& [pszHost, rc] :
             {std::pair{"preview", rcPreview}, std::pair{"main", rcMain}}) {
            benchmark::RegisterBenchmark((strName + "/" + pszHost).c_str(), Repaint, c, rc)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.2);
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
