// SPDX-License-Identifier: MIT
// A described picture as vectors (SVG, PDF) at any size: the curve is drawn by its own integer
// code at the output's resolution, a pixel of a picture in pixels or a fiftieth of a
// millimetre on paper, so that a larger picture has more detail, never a scaled-up one.
// The background is the window's bands (or none, for plotters and cutters), each a rectangle
// over the ones before it so that no reader shows a seam between them, and the strokes go to
// the file joined and ordered for a pen (CVectorDC).
#pragma once

#include <atomic>
#include <string>

#include "vector/PlotOrder.h"
#include "vector/VectorSink.h"
#include "views/PictureDescription.h"

// The page of a picture of nWidth x nHeight pixels: the sheet is the picture.
CVectorPage PixelPage(int nWidth, int nHeight);
// A sheet of fWidthMm x fHeightMm with the picture inside margins of fMarginMm on every side,
// its strokes fStrokeMm wide. An empty page, with *pError set, when the margins leave no room.
CVectorPage PaperPage(double fWidthMm, double fHeightMm, double fMarginMm, double fStrokeMm,
                      std::string* pError);

struct CVectorExportResult {
    std::string strError; // empty when the file is complete
    // The plotting figures, in grid units: the strokes in the order the curve made them, and
    // in the order they were written.
    CPlotStats drawingOrder;
    CPlotStats plotOrder;
};

// Draws the picture (its size in the page's grid units: the page's picture) to the sink: the
// window's white and the background's bands when bBackground, then the curve. Once
// *pCancel is true the drawing stops and the result says "cancelled".
CVectorExportResult ExportVector(const CPictureDescription& picture, const CVectorPage& page,
                                 bool bBackground, CVectorSink& sink,
                                 const std::atomic<bool>* pCancel = nullptr);

// The figures in millimetres: "N strokes, N pen lifts, drawing D mm, travel T mm".
std::string PlotFigures(const CPlotStats& stats, const CVectorPage& page);
