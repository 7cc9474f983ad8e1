// SPDX-License-Identifier: MIT
#include "tools/render/VectorRender.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <utility>

#include "explore/Recipe.h"
#include "pdf/PdfWriter.h"
#include "picture/PaperSize.h"
#include "picture/VectorExport.h"
#include "platform/fs/AtomicFile.h"
#include "tools/render/RenderRecipe.h"
#include "vector/VectorSvgWriter.h"

namespace {

// Takes the picture and keeps nothing: the plotting figures without a file.
class CNoFile : public CVectorSink {
public:
    // Every drawing call is accepted and dropped, and the sink never fails, so ExportVector runs
    // only for the figures it returns in its result.
    void Begin(const CVectorPage&) override {}
    void FillCells(const CRect&, COLORREF) override {}
    void FillPolygon(const CPoint*, int, COLORREF, bool) override {}
    void BeginStrokes(const CStrokeStyle&) override {}
    void Stroke(const CPoint*, int, bool) override {}
    void EndStrokes() override {}
    void Dot(CPoint, COLORREF) override {}
    std::string End() override { return {}; }
    bool Failed() const override { return false; }
};

// The options take the suffix in any case.
bool IsPdf(const std::string& strPath) {
    // Shorter paths cannot end in ".pdf", and the check also keeps substr in range; "a.PDF" gives
    // ".pdf" and so counts.
    if (strPath.size() < 4) {
        return false;
    }
    std::string strSuffix = strPath.substr(strPath.size() - 4);
    for (char& c : strSuffix) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return strSuffix == ".pdf";
}

std::string SheetText(const CRenderOptions& options, const CVectorPage& page) {
    char text[160];
    // Only paper pages use this, to turn page units into millimetres.
    const double fMmPerUnit = 1 / page.UnitsPerMm();
    if (!page.bPaper) {
        std::snprintf(text, sizeof text, "%d x %d pixels", page.nWidth, page.nHeight);
    } else {
        // A paper page comes only from options.strPaper in RenderVector, so the name is there to
        // print; snprintf cuts the text at 159 characters.
        std::snprintf(text, sizeof text, "%s %s, %.1f x %.1f mm, picture %.1f x %.1f mm",
                      options.strPaper->c_str(), options.bLandscape ? "landscape" : "portrait",
                      page.nWidth * fMmPerUnit, page.nHeight * fMmPerUnit,
                      page.rcPicture.Width() * fMmPerUnit, page.rcPicture.Height() * fMmPerUnit);
    }
    return text;
}

} // namespace

int RenderVector(const CRenderOptions& options, const COutputTarget& target,
                 const CPictureDescription& described) {
    // The --size pixel page is the default; a paper sheet replaces it.
    CVectorPage page = PixelPage(options.nWidth, options.nHeight);
    if (options.strPaper) {
        const CPaperSize sheet = *FindPaperSize(*options.strPaper);
        std::string strError;
        // Landscape passes the sheet's height as the page width and its width as the page height.
        page = options.bLandscape ? PaperPage(sheet.fHeightMm, sheet.fWidthMm, options.fMarginMm,
                                              options.fStrokeMm, &strError)
                                  : PaperPage(sheet.fWidthMm, sheet.fHeightMm, options.fMarginMm,
                                              options.fStrokeMm, &strError);
        // A sheet that PaperPage refuses ends the run with status 2 before any file is opened.
        if (!strError.empty()) {
            std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
            return 2;
        }
    }
    // The whole drawing, laid out for the page's picture; the SVG carries its recipe.
    CPictureDescription picture = described;
    // The drawing is laid out to fill the page's picture rectangle, not the --size window, so the
    // recipe written below matches what is drawn.
    picture.FrameWhole(page.rcPicture.Width(), page.rcPicture.Height());
    page.strMetadata = PictureRecipeText(picture);
    // Without a background, ink takes the stroke colour, and ExportVector is told not to fill the
    // background.
    if (options.bNoBackground) {
        page.crInk = options.crStrokes;
    }

    CVectorExportResult result;
    std::string strError;
    if (options.strVectorPath.empty()) {
        CNoFile none;
        result = ExportVector(picture, page, !options.bNoBackground, none);
    } else {
        // The suffix picks the writer; the lambda returns the export's error to
        // WriteFileAtomically.
        strError = WriteFileAtomically(target, [&](const CFileSink& sink) {
            std::unique_ptr<CVectorSink> pWriter;
            if (IsPdf(options.strVectorPath)) {
                pWriter = MakePdfWriter(sink);
            } else {
                pWriter = std::make_unique<CVectorSvgWriter>(sink);
            }
            result = ExportVector(picture, page, !options.bNoBackground, *pWriter);
            return result.strError;
        });
    }
    // An error from the file write comes first; the export's own error, which is the only one when
    // no file is written, is used only when the write gave none.
    if (strError.empty()) {
        strError = result.strError;
    }
    if (!strError.empty()) {
        std::fprintf(stderr, "nimbrel-render: %s\n", strError.c_str());
        return 2;
    }
    if (options.bPlotReport) {
        // Beside a picture that goes to standard output, the figures go to standard error.
        std::fprintf(target.bStandardOutput ? stderr : stdout,
                     "plot report: %s\n  in drawing order:  %s\n  in plotting order: %s\n",
                     SheetText(options, page).c_str(),
                     PlotFigures(result.drawingOrder, page).c_str(),
                     PlotFigures(result.plotOrder, page).c_str());
    }
    return 0;
}
