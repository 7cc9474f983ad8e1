// SPDX-License-Identifier: MIT
#include "fractals/FractalCatalog.h"

#include "fractals/CesaroView.h"
#include "fractals/HeighwayView.h"
#include "fractals/HilbertView.h"
#include "fractals/MandelbrotView.h"
#include "fractals/MinkowskiView.h"
#include "fractals/OwnCurveView.h"
#include "fractals/PeanoView.h"
#include "fractals/SierpinskiObjView.h"
#include "fractals/SierpinskiView.h"
#include "fractals/SquareView.h"
#include "fractals/VonKochView.h"

namespace {

// A view that knows its kind, and this function so that it can make copies of itself to
// draw elsewhere.
template <class View> std::unique_ptr<CNimbrelBaseView> Create();

// Row i is position i, which CreateFractalView, MakePictureView and FindFractal(view) index by.
// Rows that stop early take bFolds and bGrammar as false.
constexpr CFractalInfo kCatalog[kFractalCount] = {
    {0, "koch", "Von Koch SnowFlake", "CVonKochView", "Switch to View of Von Koch Curve.",
     &Create<CVonKochView>},
    {1, "mandelbrot", "Mandelbrot Curve", "CMandelbrotView", "Switch to View of Mandelbrot Curve.",
     &Create<CMandelbrotView>},
    {2, "hilbert", "Hilbert Curve", "CHilbertView", "Switch to View of Hilbert Curve.",
     &Create<CHilbertView>},
    {3, "cesaro", "Cesaro Curve", "CCesaroView", "Switch to View of Cesaro Curve.",
     &Create<CCesaroView>},
    {4, "minkowski", "Minkowski Sausage", "CMinkowskiView", "Switch to View of Minkowski Curve.",
     &Create<CMinkowskiView>},
    {5, "sierpinski", "Sierpinski Curve", "CSierpinskiView", "Switch to View of Sierpinski Curve.",
     &Create<CSierpinskiView>},
    {6, "sierpinski-objects", "Sierpinski Objects", "CSierpinskiObjView",
     "Switch to View of Sierpinski Objects Curve.", &Create<CSierpinskiObjView>},
    {7, "peano", "Peano Curve", "CPeanoView", "Switch to View of Peano Curve.",
     &Create<CPeanoView>},
    {8, "square", "Square Curve", "CSquareView", "Switch to View of Square Curve.",
     &Create<CSquareView>},
    {9, "heighway", "Heighway Dragon", "CHeighwayView", "Switch to View of Heighway Curve.",
     &Create<CHeighwayView>, true},
    {10, "own", "Own Curve", "COwnCurveView", "Switch to View of Own Curve.",
     &Create<COwnCurveView>, false, true},
};

// Evaluated at compile time, so a row placed out of order, or renumbered wrongly, stops the build.
constexpr bool PositionsInOrder() {
    for (int i = 0; i < kFractalCount; ++i) {
        if (kCatalog[i].nPosition != i) {
            return false;
        }
    }
    return true;
}
static_assert(PositionsInOrder(), "a curve's position is its row in the catalog");

// Each Create<View> instantiation is a distinct function, so comparing pointers finds the row of a
// view's type. For example, &Create<CCesaroView> gives 3. A function in no row gives -1.
int KindOf(std::unique_ptr<CNimbrelBaseView> (*pfnCreate)()) {
    for (const CFractalInfo& info : kCatalog) {
        if (info.pfnCreate == pfnCreate) {
            return info.nPosition;
        }
    }
    return -1;
}

// The view keeps its own creation function, so its copies come out as the same type. Its kind
// comes from KindOf, a scan over the rows, on every creation.
template <class View> std::unique_ptr<CNimbrelBaseView> Create() {
    auto pView = std::make_unique<View>();
    pView->SetCreateFunction(&Create<View>);
    pView->SetKind(KindOf(&Create<View>));
    return pView;
}

} // namespace

// The array converts to a span over all kFractalCount rows.
std::span<const CFractalInfo> FractalCatalog() {
    return kCatalog;
}

// The name must match exactly, case included; the first matching row is answered.
const CFractalInfo* FindFractal(std::string_view renderName) {
    for (const CFractalInfo& info : kCatalog) {
        if (renderName == info.pszRenderName) {
            return &info;
        }
    }
    return nullptr;
}

// The kind is set by Create. The range check turns -1, or any other value outside the table, into
// null rather than an out-of-bounds read.
const CFractalInfo* FindFractal(const CNimbrelBaseView& view) {
    const int nKind = view.GetKind();
    return nKind >= 0 && nKind < kFractalCount ? &kCatalog[nKind] : nullptr;
}

// For example, position 3 calls Create<CCesaroView> and answers a Cesaro view with its defaults
// and kind 3.
std::unique_ptr<CNimbrelBaseView> CreateFractalView(int nPosition) {
    if (nPosition < 0 || nPosition >= kFractalCount) {
        return nullptr;
    }
    return kCatalog[nPosition].pfnCreate();
}

std::unique_ptr<CNimbrelBaseView> MakePictureView(const CPictureDescription& picture) {
    if (picture.nCurve < 0 || picture.nCurve >= kFractalCount) {
        return nullptr;
    }
    return LayOutPicture(kCatalog[picture.nCurve].pfnCreate, picture);
}

// A whole view is built only to read its default record. Every other field of the description
// keeps its default value.
std::optional<CPictureDescription> DefaultPicture(int nCurve) {
    const std::unique_ptr<CNimbrelBaseView> pView = CreateFractalView(nCurve);
    if (pView == nullptr) {
        return std::nullopt;
    }
    CPictureDescription picture;
    picture.nCurve = nCurve;
    picture.record = TakeParameterRecord(*pView);
    return picture;
}
