// SPDX-License-Identifier: MIT
#include "picture/VectorExport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "fractals/FractalCatalog.h"
#include "vector/VectorDC.h"

namespace {

// Rounds a length in millimetres to the nearest whole grid unit; std::lround rounds halves away
// from zero, so a length of exactly two and a half units becomes 3.
int PaperUnits(double fMm) {
    return int(std::lround(fMm * kPaperUnitsPerMm));
}

// The curve's part of a picture in one colour, a plotter's pen: what the vector surface writes,
// recoloured on its way to the file.
class CInkSink : public CVectorSink {
public:
    // Keeps only a reference to the wrapped sink, so that sink must outlive this wrapper; every
    // call is passed on to it with the ink colour put in place of the drawing's own.
    CInkSink(CVectorSink& sink, COLORREF crInk)
        : m_sink(sink)
        , m_crInk(crInk) {}

    void Begin(const CVectorPage& page) override { m_sink.Begin(page); }
    void FillCells(const CRect& rc, COLORREF /*cr*/) override { m_sink.FillCells(rc, m_crInk); }
    void FillPolygon(const CPoint* pPoints, int nCount, COLORREF /*cr*/, bool bEvenOdd) override {
        m_sink.FillPolygon(pPoints, nCount, m_crInk, bEvenOdd);
    }
    void BeginStrokes(const CStrokeStyle& style) override {
        // Only the colour of the stroke style is replaced; the width the surface chose is kept.
        m_sink.BeginStrokes(CStrokeStyle{m_crInk, style.nWidth});
    }
    // Strokes carry no colour of their own: the ink colour already set by BeginStrokes applies to
    // them.
    void Stroke(const CPoint* pPoints, int nCount, bool bClosed) override {
        m_sink.Stroke(pPoints, nCount, bClosed);
    }
    void EndStrokes() override { m_sink.EndStrokes(); }
    void Dot(CPoint pt, COLORREF /*cr*/) override { m_sink.Dot(pt, m_crInk); }
    // End and Failed are passed straight through, so the caller sees the wrapped writer's own
    // error text and state.
    std::string End() override { return m_sink.End(); }
    bool Failed() const override { return m_sink.Failed(); }

private:
    CVectorSink& m_sink;
    COLORREF m_crInk;
};

// The window's white and the background's bands over it, as the window paints them, each cut
// to the picture; the bands a later one hides wholly are left out.
void FillBackground(const std::vector<CDC::CFill>& layers, CPoint ptOrigin, const CRect& rcPicture,
                    CVectorSink& sink) {
    // Moves a band from view coordinates into picture coordinates by subtracting the origin, then
    // clamps each edge into the picture. The subtraction is done in 64 bits so that it cannot
    // overflow an int. Example: band {-10,5,300,40}, origin (0,0), picture {0,0,200,100} gives
    // {0,5,200,40}. A band wholly outside the picture collapses to an empty rectangle.
    const auto shown = [&ptOrigin, &rcPicture](const CRect& rc) {
        const CRect moved{int(std::clamp<std::int64_t>(std::int64_t(rc.left) - ptOrigin.x,
                                                       rcPicture.left, rcPicture.right)),
                          int(std::clamp<std::int64_t>(std::int64_t(rc.top) - ptOrigin.y,
                                                       rcPicture.top, rcPicture.bottom)),
                          int(std::clamp<std::int64_t>(std::int64_t(rc.right) - ptOrigin.x,
                                                       rcPicture.left, rcPicture.right)),
                          int(std::clamp<std::int64_t>(std::int64_t(rc.bottom) - ptOrigin.y,
                                                       rcPicture.top, rcPicture.bottom))};
        return moved;
    };
    // Ends as one past the last band that covers the whole picture, since every band before it is
    // hidden under it. Example: with four bands where band 2 covers the picture, nFirst is 3 and
    // drawing starts at band 2.
    std::size_t nFirst = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (shown(layers[i].rc) == rcPicture) {
            nFirst = i + 1;
        }
    }
    // Only when no band covers the whole picture does the window colour go underneath first.
    if (nFirst == 0) {
        sink.FillCells(rcPicture, kWindowColour);
    }
    // Starts at the last covering band, or at 0 when none covers the picture, and paints in list
    // order so later bands lie over earlier ones.
    for (std::size_t i = nFirst == 0 ? 0 : nFirst - 1; i < layers.size(); ++i) {
        const CRect rc = shown(layers[i].rc);
        // Bands clamped to nothing are skipped rather than written as empty fills.
        if (!rc.IsRectEmpty()) {
            sink.FillCells(rc, layers[i].cr);
        }
    }
}

} // namespace

// The grid unit is the pixel, the picture fills the whole sheet, and bPaper keeps its default.
CVectorPage PixelPage(int nWidth, int nHeight) {
    CVectorPage page;
    page.nWidth = nWidth;
    page.nHeight = nHeight;
    page.rcPicture = CRect{0, 0, nWidth, nHeight};
    return page;
}

CVectorPage PaperPage(double fWidthMm, double fHeightMm, double fMarginMm, double fStrokeMm,
                      std::string* pError) {
    CVectorPage page;
    page.bPaper = true;
    page.nWidth = PaperUnits(fWidthMm);
    page.nHeight = PaperUnits(fHeightMm);
    // Negative margins and stroke widths are clamped to zero before conversion to grid units.
    const int nMargin = PaperUnits(std::max(fMarginMm, 0.0));
    page.rcPicture = CRect{nMargin, nMargin, page.nWidth - nMargin, page.nHeight - nMargin};
    page.fStrokeWidth = std::max(fStrokeMm, 0.0) * kPaperUnitsPerMm;
    // The view leaves a band of 8 units and needs a few more inside for a curve.
    if (page.rcPicture.Width() < 16 || page.rcPicture.Height() < 16) {
        *pError = "the margins leave no room for the picture on the sheet";
        return CVectorPage();
    }
    return page;
}

CVectorExportResult ExportVector(const CPictureDescription& picture, const CVectorPage& page,
                                 bool bBackground, CVectorSink& sink,
                                 const std::atomic<bool>* pCancel) {
    // The picture's view; its band painter is left out, as the page draws the background's
    // bands one over another.
    const std::unique_ptr<CNimbrelBaseView> pView = MakePictureView(picture);
    // A description that yields no view stops the export before Begin is called, so nothing is
    // written to the sink.
    if (pView == nullptr) {
        return {"no such curve", {}, {}};
    }
    // The background is copied before its fading is set to -1, so FillBackground still works from
    // the original settings while the view's own painting leaves the bands out.
    const CBackground background = pView->m_Background;
    pView->m_Background.m_nFading = -1;

    const CPoint ptOrigin = picture.ptOrigin;
    // A part of the drawing is cut at the picture's edges.
    CVectorPage pageUsed = page;
    pageUsed.strTitle = FractalCatalog()[std::size_t(picture.nCurve)].pszRenderName;
    // Clipping is needed whenever the drawing can reach past the picture: a shifted origin, a
    // separate background or drawing rectangle, or a layout that differs from the full picture.
    pageUsed.bClipToPicture = ptOrigin != CPoint{0, 0} || picture.rcBackground || picture.rcDraw ||
                              !(picture.rcLayout == CRect{0, 0, picture.nWidth, picture.nHeight});
    // Begin must come before any fill or stroke; the page passed on carries the title and clipping
    // chosen above, not the caller's page unchanged.
    sink.Begin(pageUsed);
    if (bBackground) {
        FillBackground(background.Layers(pView->m_rcBackground, kWindowColour), ptOrigin,
                       CRect{0, 0, picture.nWidth, picture.nHeight}, sink);
    }
    // On paper the reach is the stroke width rounded up to whole units (12.2 gives 13); for pixels
    // it is 1.
    const int nReach = page.bPaper ? int(std::ceil(page.fStrokeWidth)) : 1;
    // The ink wrapper is built only when the page names an ink colour, and it stays alive until
    // the function returns, after the surface that writes through it is done.
    std::optional<CInkSink> ink;
    if (page.crInk) {
        ink.emplace(sink, *page.crInk);
    }
    // The surface covers the picture's rectangle in view coordinates, from the origin to the
    // origin plus the size.
    CVectorDC dc(
        ink ? static_cast<CVectorSink&>(*ink) : sink,
        CRect{ptOrigin.x, ptOrigin.y, ptOrigin.x + picture.nWidth, ptOrigin.y + picture.nHeight},
        ptOrigin, !page.bPaper, nReach, pCancel);
    // The pen starts at the sheet's top left corner.
    dc.SetPenStart(CPoint{-page.rcPicture.left, -page.rcPicture.top});
    pView->OnDraw(&dc);
    // Finish must follow OnDraw and come before sink.End, so that the strokes are written and the
    // statistics below are complete.
    dc.Finish();
    CVectorExportResult result;
    result.strError = sink.End();
    // A cancellation replaces whatever the writer reported, even an empty error.
    if (dc.IsCancelled()) {
        result.strError = "cancelled";
    }
    result.drawingOrder = dc.DrawingOrderStats();
    result.plotOrder = dc.PlotOrderStats();
    return result;
}

std::string PlotFigures(const CPlotStats& stats, const CVectorPage& page) {
    // Grid units are turned into millimetres by multiplying by the inverse of the units per
    // millimetre.
    const double fMmPerUnit = 1 / page.UnitsPerMm();
    char text[160];
    // snprintf cuts the text short to fit the 160-byte buffer.
    std::snprintf(text, sizeof text,
                  "%llu strokes, %llu pen lifts, drawing %.1f mm, travel %.1f mm",
                  static_cast<unsigned long long>(stats.nStrokes),
                  static_cast<unsigned long long>(stats.nPenLifts), stats.fDrawing * fMmPerUnit,
                  stats.fTravel * fMmPerUnit);
    return text;
}
